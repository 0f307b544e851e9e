// Sections G and H: reading the two interval lists and merging them into L201.txt.
#include "sections/section_gh.h"

#include <gtest/gtest.h>

#include "common/errors.h"
#include "support/test_support.h"

namespace tq {
namespace {

using test::CrLf;
using test::T;
using test::TempDrive;

using Rows = std::vector<std::array<const char*, 3>>;  // start, end, value

// Puts the start, end and value of each row in values 1 to 3, rows counted from 1.
SectionTable Table(const Rows& rows) {
  SectionTable table(3, static_cast<int>(rows.size()));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    for (int v = 0; v < 3; ++v) table.Set(v + 1, static_cast<int>(i + 1), T(rows[i][static_cast<std::size_t>(v)]));
  }
  return table;
}

std::string WriteL201(const Rows& g, const Rows& h) {
  TempDrive drive;
  drive.MakeFolder("b");
  BoringFiles folder = drive.Folder(U"T:\\b");
  // G and H are passed as their tables and their row counts, narrowed to 16 bits.
  WriteL201File(folder, Table(g), static_cast<std::int16_t>(g.size()), Table(h), static_cast<std::int16_t>(h.size()));
  return drive.Read("b/L201.txt");
}

TEST(WriteL201FileTest, RowsWithTheSameStartDepthAreJoined) {
  // Rows merge in order of start depth; G's row at 1 and H's at 1 share a line whose length 1.00
  // comes from G, with G's value in field 6 and H's in field 10.
  EXPECT_EQ(WriteL201({{"0", "1", "5"}, {"1", "2", "6"}}, {{"1", "3", "7"}}),
            CrLf({"   1,   1.00,   0.00,,,5,,,,,,,,,", "   2,   1.00,   1.00,,,6,,,,7,,,,,"}));
  // G's length wins over H's: 2.5 - 1 gives 1.50, not H's 3.00.
  EXPECT_EQ(WriteL201({{"1", "2.5", "5"}}, {{"1.0", "4", "7"}}), CrLf({"   1,   1.50,   1.00,,,5,,,,7,,,,,"}));
}

TEST(WriteL201FileTest, TheLongerListGoesOnAloneAfterTheShorterIsUsedUp) {
  EXPECT_EQ(WriteL201({{"1", "2", "5"}}, {{"1", "2", "7"}, {"2", "3", "8"}, {"3", "4", "9"}}),
            CrLf({"   1,   1.00,   1.00,,,5,,,,7,,,,,", "   2,   1.00,   2.00,,,,,,,8,,,,,",
                  "   3,   1.00,   3.00,,,,,,,9,,,,,"}));
  // With no G, H's rows stand alone, and H's blank value leaves field 10 empty.
  EXPECT_EQ(WriteL201({}, {{"0", "1", "7"}, {"1", "3", "8"}, {"3", "4", ""}}),
            CrLf({"   1,   1.00,   0.00,,,,,,,7,,,,,", "   2,   2.00,   1.00,,,,,,,8,,,,,",
                  "   3,   1.00,   3.00,,,,,,,,,,,,"}));
  // H's row at 1 falls between G's at 0 and 2, so it gets a line of its own.
  EXPECT_EQ(WriteL201({{"0", "1", "5"}, {"2", "3", "6"}}, {{"1", "2", "7"}}),
            CrLf({"   1,   1.00,   0.00,,,5,,,,,,,,,", "   2,   1.00,   1.00,,,,,,,7,,,,,",
                  "   3,   1.00,   2.00,,,6,,,,,,,,,"}));
}

TEST(WriteL201FileTest, ValuesAreNumberTextsWithoutFullWidthExponents) {
  // G's blank end reads as 0, giving -2.00; "2.5E-3" becomes 0.0025, while the full-width exponent
  // stops the number at 2.5, and "abc" gives 0; H's blank value joined at start 2 leaves field 10
  // empty.
  EXPECT_EQ(WriteL201({{"2", "", "2.5E-3"}, {"3", "4", "2.5Ｅ-3"}, {"5", "6", "abc"}}, {{"2", "9", "  "}}),
            CrLf({"   1,  -2.00,   2.00,,,0.0025,,,,,,,,,", "   2,   1.00,   3.00,,,2.5,,,,,,,,,",
                  "   3,   1.00,   5.00,,,0,,,,,,,,,"}));
}

TEST(WriteL201FileTest, StartDepthsAtOrBeyond999999AreMergedLikeAnyOther) {
  // 999999.00 shows as 9999.00 and 1000000.00 as 0000.00 in the seven-character depth field, yet
  // the merge orders by the full value, putting 1000000 after 1.
  EXPECT_EQ(WriteL201({{"999999", "1000000", "5"}}, {}), CrLf({"   1,   1.00,9999.00,,,5,,,,,,,,,"}));
  EXPECT_EQ(WriteL201({{"1000000", "1000001", "5"}}, {{"1", "2", "7"}}),
            CrLf({"   1,   1.00,   1.00,,,,,,,7,,,,,", "   2,   1.00,0000.00,,,5,,,,,,,,,"}));
  EXPECT_EQ(WriteL201({{"1", "2", "5"}}, {{"999999", "1000000", "7"}, {"2000000", "2000001", "8"}}),
            CrLf({"   1,   1.00,   1.00,,,5,,,,,,,,,", "   2,   1.00,9999.00,,,,,,,7,,,,,",
                  "   3,   1.00,0000.00,,,,,,,8,,,,,"}));
}

TEST(WriteL201FileTest, StartDepthsEqualInSinglePrecisionAreJoined) {
  // 1.00000001 and 1 are the same single-precision number, so the rows join; G's length, 2 -
  // 1.00000001, prints as 0.99.
  EXPECT_EQ(WriteL201({{"1.00000001", "2", "5"}}, {{"1", "3", "7"}}), CrLf({"   1,   0.99,   1.00,,,5,,,,7,,,,,"}));
}

TEST(WriteL201FileTest, MoreMergedRowsThan16BitsCanCountStopWithoutAFile) {
  TempDrive drive;
  drive.MakeFolder("b");
  SectionTable g(3, 20000);
  SectionTable h(3, 12768);
  // 20000 + 12768 = 32768, one past the 32767 a 16-bit count holds, so the write stops though
  // every row is empty, naming both counts.
  std::optional<ConversionError> error = test::ConversionErrorOf([&] {
    BoringFiles folder = drive.Folder(U"T:\\b");
    WriteL201File(folder, g, 20000, h, 12768);
  });
  ASSERT_TRUE(error) << "no error";
  EXPECT_NE(error->Cause().InDriveForm().find(U"G の件数 20000 と H の件数 12768"), Text::npos);
  EXPECT_FALSE(drive.Exists("b/L201.txt"));
}

TEST(ReadSectionGHTest, HeaderFormsAndRowLettersShiftNoField) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"four fields", {R"("G","a","b","2")", R"("G","1","1","0","1","5")", R"("G","1","2","1","2","6")", R"("H","x")"}},
      {"extra field",
       {R"("G","a","b","2","x")", R"("G","1","1","0","1","5")", R"("G","1","2","1","2","6")", R"("H","x")"}},
      {"lower case", {R"("G","a","b","2")", R"("g","1","1","0","1","5")", R"("g","1","2","1","2","6")", R"("H","x")"}},
      {"full width",
       {R"("G","a","b","2")", R"("Ｇ","1","1","0","1","5")", R"("Ｇ","1","2","1","2","6")", R"("H","x")"}},
  };
  for (const Case& c : cases) {
    // Both readers take the same lines, G records included, and read them alike.
    for (auto reader : {&ReadSectionG, &ReadSectionH}) {
      test::SectionRead read = test::ReadSectionWith(reader, c.lines);
      EXPECT_EQ(read.count, 2) << c.name;
      EXPECT_EQ(read.table.At(1, 2), U"1") << c.name;
      EXPECT_EQ(read.table.At(2, 2), U"2") << c.name;
      EXPECT_EQ(read.table.At(3, 2), U"6") << c.name;
      EXPECT_EQ(read.next, U"H") << c.name;
    }
  }
}

TEST(ReadSectionGHTest, NoRowsLeaveTheNextRecordKindForTheRun) {
  EXPECT_EQ(test::ReadSectionWith(&ReadSectionG, {R"("G","a","b","0")", R"("H","x")"}).next, U"H");
  EXPECT_EQ(test::ReadSectionWith(&ReadSectionH, {R"("H","a","b","0")", R"("X","x")"}).next, U"X");
}

TEST(ReadSectionGHTest, AStartDepthBeyondSinglePrecisionStopsWithItsLine) {
  SourceFile file(CrLf({R"("H","a","b","1")", R"("H","1","1","1e39","1","5")"}));
  file.ReadField();
  std::optional<ConversionError> error = test::ConversionErrorOf([&] {
    SectionRows h = ReadSectionH(file);
    CheckL201Rows(h.table, h.count);
  });
  ASSERT_TRUE(error) << "no error";
  EXPECT_EQ(error->Line(), 2);
}

}  // namespace
}  // namespace tq
