// The preview window of a boring's log on Windows.
#include "win32/preview_window.h"

// clang-format off
#include "win32/windows_headers.h"
#include <commdlg.h>
// clang-format on

#include <algorithm>
#include <cmath>

#include "platform/message_box.h"
#include "win32/dpi.h"
#include "win32/log_painter_win32.h"
#include "win32/save_file_win32.h"
#include "win32/screenshot_win32.h"
#include "win32/ui_font_win32.h"
#include "win32/win32_text.h"
#include "win32/window_owner.h"

namespace tq::win32 {
namespace {

constexpr wchar_t kPagesClass[] = L"Tecris2QuilloPreviewPages";
constexpr WORD kPagesId = 1;
constexpr WORD kPageNumberId = 2;
constexpr WORD kSaveId = 3;
constexpr WORD kPrintId = 4;
constexpr WORD kCloseId = IDCANCEL;  // Escape closes, as in a dialog
constexpr int kMargin = 8;
constexpr int kButtonWidth = 120;
constexpr int kButtonHeight = 28;
constexpr int kPageGap = 12;  // around and between the pages on the screen
constexpr int kLineStep = 40;

void RegisterPreviewClasses(HINSTANCE instance, WNDPROC window, WNDPROC pages) {
  WNDCLASSEXW windowClass = ProgramWindowClass(instance, window, kPreviewClass);
  ::RegisterClassExW(&windowClass);
  WNDCLASSEXW pagesClass = windowClass;
  pagesClass.lpfnWndProc = pages;
  pagesClass.hIcon = nullptr;
  pagesClass.hbrBackground = nullptr;  // every pixel is painted
  pagesClass.lpszClassName = kPagesClass;
  ::RegisterClassExW(&pagesClass);
}

HWND Child(HWND parent, HINSTANCE instance, const wchar_t* kind, const Text& caption, DWORD style, WORD id) {
  return ::CreateWindowExW(0, kind, WideOf(caption).c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), instance, nullptr);
}

bool EndsWithSvg(const std::wstring& path) {
  return path.size() >= 4 && ::lstrcmpiW(path.c_str() + path.size() - 4, L".svg") == 0;
}

}  // namespace

// Opens at once: registers both window classes, sizes the window, creates the font and controls,
// lays them out, shows it and gives the pages the keyboard focus.
PreviewWindow::PreviewWindow(HINSTANCE instance, HWND owner, LogPreview preview)
    : instance_(instance), preview_(std::move(preview)) {
  RegisterPreviewClasses(instance, OwnersProcedure<PreviewWindow, &PreviewWindow::window_, &PreviewWindow::OnMessage>,
                         OwnersProcedure<PreviewWindow, &PreviewWindow::pages_, &PreviewWindow::OnPagesMessage>);
  RECT work{};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  UINT dpi = owner != nullptr ? WindowDpi(owner) : 96;
  // The size is 820 by 1000 at 96 dpi, scaled to the owner's dpi and capped by the work area; at
  // 144 dpi the width is MulDiv(820, 144, 96) = 1230 unless the work area is narrower. With no
  // owner, 96 dpi leaves the size unscaled.
  int width = std::min(::MulDiv(820, static_cast<int>(dpi), 96), static_cast<int>(work.right - work.left));
  int height = std::min(::MulDiv(1000, static_cast<int>(dpi), 96), static_cast<int>(work.bottom - work.top));
  window_ = ::CreateWindowExW(WS_EX_CONTROLPARENT, kPreviewClass, WideOf(preview_.caption).c_str(),
                              WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT, width, height, owner,
                              nullptr, instance, this);
  // When creation fails, window_ stays null, so Window() reports nothing and the destructor skips
  // DestroyWindow.
  if (window_ == nullptr) return;
  // The font needs the window's own dpi, so it is made only after the window exists.
  font_ = CreateJapaneseUiFont(WindowDpi(window_));
  CreateControls();
  Layout();
  ::ShowWindow(window_, SW_SHOWNORMAL);
  ::SetFocus(pages_);
}

