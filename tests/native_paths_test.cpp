// The drive-form paths of a message shown as the native paths the user typed.
#include "cli/native_paths.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace tq {
namespace {

using test::TempDrive;
using test::U8;

TEST(NativePathsIn, EachDriveFormPathBecomesItsNativePath) {
  TempDrive drive;
  drive.MakeFolder("out");
  const FileSystem& files = drive.Files();
  auto native = [&files](const Text& path) { return FromUtf8(*files.NativePath(path)); };
  const Text out = native(U"T:\\out");
  const Text root = native(U"T:\\");
  struct Case {
    Text message;
    Text shown;
  };
  const Case cases[] = {
      {U"フォルダ「T:\\out」に", U"フォルダ「" + out + U"」に"},
      {U"T:\\out", out},
      {U"「T:\\out」と（T:\\）", U"「" + out + U"」と（" + root + U"）"},
      {U"先に T:\\out\n次の行", U"先に " + out + U"\n次の行"},
      {U"AT:\\out は語の途中", U"AT:\\out は語の途中"},
      {U"T: だけ、T:x、T:", U"T: だけ、T:x、T:"},
      {U"時刻 12:30 と :T:\\out", U"時刻 12:30 と :" + out},
      {U"", U""},
      {U"パスのない文", U"パスのない文"},
  };
  for (const Case& c : cases) EXPECT_EQ(U8(NativePathsIn(files, c.message)), U8(c.shown)) << U8(c.message);
}

}  // namespace
}  // namespace tq
