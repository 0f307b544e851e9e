// Pictures saved as PNG files: a window as the screen shows it, or a bitmap drawn by the program.
#pragma once

#include <string>

#include "win32/windows_headers.h"

namespace tq::win32 {

// Paints the window first. Through GDI+, which every Windows has; loaded only when a picture is
// asked for. The file is written whole or not at all.
bool SaveWindowPicture(HWND window, const std::wstring& pngPath);

// A bitmap as a PNG file that says it was drawn at dotsPerInch (none: as the screen's).
bool SaveBitmapPng(HBITMAP bitmap, const std::wstring& pngPath, float dotsPerInch = 0);

}  // namespace tq::win32
