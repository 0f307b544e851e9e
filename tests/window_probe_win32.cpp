// window_probe.exe: looks at the running Win32 window from another process, as the window system
// and a user do, so that a test waits for the states it needs instead of for a time.
// usage: window_probe DESKTOP COMMAND ..., DESKTOP the desktop the window stands on (Wine's
// virtual desktop of explorer /desktop=NAME), COMMAND one of
//   wait-ready               until the form is shown and answers
//   wait-box                 until a message box of the form's process is shown
//   wait-text CONTROL TEXT   until a control (Text1, Text2, Label3, Label4, Command1) shows TEXT
//   text CONTROL             prints a control's text in UTF-8
//   files                    prints the file list's entries in UTF-8, one a line, the selected
//                            ones marked with a leading "*"
//   drop CONTROL PATH...     drops the paths on the middle of a control (Text1, Text2, List1, Dir1,
//                            Dir2, Label3) as the shell drops files from Explorer
//   wait-gone                until the form has gone
//   close                    asks the form to close, as its close box does
//   watch-run DESTINATION STOP_AFTER REPORT
//       types DESTINATION into the destination box, selects every file and presses 実  行; then
//       every 100 ms sends the form WM_NULL and notes how long it took to answer; when the
//       progress shows STOP_AFTER files done, presses 中  止; when the caption says the run has
//       ended, writes pings, the longest answer (ms), where it stopped and the caption to REPORT.
// Every wait gives up after minutes with exit status 1, so that a broken window fails the test.
#include <fcntl.h>
#include <io.h>

#include <chrono>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/native/win32/win32.h"
// clang-format off
#include <shlobj.h>
// clang-format on
#include "win32/form_controls.h"

namespace {

using namespace std::chrono_literals;
using tq::win32::Control;
using tq::win32::ControlId;

constexpr auto kPatience = 5min;

bool WaitFor(const std::function<bool()>& condition) {
  auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(50ms);
  }
  return true;
}

HWND Form() { return ::FindWindowW(tq::win32::kFormClass, nullptr); }

HWND ControlOf(Control control) {
  HWND picture = ::GetDlgItem(Form(), ControlId(Control::kPicture1));
  return picture == nullptr ? nullptr : ::GetDlgItem(picture, ControlId(control));
}

const std::map<std::wstring, Control> kControls = {{L"Text1", Control::kText1},       {L"Text2", Control::kText2},
                                                   {L"Label3", Control::kLabel3},     {L"Label4", Control::kLabel4},
                                                   {L"Command1", Control::kCommand1}, {L"List1", Control::kList1},
                                                   {L"Dir1", Control::kDir1},         {L"Dir2", Control::kDir2}};

// WM_GETTEXT across processes, never waiting on a window that hangs.
std::wstring TextOf(HWND window) {
  wchar_t text[1024] = {};
  DWORD_PTR copied = 0;
  if (window == nullptr || !::SendMessageTimeoutW(window, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text),
                                                  SMTO_NORMAL, 10000, &copied)) {
    return std::wstring();
  }
  return std::wstring(text, copied);
}

bool Answers(HWND window, std::chrono::milliseconds& took) {
  DWORD_PTR result = 0;
  auto sent = std::chrono::steady_clock::now();
  LRESULT answered = ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &result);
  took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sent);
  return answered != 0;
}

bool Ready() {
  HWND form = Form();
  std::chrono::milliseconds took{};
  return form != nullptr && ::IsWindowVisible(form) && ::IsWindowEnabled(form) && Answers(form, took);
}

// A message box is a dialog of the form's process, owned by the form.
bool BoxShown() {
  HWND form = Form();
  if (form == nullptr) return false;
  DWORD process = 0;
  ::GetWindowThreadProcessId(form, &process);
  for (HWND box = ::FindWindowW(L"#32770", nullptr); box != nullptr;
       box = ::FindWindowExW(nullptr, box, L"#32770", nullptr)) {
    DWORD owner = 0;
    ::GetWindowThreadProcessId(box, &owner);
    if (owner == process && ::IsWindowVisible(box)) return true;
  }
  return false;
}

