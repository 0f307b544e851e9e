// X100A.txt.
#include "sections/section_d_x100a.h"

#include <gtest/gtest.h>

#include "common/errors.h"
#include "support/test_support.h"

namespace tq {
namespace {

using test::CrLf;
using test::T;
using test::TempDrive;
using test::U8;

TEST(WriteX100AFileTest, SixValuesPerRow) {
  TempDrive drive;
  drive.MakeFolder("b");
  SectionTable table(24, 3);
  const char* row1[] = {"7", "2.50", "-", "3", "1.5E-5", "2.0Ｅ-3"};
  // Row 1 sets the six values X100A.txt takes, in field order: 1, 15 and 20 to 23.
  const int values[] = {1, 15, 20, 21, 22, 23};
  for (int k = 0; k < 6; ++k) table.Set(values[k], 1, T(row1[k]));
  table.Set(2, 2, U"5");  // values X100.txt takes do not appear
  table.Set(22, 3, U" 1e2E1 ");
  BoringFiles folder = drive.Folder(U"T:\\b");
  WriteX100AFile(folder, table, 3);
  // Values are written as numbers, "-" as 0 and with the full-width exponent read; row 2, with
  // only value 2 set, gives six empty fields.
  EXPECT_EQ(drive.Read("b/X100A.txt"), CrLf({"   1,7,2.5,0,3,1.5E-05,0.002", "   2,,,,,,", "   3,,,,,1000,"}));
}

TEST(WriteX100AFileTest, NoRowsGiveAnEmptyFile) {
  TempDrive drive;
  drive.MakeFolder("b");
  BoringFiles folder = drive.Folder(U"T:\\b");
  // Zero rows still create an empty X100A.txt.
  WriteX100AFile(folder, SectionTable(24, 0), 0);
  EXPECT_TRUE(drive.Exists("b/X100A.txt"));
  EXPECT_EQ(drive.Read("b/X100A.txt"), "");
}

}  // namespace
}  // namespace tq
