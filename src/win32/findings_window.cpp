/*
 * Shows a run's findings in an owned top-level window that holds a report-mode list view and two
 * buttons. The constructor registers the class, creates the window with this as its creation
 * parameter, and then makes the font, creates the controls, fills the list and lays it out, in
 * that order, because each step needs what the one before it made. Each list item's parameter is
 * its index into findings_, so CompareRows and OpenRow both reach the right Finding whatever order
 * the rows are shown in. WM_DESTROY clears every handle, so the destructor and RowCount treat a
 * window the user closed as gone.
 */
#include "win32/findings_window.h"

#include <string>

#include "form/findings_table.h"
#include "win32/dpi.h"
#include "win32/save_file_win32.h"
#include "win32/ui_font_win32.h"
#include "win32/win32_text.h"
#include "win32/window_owner.h"

namespace tq::win32 {
namespace {

constexpr wchar_t kFindingsClass[] = L"Tecris2QuilloFindings";
constexpr WORD kListId = 1;
constexpr WORD kSaveId = 2;
constexpr WORD kCloseId = IDCANCEL;  // Escape closes, as in a dialog
// Spacing and button size that Layout uses, in client-area pixels.
constexpr int kMargin = 8;
constexpr int kButtonWidth = 120;
constexpr int kButtonHeight = 28;

void RegisterFindingsClass(HINSTANCE instance, WNDPROC procedure) {
  WNDCLASSEXW windowClass = ProgramWindowClass(instance, procedure, kFindingsClass);
  ::RegisterClassExW(&windowClass);
}

// Creates a push button at zero size, and Layout later gives it its place. The id goes in the menu
// parameter, which for a child window is its control identifier, so WM_COMMAND reports it in
// LOWORD(wParam).
HWND Button(HWND parent, HINSTANCE instance, const Text& caption, WORD id) {
  return ::CreateWindowExW(0, L"BUTTON", WideOf(caption).c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0,
                           0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), instance, nullptr);
}

}  // namespace

FindingsWindow::FindingsWindow(HINSTANCE instance, HWND owner, std::vector<Finding> findings,
                               std::function<void(int)> opened)
    : instance_(instance), findings_(std::move(findings)), opened_(std::move(opened)) {
  // The list view belongs to the common controls, which must be initialised before a WC_LISTVIEWW
  // window is created.
  INITCOMMONCONTROLSEX common{sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES};
  ::InitCommonControlsEx(&common);
  RegisterFindingsClass(instance,
                        OwnersProcedure<FindingsWindow, &FindingsWindow::window_, &FindingsWindow::OnMessage>);
  window_ = ::CreateWindowExW(WS_EX_CONTROLPARENT, kFindingsClass, WideOf(kFindingsTitle).c_str(),
                              WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT, 760, 360, owner,
                              nullptr, instance, this);
  // When the window cannot be made, no font or controls are made either, and Window() returns
  // null.
  if (window_ == nullptr) return;
  font_ = CreateJapaneseUiFont(WindowDpi(window_));
  CreateControls();
  FillList();
  Layout();
  // The window keeps the keyboard, so the keys the user gives after a run act on it as before.
  ::ShowWindow(window_, SW_SHOWNOACTIVATE);
}

FindingsWindow::~FindingsWindow() {
  if (window_ != nullptr) ::DestroyWindow(window_);
  if (font_ != nullptr) ::DeleteObject(font_);
}

int FindingsWindow::RowCount() const {
  // Zero when the list was never made or the window is gone, since WM_DESTROY sets list_ to null.
  return list_ != nullptr ? static_cast<int>(::SendMessageW(list_, LVM_GETITEMCOUNT, 0, 0)) : 0;
}

void FindingsWindow::CreateControls() {
  list_ = ::CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS, 0, 0, 0, 0, window_,
                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kListId)), instance_, nullptr);
  ::SendMessageW(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  save_ = Button(window_, instance_, kFindingsSaveButton, kSaveId);
  close_ = Button(window_, instance_, kFindingsCloseButton, kCloseId);
  // WM_SETFONT does not take ownership of the font, so font_ stays alive until the destructor
  // deletes it.
  for (HWND control : {list_, save_, close_}) {
    ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
  }
}

