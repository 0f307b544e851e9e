// Field reading, line reading and the end test of source files.
#include "common/source_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/byte_scan.h"
#include "common/cp932.h"
#include "common/encoding_check.h"
#include "common/errors.h"
#include "support/test_support.h"

namespace tq {
namespace {

using test::Sjis;

// Reads fields until AtEnd turns true. AtEnd is checked before each read, so no read past the end
// is made, since that throws as the test further down shows. An empty source gives an empty
// vector.
std::vector<Text> ReadAllFields(SourceFile& file) {
  std::vector<Text> fields;
  while (!file.AtEnd()) fields.push_back(file.ReadField());
  return fields;
}

TEST(FieldReading, QuotesCommasAndLineEnds) {
  // Each case gives the source bytes and every field expected in order. Line ends separate fields
  // just as commas do, so one flat list covers all lines of a case.
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<Text> fields;
  } cases[] = {
      {"quoted fields lose their quotes", "\"A\",\"12345678001\"\r\n", {U"A", U"12345678001"}},
      {"a comma inside quotes stays", "\"a,b\",c\r\n", {U"a,b", U"c"}},
      {"line ends separate like commas", "\"A\",\"1\"\r\n\"B\",\"2\"\r\n", {U"A", U"1", U"B", U"2"}},
      {"spaces before a field are skipped", "  \"x\",   y\r\n", {U"x", U"y"}},
      {"an unquoted field loses trailing spaces", "a  ,b \r\n", {U"a", U"b"}},
      {"a quoted field keeps every character", "\" a \",\"\"\r\n", {U" a ", U""}},
      {"characters after the closing quote are dropped", "\"a\"zz,b\r\n", {U"a", U"b"}},
      {"a comma at the line end gives an empty field", "a,\r\nb\r\n", {U"a", U"", U"b"}},
      {"an empty line is one empty field", "a\r\n\r\nb\r\n", {U"a", U"", U"b"}},
      {"lone LF and CR end lines too", "a\nb\rc", {U"a", U"b", U"c"}},
      {"no line end after the last field", "a,b", {U"a", U"b"}},
      {"an end-of-file mark is no data", "a\r\n\x1A", {U"a"}},
      {"code page 932 inside quotes", Sjis("\"砂,礫\",シルト\r\n"), {U"砂,礫", U"シルト"}},
  };
  // A fresh SourceFile for each case keeps position and line count from carrying over. The case
  // name is streamed so a failure says which case broke.
  for (auto& c : cases) {
    SourceFile file(c.bytes);
    EXPECT_EQ(ReadAllFields(file), c.fields) << c.name;
  }
}

// Fields are scanned eight bytes at a time; long fields, and line ends inside quotes at any place
// of a word, are read and counted as short ones.
TEST(FieldReading, LongFieldsAndLineEndsInsideQuotes) {
  // 37 bytes run past four whole 8-byte words, so the field crosses several word boundaries. With
  // `at` from 0 to 19, the CR LF lands on every one of the eight places of a word, in more than
  // one word.
  std::string longText(37, 'x');
  for (std::size_t at = 0; at < 20; ++at) {
    std::string quoted = "\"" + longText + "\"";
    // Offset 1 + at skips the opening quote, so the CR LF sits `at` characters into the field's
    // contents.
    quoted.insert(1 + at, "\r\n");
    // Traced: "a," is field one; the quoted field with its CR LF is field two; the bytes after its
    // closing quote are dropped; then two spaces, 37 x's and three trailing spaces end with CR LF;
    // and "z" stands on the next line.
    std::string bytes = "a," + quoted + "junk after the quote,  " + longText + "   \r\n\"z\"";
    SourceFile file(bytes);
    // Discards "a" so the next read is the quoted field.
    file.ReadField();
    // Widens each ASCII byte to one char32_t, then puts CR LF at the same offset as in the bytes.
    Text expected(longText.begin(), longText.end());
    expected.insert(at, U"\r\n");
    EXPECT_EQ(file.ReadField(), expected) << at;
    EXPECT_EQ(file.LastLine(), 1);
    EXPECT_EQ(file.ReadField(), Text(longText.begin(), longText.end())) << at;
    EXPECT_EQ(file.LastLine(), 2) << "the line end inside the quotes counts";
    // The trailing spaces are skipped, so it is the CR LF that ends this field.
    EXPECT_TRUE(file.LastFieldEndedLine());
    EXPECT_EQ(file.ReadField(), U"z");
    EXPECT_EQ(file.LastLine(), 3);
  }
  // With no closing quote, the field runs to the last byte and keeps both LFs. The two LFs move
  // NextLine to 3, and nothing is left to read.
  SourceFile unclosed("\"abc\ndef\nghi");
  EXPECT_EQ(unclosed.ReadField(), U"abc\ndef\nghi");
  EXPECT_EQ(unclosed.NextLine(), 3);
  EXPECT_TRUE(unclosed.AtEnd());
}

TEST(FieldReading, TellsLineAndHowTheFieldEnded) {
  SourceFile file("\"A\",\"1\"\r\n\"B\"\r\n");
  file.ReadField();
  EXPECT_EQ(file.LastLine(), 1);
  EXPECT_FALSE(file.LastFieldEndedLine());
  file.ReadField();
  EXPECT_EQ(file.LastLine(), 1);
  EXPECT_TRUE(file.LastFieldEndedLine());
  file.ReadField();
  EXPECT_EQ(file.LastLine(), 2);
  EXPECT_TRUE(file.AtEnd());
}

TEST(FieldReading, ReadingPastTheEndIsAnErrorNamingTheLastLine) {
  SourceFile file("a\r\nb\r\n");
  file.SkipFields(2);
  std::optional<ConversionError> error = test::ConversionErrorOf([&] { file.ReadField(); });
  ASSERT_TRUE(error) << "reading past the end must fail";
  EXPECT_EQ(error->Line(), 2);
  EXPECT_THROW(file.ReadLine(), ConversionError);
  EXPECT_THROW(SourceFile("").ReadField(), ConversionError);
}

TEST(LineReading, ReadsTheRestOfTheLine) {
  SourceFile file(Sjis("\"A\",\"x\"\r\n\"X\",\"\",\"\",\"  3\"\r\n"));
  EXPECT_EQ(file.ReadField(), U"A");
  EXPECT_EQ(file.ReadLine(), U"\"x\"");
  EXPECT_EQ(file.ReadLine(), U"\"X\",\"\",\"\",\"  3\"");
  EXPECT_EQ(file.LastLine(), 2);
  EXPECT_TRUE(file.AtEnd());
}

// ReadSectionCount reads the next field as an int16 count. Halves round to even: 2.5 gives 2 and
// 3.5 gives 4. Text that is not a number, or an empty field, gives 0. Spaces around a number are
// accepted. A negative number, one above 32767, or one beyond double range is refused.
TEST(SectionCount, RoundsHalvesToEvenAndRefusesWhatDoesNotFit) {
  struct Case {
    std::string field;
    std::optional<std::int16_t> count;
  } cases[] = {
      {"\"3\"", 3},
      {"\"2.5\"", 2},
      {"\"3.5\"", 4},
      {"\"abc\"", 0},
      {"\"\"", 0},
      {"\" 7 \"", 7},
      {"\"-1\"", std::nullopt},
      {"\"32768\"", std::nullopt},
      {"\"1e400\"", std::nullopt},
  };
  for (const Case& c : cases) {
    SourceFile file("\r\n" + c.field + "\r\n");
    file.ReadField();
    if (c.count) {
      EXPECT_EQ(ReadSectionCount(file), *c.count) << c.field;
      continue;
    }
    try {
      ReadSectionCount(file);
      // Reached only when no ConversionError was thrown.
      ADD_FAILURE() << c.field << " must be refused";
    } catch (const ConversionError& error) {
      EXPECT_EQ(error.Line(), 2) << c.field;
    }
  }
}

TEST(LineMark, ReturnsToTheBeginningOfTheLineBeingRead) {
  SourceFile file(test::CrLf({R"("H","1")", R"("Z","a","b")", R"("K")"}));
  file.ReadLine();
  file.ReadField();
  SourceFile::LineMark mark = file.MarkLineStart();
  while (!file.AtEnd()) file.ReadLine();
  file.ReturnTo(mark);
  EXPECT_EQ(file.ReadLine(), U"\"Z\",\"a\",\"b\"");
  EXPECT_EQ(file.LastLine(), 2);
  EXPECT_EQ(file.ReadField(), U"K");
  EXPECT_EQ(file.LastLine(), 3);
}

TEST(LineMark, MarksAtALineStartAndAtTheEnd) {
  SourceFile file(test::CrLf({"a,b", "c"}));
  SourceFile::LineMark start = file.MarkLineStart();
  file.ReadField();
  file.ReadField();
  SourceFile::LineMark second = file.MarkLineStart();
  file.ReadLine();
  SourceFile::LineMark end = file.MarkLineStart();
  file.ReturnTo(start);
  EXPECT_EQ(file.ReadLine(), U"a,b");
  file.ReturnTo(second);
  EXPECT_EQ(file.ReadLine(), U"c");
  file.ReturnTo(end);
  EXPECT_TRUE(file.AtEnd());
  EXPECT_THROW(file.ReadField(), ConversionError);
}

// The last line has no line end. So although AtEnd is true after its two fields, the mark still
// points at that line's start and not at the end.
TEST(LineMark, ALastLineWithoutLineEndIsMarkedFromItsStart) {
  SourceFile file(std::string("x\r\n\"Z\",\"a\""));
  file.ReadLine();
  file.ReadField();
  file.ReadField();
  ASSERT_TRUE(file.AtEnd());
  file.ReturnTo(file.MarkLineStart());
  EXPECT_EQ(file.ReadLine(), U"\"Z\",\"a\"");
}

// The word-at-a-time scans stop where a byte-at-a-time scan would, for every byte value at every
// place of a word and of the short tail after the last whole word.
TEST(ByteScan, StopsWhereAByteAtATimeScanStops) {
  // Byte-at-a-time references for the three word-at-a-time scans. isNoAscii stops at a NUL or at
  // any byte with the high bit set.
  auto isQuoteOrLineFeed = [](char c) { return c == '"' || c == '\n'; };
  auto isDelimiter = [](char c) { return c == ',' || c == '\r' || c == '\n'; };
  auto isNoAscii = [](char c) { return c == 0 || static_cast<unsigned char>(c) >= 0x80; };
  // Lengths 0 to 20 cover up to two whole words plus every tail of 0 to 7 bytes. When at ==
  // length, no byte is planted, which tests that the end pointer is returned when nothing matches.
  for (int value = 0; value < 256; ++value) {
    for (std::size_t length = 0; length <= 20; ++length) {
      for (std::size_t at = 0; at <= length; ++at) {
        std::string bytes(length, 'a');
        if (at < length) bytes[at] = static_cast<char>(value);
        // later stops, which must not be found first
        if (at + 3 < length) bytes[at + 3] = '\n';
        if (at + 5 < length) bytes[at + 5] = '\0';
        const char* begin = bytes.data();
        const char* end = begin + length;
        // The extra parentheses keep the commas of the template arguments from splitting the
        // macro's arguments.
        ASSERT_EQ((scan::FindFirstOf<'"', '\n'>(begin, end)), std::find_if(begin, end, isQuoteOrLineFeed))
            << value << " at " << at << " of " << length;
        ASSERT_EQ((scan::FindFirstOf<',', '\r', '\n'>(begin, end)), std::find_if(begin, end, isDelimiter))
            << value << " at " << at << " of " << length;
        ASSERT_EQ(scan::EndOfAsciiRun(begin, end), std::find_if(begin, end, isNoAscii))
            << value << " at " << at << " of " << length;
      }
    }
  }
}

// The lines with bytes that are no code page 932 character, found a byte at a time.
std::vector<long> InvalidLinesOneByOne(const std::string& bytes) {
  // A byte is valid if it is nonzero ASCII, or a non-lead byte with a nonzero single-byte table
  // entry. A lead byte is valid only together with a following byte whose pair entry is nonzero.
  // In that case `++i` skips the trail byte, so the LF test looks at it instead of the lead.
  const cp932::TableView tables = cp932::View();
  std::vector<long> lines;
  long line = 1;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    auto b = static_cast<unsigned char>(bytes[i]);
    bool valid = b != 0 && (b < 0x80 || (!cp932::IsLeadByte(b) && tables.single[b] != 0));
    if (cp932::IsLeadByte(b) && i + 1 < bytes.size() && tables.Pair(b, static_cast<unsigned char>(bytes[i + 1])) != 0) {
      valid = true;
      ++i;
    }
    // Lines only grow, so comparing with the last entry is enough to list each line once.
    if (!valid && (lines.empty() || lines.back() != line)) lines.push_back(line);
    if (bytes[i] == '\n') ++line;
  }
  return lines;
}

// Every byte value is put at every place: on each line, inside the two-byte characters (breaking a
// pair), and over the CR and LF (changing the line count). For every one of these, the check must
// not report another encoding and must match the byte-at-a-time lines.
TEST(EncodingCheck, FindsTheLinesOfInvalidBytesWhereverTheyStand) {
  const std::string around = "ABCDEFGHIJKLMN\r\nOPQRSTUVWXYZabcdefghij\r\n" + test::Sjis("砂礫") + "klmnop";
  for (int value = 0; value < 256; ++value) {
    for (std::size_t at = 0; at < around.size(); ++at) {
      std::string bytes = around;
      bytes[at] = static_cast<char>(value);
      EncodingCheck check = CheckEncoding(bytes);
      ASSERT_FALSE(check.otherEncoding) << value << " at " << at;
      ASSERT_EQ(check.linesWithInvalidBytes, InvalidLinesOneByOne(bytes)) << value << " at " << at;
    }
  }
  EXPECT_EQ(CheckEncoding("ab\r\n\x80\x81\r\n" + test::Sjis("砂") + "\r\n\x81").linesWithInvalidBytes,
            (std::vector<long>{2, 4}));
}

}  // namespace
}  // namespace tq
