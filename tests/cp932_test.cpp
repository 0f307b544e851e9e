// Code page 932 conversion, in both directions and by bytes.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <iconv.h>
#endif

#include <cstdint>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/text.h"
#include "support/test_support.h"

namespace tq {
namespace {

using test::Sjis;
using test::T;

struct CodeCase {
  const char* name;
  std::string bytes;
  Text text;
};

class Cp932Decode : public ::testing::TestWithParam<CodeCase> {};

TEST_P(Cp932Decode, DecodesAndEncodesBack) {
  const CodeCase& c = GetParam();
  EXPECT_EQ(FromShiftJis(c.bytes), c.text) << c.name;
  EXPECT_EQ(ToShiftJis(c.text), c.bytes) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Groups, Cp932Decode,
                         ::testing::Values(
                             // ASCII, with the backslash and tilde as themselves
                             CodeCase{"ascii", "A,\"1\" \\~", U"A,\"1\" \\~"},
                             // half-width katakana ﾌｧｲﾙ
                             CodeCase{"halfwidth katakana", "\xCC\xA7\xB2\xD9", U"\uFF8C\uFF67\uFF72\uFF99"},
                             // two-byte kanji 砂, 粘土
                             CodeCase{"kanji", "\x8D\xBB\x94\x53\x93\x79", U"砂粘土"},
                             // Microsoft's forms of the wave dash, backslash, minus and yen signs
                             CodeCase{"wave dash", "\x81\x60", U"\uFF5E"},
                             CodeCase{"fullwidth reverse solidus", "\x81\x5F", U"\uFF3C"},
                             CodeCase{"fullwidth hyphen-minus", "\x81\x7C", U"\uFF0D"},
                             CodeCase{"fullwidth yen", "\x81\x8F", U"\uFFE5"},
                             // NEC row 13: circled digit one, roman numeral one
                             CodeCase{"nec row 13", "\x87\x40\x87\x54", U"\u2460\u2160"},
                             // IBM extensions: small roman numeral one, 髙
                             CodeCase{"ibm extension", "\xFA\x40\xFB\xFC", U"\u2170\u9AD9"},
                             // user-defined area maps to the private use area
                             CodeCase{"user defined", "\xF0\x40", U"\uE000"}),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& c : name) {
                             if (c == ' ' || c == '-') c = '_';
                           }
                           return name;
                         });

#ifndef _WIN32
// The table of two-byte characters is built a lead byte at a time, passing over the pairs that
// are no character; every pair must read as the system's converter reads it on its own.
TEST(Cp932, EveryPairReadsAsTheSystemReadsItAlone) {
  iconv_t cd = iconv_open("UTF-32LE", "CP932");
  ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
  const cp932::TableView tables = cp932::View();
  int characters = 0;
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (!cp932::IsLeadByte(static_cast<unsigned char>(lead))) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      unsigned char out[8] = {};
      char* inPtr = in;
      char* outPtr = reinterpret_cast<char*>(out);
      std::size_t inLeft = 2;
      std::size_t outLeft = sizeof out;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      bool whole = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1) && inLeft == 0 &&
                   sizeof out - outLeft == 4;
      char32_t alone = whole ? static_cast<char32_t>(out[0] | (out[1] << 8) | (out[2] << 16) | (out[3] << 24)) : 0;
      EXPECT_EQ(tables.Pair(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)), alone)
          << std::hex << lead << " " << trail;
      characters += alone != 0 ? 1 : 0;
    }
  }
  iconv_close(cd);
  EXPECT_GT(characters, 7000);  // JIS X 0208 and the NEC and IBM extensions at the least
}
#endif

TEST(Cp932, InvalidAndTruncatedBytesSurviveUnchanged) {
  const std::string cases[] = {
      "\x80",              // not a character
      "\xA0\xFD\xFE\xFF",  // unassigned single bytes
      "\x81",              // lead byte at the end of the text
      "\x81\x20",          // lead byte followed by a space
      "\x85\x40",          // unassigned two-byte row
      "abc\x81\x7F"
      "def",  // invalid trail byte 0x7F
  };
  for (const std::string& bytes : cases) {
    Text text = FromShiftJis(bytes);
    EXPECT_EQ(ToShiftJis(text), bytes);
    EXPECT_EQ(ToUtf8(text), bytes) << "carried bytes leave as themselves";
  }
  EXPECT_EQ(FromShiftJis("\x81\x20").size(), 2u) << "the lead byte counts as one character, the space stays";
}

TEST(Cp932, DuplicateFormsEncodeAsWindowsDoes) {
  // NEC-selected IBM extensions decode to the same characters as the IBM rows; writing
  // prefers the IBM row, and the JIS rows over both.
  EXPECT_EQ(ToShiftJis(FromShiftJis("\xED\x40")), "\xFA\x5C");  // 纊
  EXPECT_EQ(ToShiftJis(U"\u2252"), "\x81\xE0");                 // ≒
  EXPECT_EQ(ToShiftJis(U"\uFFE2"), "\x81\xCA");                 // ￢
  EXPECT_EQ(ToShiftJis(U"\u2160"), "\x87\x54");                 // Ⅰ
}

TEST(Cp932, CharacterWithoutFormBecomesQuestionMark) {
  EXPECT_EQ(ToShiftJis(U"a\U0001F600b"), "a?b");
  EXPECT_EQ(ToShiftJis(U"砂\U0001F600砂砂"), Sjis("砂") + "?" + Sjis("砂砂")) << "two-byte characters go on after it";
}

