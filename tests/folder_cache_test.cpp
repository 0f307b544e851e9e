// The folder cache: what a run asks the system about its folders, and how seldom.
#include "platform/folder_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/native_files.h"
#include "support/test_support.h"

namespace tq {
namespace {

using test::T;

// Folders held in memory, which count how often they are asked about. A folder may be held up
// in its listing until the test lets it go on.
class FakeFolders {
 public:
  void Add(const std::string& folder, const std::string& name) {
    std::lock_guard guard(mutex_);
    names_[folder].push_back(name);
  }
  void Remove(const std::string& folder, const std::string& name) {
    std::lock_guard guard(mutex_);
    std::erase(names_[folder], name);
  }
  // The next listing of folder waits for the returned promise; its future tells when it has begun.
  std::future<void> HoldUpListing(const std::string& folder, std::promise<void>& goOn) {
    std::lock_guard guard(mutex_);
    heldUp_ = folder;
    goOn_ = goOn.get_future().share();
    begun_ = std::promise<void>();
    return begun_.get_future();
  }
  int Exists() {
    std::lock_guard guard(mutex_);
    return exists_;
  }
  int Lists(const std::string& folder) {
    std::lock_guard guard(mutex_);
    return lists_[folder];
  }

  FolderCache::Asking Asking() {
    return {[this](const std::string& path) { return AskExists(path); },
            [this](const std::string& folder) { return AskList(folder); }};
  }

 private:
  bool AskExists(const std::string& path) {
    std::lock_guard guard(mutex_);
    ++exists_;
    for (const auto& [folder, names] : names_) {
      for (const std::string& name : names) {
        if (native::Join(folder, name) == path) return true;
      }
    }
    return false;
  }
  // The folder as it was when the listing began, however long it then takes.
  std::vector<std::string> AskList(const std::string& folder) {
    std::shared_future<void> goOn;
    std::vector<std::string> names;
    {
      std::lock_guard guard(mutex_);
      ++lists_[folder];
      names = names_[folder];
      if (folder == heldUp_) {
        heldUp_.clear();
        goOn = goOn_;
        begun_.set_value();
      }
    }
    if (goOn.valid()) goOn.wait();
    return names;
  }

  std::mutex mutex_;
  std::map<std::string, std::vector<std::string>> names_;  // in the order the folder lists them
  int exists_ = 0;
  std::map<std::string, int> lists_;
  std::string heldUp_;
  std::shared_future<void> goOn_;
  std::promise<void> begun_;
};

class FolderCacheTest : public testing::Test {
 protected:
  FolderCacheTest() : cache_(folders_.Asking()) { cache_.Begin(); }
  ~FolderCacheTest() override { cache_.End(); }

  std::string Resolve(const std::string& folder, const std::string& name) {
    bool settled = false;
    return Resolve(folder, name, settled);
  }
  std::string Resolve(const std::string& folder, const std::string& name, bool& settled) {
    return cache_.Resolve(folder, T(name), settled);
  }
  static std::string Path(const std::string& folder, const std::string& name) { return native::Join(folder, name); }

