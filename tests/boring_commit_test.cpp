// A boring's outputs put in place together: a new folder whole, or file by file, and nothing left when it fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "common/errors.h"
#include "platform/boring_files.h"
#include "platform/file_system.h"
#include "platform/native_files.h"
#include "platform/temporary_names.h"
#include "support/test_support.h"

namespace tq {
namespace {

using test::TempDrive;

// Every entry of a native folder and below, by relative path, with the bytes of each file.
std::map<std::string, std::string> Tree(const std::filesystem::path& root) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    std::string bytes;
    if (entry.is_regular_file())
      bytes = (std::ostringstream() << std::ifstream(entry.path(), std::ios::binary).rdbuf()).str();
    tree[std::filesystem::relative(entry.path(), root).string()] = bytes;
  }
  return tree;
}

// Each operation of a boring's commit in turn fails, as an error or as a short write: the
// destination is left exactly as it was, temporaries included, until the commit gets through
// whole. Both for a boring folder that exists and for a new one.
TEST(CommitBoringFolder, AnyFailedOperationLeavesTheFolderAsItWas) {
  const std::vector<std::pair<Text, std::string>> outputs = {
      {U"titl01.txt", "new title\r\n"}, {U"X5.txt", "new X5\r\n"}, {U"X1.txt", "new X1\r\n"}};
  for (bool exists : {true, false}) {
    for (Fault::Kind kind : {Fault::kError, Fault::kShortWrite}) {
      SCOPED_TRACE(std::string(exists ? "existing folder" : "new folder") +
                   (kind == Fault::kError ? ", error" : ", short write"));
      TempDrive drive;
      drive.MakeFolder("out");
      if (exists) {
        drive.Write("out/12345678001/titl01.txt", "old title\r\n");
        drive.Write("out/12345678001/X1.txt", "old X1\r\n");
      }
      const auto before = Tree(drive.Native("out"));
      for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        int calls = 0;
        drive.Files().SetFaultHook([&](FileOperation operation, const std::string&) {
          if (kind == Fault::kShortWrite && operation != FileOperation::kWrite) return Fault(Fault::kNone);
          return Fault(++calls == n ? kind : Fault::kNone);
        });
        std::optional<ConversionError> error =
            test::ConversionErrorOf([&] { CommitBoringFolder(drive.Files(), U"T:\\out\\12345678001", outputs); });
        if (calls < n) {
          ASSERT_FALSE(error) << test::U8(error->Cause());
          break;
        }
        ASSERT_TRUE(error) << "a failed operation must stop the commit";
        ASSERT_EQ(Tree(drive.Native("out")), before);
      }
      EXPECT_EQ(drive.Read("out/12345678001/X5.txt"), "new X5\r\n");
      EXPECT_EQ(drive.Read("out/12345678001/X1.txt"), "new X1\r\n");
      EXPECT_EQ(Tree(drive.Native("out")).size(), 4u) << "the folder and its three files, no temporary";
    }
  }
}

// Borings are written side by side and placed in turn; a commit whose turn never comes because an
// earlier boring failed is destroyed prepared, and must leave nothing of itself behind.
TEST(BoringFolderCommit, PreparedAndNeverPlacedLeavesTheFolderAsItWas) {
  for (bool exists : {true, false}) {
    SCOPED_TRACE(exists ? "existing folder" : "new folder");
    TempDrive drive;
    drive.MakeFolder("out");
    if (exists) drive.Write("out/12345678001/X1.txt", "old X1\r\n");
    const auto before = Tree(drive.Native("out"));
    {
      BoringFolderCommit commit(drive.Files(), U"T:\\out\\12345678001", {{U"X1.txt", "new X1\r\n"}}, !exists);
      commit.Prepare();
      EXPECT_GT(Tree(drive.Native("out")).size(), before.size()) << "nothing was written aside";
    }
    EXPECT_EQ(Tree(drive.Native("out")), before);
  }
}

// The converting thread found the folder missing, but by the time the files are written someone
// else has made it: the outputs go into that folder, file by file, and a link is still refused.
TEST(BoringFolderCommit, AFolderThatAppearedAfterItWasFoundMissingTakesTheFiles) {
  TempDrive drive;
  drive.MakeFolder("out");
  BoringFolderCommit commit(drive.Files(), U"T:\\out\\12345678001", {{U"X1.txt", "new X1\r\n"}}, true);
  commit.Prepare();
  drive.Write("out/12345678001/titl01.txt", "someone else's\r\n");
  commit.Place();
  EXPECT_EQ(drive.Read("out/12345678001/X1.txt"), "new X1\r\n");
  EXPECT_EQ(drive.Read("out/12345678001/titl01.txt"), "someone else's\r\n");
  EXPECT_EQ(Tree(drive.Native("out")).size(), 3u) << "the folder and its two files, no temporary";

  std::error_code linkError;
  drive.MakeFolder("elsewhere");
  BoringFolderCommit linked(drive.Files(), U"T:\\out\\12345678002", {{U"X1.txt", "new X1\r\n"}}, true);
  linked.Prepare();
  std::filesystem::create_directory_symlink(drive.Native("elsewhere"), drive.Native("out/12345678002"), linkError);
  if (linkError) GTEST_SKIP() << "this system makes no symbolic links here: " << linkError.message();
  std::optional<ConversionError> error = test::ConversionErrorOf([&] { linked.Place(); });
  ASSERT_TRUE(error);
  EXPECT_NE(error->Cause().InDriveForm().find(U"シンボリックリンク"), Text::npos) << test::U8(error->Cause());
  EXPECT_TRUE(std::filesystem::is_empty(drive.Native("elsewhere")));
}

}  // namespace
}  // namespace tq
