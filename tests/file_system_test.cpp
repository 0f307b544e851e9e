// Drive paths over the native file system: current drives and folders, fault hooks, listings.
#include "platform/file_system.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace tq {
namespace {

using test::TempDrive;

// A relative path resolves against the drive's current folder, and a leading backslash against the
// root of the current drive; "." and ".." collapse and a trailing slash drops.
TEST(FileSystem, ResolvesRelativeAndDriveRelativePaths) {
  TempDrive drive;
  drive.MakeFolder("data/sub");
  FileSystem& fs = drive.Files();
  ASSERT_TRUE(fs.SetCurrentFolder(U"T:\\data"));
  EXPECT_EQ(fs.CurrentFolder(U'T'), U"T:\\data");
  const std::string sub = test::NativeString(drive.Native("data/sub"));
  EXPECT_EQ(fs.NativePath(U"sub"), sub);
  EXPECT_EQ(fs.NativePath(U"T:sub"), sub);
  EXPECT_EQ(fs.NativePath(U"\\data"), test::NativeString(drive.Native("data")));
  EXPECT_EQ(fs.NativePath(U"T:\\data\\sub\\..\\.\\sub/"), sub);
  // A missing folder is refused, and the earlier current folder stays.
  EXPECT_FALSE(fs.SetCurrentFolder(U"T:\\missing"));
  EXPECT_EQ(fs.CurrentFolder(U'T'), U"T:\\data");
}

TEST(FileSystem, CurrentDriveNeedsAnOpenableRoot) {
  TempDrive drive;
  FileSystem fs({{U'T', test::NativeString(drive.Root())}, {U'M', test::NativeString(drive.Native("no-medium"))}});
  // Drive letters match in either case: 't' is accepted and reported back as 'T'. A mapped drive
  // whose root was never created, and an unmapped letter, are both refused.
  EXPECT_TRUE(fs.SetCurrentDrive(U't'));
  EXPECT_FALSE(fs.SetCurrentDrive(U'M'));
  EXPECT_FALSE(fs.SetCurrentDrive(U'Q'));
  EXPECT_EQ(fs.CurrentDrive(), U'T');
}

TEST(FileSystem, FolderCreationAndRenamesAskTheFaultHook) {
  TempDrive drive;
  drive.Write("a.txt", "a");
  // The hook returns true to make an operation fail. Here it fails creation and renames, so the
  // disk stays as it was.
  drive.Files().SetFaultHook([](FileOperation operation, const std::string&) {
    return operation == FileOperation::kCreateFolder || operation == FileOperation::kRename;
  });
  EXPECT_FALSE(drive.Files().CreateFolder(U"T:\\new"));
  EXPECT_FALSE(drive.Files().RenameFile(U"T:\\a.txt", U"T:\\b.txt"));
  EXPECT_FALSE(drive.Exists("new"));
  EXPECT_TRUE(drive.Exists("a.txt"));
}

// A missing folder, a file and an unmapped drive each list as empty rather than failing.
TEST(ListFolders, EmptyForMissingFoldersFilesAndDrives) {
  TempDrive drive;
  drive.Write("plain.txt", "x");
  const FileSystem& fs = drive.Files();
  EXPECT_TRUE(fs.ListFolders(U"T:\\missing").empty());
  EXPECT_TRUE(fs.ListFolders(U"T:\\plain.txt").empty());
  EXPECT_TRUE(fs.ListFolders(U"Q:\\").empty());
}

}  // namespace
}  // namespace tq
