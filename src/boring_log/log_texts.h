// The texts a log writes: depths, angles, and texts fitted to the width of a column.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "boring_log/boring_log.h"

namespace tq {

// The text with &, <, > and " written as XML (and HTML) references, and the control characters
// that XML does not allow left out.
std::string XmlEscaped(std::string_view text);

// A depth in metres with two decimals: 2.5 gives 2.50.
std::string DepthLabel(double metres);
// 35°41′23.4″
std::string AngleText(const Angle& angle);
// Decimal degrees rounded to six decimals (about a tenth of a metre): 35.689833.
double RoundedDegrees(double degrees);
std::string DecimalDegreesText(double degrees);

// The width a text takes at a font size (millimetres per em): a character beyond ASCII and
// half-width katakana takes a whole em, the others about half of one.
double TextWidth(TextView text, double size);
// The text broken into lines no wider than width; a line breaks between any two characters.
std::vector<std::string> WrappedLines(TextView text, double width, double size);
// The text cut to width with "…" at the end (keepEnd: at the start, keeping its end).
std::string FittedText(TextView text, double width, double size, bool keepEnd = false);

}  // namespace tq
