// What the form logic shows on the Win32 window, on the window's thread.

#include <algorithm>

#include "run/run_observer.h"
#include "win32/win32_form.h"
#include "win32/win32_text.h"
#include "win32/windows_headers.h"

namespace tq::win32 {

Text WindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return TextOf(text);
}

Text Win32Form::BoxText(Box box) const {
  return WindowText(Ctl(box == Box::kText1 ? Control::kText1 : Control::kText2));
}

void Win32Form::SetBoxText(Box box, const Text& text) {
  ::SetWindowTextW(Ctl(box == Box::kText1 ? Control::kText1 : Control::kText2), WideOf(text).c_str());
}

void Win32Form::SetStatusCaption(const Text& caption) {
  ::SetWindowTextW(Ctl(Control::kLabel3), WideOf(caption).c_str());
}

void Win32Form::FillDriveList(Browser browser, const std::vector<Text>& captions, int selected) {
  HWND drives = DriveListOf(browser);
  ::SendMessageW(drives, CB_RESETCONTENT, 0, 0);
  for (const Text& caption : captions) {
    ::SendMessageW(drives, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideOf(caption).c_str()));
  }
  SelectDrive(browser, selected);
}

// Setting the selection raises no CBN_SELCHANGE: only the user's choice does.
void Win32Form::SelectDrive(Browser browser, int index) {
  ::SendMessageW(DriveListOf(browser), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// The classic folder list: one line per folder, indented by its depth, the current folder
// selected and scrolled to the top.
void Win32Form::FillFolderList(Browser browser, const std::vector<FolderEntry>& entries, int current) {
  HWND folders = FolderListOf(browser);
  ::SendMessageW(folders, WM_SETREDRAW, FALSE, 0);
  ::SendMessageW(folders, LB_RESETCONTENT, 0, 0);
  for (const FolderEntry& entry : entries) {
    LRESULT index = ::SendMessageW(folders, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideOf(entry.caption).c_str()));
    ::SendMessageW(folders, LB_SETITEMDATA, static_cast<WPARAM>(index), FolderItemData(entry));
  }
  ::SendMessageW(folders, LB_SETCURSEL, static_cast<WPARAM>(current), 0);
  ::SendMessageW(folders, LB_SETTOPINDEX, static_cast<WPARAM>(std::max(current, 0)), 0);
  ::SendMessageW(folders, WM_SETREDRAW, TRUE, 0);
  ::InvalidateRect(folders, nullptr, TRUE);
}

void Win32Form::FillFileList(const std::vector<Text>& names) {
  HWND list = Ctl(Control::kList1);
  ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
  for (const Text& name : names) ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideOf(name).c_str()));
}

std::vector<int> Win32Form::SelectedFiles() const {
  HWND list = Ctl(Control::kList1);
  LRESULT count = ::SendMessageW(list, LB_GETSELCOUNT, 0, 0);
  if (count <= 0) return {};
  std::vector<int> indices(static_cast<std::size_t>(count));
  count = ::SendMessageW(list, LB_GETSELITEMS, indices.size(), reinterpret_cast<LPARAM>(indices.data()));
  indices.resize(static_cast<std::size_t>(std::max<LRESULT>(count, 0)));
  std::sort(indices.begin(), indices.end());
  return indices;
}

void Win32Form::SelectFiles(const std::vector<int>& indices) {
  HWND list = Ctl(Control::kList1);
  ::SendMessageW(list, LB_SETSEL, FALSE, -1);
  for (int index : indices) ::SendMessageW(list, LB_SETSEL, TRUE, index);
}

