// The folder tree in memory under native_files.h: the semantics the shared logic relies on, and
// whole conversions over it that write what they write on a disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "common/errors.h"
#include "platform/boring_files.h"
#include "platform/file_system.h"
#include "platform/native/memory/memory_files.h"
#include "platform/native_files.h"
#include "run/execute.h"

namespace tq {
namespace {

using native::kNoFile;

class MemoryTree : public ::testing::Test {
 protected:
  void SetUp() override { native::memory::Reset(); }
  void TearDown() override { EXPECT_EQ(native::memory::OpenFiles(), 0u); }
};

std::string Names(const std::vector<native::Entry>& entries) {
  std::string names;
  for (const native::Entry& entry : entries) {
    names += entry.name + (entry.isFolder ? "/" : "") + (entry.hidden ? "(hidden)" : "") + " ";
  }
  return names;
}

TEST_F(MemoryTree, NewFilesAreCreatedOnceAndListedInNameOrder) {
  native::memory::MakeFolders("/a/b");
  bool taken = false;
  native::FileNumber file = native::CreateNewFile("/a/x.txt", taken);
  ASSERT_NE(file, kNoFile);
  EXPECT_TRUE(native::WriteAll(file, "abc") && native::WriteAll(file, "def"));
  EXPECT_TRUE(native::SyncFile(file));
  EXPECT_TRUE(native::CloseFile(file));
  EXPECT_FALSE(native::CloseFile(file));
  EXPECT_EQ(native::CreateNewFile("/a/x.txt", taken), kNoFile);
  EXPECT_TRUE(taken);
  EXPECT_EQ(native::CreateNewFile("/missing/x.txt", taken), kNoFile);
  EXPECT_FALSE(taken);
  native::memory::WriteFile("/a/.hidden", "");
  EXPECT_EQ(native::Read("/a/x.txt"), "abcdef");
  EXPECT_EQ(native::Read("/a/x.txt", 2), "ab");
  EXPECT_EQ(native::Read("/a/b"), std::nullopt);
  EXPECT_EQ(native::Length("/a/x.txt"), 6u);
  EXPECT_EQ(Names(native::List("/a")), ".hidden(hidden) b/ x.txt ");
  EXPECT_TRUE(native::IsHidden("/a/.hidden"));
  EXPECT_EQ(native::ResolveName("/a", U"X.TXT"), "x.txt");
  EXPECT_EQ(native::ResolveName("/a", U"y.txt"), "y.txt");
}

// What a commit does: a file replaced by a rename is another file; a folder is renamed only onto a
// missing name, never into itself, and a file never onto a folder.
TEST_F(MemoryTree, RenamesReplaceFilesButNeverFoldersOrThemselves) {
  native::memory::WriteFile("/f/old", "old");
  native::memory::WriteFile("/f/new", "new");
  native::memory::MakeFolders("/f/sub/deeper");
  std::optional<native::FileStamp> before = native::StampOf("/f/old");
  ASSERT_TRUE(before);
  EXPECT_TRUE(native::Rename("/f/new", "/f/old"));
  EXPECT_EQ(native::Read("/f/old"), "new");
  EXPECT_FALSE(native::Exists("/f/new"));
  EXPECT_NE(native::StampOf("/f/old")->file, before->file);
  EXPECT_FALSE(native::Rename("/f/old", "/f/sub"));
  EXPECT_FALSE(native::RenameFolder("/f/sub", "/f/old"));
  EXPECT_FALSE(native::RenameFolder("/f/sub", "/f/sub/deeper/inside"));
  EXPECT_TRUE(native::RenameFolder("/f/sub", "/f/moved"));
  EXPECT_TRUE(native::IsFolder("/f/moved/deeper"));
  EXPECT_FALSE(native::RemoveFile("/f/moved"));
  EXPECT_TRUE(native::RemoveTree("/f/moved"));
  EXPECT_TRUE(native::RemoveTree("/f/moved"));
  EXPECT_EQ(Names(native::List("/f")), "old ");
}

// A boring folder is filled while it is open under its temporary name and then renamed.
TEST_F(MemoryTree, AnOpenFolderTakesFilesWhateverItIsCalledNow) {
  native::memory::MakeFolders("/out/.building");
  native::FileNumber folder = native::OpenFolder("/out/.building");
  ASSERT_NE(folder, kNoFile);
  ASSERT_TRUE(native::RenameFolder("/out/.building", "/out/boring"));
  bool taken = false;
  native::FileNumber file = native::CreateNewFileIn(folder, "/out/.building", "X1.txt", taken);
  ASSERT_NE(file, kNoFile);
  EXPECT_TRUE(native::CloseFile(file));
  native::CloseFolder(folder);
  EXPECT_TRUE(native::IsFile("/out/boring/X1.txt"));
}

TEST_F(MemoryTree, AppendsGoToTheEndAndCanBeCutBack) {
  native::memory::WriteFile("/t.txt", "row1\n");
  native::FileNumber file = native::OpenForAppend("/t.txt");
  ASSERT_NE(file, kNoFile);
  EXPECT_EQ(native::LengthOf(file), 5u);
  native::memory::WriteFile("/other", "");
  EXPECT_TRUE(native::WriteAll(file, "row2\n"));
  EXPECT_TRUE(native::Truncate(file, "/t.txt", 5));
  EXPECT_TRUE(native::WriteAll(file, "row3\n"));
  EXPECT_TRUE(native::CloseFile(file));
  EXPECT_EQ(native::Read("/t.txt"), "row1\nrow3\n");
  std::size_t syncs = native::memory::Syncs();
  EXPECT_TRUE(native::SyncFolder("/"));
  EXPECT_FALSE(native::SyncFolder("/t.txt"));
  EXPECT_EQ(native::memory::Syncs(), syncs + 2);
}

// The lock belongs to the open file, as flock's does: a second open file of the same path is
// refused it, and closing the holder lets it go.
TEST_F(MemoryTree, ALockExcludesOtherOpenFilesUntilItsHolderCloses) {
  native::FileNumber first = native::OpenLockFile("/KISHITU.LCK");
  native::FileNumber second = native::OpenLockFile("/KISHITU.LCK");
  ASSERT_NE(first, kNoFile);
  EXPECT_EQ(native::TryLockFile(first), native::LockTry::kTaken);
  EXPECT_EQ(native::TryLockFile(second), native::LockTry::kBusy);
  EXPECT_TRUE(native::Overwrite(first, "host 1\r\n"));
  EXPECT_EQ(native::ReadStart(second, 4), "host");
  EXPECT_TRUE(native::CloseFile(first));
  EXPECT_EQ(native::TryLockFile(second), native::LockTry::kTaken);
  native::UnlockFile(second);
  EXPECT_TRUE(native::CloseFile(second));
  EXPECT_EQ(native::TryLockFile(second), native::LockTry::kFailed);
}

// ---- The engine over the tree ----

std::string ReadReal(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Every file below a folder of the tree, by relative path, with its bytes.
std::map<std::string, std::string> TreeBelow(const std::string& folder, const std::string& prefix = "") {
  std::map<std::string, std::string> files;
  for (const native::Entry& entry : native::List(folder)) {
    std::string path = native::Join(folder, entry.name);
    if (entry.isFolder) files.merge(TreeBelow(path, prefix + entry.name + "/"));
    if (entry.isFile) files[prefix + entry.name] = *native::Read(path);
  }
  return files;
}

class Yes : public RunObserver {
 public:
  int MsgBox(const Message&, int, const std::optional<Message>&) override { return kAnswerYes; }
};

TEST_F(MemoryTree, TheExampleBoringsConvertToTheReferenceBytes) {
  const std::filesystem::path examples = TQ_EXAMPLES_DIR;
  std::vector<Text> names;
  for (const auto& entry : std::filesystem::directory_iterator(examples / "borings")) {
    names.push_back(FromUtf8(entry.path().filename().string()));
    native::memory::WriteFile("/d/src/" + entry.path().filename().string(), ReadReal(entry.path()));
  }
  for (const auto& entry : std::filesystem::directory_iterator(examples / "patdat")) {
    native::memory::WriteFile("/d/patdat/" + entry.path().filename().string(), ReadReal(entry.path()));
  }
  std::sort(names.begin(), names.end());  // the learned soil codes follow the order of conversion
  native::memory::MakeFolders("/d/prog");
  FileSystem files(std::map<char32_t, std::string>{{U'D', "/d"}});
  Converter converter(files);
  converter.Patterns().SetFolder(U"D:\\patdat\\");
  converter.Patterns().SetProgramFolder(U"D:\\prog");
  Yes yes;
  ASSERT_EQ(Command1_Click(converter, RunRequest{U"D:\\src", U"D:\\out", names}, yes), RunOutcome::kCompleted);

  std::map<std::string, std::string> expected;
  const std::filesystem::path fixtures = TQ_FIXTURES_DIR;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(fixtures)) {
    if (entry.is_regular_file()) {
      expected[std::filesystem::relative(entry.path(), fixtures).generic_string()] = ReadReal(entry.path());
    }
  }
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(TreeBelow("/d/out"), expected);
}

// The fault hooks sit over every implementation: each operation of a boring's commit failing in
// turn leaves the destination as it was, until the commit gets through whole.
TEST_F(MemoryTree, AnyFailedOperationOfACommitLeavesTheFolderAsItWas) {
  native::memory::WriteFile("/d/out/b/X1.txt", "old");
  FileSystem files(std::map<char32_t, std::string>{{U'D', "/d"}});
  const std::map<std::string, std::string> before = TreeBelow("/d");
  for (int failing = 0;; ++failing) {
    int count = 0;
    files.SetFaultHook([&](FileOperation, const std::string&) { return count++ == failing; });
    try {
      CommitBoringFolder(files, U"D:\\out\\b", {{U"X1.txt", "new"}, {U"X3.txt", "x3"}});
    } catch (const ConversionError&) {
      EXPECT_EQ(TreeBelow("/d"), before) << "operation " << failing;
      continue;
    }
    EXPECT_EQ(TreeBelow("/d/out"), (std::map<std::string, std::string>{{"b/X1.txt", "new"}, {"b/X3.txt", "x3"}}));
    EXPECT_GT(failing, 0);
    break;
  }
}

}  // namespace
}  // namespace tq