// window_ is already null once WM_DESTROY has run, so a window the user closed is not destroyed a
// second time. The font is deleted after the window, so no control holds a deleted font.
PreviewWindow::~PreviewWindow() {
  if (window_ != nullptr) ::DestroyWindow(window_);
  if (font_ != nullptr) ::DeleteObject(font_);
}

// The pages window gets this as its creation parameter, as the main window does. Only the four
// standard controls get the font, because the pages draw themselves.
void PreviewWindow::CreateControls() {
  pages_ = ::CreateWindowExW(WS_EX_CLIENTEDGE, kPagesClass, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL, 0, 0,
                             0, 0, window_, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kPagesId)), instance_, this);
  pageNumber_ = Child(window_, instance_, L"STATIC", Text(), SS_LEFTNOWORDWRAP | SS_CENTERIMAGE, kPageNumberId);
  save_ = Child(window_, instance_, L"BUTTON", kPreviewSaveButton, WS_TABSTOP | BS_PUSHBUTTON, kSaveId);
  print_ = Child(window_, instance_, L"BUTTON", kPreviewPrintButton, WS_TABSTOP | BS_PUSHBUTTON, kPrintId);
  close_ = Child(window_, instance_, L"BUTTON", kPreviewCloseButton, WS_TABSTOP | BS_PUSHBUTTON, kCloseId);
  for (HWND control : {pageNumber_, save_, print_, close_}) {
    ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
  }
}

// The buttons share one row at the bottom, and the pages fill the space above with a margin
// between them. With client.right 800, save sits at 800 - 3 * 128 = 416, print at 544 and close at
// 672, which leaves 8 pixels on the right.
void PreviewWindow::Layout() {
  RECT client{};
  ::GetClientRect(window_, &client);
  int buttonsTop = client.bottom - kMargin - kButtonHeight;
  ::MoveWindow(pages_, 0, 0, client.right, std::max(buttonsTop - kMargin, 0), TRUE);
  ::MoveWindow(pageNumber_, kMargin, buttonsTop, kButtonWidth, kButtonHeight, TRUE);
  HWND buttons[] = {save_, print_, close_};
  for (int i = 0; i < 3; ++i) {
    ::MoveWindow(buttons[i], client.right - (3 - i) * (kMargin + kButtonWidth), buttonsTop, kButtonWidth, kButtonHeight,
                 TRUE);
  }
}

int PreviewWindow::ViewHeight() const {
  RECT view{};
  ::GetClientRect(pages_, &view);
  // GetClientRect always gives a top of 0, so the bottom is the height.
  return view.bottom;
}

// The top of a page in content pixels: one gap, then a sheet and a gap for each page before it, so
// page 2 starts at 12 + 2 * (sheet + 12). The floor keeps a top from rounding down past the pixel
// where it starts.
int PreviewWindow::PageScroll(int page) const {
  return static_cast<int>(std::floor(kPageGap + page * (kPageHeight * pixelsPerMm_ + kPageGap)));
}

// The pages as wide as the view; the page at its top stays there.
void PreviewWindow::FitWidth() {
  // The page is read before pixelsPerMm_ changes, because CurrentPage measures with the old scale.
  int page = CurrentPage();
  RECT view{};
  ::GetClientRect(pages_, &view);
  // Sheets are given at least 50 pixels of width, so a very narrow view still yields a positive
  // scale.
  pixelsPerMm_ = std::max<double>(view.right - 2 * kPageGap, 50) / kPageWidth;
  // The top of the page one past the last is the height of all sheets and gaps together.
  contentHeight_ = PageScroll(PageCount());
  ShowPage(page);
}

int PreviewWindow::CurrentPage() const {
  int page = 0;
  while (page + 1 < PageCount() && PageScroll(page + 1) <= scroll_) ++page;
  return page;
}

void PreviewWindow::ShowPage(int page) { ScrollTo(PageScroll(std::clamp(page, 0, PageCount() - 1))); }

