// Entries of the memory tree: kinds, creation, removal, renames, stamps, reading, listing.
#include <algorithm>

#include "platform/native/memory/tree.h"

namespace tq::native {
namespace {

using memory::Node;
using memory::TheTree;
using memory::Tree;

// An empty name is never hidden.
bool IsDotName(const std::string& name) { return !name.empty() && name[0] == '.'; }

// Whether a folder is the node or lies inside it, where no folder can be moved.
bool Holds(const Node& node, const Node& folder) {
  // Walks only subfolders, because only they can hold the folder.
  if (&node == &folder) return true;
  for (const auto& [name, entry] : node.entries) {
    if (entry->folder && Holds(*entry, folder)) return true;
  }
  return false;
}

// Moves an entry; a target of that name is replaced only where a POSIX rename replaces it (a
// file by a file, an empty folder by a folder), and only when replace is set.
bool Move(const std::string& from, const std::string& to, bool replace) {
  Tree& tree = TheTree();
  auto lock = tree.Lock();
  // Both ends are resolved before anything changes, so a missing parent on either side leaves the
  // tree untouched.
  std::optional<Tree::Place> source = tree.PlaceOf(from);
  std::optional<Tree::Place> target = tree.PlaceOf(to);
  if (!source || !target) return false;
  auto moved = source->folder->entries.find(source->name);
  if (moved == source->folder->entries.end()) return false;
  std::shared_ptr<Node> node = moved->second;
  // Moving /a to /a/b/c fails here: the target folder b lies inside a, and the move would cut a
  // off from the root.
  if (node->folder && Holds(*node, *target->folder)) return false;
  auto existing = target->folder->entries.find(target->name);
  // Moving an entry onto itself is not treated as replacing it.
  if (existing != target->folder->entries.end() && existing->second != node) {
    const Node& old = *existing->second;
    // A file's entries are always empty, so with replace set a file replaces a file and a folder
    // replaces an empty folder; a mix of kinds or a non-empty folder fails.
    if (!replace || old.folder != node->folder || !old.entries.empty()) return false;
  }
  // Erased before inserting, so a rename within one folder works. A replaced node lives on only
  // while an open file holds it.
  source->folder->entries.erase(moved);
  target->folder->entries[target->name] = node;
  tree.Touch(*source->folder);
  tree.Touch(*target->folder);
  return true;
}

}  // namespace

// A missing folder, a file, or an exact match gives the name as written. Otherwise it gives the
// first entry in byte order whose AsciiUpper form matches: asking for "readme" in a folder holding
// "Readme" and "README" gives "README", since upper-case bytes sort first.
std::string ResolveName(const std::string& folder, const Text& name) {
  std::string exact = ToUtf8(name);
  Tree& tree = TheTree();
  auto lock = tree.Lock();
  std::shared_ptr<Node> node = tree.Find(folder);
  if (!node || !node->folder || node->entries.count(exact) > 0) return exact;
  const Text upper = AsciiUpper(name);
  for (const auto& [candidate, entry] : node->entries) {
    if (AsciiUpper(FromUtf8(candidate)) == upper) return candidate;
  }
  return exact;
}

bool Exists(const std::string& path) {
  Tree& tree = TheTree();
  auto lock = tree.Lock();
  return tree.Find(path) != nullptr;
}

// The tree holds no links, so an entry exists exactly when its path resolves.
bool EntryExists(const std::string& path) { return Exists(path); }

EntryKind KindOfEntry(const std::string& path) {
  Tree& tree = TheTree();
  auto lock = tree.Lock();
  std::shared_ptr<Node> node = tree.Find(path);
  if (!node) return EntryKind::kMissing;
  // kLink is never returned, because every node is a folder or a plain file.
  return node->folder ? EntryKind::kFolder : EntryKind::kOther;
}

bool IsFolder(const std::string& path) { return KindOfEntry(path) == EntryKind::kFolder; }

bool IsFile(const std::string& path) { return KindOfEntry(path) == EntryKind::kOther; }

// Every folder of the tree is writable.
bool IsWritableFolder(const std::string& path) { return IsFolder(path); }

// Where no '/' is found, npos + 1 wraps to 0 and the whole path is taken as the name.
bool IsHidden(const std::string& path) { return IsDotName(path.substr(path.find_last_of('/') + 1)); }

bool CreateFolder(const std::string& path) {
  Tree& tree = TheTree();
  auto lock = tree.Lock();
  std::optional<Tree::Place> place = tree.PlaceOf(path);
  // Fails on an entry of any kind at that name and on a missing parent; folders above are not
  // made.
  if (!place || place->folder->entries.count(place->name) > 0) return false;
  place->folder->entries[place->name] = tree.NewNode(true);
  tree.Touch(*place->folder);
  return true;
}

// As std::filesystem::remove: a file, or a folder that is empty.
bool RemoveFile(const std::string& path) {
  Tree& tree = TheTree();
  auto lock = tree.Lock();
  std::optional<Tree::Place> place = tree.PlaceOf(path);
  if (!place) return false;
  auto entry = place->folder->entries.find(place->name);
  // A file's entries are always empty, so only a folder that holds something is refused.
  if (entry == place->folder->entries.end() || !entry->second->entries.empty()) return false;
  place->folder->entries.erase(entry);
  tree.Touch(*place->folder);
  return true;
}

bool Rename(const std::string& from, const std::string& to) { return Move(from, to, true); }

bool RenameFolder(const std::string& from, const std::string& to) { return Move(from, to, false); }

// Dropping the one entry drops its whole subtree at once.
bool RemoveTree(const std::string& path) {
  Tree& tree = TheTree();
  auto lock = tree.Lock();
  std::optional<Tree::Place> place = tree.PlaceOf(path);
  // No place means either the root, which exists and is refused, or a missing parent, where there
  // is nothing to remove and so the call succeeds.
  if (!place) return !tree.Find(path);
  // A missing entry still counts as removed; only a real removal changes the folder.
  if (place->folder->entries.erase(place->name) > 0) tree.Touch(*place->folder);
  return true;
}

std::optional<std::uintmax_t> Length(const std::string& path) {
  Tree& tree = TheTree();
  auto lock = tree.Lock();
  std::shared_ptr<Node> node = tree.Find(path);
  // A folder has no length.
  if (!node || node->folder) return std::nullopt;
  return node->bytes.size();
}

// The tree counts its changes instead of keeping times, so that every change tells at once.
std::optional<FileStamp> StampOf(const std::string& path) {
  Tree& tree = TheTree();
  auto lock = tree.Lock();
  std::shared_ptr<Node> node = tree.Find(path);
  if (!node) return std::nullopt;
  FileStamp stamp;
  stamp.length = node->bytes.size();
  stamp.volume = 1;
  // The id stays with the node across renames, as an inode number does.
  stamp.file = node->id;
  stamp.modified = node->changed;
  stamp.changed = node->changed;
  return stamp;
}

std::optional<std::string> Read(const std::string& path, std::size_t max) {
  Tree& tree = TheTree();
  auto lock = tree.Lock();
  std::shared_ptr<Node> node = tree.Find(path);
  if (!node || node->folder) return std::nullopt;
  // max caps the bytes returned; a shorter file comes back whole.
  return node->bytes.substr(0, max);
}

std::vector<Entry> List(const std::string& folder) {
  Tree& tree = TheTree();
  auto lock = tree.Lock();
  std::vector<Entry> entries;
  std::shared_ptr<Node> node = tree.Find(folder);
  if (!node || !node->folder) return entries;
  // Entries come out in byte order of their names; every node that is not a folder counts as a
  // file.
  for (const auto& [name, entry] : node->entries) {
    entries.push_back(Entry{name, entry->folder, !entry->folder, IsDotName(name)});
  }
  return entries;
}

}  // namespace tq::native
