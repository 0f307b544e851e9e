// The windows of the program: the class each is registered with, and the object behind each,
// given when the window is created and found again by its window procedure for every message.
#pragma once

#include "win32/windows_headers.h"

namespace tq::win32 {

// A class of the program's windows: its icon, the arrow pointer and the face of dialogs behind
// the controls. Registering it again, for a second window of the kind, fails harmlessly.
inline WNDCLASSEXW ProgramWindowClass(HINSTANCE instance, WNDPROC procedure, const wchar_t* name) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = ::LoadIconW(instance, MAKEINTRESOURCEW(1));
  windowClass.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = name;
  return windowClass;
}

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

// The window procedure of a window whose owner takes its messages in a member, from the moment
// the owner holds the window's handle (CreateWindowExW has returned); the messages before go to
// the system's default.
template <typename Owner, HWND Owner::*kHandle, LRESULT (Owner::*kOnMessage)(UINT, WPARAM, LPARAM)>
LRESULT CALLBACK OwnersProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Owner* owner = OwnerOf<Owner>(window, message, lParam);
  if (owner == nullptr || owner->*kHandle == nullptr) return ::DefWindowProcW(window, message, wParam, lParam);
  return (owner->*kOnMessage)(message, wParam, lParam);
}

}  // namespace tq::win32