// The clamp stops the view at the end of the content. Content 3000 high in an 800-high view allows
// 0 to 2200, and content shorter than the view keeps scroll_ at 0.
void PreviewWindow::ScrollTo(int top) {
  int height = ViewHeight();
  scroll_ = std::clamp(top, 0, std::max(contentHeight_ - height, 0));
  SCROLLINFO bar{};
  bar.cbSize = sizeof bar;
  bar.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  // nMax is inclusive, so 0 to contentHeight_ - 1 covers contentHeight_ pixels. With nPage set to
  // the view height, the thumb's last position matches the clamp above.
  bar.nMax = std::max(contentHeight_ - 1, 0);
  bar.nPage = static_cast<UINT>(height);
  bar.nPos = scroll_;
  ::SetScrollInfo(pages_, SB_VERT, &bar, TRUE);
  ::InvalidateRect(pages_, nullptr, FALSE);
  ShowPageNumber();
}

void PreviewWindow::ShowPageNumber() {
  // The page number is 1-based against the total, e.g. "3 / 7" followed by the word for pages.
  std::wstring text = std::to_wstring(CurrentPage() + 1) + L" / " + std::to_wstring(PageCount()) + Wide(" ページ");
  ::SetWindowTextW(pageNumber_, text.c_str());
}

// Scroll-bar requests become targets for ScrollTo, whose clamp absorbs any overshoot; SB_BOTTOM
// passes contentHeight_, which lands on the last full view.
void PreviewWindow::OnScroll(WORD request) {
  int height = ViewHeight();
  switch (request) {
    case SB_LINEUP: return ScrollTo(scroll_ - kLineStep);
    case SB_LINEDOWN: return ScrollTo(scroll_ + kLineStep);
    case SB_PAGEUP: return ScrollTo(scroll_ - height);
    case SB_PAGEDOWN: return ScrollTo(scroll_ + height);
    case SB_TOP: return ScrollTo(0);
    case SB_BOTTOM: return ScrollTo(contentHeight_);
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      // The position is read from the bar rather than from the message's high word, which holds
      // only 16 bits.
      SCROLLINFO bar{sizeof bar, SIF_TRACKPOS, 0, 0, 0, 0, 0};
      ::GetScrollInfo(pages_, SB_VERT, &bar);
      return ScrollTo(bar.nTrackPos);
    }
    default: return;
  }
}

bool PreviewWindow::OnKey(WPARAM key) {
  switch (key) {
    // Page Down puts the top of the next page at the view's top, and ShowPage clamps at the last
    // page.
    case VK_NEXT: ShowPage(CurrentPage() + 1); return true;
    // Up to the top of the page in view first, as a reader turns back.
    case VK_PRIOR: ShowPage(CurrentPage() - (scroll_ > PageScroll(CurrentPage()) ? 0 : 1)); return true;
    case VK_HOME: ScrollTo(0); return true;
    case VK_END: ScrollTo(contentHeight_); return true;
    case VK_UP: ScrollTo(scroll_ - kLineStep); return true;
    case VK_DOWN: ScrollTo(scroll_ + kLineStep); return true;
    default: return false;
  }
}

// Only messages for this window or its children are taken. Page Up and Page Down turn pages
// whichever control has focus, and the rest go to dialog navigation. Nothing is taken once window_
// is null.
bool PreviewWindow::TranslateNavigation(MSG& message) {
  if (window_ == nullptr || (message.hwnd != window_ && !::IsChild(window_, message.hwnd))) return false;
  if (message.message == WM_KEYDOWN && (message.wParam == VK_NEXT || message.wParam == VK_PRIOR)) {
    return OnKey(message.wParam);
  }
  // IsDialogMessageW moves Tab between the WS_TABSTOP controls and turns Escape into WM_COMMAND
  // with IDCANCEL, which is the close button's id.
  return ::IsDialogMessageW(window_, &message) != 0;
}

