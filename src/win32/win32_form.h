// Form1 on Windows: the classic form made of the system's own controls, a view of the form logic.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "form/form_logic.h"
#include "form/form_view.h"
#include "platform/message_box.h"
#include "win32/findings_window.h"
#include "win32/folder_icons.h"
#include "win32/form_controls.h"
#include "win32/preview_window.h"
#include "win32/windows_headers.h"

namespace tq::win32 {

// Answers a message box instead of showing it; the test hook records what it said.
using MessageBoxHook = std::function<int(const Text& text, int style, const std::optional<Text>& title)>;

class Win32Form : public FormView {
 public:
  Win32Form(HINSTANCE instance, FileSystem files);
  ~Win32Form() override;
  Win32Form(const Win32Form&) = delete;
  Win32Form& operator=(const Win32Form&) = delete;

  HWND Window() const { return window_; }
  HWND ControlWindow(Control control) const { return controls_[static_cast<std::size_t>(control)]; }
  FormLogic& Logic() { return logic_; }
  void SetMessageBoxHook(MessageBoxHook hook) { messageBoxHook_ = std::move(hook); }
  // True when the message was the dialog navigation (Tab, Enter on a button) of the window.
  bool TranslateNavigation(MSG& message) const;

  Text BoxText(Box box) const override;
  void SetBoxText(Box box, const Text& text) override;
  void SetStatusCaption(const Text& caption) override;
  void FillDriveList(Browser browser, const std::vector<Text>& captions, int selected) override;
  void SelectDrive(Browser browser, int index) override;
  void FillFolderList(Browser browser, const std::vector<FolderEntry>& entries, int current) override;
  void FillFileList(const std::vector<Text>& names) override;
  std::vector<int> SelectedFiles() const override;
  void SelectFiles(const std::vector<int>& indices) override;
  void CentreOnScreen() override;
  std::optional<WindowPlace> FramePlace() const override;
  bool MoveTo(const WindowPlace& place) override;
  void SetMousePointer(int pointer) override;
  void FocusDestinationBox() override;
  int ShowMessage(const Text& text, int style, const std::optional<Text>& title) override;
  void ShowProgress(int done, int total, const Text& text) override;
  void HideProgress() override;
  void ShowRunState(RunState state) override;
  void Close() override;
  void ScheduleRunCalls() override;
  void ShowFindings(const std::vector<Finding>& findings) override;
  void ShowPreview(const LogPreview& preview) override;
  // The list of the last run's findings; nothing when none was shown or the user closed it.
  const FindingsWindow* Findings() const { return findings_ && findings_->Window() ? findings_.get() : nullptr; }
  // The preview windows open, the last opened last.
  std::vector<PreviewWindow*> Previews() const;

 private:
  static LRESULT CALLBACK PictureProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnFormMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnPictureMessage(HWND picture, UINT message, WPARAM wParam, LPARAM lParam);
  bool OnCommand(WORD id, WORD code);
  bool OnSetCursor(HWND under);
  void OnDropFiles(HDROP drop);
  // The side of the window a point on the screen stands on: the source's or the destination's
  // box, label or frame; nothing elsewhere.
  std::optional<Browser> SideAt(POINT screen) const;
  void CreateControls();
  void Layout();
  void ApplyDpi(UINT dpi);
  HWND Ctl(Control control) const { return ControlWindow(control); }
  HWND DriveListOf(Browser browser) const;
  HWND FolderListOf(Browser browser) const;

  HINSTANCE instance_;
  HWND window_ = nullptr;
  std::array<HWND, static_cast<std::size_t>(Control::kCount)> controls_{};
  HFONT font_ = nullptr;
  FolderIcons folderIcons_;
  UINT dpi_ = 96;
  bool busy_ = false;
  HWND focused_ = nullptr;
  MessageBoxHook messageBoxHook_;
  std::unique_ptr<FindingsWindow> findings_;
  std::vector<std::unique_ptr<PreviewWindow>> previews_;
  FormLogic logic_;
};

}  // namespace tq::win32
