// The value forms the writers use: values of texts, number texts, depth and row position texts.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "common/text.h"

namespace tq {

// The number a text begins with, ignoring spaces, tabs and line feeds; 0 when it begins with
// none. Accepts a sign, digits with one point, an exponent (E or D), and &H / &O integers.
// Throws ConversionError when the number is too large for double precision.
double ValueOf(TextView text);

// A number text held in a buffer of its own rather than on the heap, so that a form that only
// looks at it, or copies it into a line, allocates nothing. The number forms fill it; every
// number text fits.
class NumberChars {
 public:
  TextView View() const { return TextView(chars_, size_); }
  std::size_t Size() const { return size_; }

  void Add(char32_t c) { chars_[size_++] = c; }
  void Add(TextView text) {
    std::copy(text.begin(), text.end(), chars_ + size_);
    size_ += text.size();
  }
  void Add(std::string_view ascii) {
    for (char c : ascii) Add(static_cast<char32_t>(c));
  }
  void Zeros(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) Add(U'0');
  }

 private:
  // The longest number text is 22 characters: "-1.23456789012345E-100".
  char32_t chars_[32];
  std::size_t size_ = 0;
};

// Each Append form appends to out the text that the form of the same name returns, so that a
// writer builds the fields of its lines in texts it keeps rather than in a fresh text for each.

// Decimal text of a value rounded to 15 significant digits (7 for single precision), in
// exponent form when the decimal exponent is below -4 or above 14.
Text NumberText(double value);
NumberChars NumberTextChars(double value);
Text SingleNumberText(float value);
void AppendSingleNumberText(float value, Text& out);

// Number text of the value of a field: NumberText(ValueOf(field)).
Text NumberTextOf(TextView field);
NumberChars NumberTextCharsOf(TextView field);
void AppendNumberTextOf(TextView field, Text& out);

// Empty when the trimmed field is empty, otherwise the number text of its value.
Text ValueCell(TextView field);
void AppendValueCell(TextView field, Text& out);

// Seven characters: the integer part right-aligned in 4 (last 4 kept), ".", two decimals cut.
Text DepthText(double value);
void AppendDepthText(double value, Text& out);
// DepthText(ValueOf(field)).
Text DepthTextOf(TextView field);
void AppendDepthTextOf(TextView field, Text& out);

// A 1-based row number right-aligned in 4, last 4 characters kept.
Text RowPositionText(long row);
void AppendRowPositionText(long row, Text& out);

// How a numeric field's text reads as a value.
enum class NumberReading {
  kBlank,        // empty or spaces: an empty value
  kNotMeasured,  // only dashes, asterisks or slashes: the log's way of saying "not measured"
  kWhole,        // the whole text is one number
  kPrefix,       // only its beginning is a number; the rest is dropped
  kNone,         // no number at all: the value 0
};
NumberReading ReadNumberText(TextView text);

// The reading of a field and, unless it is blank, its number text, from one look at the field.
struct NumberTextReading {
  NumberReading reading = NumberReading::kBlank;
  NumberChars number;  // NumberTextOf the field; empty when it is blank
};
// Throws ConversionError as NumberTextOf does.
NumberTextReading ReadNumberAndText(TextView text);

// Spaces around, a sign, digits with at most one point, an optional exponent; nothing else.
bool IsNumeric(TextView text);

// The single-precision value of a numeric text, otherwise 0.
double NumOrZero(TextView text);

// To the nearest whole number, halves to the even neighbour; nothing when outside -32768..32767.
std::optional<std::int16_t> RoundToInt16(double value);

// The value in single precision; nothing when it lies outside the single-precision range.
std::optional<float> ToSingle(double value);

// A number that may be written with an exponent letter "E", "e", "Ｅ" or "ｅ" (tried in that
// order): mantissa times ten to the exponent, in single precision, as number text. Empty for an
// empty field; throws ConversionError when the number lies outside the single-precision range.
Text ExponentNumberText(TextView field);
void AppendExponentNumberText(TextView field, Text& out);

// Where ExponentNumberText splits a trimmed field into mantissa and exponent; npos when it does not.
std::size_t ExponentLetterPosition(TextView t);

}  // namespace tq