// Drawn into a bitmap first, so that scrolling does not flicker.
void PreviewWindow::PaintPages() {
  PAINTSTRUCT paint;
  HDC screen = ::BeginPaint(pages_, &paint);
  RECT view{};
  ::GetClientRect(pages_, &view);
  HDC dc = ::CreateCompatibleDC(screen);
  // The max of 1 avoids a zero-sized bitmap when the view has collapsed.
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, std::max<int>(view.right, 1), std::max<int>(view.bottom, 1));
  HGDIOBJ old = ::SelectObject(dc, bitmap);
  FillPageGap(dc, view);
  double sheetHeight = kPageHeight * pixelsPerMm_;
  for (int page = 0; page < PageCount(); ++page) {
    double top = PageScroll(page) - scroll_;
    // Sheets lying wholly above or below the view are not drawn.
    if (top > view.bottom || top + sheetHeight < 0) continue;
    int left = kPageGap;
    int right = left + static_cast<int>(std::lround(kPageWidth * pixelsPerMm_));
    FillSheet(dc, {left, static_cast<int>(std::lround(top)), right, static_cast<int>(std::lround(top + sheetHeight))});
    // The placement is the sheet's left, its top and pixels per mm, the same form Print uses.
    PaintLogPage(dc, preview_.layout.pages[static_cast<std::size_t>(page)],
                 {static_cast<double>(left), top, pixelsPerMm_});
  }
  ::BitBlt(screen, 0, 0, view.right, view.bottom, dc, 0, 0, SRCCOPY);
  ::SelectObject(dc, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(dc);
  ::EndPaint(pages_, &paint);
}

std::optional<Text> PreviewWindow::SaveImage(const std::wstring& path) const {
  if (EndsWithSvg(path)) {
    if (WriteWhole(path, preview_.Svg())) return std::nullopt;
    return U"書き込めませんでした。";
  }
  // A null picture is reported as too little memory to build it.
  HBITMAP picture = LogPicture(preview_.layout);
  if (picture == nullptr) return U"画像を作るためのメモリが足りません。";
  // The PNG records the dpi it was drawn at, pixels per mm times 25.4 (10 px/mm gives 254 dpi), so
  // it keeps its size on paper.
  bool saved = SaveBitmapPng(picture, path, static_cast<float>(PngPicture(PageCount()).pixelsPerMm * 25.4));
  ::DeleteObject(picture);
  if (saved) return std::nullopt;
  return U"書き込めませんでした。";
}

void PreviewWindow::SaveImageAs() {
  // PNG is listed first, so it is the default extension.
  std::optional<SaveChoice> chosen =
      AskWhereToSave(window_, WideOf(preview_.saveName), {{kPreviewPngFilter, L"png"}, {kPreviewSvgFilter, L"svg"}});
  if (!chosen) return;
  std::optional<Text> reason = SaveImage(chosen->path);
  // Nothing is shown on success or on cancel; a failure is reported with the path and the reason.
  if (!reason) return;
  Text message = PictureNotSavedMessage(TextOf(chosen->path), *reason);
  ::MessageBoxW(window_, WideOf(message).c_str(), WideOf(kProgramTitle).c_str(), MB_OK | MB_ICONEXCLAMATION);
}

