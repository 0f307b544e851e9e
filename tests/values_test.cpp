// The value forms: value of a text, number texts, depth and row position texts, NumOrZero.
#include "common/values.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "common/errors.h"
#include "support/test_support.h"

namespace tq {
namespace {

using test::T;
using test::U8;

TEST(ValueOf, ReadsTheNumberATextBeginsWith) {
  // clang-format off
  struct Case {
    Text text;
    double value;
  } cases[] = {
      {U"12", 12},         {U"12abc", 12},     {U"abc", 0},        {U"", 0},
      {U"2.5Ｅ-3", 2.5},   {U"１２", 0},       {U" 1 2 ", 12},     {U"\t3\n", 3},
      {U"-1.5e2", -150},   {U"1D2", 100},      {U"1d-1", 0.1},     {U".5", 0.5},
      {U"1.2.3", 1.2},     {U"1e", 1},         {U"1e+", 1},        {U"+-5", 0},
      {U"- 5", -5},        {U"&HFF", 255},     {U"&HFFFF", -1},    {U"&h10000", 65536},
      {U"&O17", 15},       {U"1e-400", 0},     {U"*12", 0},
      {U"-0.5", -0.5},     {U"1.", 1},         {U"007", 7},        {U"-", 0},
      {U".", 0},           {U"-.25", -0.25},   {U"0.1", 0.1},      {U"12345678901234567890", 12345678901234567890.0},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(ValueOf(c.text), c.value) << U8(c.text);
}

// Plain decimals whose digits make a whole number of at most 2^53 are read by one division;
// every plain decimal must read as the C library reads it, to the bit and to the sign of zero.
TEST(ValueOf, PlainDecimalsReadAsTheLibraryReadsThem) {
  // clang-format off
  std::vector<std::string> texts = {"0",  "-0", "-0.0", "5.", ".5", "-.5", "0.1", "0.3", "2.675", "1.15", "-1.15",
                                    "9007199254740992", "9007199254740993", "-9007199254740993", "900719925474099.3",
                                    "18014398509481985", "99999999999999999999", "0.0000000000000000000001",
                                    "0.00000000000000000000001", "1.0000000000000000000001", "4503599627370497.5",
                                    "123456789012345678901234567890", "0.000000000000000000000000000001"};
  // clang-format on
  std::uint64_t state = 12345;
  auto next = [&state] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return state >> 11;
  };
  for (int i = 0; i < 20000; ++i) {
    std::string digits = std::to_string(next() % 10000000000000000000ULL).substr(0, 1 + next() % 19);
    std::size_t point = next() % (digits.size() + 2);
    if (point <= digits.size()) digits.insert(point, ".");
    texts.push_back((next() % 2 ? "-" : "") + digits);
  }
  for (const std::string& text : texts) {
    double expected = std::strtod(text.c_str(), nullptr);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(ValueOf(T(text))), std::bit_cast<std::uint64_t>(expected)) << text;
  }
}

TEST(ValueOf, NumberBeyondDoublePrecisionIsAnError) {
  EXPECT_THROW(ValueOf(U"1e400"), ConversionError);
  EXPECT_THROW(ValueOf(U"&H1FFFFFFFF"), ConversionError);
}

TEST(NumberText, FifteenSignificantDigits) {
  // clang-format off
  struct Case {
    double value;
    Text text;
  } cases[] = {
      {12, U"12"},
      {0.5, U"0.5"},
      {1.3 - 1.1, U"0.2"},
      {-0.5, U"-0.5"},
      {100, U"100"},
      {1e-5, U"1E-05"},
      {0.0001, U"0.0001"},
      {1.5e15, U"1.5E+15"},
      {1e15, U"1E+15"},
      {123456789012345, U"123456789012345"},
      {1.0 / 3, U"0.333333333333333"},
      {2.0 / 3, U"0.666666666666667"},
      {-0.0, U"0"},
      {1e100, U"1E+100"},
      {-2.5e-7, U"-2.5E-07"},
      {99999999999999.99, U"100000000000000"},  // rounding to 15 digits carries into a new digit
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(U8(NumberText(c.value)), U8(c.text)) << c.value;
}

// Depths and measurements of few decimal places take a quicker way than other values; both must
// give what C's %.15G gives (its exponent written with at least two digits, as here).
TEST(NumberText, DecimalsOfFewPlacesReadAsAnyOtherValue) {
  auto reference = [](double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.15G", value);
    return std::string(text);
  };
  std::vector<double> values;
  for (long long units : {1LL, 5LL, 7LL, 10LL, 99LL, 105LL, 1005LL, 2675LL, 123456LL, 999999999999999LL,
                          1000000000000000LL, 4503599627370497LL}) {
    for (double scale : {1.0, 10.0, 100.0, 1000.0, 10000.0}) {
      values.push_back(static_cast<double>(units) / scale);
      values.push_back(-static_cast<double>(units) / scale);
    }
  }
  for (double value : {0.1 + 0.2, 1.3 - 1.1, 2.675, 1.005 * 1000, 0.001, 0.0015, 1e14 + 0.5, 9007199254740993.0,
                       123456789012.345, 123456789012.3456, 0.30000000000000004, 12.339999999999999}) {
    values.push_back(value);
  }
  for (int i = 0; i < 20000; ++i) values.push_back(i / 100.0 + i / 7.0 * 1e-9 * (i % 2));
  for (double value : values) EXPECT_EQ(U8(NumberText(value)), reference(value)) << value;
}

// Plain decimals, as nearly every field of a log is, are turned into number texts without the
// way through a double; the result must be what that way gives.
TEST(NumberTextOf, PlainDecimalsGiveWhatTheirValueGives) {
  // clang-format off
  std::vector<Text> fields = {U"0",    U"-0",    U"00.000", U"-.5",   U"5.",    U".5",    U"007.50",
                              U"1.15", U"-1.15", U"0.0001", U"0.00001", U"-0.00012", U"100", U"1200.",
                              U"123456789012345", U"1234567890123456", U"99999999999999.9", U"999999999999999",
                              U"0.000123456789012345", U"0.00123456789012345", U"12345678901234.5",
                              U"123456789012345.0", U"1000000000000000", U"0.1000000000000001"};
  // clang-format on
  for (int whole : {0, 1, 12, 305, 4000, 99999}) {
    for (const char* fraction : {"", ".", ".0", ".05", ".10", ".125", ".999", ".0005", ".00050"}) {
      std::string text = std::to_string(whole) + fraction;
      fields.push_back(T(text));
      fields.push_back(T("-" + text));
      fields.push_back(T("0" + text));
    }
  }
  for (const Text& field : fields) {
    EXPECT_EQ(U8(NumberTextOf(field)), U8(NumberText(ValueOf(field)))) << U8(field);
    EXPECT_EQ(U8(DepthTextOf(field)), U8(DepthText(ValueOf(field)))) << U8(field);
  }
}

TEST(NumberText, SingleKeepsSevenDigits) {
  EXPECT_EQ(SingleNumberText(0.1f), U"0.1");
  EXPECT_EQ(SingleNumberText(1.0f / 3), U"0.3333333");
  EXPECT_EQ(SingleNumberText(1.3f - 1.1f), U"0.1999999");
  EXPECT_EQ(SingleNumberText(1e-5f), U"1E-05");
  EXPECT_EQ(SingleNumberText(2.5f), U"2.5");
}

// The exponent number text is the single-precision text as it stands, which takes for granted
// that reading it back as a number text changes nothing.
TEST(NumberText, SingleTextsReadBackAsThemselves) {
  std::vector<float> values = {0.002f,
                               2.5e-3f,
                               1.5e-5f,
                               1e15f,
                               1e14f,
                               99999.99f,
                               0.0001f,
                               0.00001f,
                               123456.7f,
                               std::numeric_limits<float>::max(),
                               std::numeric_limits<float>::denorm_min(),
                               std::numeric_limits<float>::min(),
                               -0.0f};
  for (std::uint32_t bits = 0; bits < 0xFF000000u; bits += 40009) values.push_back(std::bit_cast<float>(bits));
  for (float value : values) {
    if (!std::isfinite(value)) continue;
    Text text = SingleNumberText(value);
    EXPECT_EQ(U8(NumberTextOf(text)), U8(text)) << value;
  }
}

TEST(DepthText, SevenCharactersWithDecimalsCut) {
  // clang-format off
  struct Case {
    Text field;
    Text text;
  } cases[] = {
      {U"0", U"   0.00"},    {U"1.5", U"   1.50"},  {U"12.345", U"  12.34"}, {U"-0.5", U"  -0.50"},
      {U"12345.6", U"2345.60"}, {U"1.999", U"   1.99"}, {U"0.05", U"   0.05"}, {U"0.005", U"   0.00"},
      {U"12", U"  12.00"},   {U"", U"   0.00"},     {U"1.15", U"   1.15"},
      {U"-12345.5", U"2345.50"}, {U"0.00001", U"E-05.00"}, {U"1.5E-05", U"   1.5E"},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(U8(DepthTextOf(c.field)), U8(c.text)) << U8(c.field);
}

TEST(RowPositionText, RightAlignedInFour) {
  EXPECT_EQ(RowPositionText(1), U"   1");
  EXPECT_EQ(RowPositionText(12), U"  12");
  EXPECT_EQ(RowPositionText(9999), U"9999");
  EXPECT_EQ(RowPositionText(10000), U"0000");
}

TEST(ValueCell, EmptyStaysEmptyElseNumberText) {
  EXPECT_EQ(ValueCell(U""), U"");
  EXPECT_EQ(ValueCell(U"   "), U"");
  EXPECT_EQ(ValueCell(U"-"), U"0");
  EXPECT_EQ(ValueCell(U" 1.50 "), U"1.5");
  EXPECT_EQ(ValueCell(U"abc"), U"0");
}

// One look at a field gives both its reading and its number text; both must be what the two
// forms give on their own, spaces around the field or not.
TEST(ReadNumberAndText, GivesWhatReadNumberTextAndNumberTextOfGive) {
  // clang-format off
  std::vector<Text> fields = {U"",       U"   ",      U"-",        U" -- ",     U"＊",       U"／",     U"abc",
                              U"12abc",  U"1.2.3",    U"1e3",      U" 1e3 ",    U"&H10",     U"&HFFFF", U"\t3",
                              U"1 2",    U"１２",     U"-.5",      U"1.",       U"-0",       U"00.000", U"+5"};
  // clang-format on
  for (const char* plain : {"1.5", "0012.500", "12345.6", "0.00001", "0.0001", "1234567890123456", "-0.25"}) {
    for (const char* around : {"", " ", "  "}) fields.push_back(T(std::string(around) + plain + around));
  }
  for (const Text& field : fields) {
    NumberTextReading read = ReadNumberAndText(field);
    EXPECT_EQ(read.reading, ReadNumberText(field)) << U8(field);
    Text expected = read.reading == NumberReading::kBlank ? Text() : NumberTextOf(field);
    EXPECT_EQ(U8(read.number.View()), U8(expected)) << U8(field);
  }
}

TEST(NumOrZero, OnlyPlainNumbersAreNumeric) {
  // clang-format off
  struct Case {
    Text text;
    double value;
  } cases[] = {
      {U" 12 ", 12},   {U"1.5e3", 1500}, {U"+3", 3},     {U"-2.5", -2.5}, {U"1D2", 100},
      {U"12abc", 0},   {U"1.2.3", 0},    {U"", 0},       {U".", 0},       {U"1e", 0},
      {U"&H10", 0},    {U"１２", 0},     {U"1 2", 0},    {U"  ", 0},      {U"5.", 5},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(NumOrZero(c.text), c.value) << U8(c.text);
  EXPECT_DOUBLE_EQ(NumOrZero(U"0.1"), static_cast<double>(0.1f)) << "rounded to single precision";
  EXPECT_THROW(NumOrZero(U"1e39"), ConversionError);
}

TEST(RoundToInt16, HalvesGoToTheEvenNeighbour) {
  // clang-format off
  struct Case {
    double value;
    std::optional<std::int16_t> count;
  } cases[] = {
      {2.5, 2},          {3.5, 4},        {-2.5, -2},      {0.4999, 0},       {32767.4, 32767},
      {32767.5, std::nullopt}, {-32768.5, -32768}, {-32769, std::nullopt}, {40000, std::nullopt},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(RoundToInt16(c.value), c.count) << c.value;
}

TEST(ToSingle, OverflowIsNothing) {
  EXPECT_EQ(ToSingle(1.5), 1.5f);
  EXPECT_EQ(ToSingle(1e39), std::nullopt);
  EXPECT_EQ(ToSingle(-1e39), std::nullopt);
}

TEST(ExponentNumberTextTest, MantissaTimesTenToTheExponentInSinglePrecision) {
  struct Case {
    const char* field;
    const char* text;
  };
  const Case cases[] = {
      // ASCII and full-width exponent letters
      {"1.5E-5", "1.5E-05"},
      {"2.0Ｅ-3", "0.002"},
      {"3.2ｅ-4", "0.00032"},
      {"3.2e-4", "0.00032"},
      {"2.5E-3", "0.0025"},
      // single precision keeps 7 digits
      {"1.23456789E2", "123.4568"},
      // the split is at "E" before "e", "Ｅ" and "ｅ", wherever they stand
      {"1e2E1", "1000"},
      {"1ｅ2Ｅ1", "10"},
      {"2Ｅ1e3", "2000"},
      // empty or non-numeric parts count as 0
      {"E5", "0"},
      {"none", "0"},
      {"3E", "3"},
      {"0E400", "0"},
      {"1E-400", "0"},
      // no exponent letter: the number text of the field
      {"0.0012", "0.0012"},
      {"12.0", "12"},
      {" 0.5 ", "0.5"},
      {"abc", "0"},
      {"1.5D-3", "0.0015"},
      {"0.123456789012", "0.123456789012"},
      {"", ""},
      {"   ", ""},
      {" 1.5E-5 ", "1.5E-05"},
      {"-2.5e+2", "-250"},
  };
  for (const Case& c : cases) EXPECT_EQ(U8(ExponentNumberText(T(c.field))), c.text) << c.field;
}

TEST(ExponentNumberTextTest, NumbersBeyondSinglePrecisionAreRefused) {
  for (const char* field : {"1E39", "-5e38", "1Ｅ400", "3.5ｅ38", "1e999"}) {
    EXPECT_THROW(ExponentNumberText(T(field)), ConversionError) << field;
  }
  EXPECT_EQ(U8(ExponentNumberText(T("3.4E38"))), "3.4E+38");
}

}  // namespace
}  // namespace tq