// A click as the button reports it to the background that holds it.
void Press(Control control) {
  HWND button = ControlOf(control);
  ::PostMessageW(::GetParent(button), WM_COMMAND, MAKEWPARAM(ControlId(control), BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
}

void PrintUtf8(const std::wstring& text) {
  std::string utf8 = tq::win32::Utf8(text);
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
}

// Every entry of the file list, across processes: the list box's own messages, which the system
// carries between processes for its list boxes.
void PrintFiles() {
  HWND list = ControlOf(Control::kList1);
  DWORD_PTR count = 0;
  if (list == nullptr || !::SendMessageTimeoutW(list, LB_GETCOUNT, 0, 0, SMTO_NORMAL, 10000, &count)) return;
  for (WPARAM i = 0; i < count; ++i) {
    DWORD_PTR length = 0;
    DWORD_PTR selected = 0;
    ::SendMessageTimeoutW(list, LB_GETTEXTLEN, i, 0, SMTO_NORMAL, 10000, &length);
    ::SendMessageTimeoutW(list, LB_GETSEL, i, 0, SMTO_NORMAL, 10000, &selected);
    std::wstring name(length + 1, L'\0');
    DWORD_PTR copied = 0;
    ::SendMessageTimeoutW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(name.data()), SMTO_NORMAL, 10000, &copied);
    name.resize(copied);
    PrintUtf8((selected > 0 ? L"*" : L"") + name + L"\n");
  }
}

// The block DragQueryFileW reads: DROPFILES, then each wide path ended by a null, and a null
// after the last; the point in the form's client coordinates, as the shell gives it.
std::string DropBlock(POINT point, const std::vector<std::wstring>& paths) {
  std::wstring names;
  for (const std::wstring& path : paths) names += path + L'\0';
  names += L'\0';
  DROPFILES header{};
  header.pFiles = sizeof header;
  header.pt = point;
  header.fNC = FALSE;
  header.fWide = TRUE;
  std::string block(reinterpret_cast<const char*>(&header), sizeof header);
  block.append(reinterpret_cast<const char*>(names.data()), names.size() * sizeof(wchar_t));
  return block;
}

// A drop from Explorer reaches the window as WM_DROPFILES with a handle of memory in the window's
// own process; the probe writes the block there and sends the message, which returns once the
// window has taken the drop. DragFinish cannot free a block it did not allocate: it stays until
// the window's process ends.
bool Drop(Control on, const std::vector<std::wstring>& paths) {
  HWND form = Form();
  HWND target = ControlOf(on);
  if (form == nullptr || target == nullptr) return false;
  RECT area{};
  ::GetWindowRect(target, &area);
  POINT point{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
  ::ScreenToClient(form, &point);
  std::string block = DropBlock(point, paths);
  DWORD processId = 0;
  ::GetWindowThreadProcessId(form, &processId);
  HANDLE process = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, processId);
  if (process == nullptr) return false;
  void* memory = ::VirtualAllocEx(process, nullptr, block.size(), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  bool written = memory != nullptr && ::WriteProcessMemory(process, memory, block.data(), block.size(), nullptr);
  ::CloseHandle(process);
  DWORD_PTR ignored = 0;
  return written && ::SendMessageTimeoutW(form, WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0, SMTO_NORMAL, 60000,
                                          &ignored) != 0;
}

bool StartsWith(const std::wstring& text, const wchar_t* start) { return text.rfind(start, 0) == 0; }

int WatchRun(const std::wstring& destination, int stopAfter, const std::wstring& reportPath) {
  if (!WaitFor(Ready)) return 1;
  HWND form = Form();
  DWORD_PTR ignored = 0;
  ::SendMessageTimeoutW(ControlOf(Control::kText1), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(destination.c_str()),
                        SMTO_NORMAL, 10000, &ignored);
  ::SendMessageTimeoutW(ControlOf(Control::kList1), LB_SETSEL, TRUE, -1, SMTO_NORMAL, 10000, &ignored);
  Press(Control::kCommand1);
  int pings = 0;
  long long longest = 0;
  int stoppedAt = -1;
  std::wstring status;
  auto deadline = std::chrono::steady_clock::now() + kPatience;
  for (;;) {
    std::chrono::milliseconds took{};
    if (!Answers(form, took)) took = 60000ms;
    ++pings;
    longest = std::max<long long>(longest, took.count());
    std::wstring progress = TextOf(ControlOf(Control::kLabel4));
    if (stoppedAt < 0 && !progress.empty() && std::wcstol(progress.c_str(), nullptr, 10) >= stopAfter) {
      stoppedAt = static_cast<int>(std::wcstol(progress.c_str(), nullptr, 10));
      Press(Control::kCommand1);
    }
    status = TextOf(ControlOf(Control::kLabel3));
    if (StartsWith(status, L"変換を中止しました") || StartsWith(status, L"変換が正常に終了しました")) break;
    if (std::chrono::steady_clock::now() > deadline) break;
    std::this_thread::sleep_for(100ms);
  }
  std::FILE* report = ::_wfopen(reportPath.c_str(), L"wb");
  if (report == nullptr) return 1;
  std::string text = "pings=" + std::to_string(pings) + "\nlongest=" + std::to_string(longest) +
                     "\npressed-at=" + std::to_string(stoppedAt) + "\nstatus=" + tq::win32::Utf8(status) + "\n";
  std::fwrite(text.data(), 1, text.size(), report);
  std::fclose(report);
  return 0;
}

}  // namespace

// Windows are found on the desktop of the calling thread, which must be the window's.
bool UseDesktop(const wchar_t* name) {
  HDESK desktop = ::OpenDesktopW(name, 0, FALSE, GENERIC_ALL);
  return desktop != nullptr && ::SetThreadDesktop(desktop);
}

int Main(int argc, wchar_t** argv) {
  std::wstring command = argc > 1 ? argv[1] : L"";
  if (command == L"wait-ready") return WaitFor(Ready) ? 0 : 1;
  if (command == L"wait-box") return WaitFor(BoxShown) ? 0 : 1;
  if (command == L"wait-gone") return WaitFor([] { return Form() == nullptr; }) ? 0 : 1;
  if (command == L"close") return ::PostMessageW(Form(), WM_CLOSE, 0, 0) ? 0 : 1;
  if ((command == L"text" || command == L"wait-text") && argc > 2 && kControls.count(argv[2])) {
    Control control = kControls.at(argv[2]);
    if (command == L"text") {
      PrintUtf8(TextOf(ControlOf(control)));
      return 0;
    }
    std::wstring wanted = argc > 3 ? argv[3] : L"";
    return WaitFor([&] { return TextOf(ControlOf(control)) == wanted; }) ? 0 : 1;
  }
  if (command == L"files") {
    PrintFiles();
    return 0;
  }
  if (command == L"drop" && argc > 3 && kControls.count(argv[2])) {
    return Drop(kControls.at(argv[2]), std::vector<std::wstring>(argv + 3, argv + argc)) ? 0 : 1;
  }
  if (command == L"watch-run" && argc == 5) return WatchRun(argv[2], std::wcstol(argv[3], nullptr, 10), argv[4]);
  std::fputs(
      "usage: window_probe DESKTOP wait-ready|wait-box|wait-gone|close|text C|wait-text C TEXT|files|drop C PATH...|"
      "watch-run D N REPORT\n",
      stderr);
  return 2;
}

int wmain(int argc, wchar_t** argv) {
  // What it prints is read by scripts on Linux: lines end in LF alone.
  ::_setmode(::_fileno(stdout), _O_BINARY);
  // The desktop comes with the window's program, which may still be starting.
  if (argc < 2 || !WaitFor([&] { return UseDesktop(argv[1]); })) {
    std::fputs("window_probe: no such desktop\n", stderr);
    return 2;
  }
  return Main(argc - 1, argv + 1);
}