// One sheet for each page of the log, at its size on paper: the page's corner is the paper's.
void PreviewWindow::Print() {
  PRINTDLGW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = window_;
  // PD_RETURNDC hands back the printer's DC, and USEDEVMODECOPIESANDCOLLATE leaves copies and
  // collation to the driver, so the loop prints each page once.
  dialog.Flags = PD_RETURNDC | PD_NOSELECTION | PD_USEDEVMODECOPIESANDCOLLATE;
  dialog.nMinPage = 1;
  dialog.nMaxPage = static_cast<WORD>(PageCount());
  dialog.nFromPage = 1;
  dialog.nToPage = static_cast<WORD>(PageCount());
  if (!::PrintDlgW(&dialog) || dialog.hDC == nullptr) return;
  HDC printer = dialog.hDC;
  int first = 1, last = PageCount();
  // PD_PAGENUMS is set when the user picked a range. The range is clamped to the pages that exist,
  // and a from page after the to page prints nothing.
  if (dialog.Flags & PD_PAGENUMS) {
    first = std::max<int>(dialog.nFromPage, 1);
    last = std::min<int>(dialog.nToPage, PageCount());
  }
  std::wstring name = WideOf(preview_.saveName);
  DOCINFOW document{sizeof document, name.c_str(), nullptr, nullptr, 0};
  bool printed = ::StartDocW(printer, &document) > 0;
  // The printer DC's origin is the corner of the printable area, so shifting back by the physical
  // offset puts the page's corner on the paper's. The scale is dots per mm: 600 dpi gives about
  // 23.6.
  PagePlacement placement{-static_cast<double>(::GetDeviceCaps(printer, PHYSICALOFFSETX)),
                          -static_cast<double>(::GetDeviceCaps(printer, PHYSICALOFFSETY)),
                          ::GetDeviceCaps(printer, LOGPIXELSX) / 25.4};
  // Printing stops at the first StartDoc, StartPage or EndPage that fails; the document is then
  // aborted and the user is told.
  for (int page = first; printed && page <= last; ++page) {
    printed = ::StartPage(printer) > 0;
    if (!printed) break;
    PaintLogPage(printer, preview_.layout.pages[static_cast<std::size_t>(page - 1)], placement);
    printed = ::EndPage(printer) > 0;
  }
  if (printed) {
    ::EndDoc(printer);
  } else {
    ::AbortDoc(printer);
    ::MessageBoxW(window_,
                  Wide("印刷できませんでした。プリンタの状態を確かめてから、もう一度印刷してください。").c_str(),
                  WideOf(kProgramTitle).c_str(), MB_OK | MB_ICONEXCLAMATION);
  }
  ::DeleteDC(printer);
  // The dialog allocates these handles, and the caller frees them.
  if (dialog.hDevMode != nullptr) ::GlobalFree(dialog.hDevMode);
  if (dialog.hDevNames != nullptr) ::GlobalFree(dialog.hDevNames);
}

LRESULT PreviewWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: Layout(); return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == kSaveId) SaveImageAs();
      if (LOWORD(wParam) == kPrintId) Print();
      // Only the window is destroyed here; the object lives on with null handles.
      if (LOWORD(wParam) == kCloseId) ::DestroyWindow(window_);
      return 0;
    case WM_ACTIVATE:
      // Focus goes back to the pages on each activation, so Page and arrow keys reach them.
      if (LOWORD(wParam) != WA_INACTIVE) ::SetFocus(pages_);
      return 0;
    case WM_CLOSE: ::DestroyWindow(window_); return 0;
    // The user data of both windows is cleared first, then every handle is nulled. After that
    // Window() reports the window closed and the destructor leaves it alone; the child windows go
    // with their parent.
    case WM_DESTROY:
      ::SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
      ::SetWindowLongPtrW(pages_, GWLP_USERDATA, 0);
      window_ = nullptr;
      pages_ = pageNumber_ = save_ = print_ = close_ = nullptr;
      return 0;
    default: break;
  }
  return ::DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT PreviewWindow::OnPagesMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // A resize refits the sheets to the new width and keeps the current page at the top.
    case WM_SIZE: FitWidth(); return 0;
    case WM_PAINT: PaintPages(); return 0;
    // Returning 1 reports the background as erased; PaintPages fills every pixel, so skipping the
    // erase avoids flicker.
    case WM_ERASEBKGND: return 1;
    case WM_VSCROLL: OnScroll(LOWORD(wParam)); return 0;
    // One notch of 120 moves 3 * 40 = 120 pixels, and a positive delta (wheel away from the user)
    // scrolls up.
    case WM_MOUSEWHEEL: ScrollTo(scroll_ - GET_WHEEL_DELTA_WPARAM(wParam) * 3 * kLineStep / WHEEL_DELTA); return 0;
    case WM_KEYDOWN:
      if (OnKey(wParam)) return 0;
      break;
    // Claiming the arrows stops IsDialogMessageW from using them to move focus, so they reach
    // OnKey.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN: ::SetFocus(pages_); return 0;
    default: break;
  }
  return ::DefWindowProcW(pages_, message, wParam, lParam);
}

}  // namespace tq::win32
