// The object behind a window of the program: given when the window is created, found again by
// its window procedure for every message.
#pragma once

#include "win32/windows_headers.h"

namespace tq::win32 {

// The owner given as CreateWindowExW's last argument, kept in the window's user data from
// WM_NCCREATE on; nothing before that message, and nothing once the owner has cleared it.
template <typename Owner>
Owner* OwnerOf(HWND window, UINT message, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  return reinterpret_cast<Owner*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

}  // namespace tq::win32
