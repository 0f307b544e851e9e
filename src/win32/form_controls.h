// Form1's controls on Windows by name, and the identifiers of their child windows.
#pragma once

#include "win32/windows_headers.h"

namespace tq::win32 {

// Each control is a child window of the background (Picture1 a child of the form) whose
// identifier follows from its place here.
enum class Control {
  kPicture1,
  kLabel2,
  kText2,
  kLabel1,
  kText1,
  kFrame2,
  kDir2,
  kDrive2,
  kList1,
  kFrame1,
  kDir1,
  kDrive1,
  kFrame3,
  kLabel3,
  kLabel4,
  kProgressBar1,
  kCommand1,
  kCommand2,
  kCount
};

// Also how a test that drives the window from another process finds a control.
inline WORD ControlId(Control control) { return static_cast<WORD>(100 + static_cast<WORD>(control)); }

// The window class of the form, by which such a test finds the window.
inline constexpr wchar_t kFormClass[] = L"Tecris2QuilloForm1";

}  // namespace tq::win32
