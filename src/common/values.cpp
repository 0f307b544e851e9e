// Value forms: the value of a text, number texts, depth texts and row position texts.
#include "common/values.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "common/errors.h"

namespace tq {
namespace {

bool IsIgnoredInValue(char32_t c) { return c == U' ' || c == U'\t' || c == U'\n'; }
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsExponentLetter(char32_t c) { return c == U'E' || c == U'e' || c == U'D' || c == U'd'; }

// The characters of a text that take part in its value, spaces, tabs and line feeds dropped.
std::string ValueCharacters(TextView text) {
  std::string chars;
  chars.reserve(text.size());
  for (char32_t c : text) {
    if (IsIgnoredInValue(c)) continue;
    chars += c < 0x80 ? static_cast<char>(c) : '\x7F';
  }
  return chars;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// &H and &O integers take the 16-bit or 32-bit signed value of their bits, as the classic
// Basic number parser does (&HFFFF is -1); nothing when they do not fit 32 bits.
std::optional<double> RadixValue(const std::string& chars, std::size_t start, int radix) {
  unsigned long long value = 0;
  bool any = false;
  for (std::size_t i = start; i < chars.size(); ++i) {
    int digit = HexDigit(chars[i]);
    if (digit < 0 || digit >= radix) break;
    value = value * static_cast<unsigned>(radix) + static_cast<unsigned>(digit);
    any = true;
    if (value > 0xFFFFFFFFull) return std::nullopt;
  }
  if (!any) return 0.0;
  if (value <= 0xFFFF) return static_cast<double>(static_cast<std::int16_t>(static_cast<std::uint16_t>(value)));
  return static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
}

struct DecimalPrefix {
  std::string text;        // sign, mantissa and exponent in the form from_chars reads
  bool any = false;        // at least one mantissa digit
  std::size_t length = 0;  // characters of the value characters that the number takes
};

DecimalPrefix ScanDecimal(const std::string& chars) {
  DecimalPrefix prefix;
  std::size_t i = 0;
  if (i < chars.size() && (chars[i] == '+' || chars[i] == '-')) {
    if (chars[i] == '-') prefix.text += '-';
    ++i;
  }
  bool point = false;
  for (; i < chars.size(); ++i) {
    char c = chars[i];
    if (c >= '0' && c <= '9') {
      prefix.text += c;
      prefix.any = true;
    } else if (c == '.' && !point) {
      prefix.text += '.';
      point = true;
    } else {
      break;
    }
  }
  prefix.length = i;
  if (!prefix.any || i >= chars.size() || !IsExponentLetter(static_cast<unsigned char>(chars[i]))) return prefix;
  std::size_t j = i + 1;
  std::string exponent = "e";
  if (j < chars.size() && (chars[j] == '+' || chars[j] == '-')) exponent += chars[j++];
  std::size_t digitsStart = j;
  while (j < chars.size() && chars[j] >= '0' && chars[j] <= '9') exponent += chars[j++];
  if (j > digitsStart) {
    prefix.text += exponent;
    prefix.length = j;
  }
  return prefix;
}

// The value characters that an &H or &O integer takes, 0 when the text is none.
std::size_t RadixLength(const std::string& chars) {
  if (chars.size() < 2 || chars[0] != '&') return 0;
  int radix = (chars[1] == 'H' || chars[1] == 'h') ? 16 : (chars[1] == 'O' || chars[1] == 'o') ? 8 : 0;
  if (radix == 0) return 0;
  std::size_t i = 2;
  while (i < chars.size() && HexDigit(chars[i]) >= 0 && HexDigit(chars[i]) < radix) ++i;
  return i;
}

// Texts by which a log says that nothing was measured; their value 0 is what the author meant.
bool IsNotMeasuredMark(char32_t c) {
  constexpr TextView kMarks = U"-－―‐ー—*＊/／";
  return kMarks.find(c) != TextView::npos;
}

// Mantissa digits and decimal exponent of a non-zero finite value at the given precision, in
// fixed buffers: every value written goes through here.
struct Significand {
  bool negative = false;
  char digits[40] = {};  // without trailing zeros, at least one digit
  std::size_t count = 0;
  int exponent = 0;  // value = 0.d1d2d3... * 10^(exponent + 1)
};

Significand RoundToDigits(double value, int digits) {
  char text[64];
  const char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, digits - 1).ptr;
  Significand s;
  const char* p = text;
  if (*p == '-') {
    s.negative = true;
    ++p;
  }
  const char* e = std::find(p, end, 'e');
  for (; p < e; ++p) {
    if (*p != '.') s.digits[s.count++] = *p;
  }
  const char* exponent = e + 1;
  if (exponent < end && *exponent == '+') ++exponent;
  std::from_chars(exponent, end, s.exponent);
  while (s.count > 1 && s.digits[s.count - 1] == '0') --s.count;
  return s;
}

void AddDecimalDigits(long long value, NumberChars& out) {
  char digits[24];
  const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.Add(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

// The text of a value that is the double nearest to a decimal of at most three places and 15
// digits, as nearly every depth and measurement of a log is; false, with nothing added to out,
// for any other value. Such a decimal is exactly what rounding to 15 significant digits gives,
// so this is only quicker.
bool FewDecimalsText(double value, NumberChars& out) {
  static constexpr double kScales[] = {1, 10, 100, 1000};
  constexpr double kLimit = 1e15;
  for (std::size_t places = 0; places < std::size(kScales); ++places) {
    double scaled = value * kScales[places];
    if (!(std::fabs(scaled) < kLimit) || std::nearbyint(scaled) != scaled || scaled / kScales[places] != value)
      continue;
    auto units = static_cast<long long>(std::fabs(scaled));
    auto scale = static_cast<long long>(kScales[places]);
    long long whole = units / scale;
    long long fraction = units % scale;
    if (value < 0) out.Add(U'-');
    AddDecimalDigits(whole, out);
    if (fraction != 0) {
      out.Add(U'.');
      for (std::size_t place = places; place > 0 && fraction != 0; --place) {
        long long unit = static_cast<long long>(kScales[place - 1]);
        out.Add(static_cast<char32_t>(U'0' + fraction / unit));
        fraction %= unit;
      }
    }
    return true;
  }
  return false;
}

// The number text of a value rounded to digits significant digits, added to an empty out.
void FormatSignificant(double value, int digits, NumberChars& out) {
  if (std::isnan(value) || std::isinf(value)) throw ConversionError(U"数値が扱える範囲を超えています。");
  if (value == 0) {
    out.Add(U'0');
    return;
  }
  if (digits == 15 && FewDecimalsText(value, out)) return;
  Significand s = RoundToDigits(value, digits);
  std::string_view mantissa(s.digits, s.count);
  if (s.negative) out.Add(U'-');
  if (s.exponent < -4 || s.exponent > 14) {
    out.Add(mantissa.substr(0, 1));
    if (s.count > 1) {
      out.Add(U'.');
      out.Add(mantissa.substr(1));
    }
    int magnitude = std::abs(s.exponent);
    out.Add(s.exponent < 0 ? "E-" : "E+");
    if (magnitude < 10) out.Add(U'0');
    AddDecimalDigits(magnitude, out);
    return;
  }
  if (s.exponent < 0) {
    out.Add("0.");
    out.Zeros(static_cast<std::size_t>(-s.exponent - 1));
    out.Add(mantissa);
    return;
  }
  std::size_t integerDigits = static_cast<std::size_t>(s.exponent) + 1;
  if (s.count <= integerDigits) {
    out.Add(mantissa);
    out.Zeros(integerDigits - s.count);
  } else {
    out.Add(mantissa.substr(0, integerDigits));
    out.Add(U'.');
    out.Add(mantissa.substr(integerDigits));
  }
}

Text ToText(const NumberChars& chars) { return Text(chars.View()); }

// TrimmedView without its call for a field that has no spaces around it, as nearly every one.
TextView TrimmedField(TextView field) {
  if (!field.empty() && field.front() != U' ' && field.back() != U' ') return field;
  return TrimmedView(field);
}

// Whether a field holds nothing but spaces, as TrimmedView(field).empty() says.
bool HoldsOnlySpaces(TextView field) { return field.find_first_not_of(U' ') == TextView::npos; }

// A plain decimal ("12", "-0.5"), as nearly every value of a log is: a minus sign or none,
// digits with at most one point, at least one digit. It is read where it stands; a text of 32
// characters or more is left to the general reading.
struct PlainDecimal {
  bool negative = false;
  TextView whole;     // the digits before the point
  TextView fraction;  // the digits after it
};

std::optional<PlainDecimal> AsPlainDecimal(TextView text) {
  if (text.empty() || text.size() >= 32) return std::nullopt;
  const char32_t* first = text.data();
  const char32_t* last = first + text.size();
  bool negative = *first == U'-';
  if (negative) ++first;
  const char32_t* point = first;
  while (point != last && IsDigit(*point)) ++point;
  if (point != last) {
    if (*point != U'.') return std::nullopt;
    const char32_t* p = point + 1;
    while (p != last && IsDigit(*p)) ++p;
    if (p != last) return std::nullopt;
  }
  if (point - first == 0 && last - point <= 1) return std::nullopt;  // no digit
  PlainDecimal plain;
  plain.negative = negative;
  plain.whole = TextView(first, static_cast<std::size_t>(point - first));
  if (point != last) plain.fraction = TextView(point + 1, static_cast<std::size_t>(last - point - 1));
  return plain;
}

// The value of a plain decimal whose digits, the point left out, make a whole number m of at
// most 2^53 and that has at most 22 decimals: m and 10^decimals are both exact doubles, so one
// division gives the double nearest to the decimal, as reading it digit by digit does. Nothing
// for any other plain decimal.
std::optional<double> ExactValueOf(const PlainDecimal& plain) {
  static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  constexpr std::uint64_t kLargestExact = std::uint64_t{1} << 53;
  if (plain.fraction.size() >= std::size(kPowersOfTen)) return std::nullopt;
  std::uint64_t units = 0;
  for (TextView digits : {plain.whole, plain.fraction}) {
    for (char32_t c : digits) {
      units = units * 10 + (c - U'0');
      if (units > kLargestExact) return std::nullopt;
    }
  }
  double value = static_cast<double>(units) / kPowersOfTen[plain.fraction.size()];
  return plain.negative ? -value : value;
}

// The value of a plain decimal as from_chars reads its characters; nothing when it does not
// read them all, which the general reading then takes.
std::optional<double> ValueOfPlain(const PlainDecimal& plain) {
  if (std::optional<double> value = ExactValueOf(plain)) return value;
  char chars[40];
  std::size_t size = 0;
  if (plain.negative) chars[size++] = '-';
  for (char32_t c : plain.whole) chars[size++] = static_cast<char>(c);
  if (!plain.fraction.empty()) chars[size++] = '.';
  for (char32_t c : plain.fraction) chars[size++] = static_cast<char>(c);
  double value = 0;
  auto result = std::from_chars(chars, chars + size, value, std::chars_format::general);
  if (result.ec != std::errc() || result.ptr != chars + size) return std::nullopt;
  return value;
}

// The number text of a plain decimal of at most 15 significant digits whose first digit stands
// between the places 10^-4 and 10^14, as nearly every value of a log is: the decimal itself,
// its leading and trailing zeros left out. Its double rounded to 15 digits gives back just
// these digits, so this is what NumberText(ValueOf(text)) gives, only without the two ways
// through a double. False, with nothing added to out, for any other plain decimal.
bool PlainNumberText(const PlainDecimal& plain, NumberChars& out) {
  TextView whole = plain.whole;
  TextView fraction = plain.fraction;
  while (!whole.empty() && whole.front() == U'0') whole.remove_prefix(1);
  while (!fraction.empty() && fraction.back() == U'0') fraction.remove_suffix(1);
  if (whole.empty() && fraction.empty()) {
    out.Add(U'0');
    return true;
  }
  std::size_t leadingZeros = whole.empty() ? fraction.find_first_not_of(U'0') : 0;
  std::size_t significant = whole.size() + fraction.size() - leadingZeros;
  if (significant > 15 || whole.size() > 15 || leadingZeros > 3) return false;
  if (plain.negative) out.Add(U'-');
  if (whole.empty()) out.Add(U'0');
  out.Add(whole);
  if (!fraction.empty()) {
    out.Add(U'.');
    out.Add(fraction);
  }
  return true;
}

// The reading of a field's text without its surrounding spaces, and whether it is a plain decimal.
NumberReading ReadTrimmedNumberText(TextView t, bool plain) {
  if (t.empty()) return NumberReading::kBlank;
  if (plain) return NumberReading::kWhole;
  if (std::all_of(t.begin(), t.end(), IsNotMeasuredMark)) return NumberReading::kNotMeasured;
  std::string chars = ValueCharacters(t);
  std::size_t length = RadixLength(chars);
  if (length == 0) {
    DecimalPrefix prefix = ScanDecimal(chars);
    if (!prefix.any) return NumberReading::kNone;
    length = prefix.length;
  }
  return length == chars.size() ? NumberReading::kWhole : NumberReading::kPrefix;
}

// The depth text of a number text as NumberText gives it.
void AppendDepthTextOfNumber(TextView number, Text& out) {
  // The whole part right-aligned in four places (only its last four kept), a point, and the
  // first two decimals padded with zeros.
  std::size_t point = number.find(U'.');
  TextView whole = number.substr(0, point);
  TextView decimals = point == TextView::npos ? TextView() : number.substr(point + 1);
  char32_t depth[7] = {U' ', U' ', U' ', U' ', U'.', U'0', U'0'};
  if (whole.size() > 4) whole.remove_prefix(whole.size() - 4);
  std::copy(whole.begin(), whole.end(), depth + 4 - whole.size());
  std::copy_n(decimals.begin(), std::min<std::size_t>(decimals.size(), 2), depth + 5);
  out.append(depth, std::size(depth));
}

}  // namespace

double ValueOf(TextView text) {
  if (std::optional<PlainDecimal> plain = AsPlainDecimal(text)) {
    if (std::optional<double> value = ValueOfPlain(*plain)) return *value;
  }
  std::string chars = ValueCharacters(text);
  if (chars.size() >= 2 && chars[0] == '&') {
    int radix = (chars[1] == 'H' || chars[1] == 'h') ? 16 : (chars[1] == 'O' || chars[1] == 'o') ? 8 : 0;
    if (radix != 0) {
      std::optional<double> value = RadixValue(chars, 2, radix);
      if (!value) throw ConversionError(U"数値「" + Text(text) + U"」が大きすぎます。");
      return *value;
    }
  }
  DecimalPrefix prefix = ScanDecimal(chars);
  if (!prefix.any) return 0;
  double value = 0;
  const char* first = prefix.text.data();
  const char* last = first + prefix.text.size();
  auto result = std::from_chars(first, last, value, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    // from_chars leaves the value alone when it cannot be represented: decide between an
    // underflow (the value is 0) and an overflow (the number cannot be converted).
    double probe = std::strtod(prefix.text.c_str(), nullptr);
    if (std::isinf(probe)) throw ConversionError(U"数値「" + Text(text) + U"」が大きすぎます。");
    return 0;
  }
  return value;
}

NumberChars NumberTextChars(double value) {
  NumberChars number;
  FormatSignificant(value, 15, number);
  return number;
}

Text NumberText(double value) { return ToText(NumberTextChars(value)); }

Text SingleNumberText(float value) {
  Text text;
  AppendSingleNumberText(value, text);
  return text;
}

void AppendSingleNumberText(float value, Text& out) {
  NumberChars number;
  FormatSignificant(static_cast<double>(value), 7, number);
  out += number.View();
}

NumberChars NumberTextCharsOf(TextView field) {
  NumberChars number;
  std::optional<PlainDecimal> plain = AsPlainDecimal(field);
  if (!plain || !PlainNumberText(*plain, number)) FormatSignificant(ValueOf(field), 15, number);
  return number;
}

Text NumberTextOf(TextView field) { return ToText(NumberTextCharsOf(field)); }

void AppendNumberTextOf(TextView field, Text& out) { out += NumberTextCharsOf(field).View(); }

Text ValueCell(TextView field) {
  Text cell;
  AppendValueCell(field, cell);
  return cell;
}

void AppendValueCell(TextView field, Text& out) {
  if (!HoldsOnlySpaces(field)) AppendNumberTextOf(field, out);
}

Text DepthText(double value) {
  Text depth;
  AppendDepthText(value, depth);
  return depth;
}

void AppendDepthText(double value, Text& out) { AppendDepthTextOfNumber(NumberTextChars(value).View(), out); }

Text DepthTextOf(TextView field) {
  Text depth;
  AppendDepthTextOf(field, depth);
  return depth;
}

void AppendDepthTextOf(TextView field, Text& out) { AppendDepthTextOfNumber(NumberTextCharsOf(field).View(), out); }

Text RowPositionText(long row) {
  Text text;
  AppendRowPositionText(row, text);
  return text;
}

void AppendRowPositionText(long row, Text& out) {
  char digits[24];
  std::string_view number(digits,
                          static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, row).ptr - digits));
  if (number.size() > 4) number.remove_prefix(number.size() - 4);
  char32_t position[4] = {U' ', U' ', U' ', U' '};
  std::copy(number.begin(), number.end(), position + 4 - number.size());
  out.append(position, std::size(position));
}

NumberReading ReadNumberText(TextView text) {
  TextView t = TrimmedField(text);
  return ReadTrimmedNumberText(t, AsPlainDecimal(t).has_value());
}

NumberTextReading ReadNumberAndText(TextView text) {
  TextView t = TrimmedField(text);
  std::optional<PlainDecimal> plain = AsPlainDecimal(t);
  NumberTextReading read;
  read.reading = ReadTrimmedNumberText(t, plain.has_value());
  if (read.reading == NumberReading::kBlank) return read;
  // The spaces around a field take no part in its value, so the trimmed plain decimal gives the
  // number text of the whole field.
  if (!plain || !PlainNumberText(*plain, read.number)) FormatSignificant(ValueOf(text), 15, read.number);
  return read;
}

bool IsNumeric(TextView text) {
  Text t = Trim(text);
  std::size_t i = 0;
  if (i < t.size() && (t[i] == U'+' || t[i] == U'-')) ++i;
  bool digits = false;
  bool point = false;
  for (; i < t.size(); ++i) {
    if (IsDigit(t[i])) {
      digits = true;
    } else if (t[i] == U'.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return false;
  if (i == t.size()) return true;
  if (!IsExponentLetter(t[i])) return false;
  ++i;
  if (i < t.size() && (t[i] == U'+' || t[i] == U'-')) ++i;
  std::size_t exponentStart = i;
  while (i < t.size() && IsDigit(t[i])) ++i;
  return i > exponentStart && i == t.size();
}

double NumOrZero(TextView text) {
  if (!IsNumeric(text)) return 0;
  double value = ValueOf(text);
  std::optional<float> single = ToSingle(value);
  if (!single) throw ConversionError(U"数値「" + Trim(text) + U"」が単精度の範囲を超えています。");
  return static_cast<double>(*single);
}

std::optional<std::int16_t> RoundToInt16(double value) {
  if (std::isnan(value)) return std::nullopt;
  double rounded = std::nearbyint(value);
  if (rounded < -32768.0 || rounded > 32767.0) return std::nullopt;
  return static_cast<std::int16_t>(rounded);
}

std::optional<float> ToSingle(double value) {
  if (std::isnan(value)) return std::nullopt;
  if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
  return static_cast<float>(value);
}

namespace {

// The letters that may separate mantissa and exponent, in the order they are looked for.
constexpr char32_t kExponentLetters[] = {U'E', U'e', U'Ｅ', U'ｅ'};

Text OutOfSingleRange(TextView t) { return U"数値「" + Text(t) + U"」が単精度の範囲を超えています。"; }

}  // namespace

std::size_t ExponentLetterPosition(TextView t) {
  for (char32_t letter : kExponentLetters) {
    std::size_t p = t.find(letter);
    if (p != Text::npos) return p;
  }
  return Text::npos;
}

Text ExponentNumberText(TextView field) {
  Text text;
  AppendExponentNumberText(field, text);
  return text;
}

// The single-precision number text is already one that NumberTextOf gives back unchanged: at
// most 7 significant digits, in the same form.
void AppendExponentNumberText(TextView field, Text& out) {
  TextView t = TrimmedView(field);
  if (t.empty()) return;
  std::size_t p = ExponentLetterPosition(t);
  if (p == Text::npos) return AppendNumberTextOf(t, out);
  double mantissa = ValueOf(t.substr(0, p));
  double exponent = ValueOf(t.substr(p + 1));
  // A zero mantissa gives zero whatever the exponent, even one whose power would overflow.
  double product = mantissa == 0 ? 0.0 : mantissa * std::pow(10.0, exponent);
  std::optional<float> single = ToSingle(product);
  if (!single) throw ConversionError(OutOfSingleRange(t));
  AppendSingleNumberText(*single, out);
}

}  // namespace tq