// What lets a look-up pass over the questions of whether a byte is a lead byte and whether a
// code point carries an invalid byte.
TEST(Cp932, TablesKeepLeadBytesPairsAndSurrogatesApart) {
  const cp932::TableView tables = cp932::View();
  for (int b = 0; b < 256; ++b) {
    auto byte = static_cast<unsigned char>(b);
    if (cp932::IsLeadByte(byte)) {
      EXPECT_EQ(tables.single[b], 0u) << "lead byte " << std::hex << b;
      continue;
    }
    for (int trail = 0; trail < 256; ++trail) {
      ASSERT_EQ(tables.Pair(byte, static_cast<unsigned char>(trail)), 0u) << std::hex << b << " " << trail;
    }
  }
  for (char32_t c = 0xD800; c <= 0xDFFF; ++c) ASSERT_EQ(tables.encode[c], 0u) << static_cast<std::uint32_t>(c);
}

// Reads bytes a character at a time, as the general rule says: a lead byte with a trail byte
// that makes a pair is one character, a byte the table has is one, any other byte is carried.
Text DecodeOneByOne(std::string_view bytes) {
  const cp932::TableView tables = cp932::View();
  Text text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    auto b = static_cast<unsigned char>(bytes[i]);
    if (cp932::IsLeadByte(b) && i + 1 < bytes.size()) {
      if (char32_t pair = tables.Pair(b, static_cast<unsigned char>(bytes[i + 1])); pair != 0) {
        text += pair;
        ++i;
        continue;
      }
    }
    char32_t single = b < 0x80 ? b : cp932::IsLeadByte(b) ? 0 : tables.single[b];
    text += single != 0 || b == 0 ? single : cp932::kEscapeBase + b;
  }
  return text;
}

// Texts are converted through buffers of some hundred characters; a pair split by the end of
// one, and a lead byte at the end of the text, read as they would alone.
TEST(Cp932, EveryByteAndPairReadsAsOneAtATimeWhereverItStands) {
  std::vector<std::string> texts;
  for (int lead = 0; lead < 256; ++lead) {
    std::string pairs;
    for (int trail = 0; trail < 256; ++trail) {
      pairs += static_cast<char>(lead);
      pairs += static_cast<char>(trail);
    }
    texts.push_back(pairs);
    texts.push_back("a" + pairs);  // every trail byte read first as a byte of its own
    texts.push_back(std::string(255, 'x') + static_cast<char>(lead) + "\x8D\xBB");
    texts.push_back(std::string(300, '1') + static_cast<char>(lead));
  }
  for (const std::string& bytes : texts) {
    Text expected = DecodeOneByOne(bytes);
    ASSERT_EQ(FromShiftJis(bytes), expected) << test::U8(expected);
    Text appended = U"前";
    AppendFromShiftJis(bytes, appended);
    ASSERT_EQ(appended, U"前" + expected);
  }
}

// Every character of the basic plane, one beyond it and the carried bytes are written in a long
// text, through many buffers, as each is written alone.
TEST(Cp932, EveryCharacterWritesInATextAsItDoesAlone) {
  Text all{U'\U0001F600', U'\u00A5'};
  for (int b = 0x80; b <= 0xFF; ++b) all += cp932::kEscapeBase + static_cast<char32_t>(b);
  for (char32_t c = 0; c < 0x10000; ++c) all += c;
  std::string alone;
  for (char32_t c : all) {
    std::string bytes = cp932::Encode(c);
    if (c >= cp932::kEscapeBase + 0x80 && c <= cp932::kEscapeBase + 0xFF) bytes = std::string(1, static_cast<char>(c));
    alone += bytes.empty() ? "?" : bytes;
  }
  EXPECT_EQ(ToShiftJis(all), alone);
  std::string appended = "x";
  EXPECT_EQ(AppendShiftJisUpTo(all, std::string::npos, appended), all.size());
  EXPECT_EQ(appended, "x" + alone);
}

// Cutting by bytes takes whole characters while they fit, and at least the first.
TEST(ShiftJisBytes, CutsWholeCharactersThatFitTheBytes) {
  const Text texts[] = {
      Text(700, U'a'),
      Text(400, U'漢'),
      U"a" + Text(400, U'漢'),
      Text(300, U'ｱ') + Text(300, U'漢'),
      // a carried byte and a character beyond the table are one byte each ("?" for the latter),
      // a best-fit form as long as its bytes
      T("砂") + Text(1, cp932::kEscapeBase + 0x81) + U"\U0001F600\u00A5" + Text(260, U'礫') + U"z",
  };
  for (const Text& text : texts) {
    std::vector<std::size_t> lengths;
    for (char32_t c : text) lengths.push_back(ToShiftJis(TextView(&c, 1)).size());
    for (std::size_t maxBytes : {0, 1, 2, 3, 4, 127, 254, 255, 256, 257, 511, 512, 513, 1000}) {
      std::size_t expected = 0;
      for (std::size_t bytes = 0; expected < text.size() && (expected == 0 || bytes + lengths[expected] <= maxBytes);)
        bytes += lengths[expected++];
      std::string out = "before";
      std::size_t taken = AppendShiftJisUpTo(text, maxBytes, out);
      ASSERT_EQ(taken, expected) << test::U8(text.substr(0, 3)) << " in " << maxBytes;
      ASSERT_EQ(out, "before" + ToShiftJis(text.substr(0, taken))) << maxBytes;
    }
  }
  std::string out;
  EXPECT_EQ(AppendShiftJisUpTo(U"", 255, out), 0u);
  EXPECT_EQ(out, "");
}

}  // namespace
}  // namespace tq
