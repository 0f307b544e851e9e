// The memory implementation's folder tree: finding nodes, open files, and what tests set up.
#include "platform/native/memory/tree.h"

#include "platform/native/memory/memory_files.h"

namespace tq::native::memory {

Tree& TheTree() {
  static Tree tree;
  static std::once_flag rooted;
  // call_once gives the tree its root before its first use, even when several threads reach it
  // first at once.
  std::call_once(rooted, [] { tree.Reset(); });
  return tree;
}

void Tree::Reset() {
  // A new root drops every node still reachable only from the old one. nextId_, nextFile_ and
  // changes_ keep rising, so numbers from before a reset are not given out again.
  root_ = NewNode(true);
  open_.clear();
  syncs = 0;
}

std::shared_ptr<Node> Tree::NewNode(bool folder) {
  auto node = std::make_shared<Node>();
  node->folder = folder;
  node->id = nextId_++;
  // A new node gets a change count of its own, so its stamp differs from every earlier one.
  Touch(*node);
  return node;
}

std::vector<std::string> NamesOf(const std::string& path) {
  std::vector<std::string> names;
  std::size_t start = 0;
  // The <= lets the text after the last '/' be taken as a name; start then moves past the end and
  // the loop stops.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string name = path.substr(start, end - start);
    // "/a/./b/../c" gives {"a", "c"}; a ".." at the root is dropped, and empty names from "//" are
    // skipped.
    if (name == "..") {
      if (!names.empty()) names.pop_back();
    } else if (!name.empty() && name != ".") {
      names.push_back(std::move(name));
    }
    start = end + 1;
  }
  return names;
}

std::shared_ptr<Node> Tree::Find(const std::string& path) const {
  std::shared_ptr<Node> node = root_;
  for (const std::string& name : NamesOf(path)) {
    // Stepping through a file fails, so "/f/x" is nothing when f is a file.
    if (!node->folder) return nullptr;
    auto entry = node->entries.find(name);
    if (entry == node->entries.end()) return nullptr;
    node = entry->second;
  }
  // An empty path or "/" gives the root.
  return node;
}

std::optional<Tree::Place> Tree::PlaceOf(const std::string& path) const {
  std::vector<std::string> names = NamesOf(path);
  // The root has no parent folder to hold it.
  if (names.empty()) return std::nullopt;
  std::string name = std::move(names.back());
  names.pop_back();
  std::shared_ptr<Node> folder = root_;
  for (const std::string& step : names) {
    auto entry = folder->entries.find(step);
    // Every step before the last must be an existing folder; the last name need not exist.
    if (entry == folder->entries.end() || !entry->second->folder) return std::nullopt;
    folder = entry->second;
  }
  return Place{folder, name};
}

FileNumber Tree::Open(std::shared_ptr<Node> node, bool append) {
  // Numbers start at 3 and are never handed out twice within the process.
  FileNumber number = nextFile_++;
  open_[number] = OpenFile{std::move(node), 0, append};
  return number;
}

OpenFile* Tree::Opened(FileNumber file) {
  auto open = open_.find(file);
  // The pointer stays valid until that number is closed; callers use it only while they hold the
  // tree's lock.
  return open == open_.end() ? nullptr : &open->second;
}

// A lock belongs to the open file and ends with it, as flock's does.
bool Tree::Close(FileNumber file) {
  auto open = open_.find(file);
  if (open == open_.end()) return false;
  // A close by a number that does not hold the lock leaves another holder's lock in place.
  if (open->second.node->lockHolder == file) open->second.node->lockHolder = kNoFile;
  open_.erase(open);
  return true;
}

void Reset() {
  Tree& tree = TheTree();
  auto lock = tree.Lock();
  tree.Reset();
}

namespace {

std::shared_ptr<Node> FolderAt(Tree& tree, const std::string& path) {
  std::shared_ptr<Node> folder = tree.Find("/");
  for (const std::string& name : NamesOf(path)) {
    // A missing slot is filled at once with a new folder, which also touches its parent.
    std::shared_ptr<Node>& entry = folder->entries[name];
    if (!entry) {
      entry = tree.NewNode(true);
      tree.Touch(*folder);
    }
    folder = entry;
  }
  return folder;
}

}  // namespace

void MakeFolders(const std::string& path) {
  Tree& tree = TheTree();
  auto lock = tree.Lock();
  FolderAt(tree, path);
}

void WriteFile(const std::string& path, std::string_view bytes) {
  Tree& tree = TheTree();
  auto lock = tree.Lock();
  std::vector<std::string> names = NamesOf(path);
  // Only the last name is the file; the names before it are made into folders.
  std::string name = names.back();
  names.pop_back();
  std::string folderPath;
  for (const std::string& step : names) folderPath += "/" + step;
  std::shared_ptr<Node> folder = FolderAt(tree, folderPath);
  // A fresh node replaces any old file, so a number still open on the old file keeps the old bytes
  // and id.
  std::shared_ptr<Node> file = tree.NewNode(false);
  file->bytes = std::string(bytes);
  folder->entries[name] = file;
  tree.Touch(*folder);
}

std::size_t OpenFiles() {
  Tree& tree = TheTree();
  auto lock = tree.Lock();
  return tree.OpenCount();
}

std::size_t Syncs() {
  Tree& tree = TheTree();
  auto lock = tree.Lock();
  return tree.syncs;
}

}  // namespace tq::native::memory
