// Output files in code page 932, put in place whole or not at all through a temporary file.
#include "platform/output_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/errors.h"
#include "platform/boring_files.h"
#include "platform/file_system.h"
#include "platform/native_files.h"
#include "platform/temporary_names.h"
#include "support/test_support.h"

namespace tq {
namespace {

using test::TempDrive;

TEST(OutputFile, WritesCodePage932WithCrLf) {
  TempDrive drive;
  BoringFiles files = drive.Folder(U"T:");
  OutputFile out(files, U"x.txt");
  out.WriteLine(U"砂");
  out.WriteEmptyLine();
  out.WriteLine(U"a");
  EXPECT_FALSE(drive.Exists("x.txt")) << "nothing reaches the disk before the commit";
  out.Commit();
  EXPECT_EQ(drive.Read("x.txt"), "\x8D\xBB\r\n\r\na\r\n");
}

TEST(OutputFile, AFailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
  TempDrive drive;
  drive.Write("X5.txt", "old\r\n");
  drive.Files().SetFaultHook([](FileOperation, const std::string& path) { return path.ends_with("X5.txt"); });
  BoringFiles files = drive.Folder(U"T:");
  OutputFile out(files, U"X5.txt");
  out.WriteLine(U"new");
  EXPECT_THROW(out.Commit(), ConversionError);
  EXPECT_EQ(drive.Read("X5.txt"), "old\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(drive.Root()), {}), 1);
}

// A run killed while writing leaves its temporary file; a later process with the same id
// must still write the file, and must not take the leftover for its own.
TEST(OutputFile, ReplacesAnExistingFilePassingOverALeftoverTemporaryOfTheSameProcessId) {
  TempDrive drive;
  drive.Write("X5.txt", "old\r\n");
  const std::string leftover = TemporaryName("X5.txt");
  drive.Write(leftover, "half");
  drive.Write(TemporaryName("X5.txt", 1), "half");
  BoringFiles files = drive.Folder(U"T:");
  OutputFile out(files, U"X5.txt");
  out.WriteLine(U"new");
  out.Commit();
  EXPECT_EQ(drive.Read("X5.txt"), "new\r\n");
  EXPECT_EQ(drive.Read(leftover), "half");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(drive.Root()), {}), 3);
}

TEST(OutputFile, ATargetThatCannotBeReplacedIsAnError) {
  TempDrive drive;
  drive.MakeFolder("X5.txt/inside");
  BoringFiles files = drive.Folder(U"T:");
  OutputFile out(files, U"X5.txt");
  EXPECT_THROW(out.Commit(), ConversionError);
  BoringFiles missing = drive.Folder(U"T:\\missing");
  OutputFile nowhere(missing, U"X5.txt");
  EXPECT_THROW(nowhere.Commit(), ConversionError);
}

// Each operation of a replacement, in the order it is made, may fail on its own: the old file
// stays whole and no temporary file is left behind.
TEST(OutputFile, EveryOperationOfAReplacementCanFailAlone) {
  TempDrive drive;
  std::vector<FileOperation> seen;
  const std::string table = test::NativeString(drive.Native("table.txt"));
  drive.Files().SetFaultHook([&](FileOperation operation, const std::string& path) {
    EXPECT_EQ(path, table);
    seen.push_back(operation);
    return false;
  });
  ReplaceFileContents(drive.Files(), U"T:\\table.txt", "old", /*durable=*/true);
  const std::vector<FileOperation> operations{FileOperation::kOpen, FileOperation::kWrite, FileOperation::kSync,
                                              FileOperation::kRename};
  ASSERT_EQ(seen, operations);
  for (std::size_t n = 0; n < operations.size(); ++n) {
    SCOPED_TRACE(n);
    std::size_t calls = 0;
    drive.Files().SetFaultHook([&](FileOperation, const std::string&) { return calls++ == n; });
    EXPECT_THROW(ReplaceFileContents(drive.Files(), U"T:\\table.txt", "new", true), ConversionError);
    EXPECT_EQ(drive.Read("table.txt"), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(drive.Root()), {}), 1);
  }
}

}  // namespace
}  // namespace tq
