// tecris2quillo-gui.exe: the converter's window on Windows.

#include <cstdio>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/message_box.h"
#include "run/execute.h"
#include "win32/dpi.h"
#include "win32/screenshot_win32.h"
#include "win32/win32_form.h"
#include "win32/win32_text.h"
#include "win32/windows_headers.h"

namespace tq::win32 {
namespace {

std::vector<std::wstring> Arguments() {
  int count = 0;
  LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::vector<std::wstring> arguments;
  for (int i = 1; wide != nullptr && i < count; ++i) arguments.emplace_back(wide[i]);
  if (wide != nullptr) ::LocalFree(wide);
  return arguments;
}

// Handles what is waiting, then returns: the window paints itself and settles.
void HandleWaitingMessages() {
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
}

int RunMessageLoop(const Win32Form& form) {
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    MSG navigation = message;
    if (form.TranslateNavigation(navigation)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

// The test hook: --test-execute SOURCE DESTINATION REPORT [PICTURE.png]. Message boxes are
// answered Yes or OK and written to the report instead of shown; every file of SOURCE is
// converted into DESTINATION through the form logic, and the rows of the findings list, the
// window's caption and status caption go to the report (UTF-8) before the program ends. With a
// picture, the run is held at the soil tables' lock of its second boring with layers while the
// window's picture is taken, and the progress it shows then goes to the report.
struct TestRun {
  std::wstring source;
  std::wstring destination;
  std::wstring report;
  std::wstring picture;
};

std::optional<TestRun> TestRunOf(const std::vector<std::wstring>& arguments) {
  if (arguments.size() < 4 || arguments[0] != L"--test-execute") return std::nullopt;
  return TestRun{arguments[1], arguments[2], arguments[3], arguments.size() > 4 ? arguments[4] : L""};
}

void WriteReport(const std::wstring& path, const std::string& utf8) {
  std::FILE* file = ::_wfopen(win32::SystemPath(path).c_str(), L"wb");
  if (file == nullptr) return;
  std::fwrite(utf8.data(), 1, utf8.size(), file);
  std::fclose(file);
}

// Holds a run, until released, at the soil tables' lock taken for the first boring after one
// that taught the tables a name (with the examples, the second boring), so that the progress
// shows a boring done.
class RunHold {
 public:
  RunHold()
      : held_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)),
        released_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
  ~RunHold() {
    Release();
    ::CloseHandle(held_);
    ::CloseHandle(released_);
  }
  RunHold(const RunHold&) = delete;
  RunHold& operator=(const RunHold&) = delete;

  // A boring teaches the tables under their lock, and writes them before it lets the lock go.
  FaultHook Hook() {
    return [this](FileOperation, const std::string& path) {
      if (path.ends_with("KISHITU.TXT")) taught_ = true;
      if (!path.ends_with("KISHITU.LCK") || !taught_ || Held()) return Fault(false);
      ::SetEvent(held_);
      ::WaitForSingleObject(released_, INFINITE);
      return Fault(false);
    };
  }
  bool Held() const { return ::WaitForSingleObject(held_, 0) == WAIT_OBJECT_0; }
  void Release() { ::SetEvent(released_); }

 private:
  HANDLE held_;
  HANDLE released_;
  bool taught_ = false;  // on the run's thread only: the tables are written there, under their lock
};

// Handles the window's messages until the condition holds.
template <typename Condition>
void HandleMessagesUntil(Condition condition) {
  while (!condition()) {
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    HandleWaitingMessages();
  }
}

std::string TakePicture(HWND window, const std::wstring& picture) {
  return SaveWindowPicture(window, picture) ? "" : "picture=failed\n";
}

int RunTest(Win32Form& form, const TestRun& test) {
  std::string report;
  form.SetMessageBoxHook([&report](const Text& text, int style, const std::optional<Text>&) {
    report += "message=" + ToUtf8(text) + "\n";
    return style == kStyleYesNoQuestion ? kAnswerYes : kAnswerOk;
  });
  RunHold hold;
  if (!test.picture.empty()) form.Logic().Engine().Files().SetFaultHook(hold.Hook());
  bool started = form.Logic().Form_Load();
  if (started) {
    ::ShowWindow(form.Window(), SW_SHOWNORMAL);
    ::UpdateWindow(form.Window());
    HandleWaitingMessages();
    form.Logic().ExecuteAllFiles(TextOf(test.source), TextOf(test.destination));
    if (!test.picture.empty()) {
      HWND progress = form.ControlWindow(Control::kLabel4);
      HandleMessagesUntil([&] { return !form.Logic().Running() || (hold.Held() && ::IsWindowVisible(progress)); });
      HandleWaitingMessages();  // what the run handed over before it was held
      report += "progress=" + ToUtf8(WindowText(progress)) + "\n";
      report += TakePicture(form.Window(), test.picture);
      hold.Release();
    }
    HandleMessagesUntil([&] { return !form.Logic().Running(); });
    // The report counts the rows of the findings list.
    if (const FindingsWindow* findings = form.Findings()) {
      report += "findings=" + std::to_string(findings->RowCount()) + "\n";
      ::DestroyWindow(findings->Window());
    }
  }
  Text status = WindowText(form.ControlWindow(Control::kLabel3));
  report += "caption=" + ToUtf8(WindowText(form.Window())) + "\nstatus=" + ToUtf8(status) + "\n";
  WriteReport(test.report, report);
  return started && status == kCaptionFinished ? 0 : 1;
}

// The test hook of the preview: --test-preview FOLDER FILE REPORT PICTURE.png [WINDOW.png]. The
// source folder list opens FOLDER and FILE of the file list is double-clicked; of the preview
// window that opens, its caption, its pages, the page shown after Page Down from its pages and
// after Page Up from its save button go to the report, and 「画像で保存…」 writes PICTURE.png
// without asking where (and the window's picture WINDOW.png); a message box instead of the
// window goes to the report as well.
struct TestPreview {
  std::wstring folder;
  std::wstring file;
  std::wstring report;
  std::wstring picture;
  std::wstring window;
};

std::optional<TestPreview> TestPreviewOf(const std::vector<std::wstring>& arguments) {
  if (arguments.size() < 5 || arguments[0] != L"--test-preview") return std::nullopt;
  return TestPreview{arguments[1], arguments[2], arguments[3], arguments[4], arguments.size() > 5 ? arguments[5] : L""};
}

// A key as the keyboard gives it to a window, through the message loop's navigation.
void PressKey(const Win32Form& form, HWND window, WPARAM key) {
  ::PostMessageW(window, WM_KEYDOWN, key, 0);
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (form.TranslateNavigation(message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
}

std::string LookAtPreview(const Win32Form& form, PreviewWindow& preview, const TestPreview& test) {
  std::string report = "caption=" + ToUtf8(WindowText(preview.Window())) + "\n";
  report += "pages=" + std::to_string(preview.PageCount()) + "\n";
  PressKey(form, preview.PagesWindow(), VK_NEXT);
  report += "after-page-down=" + std::to_string(preview.CurrentPage()) + "\n";
  HWND save = ::FindWindowExW(preview.Window(), nullptr, L"BUTTON", WideOf(kPreviewSaveButton).c_str());
  PressKey(form, save, VK_PRIOR);
  report += "after-page-up=" + std::to_string(preview.CurrentPage()) + "\n";
  std::optional<Text> notSaved = preview.SaveImage(test.picture);
  report += "saved=" + (notSaved ? ToUtf8(*notSaved) : std::string("yes")) + "\n";
  HandleWaitingMessages();
  if (!test.window.empty()) report += TakePicture(preview.Window(), test.window);
  return report;
}

int RunPreviewTest(Win32Form& form, const TestPreview& test) {
  std::string report;
  form.SetMessageBoxHook([&report](const Text& text, int, const std::optional<Text>&) {
    report += "message=" + ToUtf8(text) + "\n";
    return kAnswerOk;
  });
  if (!form.Logic().Form_Load()) return 1;
  ::ShowWindow(form.Window(), SW_SHOWNORMAL);
  HandleWaitingMessages();
  form.Logic().OpenFolder(Browser::kSource, TextOf(test.folder));
  HWND list = form.ControlWindow(Control::kList1);
  LRESULT entry =
      ::SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(test.file.c_str()));
  report += "listed=" + std::string(entry >= 0 ? "yes" : "no") + "\n";
  // The double-click as the list tells its parent of it.
  ::SendMessageW(list, LB_SETCARETINDEX, static_cast<WPARAM>(entry), FALSE);
  ::SendMessageW(form.ControlWindow(Control::kPicture1), WM_COMMAND, MAKEWPARAM(ControlId(Control::kList1), LBN_DBLCLK),
                 reinterpret_cast<LPARAM>(list));
  HandleWaitingMessages();
  std::vector<PreviewWindow*> previews = form.Previews();
  report += "previews=" + std::to_string(previews.size()) + "\n";
  if (!previews.empty()) report += LookAtPreview(form, *previews.back(), test);
  WriteReport(test.report, report);
  return 0;
}

}  // namespace
}  // namespace tq::win32

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  using namespace tq::win32;
  BecomeDpiAware();
  // The run converts on a thread of normal priority and writes on threads below it; when cores
  // are short the window's thread comes first, so the window answers at once.
  ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_ABOVE_NORMAL);
  Win32Form form(instance, tq::FileSystem::FromEnvironment());
  if (std::optional<TestRun> test = TestRunOf(Arguments())) return RunTest(form, *test);
  if (std::optional<TestPreview> test = TestPreviewOf(Arguments())) return RunPreviewTest(form, *test);
  if (!form.Logic().Form_Load()) return 1;
  ::ShowWindow(form.Window(), show);
  return RunMessageLoop(form);
}
