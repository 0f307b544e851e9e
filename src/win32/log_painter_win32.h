// The GDI painter of a boring log: a page's shapes drawn in millimetres on any device context
// (a window, a bitmap, a printer), and the stacked picture a preview saves as PNG.
#pragma once

#include "boring_log/log_shapes.h"
#include "win32/windows_headers.h"

namespace tq::win32 {

// Where a page stands on a device: its top left corner in device pixels, and its scale.
struct PagePlacement {
  double left = 0;
  double top = 0;
  double pixelsPerMm = 1;
};

// Draws the page's shapes, leaving the device context as it found it.
void PaintLogPage(HDC dc, const LogPage& page, const PagePlacement& placement);

// The grey between pages, and a page's white sheet.
void FillPageGap(HDC dc, const RECT& area);
void FillSheet(HDC dc, const RECT& area);

// Every page of the layout on a white sheet, stacked as the SVG stacks them, at the PNG
// resolution (PngPicture); a 32-bit bitmap the caller deletes, nothing when it cannot be made.
HBITMAP LogPicture(const LogLayout& layout);

}  // namespace tq::win32
