// Texts: UTF-8, record kinds, byte positions of the code page 932 form, trimming and substrings.
#include "common/text.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"

namespace tq {
namespace {

TEST(Utf8, RoundTripsTextAndCarriesInvalidBytes) {
  EXPECT_EQ(FromUtf8("砂 ～"), U"砂 ～");
  EXPECT_EQ(ToUtf8(U"粘土"), "粘土");
  EXPECT_EQ(ToUtf8(FromUtf8("a\xFF"
                            "b")),
            "a\xFF"
            "b");
  // a long text, written through many buffers, as its characters one by one
  Text text = Text(300, U'a') + Text(300, U'\u00E9') + Text(300, U'粘') + Text(300, U'\U0001F600') + Text(1, 0xDC81);
  std::string bytes;
  for (char32_t c : text) bytes += ToUtf8(TextView(&c, 1));
  EXPECT_EQ(ToUtf8(text), bytes);
  EXPECT_EQ(bytes.size(), 300 * (1 + 2 + 3 + 4) + 1u);
}

TEST(NormaliseKind, FoldsWidthThenUpperCase) {
  struct Case {
    Text in;
    Text out;
  } cases[] = {
      {U"A", U"A"},
      {U"a", U"A"},
      {U"Ａ", U"A"},
      {U"ａ", U"A"},
      {U"ｘ", U"X"},
      {U" a", U" A"},            // nothing is trimmed
      {U"ガ", U"\uFF76\uFF9E"},  // voiced katakana folds into two characters
      {U"　", U" "},
      {U"砂", U"砂"},
  };
  for (const Case& c : cases) EXPECT_EQ(NormaliseKind(c.in), c.out) << test::U8(c.in);
}

TEST(ShiftJisBytes, CountsAndCutsByBytes) {
  EXPECT_EQ(ShiftJisByteLength(U"砂礫土a"), 7);
  EXPECT_EQ(ShiftJisByteLength(U"ｶﾞ"), 2);
  EXPECT_EQ(ShiftJisMid(U"C:\\", 2, 1), U":");
  // the trail byte of 砂 (0x8D 0xBB) read alone is the half-width katakana ｻ, never a colon
  EXPECT_EQ(ShiftJisMid(U"砂C:", 2, 1), U"\uFF7B");
  EXPECT_EQ(ShiftJisMid(U"ab砂c", 3, 2), U"砂");
  EXPECT_EQ(ShiftJisMid(U"abc", 2), U"bc");
  EXPECT_EQ(ShiftJisMid(U"abc", 5, 1), U"");
}

TEST(Trim, RemovesHalfWidthSpacesOnly) {
  EXPECT_EQ(Trim(U"  a b  "), U"a b");
  EXPECT_EQ(Trim(U"   "), U"");
  EXPECT_EQ(Trim(U"\u3000a\u3000"), U"\u3000a\u3000");
  EXPECT_EQ(TrimLeft(U"  a "), U"a ");
  EXPECT_EQ(TrimRight(U"  a "), U"  a");
}

TEST(Substrings, CountCharactersFromOne) {
  EXPECT_EQ(Mid(U"砂シルト", 2, 2), U"シル");
  EXPECT_EQ(Mid(U"abc", 0, 1), U"");
  EXPECT_EQ(Left(U"abc", 5), U"abc");
  EXPECT_EQ(Right(U"abcdef", 4), U"cdef");
}

}  // namespace
}  // namespace tq
