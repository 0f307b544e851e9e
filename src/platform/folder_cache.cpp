// Folders found once and listed at most once per run.
#include "platform/folder_cache.h"

#include "platform/native_files.h"

namespace tq {
namespace {

bool HasAsciiLetter(const Text& name) {
  for (char32_t c : name) {
    if (IsAsciiLetter(c)) return true;
  }
  return false;
}

std::vector<std::string> NativeNames(const std::string& folder) {
  std::vector<std::string> names;
  for (native::Entry& entry : native::List(folder)) names.push_back(std::move(entry.name));
  return names;
}

}  // namespace

FolderCache::FolderCache() : asking_{native::EntryExists, NativeNames} {}

bool FolderCache::Active() const {
  std::lock_guard guard(mutex_.Get());
  return depth_ > 0;
}

void FolderCache::Begin() {
  std::lock_guard guard(mutex_.Get());
  ++depth_;
}

void FolderCache::End() {
  std::lock_guard guard(mutex_.Get());
  if (depth_ == 0 || --depth_ > 0) return;
  found_.clear();
  listings_.clear();
  knownPaths_.clear();
}

std::optional<std::string> FolderCache::KnownPath(const Text& drivePath) const {
  std::lock_guard guard(mutex_.Get());
  auto known = knownPaths_.find(drivePath);
  if (known == knownPaths_.end()) return std::nullopt;
  return known->second;
}

void FolderCache::NoteKnownPath(const Text& drivePath, const std::string& nativePath) {
  // Every source file and boring folder of a batch passes through here once or twice, so the
  // paths are forgotten now and then: the few used again and again are soon known again, and a
  // batch of any length keeps little.
  std::lock_guard guard(mutex_.Get());
  if (depth_ == 0) return;
  if (knownPaths_.size() >= kMostKnownPaths) knownPaths_.clear();
  knownPaths_.insert_or_assign(drivePath, nativePath);
}

std::string FolderCache::Resolve(const std::string& folder, const Text& name, bool& settled) {
  std::string exact = native::Join(folder, ToUtf8(name));
  settled = true;
  // Without a letter no other name can differ from it only in case, so there is nothing to ask.
  if (!HasAsciiLetter(name)) return exact;
  if (std::optional<std::string> known = Found(exact)) return *known;
  std::optional<std::string> found;
  if (asking_.exists(exact)) {
    found = exact;
  } else {
    found = EntryInCase(folder, name);
  }
  // An entry that is missing now may be created later in the run, so only found ones are kept.
  settled = found.has_value();
  if (!found) return exact;
  std::lock_guard guard(mutex_.Get());
  found_.emplace(exact, *found);
  return *found;
}

std::optional<std::string> FolderCache::Found(const std::string& exact) const {
  std::lock_guard guard(mutex_.Get());
  auto known = found_.find(exact);
  if (known == found_.end()) return std::nullopt;
  return known->second;
}

// The entry of the folder whose name differs from name only in case, if it exists.
std::optional<std::string> FolderCache::EntryInCase(const std::string& folder, const Text& name) {
  std::shared_ptr<Listing> listing = ListingOf(folder);
  {
    std::lock_guard once(listing->once);
    bool listed = false;
    {
      std::lock_guard guard(mutex_.Get());
      listed = listing->listed;
    }
    if (!listed) Fill(*listing, asking_.list(folder));
  }
  std::optional<std::string> candidate;
  {
    std::lock_guard guard(mutex_.Get());
    auto entry = listing->names.find(AsciiUpper(name));
    if (entry != listing->names.end()) candidate = native::Join(folder, entry->second);
  }
  // The run may have removed it since the folder was listed.
  if (candidate && !asking_.exists(*candidate)) return std::nullopt;
  return candidate;
}

// The folder's listing, new and not yet listed when nobody has asked for it in this run.
std::shared_ptr<FolderCache::Listing> FolderCache::ListingOf(const std::string& folder) {
  std::lock_guard guard(mutex_.Get());
  std::shared_ptr<Listing>& listing = listings_[folder];
  if (!listing) listing = std::make_shared<Listing>();
  return listing;
}

// The names the folder listed come first; those the run created while it was being listed stay
// only where the listing has no name differing from them only in case.
void FolderCache::Fill(Listing& listing, const std::vector<std::string>& names) {
  FoldedNames folded;
  for (const std::string& name : names) folded.try_emplace(AsciiUpper(FromUtf8(name)), name);
  std::lock_guard guard(mutex_.Get());
  folded.merge(listing.names);
  listing.names = std::move(folded);
  listing.listed = true;
}

void FolderCache::NoteCreated(const std::string& nativePath) {
  std::size_t separator = nativePath.find_last_of("/\\");
  if (separator == std::string::npos) return;
  std::string folder = nativePath.substr(0, separator == 0 ? 1 : separator);
  std::string name = nativePath.substr(separator + 1);
  Text upper = AsciiUpper(FromUtf8(name));
  std::lock_guard guard(mutex_.Get());
  if (depth_ == 0) return;
  // A folder that nobody has begun to list will list the entry itself; one being listed may have
  // been read before the entry was made, so the entry is added to what it will hold.
  auto listed = listings_.find(folder);
  if (listed == listings_.end()) return;
  listed->second->names.try_emplace(std::move(upper), name);
}

}  // namespace tq
