// The QPainter painter of a boring log: a page's shapes drawn in millimetres, and the stacked
// picture a preview saves as PNG.
#pragma once

#include <QImage>

#include "boring_log/log_shapes.h"

class QPainter;

namespace tq {

// Draws the page's shapes; the painter's coordinates are millimetres from the page's top left.
void PaintLogPage(QPainter& painter, const LogPage& page);

// Every page of the layout on a white sheet, stacked as the SVG stacks them, at the PNG resolution
// (PngPicture).
QImage LogPicture(const LogLayout& layout);

}  // namespace tq