  FakeFolders folders_;
  FolderCache cache_;
  const std::string out_ = native::Join("/", "out");
};

TEST_F(FolderCacheTest, AnEntryIsFoundOnce) {
  folders_.Add(out_, "Boring");
  bool settled = false;
  EXPECT_EQ(Resolve(out_, "Boring", settled), Path(out_, "Boring"));
  EXPECT_TRUE(settled);
  EXPECT_EQ(folders_.Exists(), 1);
  // Removed by someone else: the run goes on with what it found.
  folders_.Remove(out_, "Boring");
  EXPECT_EQ(Resolve(out_, "Boring", settled), Path(out_, "Boring"));
  EXPECT_TRUE(settled);
  EXPECT_EQ(folders_.Exists(), 1);
  EXPECT_EQ(folders_.Lists(out_), 0);
}

TEST_F(FolderCacheTest, ANameWithoutLettersIsNeverAskedFor) {
  bool settled = false;
  EXPECT_EQ(Resolve(out_, "0123-45_6", settled), Path(out_, "0123-45_6"));
  EXPECT_TRUE(settled);
  EXPECT_EQ(folders_.Exists(), 0);
  EXPECT_EQ(folders_.Lists(out_), 0);
}

TEST_F(FolderCacheTest, AFolderIsListedAtMostOnce) {
  folders_.Add(out_, "ABC");
  folders_.Add(out_, "Def");
  EXPECT_EQ(Resolve(out_, "abc"), Path(out_, "ABC"));
  EXPECT_EQ(Resolve(out_, "DEF"), Path(out_, "Def"));
  bool settled = true;
  EXPECT_EQ(Resolve(out_, "ghi", settled), Path(out_, "ghi"));
  EXPECT_FALSE(settled) << "a missing entry may still be created in the run";
  // Made by someone else after the listing: unseen until the next run.
  folders_.Add(out_, "GHI");
  EXPECT_EQ(Resolve(out_, "ghi"), Path(out_, "ghi"));
  EXPECT_EQ(folders_.Lists(out_), 1);

  cache_.End();
  cache_.Begin();
  EXPECT_EQ(Resolve(out_, "ghi"), Path(out_, "GHI"));
  EXPECT_EQ(folders_.Lists(out_), 2);
}

TEST_F(FolderCacheTest, AFolderListedBeforeIsToldOfTheRunsOwnCreations) {
  EXPECT_EQ(Resolve(out_, "new"), Path(out_, "new"));
  folders_.Add(out_, "NEW");
  cache_.NoteCreated(Path(out_, "NEW"));
  bool settled = false;
  EXPECT_EQ(Resolve(out_, "new", settled), Path(out_, "NEW"));
  EXPECT_TRUE(settled);
  EXPECT_EQ(folders_.Lists(out_), 1);
}

TEST_F(FolderCacheTest, ANameIsLookedUpWithoutRegardToCase) {
  folders_.Add(out_, "readme.TXT");
  folders_.Add(out_, "Twice");
  folders_.Add(out_, "TWICE");
  EXPECT_EQ(Resolve(out_, "README.txt"), Path(out_, "readme.TXT"));
  EXPECT_EQ(Resolve(out_, "twice"), Path(out_, "Twice")) << "the first the folder listed";
  // Only ASCII letters fold: a full-width letter is another name.
  EXPECT_EQ(Resolve(out_, "ｒｅａｄｍｅ.txt"), Path(out_, "ｒｅａｄｍｅ.txt"));
}

TEST_F(FolderCacheTest, AnEntryRemovedSinceTheListingIsNotGiven) {
  folders_.Add(out_, "Gone");
  folders_.Add(out_, "Other");
  EXPECT_EQ(Resolve(out_, "other"), Path(out_, "Other"));
  folders_.Remove(out_, "Gone");
  bool settled = true;
  EXPECT_EQ(Resolve(out_, "GONE", settled), Path(out_, "GONE"));
  EXPECT_FALSE(settled);
}

TEST_F(FolderCacheTest, WholePathsAreForgottenEvery2048) {
  auto drivePath = [](std::size_t k) { return T("T:\\out\\" + std::to_string(k)); };
  for (std::size_t k = 0; k < FolderCache::kMostKnownPaths; ++k) cache_.NoteKnownPath(drivePath(k), std::to_string(k));
  EXPECT_EQ(cache_.KnownPath(drivePath(0)), "0");
  EXPECT_EQ(cache_.KnownPath(drivePath(2047)), "2047");
  cache_.NoteKnownPath(drivePath(2048), "2048");
  EXPECT_EQ(cache_.KnownPath(drivePath(0)), std::nullopt);
  EXPECT_EQ(cache_.KnownPath(drivePath(2047)), std::nullopt);
  EXPECT_EQ(cache_.KnownPath(drivePath(2048)), "2048");
}

TEST_F(FolderCacheTest, NothingIsKeptOutsideARun) {
  cache_.End();
  EXPECT_FALSE(cache_.Active());
  cache_.NoteKnownPath(T("T:\\out"), out_);
  EXPECT_EQ(cache_.KnownPath(T("T:\\out")), std::nullopt);
  cache_.Begin();
  EXPECT_TRUE(cache_.Active());
}

// A listing holds up only those who need that folder's listing, and they wait for it rather than
// list the folder again; a creation noted meanwhile is kept, though the listing may not show it.
TEST_F(FolderCacheTest, AFolderBeingListedHoldsUpOnlyThoseWhoNeedIt) {
  const std::string slow = native::Join("/", "slow");
  folders_.Add(slow, "Old");
  folders_.Add(out_, "Quick");
  std::promise<void> goOn;
  std::future<void> listing = folders_.HoldUpListing(slow, goOn);
  auto first = std::async(std::launch::async, [&] { return Resolve(slow, "old"); });
  listing.wait();
  auto second = std::async(std::launch::async, [&] { return Resolve(slow, "OLD"); });

  // While the slow folder is being listed, other folders and other calls go on.
  EXPECT_EQ(Resolve(out_, "quick"), Path(out_, "Quick"));
  cache_.NoteCreated(Path(slow, "New"));
  cache_.NoteKnownPath(T("T:\\out"), out_);
  EXPECT_EQ(cache_.KnownPath(T("T:\\out")), out_);
  folders_.Add(slow, "New");

  goOn.set_value();
  EXPECT_EQ(first.get(), Path(slow, "Old"));
  EXPECT_EQ(second.get(), Path(slow, "Old"));
  EXPECT_EQ(folders_.Lists(slow), 1);
  EXPECT_EQ(Resolve(slow, "NEW"), Path(slow, "New"));
  EXPECT_EQ(folders_.Lists(slow), 1);
}

// The cache as a run uses it, on the native file system.
TEST(FolderCache, FindsNativeEntriesWithoutRegardToCase) {
  if (!native::NamesTellCaseApart()) GTEST_SKIP() << "this system finds names in any case itself";
  test::TempDrive drive;
  drive.MakeFolder("Out/Boring");
  FolderCache cache;
  cache.Begin();
  std::string out = test::NativeString(drive.Native("Out"));
  bool settled = false;
  EXPECT_EQ(cache.Resolve(out, T("BORING"), settled), native::Join(out, "Boring"));
  EXPECT_TRUE(settled);
  EXPECT_EQ(cache.Resolve(out, T("Missing"), settled), native::Join(out, "Missing"));
  EXPECT_FALSE(settled);
  cache.End();
}

}  // namespace
}  // namespace tq