// Every cell's text is set here; the item data is the finding's index, which the sort compares by.
void FindingsWindow::FillList() {
  // Pixel widths, indexed by the same position as kFindingColumns, so there must be an entry here
  // for each column.
  constexpr int kWidths[] = {110, 40, 60, 130, 400};
  for (std::size_t column = 0; column < kFindingColumns.size(); ++column) {
    std::wstring title = WideOf(FindingColumnTitle(kFindingColumns[column]));
    LVCOLUMNW header{};
    header.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    header.fmt = kFindingColumns[column] == FindingColumn::kLine ? LVCFMT_RIGHT : LVCFMT_LEFT;
    header.cx = kWidths[column];
    header.pszText = title.data();
    ::SendMessageW(list_, LVM_INSERTCOLUMNW, column, reinterpret_cast<LPARAM>(&header));
  }
  for (std::size_t row = 0; row < findings_.size(); ++row) {
    for (std::size_t column = 0; column < kFindingColumns.size(); ++column) {
      std::wstring text = WideOf(FindingCell(findings_[row], kFindingColumns[column]));
      LVITEMW item{};
      item.iItem = static_cast<int>(row);
      item.iSubItem = static_cast<int>(column);
      item.pszText = text.data();
      // Column 0 inserts the row and stores its index as the item data. Later columns only set
      // text on that row, so column 0 must be handled first.
      if (column == 0) {
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.lParam = static_cast<LPARAM>(row);
        ::SendMessageW(list_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
      } else {
        item.mask = LVIF_TEXT;
        ::SendMessageW(list_, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
      }
    }
  }
}

void FindingsWindow::Layout() {
  RECT client{};
  ::GetClientRect(window_, &client);
  int buttonsTop = client.bottom - kMargin - kButtonHeight;
  ::MoveWindow(list_, kMargin, kMargin, client.right - 2 * kMargin, buttonsTop - 2 * kMargin, TRUE);
  ::MoveWindow(close_, client.right - kMargin - kButtonWidth, buttonsTop, kButtonWidth, kButtonHeight, TRUE);
  ::MoveWindow(save_, client.right - 2 * (kMargin + kButtonWidth), buttonsTop, kButtonWidth, kButtonHeight, TRUE);
}

// A second click on the same header turns the order round.
void FindingsWindow::SortBy(int column) {
  // sortColumn_ starts at -1, so the first click always sorts ascending. For example, clicking
  // column 2 twice sorts ascending, then descending.
  ascending_ = column == sortColumn_ ? !ascending_ : true;
  sortColumn_ = column;
  ::SendMessageW(list_, LVM_SORTITEMS, reinterpret_cast<WPARAM>(this), reinterpret_cast<LPARAM>(&CompareRows));
}

// LVM_SORTITEMS passes two item parameters, which are finding indexes, along with the value given
// to it as self. The order is negated for descending.
int CALLBACK FindingsWindow::CompareRows(LPARAM a, LPARAM b, LPARAM self) {
  const auto* window = reinterpret_cast<const FindingsWindow*>(self);
  const Finding& first = window->findings_[static_cast<std::size_t>(a)];
  const Finding& second = window->findings_[static_cast<std::size_t>(b)];
  int order = CompareFindings(first, second, kFindingColumns[static_cast<std::size_t>(window->sortColumn_)]);
  return window->ascending_ ? order : -order;
}

// The row's item data is the finding's index, whatever order the rows are sorted in.
void FindingsWindow::OpenRow(int row) {
  if (row < 0 || !opened_) return;
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  // Stops when the list cannot supply the item, for example when row is past its end.
  if (!::SendMessageW(list_, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item))) return;
  opened_(static_cast<int>(item.lParam));
}

void FindingsWindow::SaveCsv() {
  std::optional<SaveChoice> chosen = AskWhereToSave(window_, WideOf(kFindingsCsvName), {{kFindingsCsvFilter, L"csv"}});
  // Cancelling the dialog does nothing. The message box appears only when the chosen file could
  // not be written.
  if (!chosen || WriteWhole(chosen->path, FindingsCsv(findings_))) return;
  Text message = FindingsNotSavedMessage(TextOf(chosen->path), U"書き込めませんでした。");
  ::MessageBoxW(window_, WideOf(message).c_str(), WideOf(kFindingsTitle).c_str(), MB_OK | MB_ICONEXCLAMATION);
}

LRESULT FindingsWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: Layout(); return 0;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      // iSubItem is the clicked column's position, which CompareRows uses as an index into
      // kFindingColumns.
      if (header->hwndFrom == list_ && header->code == LVN_COLUMNCLICK) {
        SortBy(reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem);
        return 0;
      }
      if (header->hwndFrom == list_ && header->code == LVN_ITEMACTIVATE) {
        OpenRow(reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem);
        return 0;
      }
      break;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == kSaveId) SaveCsv();
      // Close and the window's close box both destroy only the window. The FindingsWindow object
      // remains, and its Window() then returns null.
      if (LOWORD(wParam) == kCloseId) ::DestroyWindow(window_);
      return 0;
    case WM_CLOSE: ::DestroyWindow(window_); return 0;
    case WM_DESTROY:
      ::SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
      // Clearing the handles keeps the destructor from destroying the window a second time and
      // makes RowCount report zero.
      window_ = nullptr;
      list_ = save_ = close_ = nullptr;
      return 0;
    default: break;
  }
  return ::DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace tq::win32
