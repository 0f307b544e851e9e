// Which soil names may become rows of the shared soil pattern tables and fields of X1.txt.
#pragma once

#include "common/text.h"

namespace tq {

inline constexpr std::size_t kLongestSoilName = 256;  // characters, without surrounding spaces

// Throws ConversionError (with the given source line) for a soil name that cannot be one row of
// the soil pattern tables: one holding a line break, one longer than kLongestSoilName, or one
// that is not valid code page 932 or that reads as Japanese in UTF-8 (a file saved as UTF-8).
// A name holding a comma is refused too, under the code soil-name-comma: the tables quote it,
// but X1.txt joins its four fields by commas without quotes, so its line would hold five, and
// section D and Quillo would read the fields after the name shifted by one.
// A blank name passes; it is never looked up.
void CheckSoilName(TextView name, long line);

// Throws ConversionError, under the code pattern-code-comma, for a pattern code that a field of
// X1.txt cannot hold: one with a comma or a line break, as a quoted field of a soil pattern
// table may have. path and tableLine: the table and the line of the row the code stands on;
// name: the soil name it was looked up for.
void CheckPatternCode(const Text& code, const Text& path, long tableLine, const Text& name);

}  // namespace tq
