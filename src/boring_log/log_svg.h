// The SVG painter of a boring log.
#pragma once

#include <string>

#include "boring_log/log_shapes.h"

namespace tq {

// The space between two pages stacked in one picture, in millimetres.
inline constexpr double kSvgPageGap = 6;

// One SVG document in UTF-8 holding every page of the layout, stacked from top to bottom, in
// millimetres. title: the document's title (a boring's identifier).
std::string LogSvg(const LogLayout& layout, const std::string& title);

// The class a shape of that role carries in the SVG (soil-name, n-point, ...).
const char* SvgClassOf(LogRole role);

}  // namespace tq
