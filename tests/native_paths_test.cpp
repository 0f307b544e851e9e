// The paths of a message as the command line writes them: native where native paths were typed.
#include "cli/native_paths.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace tq {
namespace {

using test::TempDrive;
using test::U8;

// Every character a folder name may hold shows as it is, brackets and commas included: the
// path is a value of the message, never looked for in its words.
TEST(CliPaths, EachPathOfAMessageIsShownWhole) {
  TempDrive drive;
  drive.MakeFolder("調査（2026）/現場、A「1」");
  const FileSystem& files = drive.Files();
  auto native = [&files](const Text& path) { return FromUtf8(*files.NativePath(path)); };
  const Text folder = U"T:\\調査（2026）\\現場、A「1」";
  const Text out = native(folder);
  struct Case {
    Message message;
    Text native;
    Text driveForm;
  };
  const Case cases[] = {
      {U"フォルダ「" + Message::Path(folder) + U"」に", U"フォルダ「" + out + U"」に",
       U"フォルダ「" + folder + U"」に"},
      {Message::Path(folder), out, folder},
      {Message::Path(U"T:\\") + U"と" + Message::Path(folder) + U"。", native(U"T:\\") + U"と" + out + U"。",
       U"T:\\と" + folder + U"。"},
      // Words that only look like a path stay words.
      {U"「T:\\out」は語です", U"「T:\\out」は語です", U"「T:\\out」は語です"},
      // A path that is no whole drive path, or that no drive maps, stays as it is.
      {Message::Path(U"T:out*"), U"T:out*", U"T:out*"},
      {Message::Path(U"Q:\\none"), U"Q:\\none", U"Q:\\none"},
      {Message(), U"", U""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(U8(CliPaths(files).Shown(c.message)), U8(c.native)) << U8(c.driveForm);
    EXPECT_EQ(U8(CliPaths().Shown(c.message)), U8(c.driveForm));
    EXPECT_EQ(U8(c.message.InDriveForm()), U8(c.driveForm));
  }
}

}  // namespace
}  // namespace tq
