// The preview window of a boring's log on Windows: its pages fitted to the window's width, paged
// with Page Up and Page Down, saved as a picture (PNG or SVG) and printed, one sheet a page.
#pragma once

#include <optional>
#include <string>

#include "common/text.h"
#include "form/log_preview.h"
#include "win32/windows_headers.h"

namespace tq::win32 {

// The window class of the preview, by which a test finds it.
inline constexpr wchar_t kPreviewClass[] = L"Tecris2QuilloPreview";

class PreviewWindow {
 public:
  // Shown at once, owned by owner: it closes with it.
  PreviewWindow(HINSTANCE instance, HWND owner, LogPreview preview);
  ~PreviewWindow();
  PreviewWindow(const PreviewWindow&) = delete;
  PreviewWindow& operator=(const PreviewWindow&) = delete;

  // Nothing once the user closed it.
  HWND Window() const { return window_; }
  // The pages' own window, which takes the keys that turn them.
  HWND PagesWindow() const { return pages_; }
  int PageCount() const { return preview_.PageCount(); }
  // The page standing at the top of the view, from 0.
  int CurrentPage() const;
  void ShowPage(int page);
  // Writes the log as SVG when the path ends with .svg, else as PNG, whole or not at all; the
  // reason when it could not.
  std::optional<Text> SaveImage(const std::wstring& path) const;
  // Page Up and Page Down anywhere in the window turn its pages; the rest is the dialog
  // navigation between its controls. True when the message was taken.
  bool TranslateNavigation(MSG& message);

 private:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnPagesMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void CreateControls();
  void Layout();
  void FitWidth();
  void PaintPages();
  void ScrollTo(int top);
  void OnScroll(WORD request);
  bool OnKey(WPARAM key);
  void ShowPageNumber();
  void SaveImageAs();
  void Print();
  int PageScroll(int page) const;
  int ViewHeight() const;

  HINSTANCE instance_;
  LogPreview preview_;
  HWND window_ = nullptr;
  HWND pages_ = nullptr;
  HWND pageNumber_ = nullptr;
  HWND save_ = nullptr;
  HWND print_ = nullptr;
  HWND close_ = nullptr;
  HFONT font_ = nullptr;
  double pixelsPerMm_ = 3;
  int contentHeight_ = 0;
  int scroll_ = 0;  // the pixel of the pages at the view's top
};

}  // namespace tq::win32
