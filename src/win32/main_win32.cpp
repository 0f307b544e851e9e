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

std::string TakePicture(Win32Form& form, const std::wstring& picture) {
  return SaveWindowPicture(form.Window(), picture) ? "" : "picture=failed\n";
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
      report += TakePicture(form, test.picture);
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
  if (!form.Logic().Form_Load()) return 1;
  ::ShowWindow(form.Window(), show);
  return RunMessageLoop(form);
}
