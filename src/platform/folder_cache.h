// What one run learns of the native folders it walks through, so that it asks the system once.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/own_mutex.h"
#include "common/text.h"

namespace tq {

// Held by a FileSystem and filled only while a run is in progress (see ScopedFolderCache), so
// that changes made by others between runs are always seen. Within a run an entry is found once,
// a name without letters (a boring identifier) is never asked for, and a folder is listed at most
// once, when a name is missing from it as written; the run's own creations are added to that
// listing. Others that create or rename entries while the run goes on may go unseen until the
// next run.
//
// The run's converting thread and the threads that put borings in place use it at once. Its
// mutex guards its maps only and is never held while the system is asked: a folder being listed
// holds up only those that need that folder's listing.
class FolderCache {
 public:
  // How the cache asks the system; a test puts in its own to count or hold up the asking.
  struct Asking {
    std::function<bool(const std::string& path)> exists;
    std::function<std::vector<std::string>(const std::string& folder)> list;  // the names in a folder
  };

  FolderCache();  // asks the native file system
  explicit FolderCache(Asking asking) : asking_(std::move(asking)) {}

  bool Active() const;
  void Begin();
  void End();

  // The native path of a name in a folder: as written when it exists so, otherwise the entry
  // that differs from it only in case (the first one the folder listed), otherwise as written.
  // An entry once found is not asked for again. settled: whether the answer can change no more
  // in this run (the entry was found, or the name has no letter that case could change).
  std::string Resolve(const std::string& folder, const Text& name, bool& settled);
  // An entry the run has created, so that a folder listed before knows it.
  void NoteCreated(const std::string& nativePath);
  // The native path of a whole drive path whose every name had settled earlier in the run.
  std::optional<std::string> KnownPath(const Text& drivePath) const;
  // Remembered until the run ends, or until kMostKnownPaths are remembered: then all are
  // forgotten at once and the remembering starts again.
  void NoteKnownPath(const Text& drivePath, const std::string& nativePath);
  static constexpr std::size_t kMostKnownPaths = 2048;

 private:
  using FoldedNames = std::unordered_map<Text, std::string>;  // name in upper case -> first entry
  // One folder's entries. Whoever needs them first lists the folder, holding `once` so that
  // others needing them wait for that listing rather than make their own; the rest is guarded
  // by the cache's mutex.
  struct Listing {
    std::mutex once;
    bool listed = false;
    FoldedNames names;
  };

  std::optional<std::string> Found(const std::string& exact) const;
  std::optional<std::string> EntryInCase(const std::string& folder, const Text& name);
  std::shared_ptr<Listing> ListingOf(const std::string& folder);
  void Fill(Listing& listing, const std::vector<std::string>& names);

  Asking asking_;
  OwnMutex mutex_;
  int depth_ = 0;
  std::unordered_map<std::string, std::string> found_;  // path as written -> entry found
  std::unordered_map<std::string, std::shared_ptr<Listing>> listings_;
  std::unordered_map<Text, std::string> knownPaths_;  // drive path -> native path
};

}  // namespace tq