void Win32Form::CentreOnScreen() {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ::GetMonitorInfoW(::MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor);
  RECT outer{};
  ::GetWindowRect(window_, &outer);
  const RECT& area = monitor.rcMonitor;
  int left = area.left + ((area.right - area.left) - (outer.right - outer.left)) / 2;
  int top = area.top + ((area.bottom - area.top) - (outer.bottom - outer.top)) / 2;
  ::SetWindowPos(window_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

std::optional<WindowPlace> Win32Form::FramePlace() const {
  RECT outer{};
  if (window_ == nullptr || !::GetWindowRect(window_, &outer)) return std::nullopt;
  return WindowPlace{outer.left, outer.top};
}

// A monitor that has gone since (a second one unplugged) would hide the window: the caption
// bar's left end, where the user takes hold of it, must stand in a monitor's work area.
bool Win32Form::MoveTo(const WindowPlace& place) {
  RECT handle{place.left, place.top, place.left + ::MulDiv(120, static_cast<int>(dpi_), 96),
              place.top + ::MulDiv(24, static_cast<int>(dpi_), 96)};
  HMONITOR monitor = ::MonitorFromRect(&handle, MONITOR_DEFAULTTONULL);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (monitor == nullptr || !::GetMonitorInfoW(monitor, &info)) return false;
  RECT inside{};
  if (!::IntersectRect(&inside, &handle, &info.rcWork) || !::EqualRect(&inside, &handle)) return false;
  ::SetWindowPos(window_, nullptr, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return true;
}

// The pointer changes at once where it stands over the window, without waiting for it to move.
void Win32Form::SetMousePointer(int pointer) {
  busy_ = pointer == kPointerHourglass;
  POINT at{};
  if (!::GetCursorPos(&at)) return;
  HWND under = ::WindowFromPoint(at);
  if (under != window_ && !::IsChild(window_, under)) return;
  ::SendMessageW(under, WM_SETCURSOR, reinterpret_cast<WPARAM>(under), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

void Win32Form::FocusDestinationBox() {
  HWND box = Ctl(Control::kText1);
  ::SetFocus(box);
  ::SendMessageW(box, EM_SETSEL, static_cast<WPARAM>(::GetWindowTextLengthW(box)), 0);
}

// The style values are those of MessageBoxW (buttons plus icon), and so are its answers.
int Win32Form::ShowMessage(const Text& text, int style, const std::optional<Text>& title) {
  if (messageBoxHook_) return messageBoxHook_(text, style, title);
  HWND owner = window_ != nullptr && ::IsWindowVisible(window_) ? window_ : nullptr;
  return ::MessageBoxW(owner, WideOf(text).c_str(), WideOf(title.value_or(kProgramTitle)).c_str(),
                       static_cast<UINT>(style) | MB_SETFOREGROUND);
}

void Win32Form::ShowProgress(int done, int total, const Text& text) {
  HWND bar = Ctl(Control::kProgressBar1);
  ::SendMessageW(bar, PBM_SETRANGE32, 0, total);
  ::SendMessageW(bar, PBM_SETPOS, static_cast<WPARAM>(done), 0);
  ::ShowWindow(bar, SW_SHOWNA);
  ::SetWindowTextW(Ctl(Control::kLabel4), WideOf(text).c_str());
  ::ShowWindow(Ctl(Control::kLabel4), SW_SHOWNA);
}

void Win32Form::HideProgress() {
  ::ShowWindow(Ctl(Control::kProgressBar1), SW_HIDE);
  ::ShowWindow(Ctl(Control::kLabel4), SW_HIDE);
}

// While a run goes on, what it works on stays as it was chosen: the boxes, the lists and the
// drive lists take no input, and Command1 stops the run.
void Win32Form::ShowRunState(RunState state) {
  bool idle = state == RunState::kIdle;
  for (Control control : {Control::kText2, Control::kText1, Control::kDir2, Control::kDrive2, Control::kList1,
                          Control::kDir1, Control::kDrive1}) {
    ::EnableWindow(Ctl(control), idle ? TRUE : FALSE);
  }
  ::SetWindowTextW(Ctl(Control::kCommand1), Wide(idle ? "実  行" : "中  止").c_str());
  ::EnableWindow(Ctl(Control::kCommand1), state == RunState::kStopping ? FALSE : TRUE);
}

void Win32Form::Close() {
  if (window_ != nullptr) ::DestroyWindow(window_);
}

// The list stays open beside the window, so the user can look at the outputs while reading it;
// a later run's list replaces it.
void Win32Form::ShowFindings(const std::vector<Finding>& findings) {
  findings_.reset();
  findings_ = std::make_unique<FindingsWindow>(instance_, window_, findings,
                                               [this](int index) { logic_.FindingOpened(index); });
}

// Each a window of its own, so that two borings can be looked at side by side; those the user
// closed are let go.
void Win32Form::ShowPreview(const LogPreview& preview) {
  std::erase_if(previews_, [](const std::unique_ptr<PreviewWindow>& open) { return open->Window() == nullptr; });
  previews_.push_back(std::make_unique<PreviewWindow>(instance_, window_, preview));
}

std::vector<PreviewWindow*> Win32Form::Previews() const {
  std::vector<PreviewWindow*> open;
  for (const std::unique_ptr<PreviewWindow>& preview : previews_) {
    if (preview->Window() != nullptr) open.push_back(preview.get());
  }
  return open;
}

}  // namespace tq::win32
