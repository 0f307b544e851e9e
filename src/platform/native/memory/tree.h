// The memory implementation's folder tree and its open files, shared by its parts.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/native_files.h"

namespace tq::native::memory {

struct Node {
  bool folder = false;
  std::uint64_t id = 0;
  std::int64_t changed = 0;  // the tree's change count when it last changed
  std::string bytes;
  std::map<std::string, std::shared_ptr<Node>> entries;
  FileNumber lockHolder = kNoFile;
};

struct OpenFile {
  std::shared_ptr<Node> node;
  std::size_t position = 0;
  bool append = false;
};

// Every part takes the tree's lock for one operation, so that the program's threads see each
// operation whole, as a system call is.
class Tree {
 public:
  std::unique_lock<std::mutex> Lock() { return std::unique_lock(mutex_); }

  void Reset();
  std::shared_ptr<Node> NewNode(bool folder);
  // Notes a change of a node's bytes or entries.
  void Touch(Node& node) { node.changed = ++changes_; }

  // The node at an absolute path, or nothing.
  std::shared_ptr<Node> Find(const std::string& path) const;
  // The folder that would hold the entry at path, and the entry's name; nothing when that
  // folder is missing or the path names the root.
  struct Place {
    std::shared_ptr<Node> folder;
    std::string name;
  };
  std::optional<Place> PlaceOf(const std::string& path) const;

  FileNumber Open(std::shared_ptr<Node> node, bool append);
  OpenFile* Opened(FileNumber file);
  bool Close(FileNumber file);
  std::size_t OpenCount() const { return open_.size(); }

  std::size_t syncs = 0;

 private:
  std::mutex mutex_;
  std::shared_ptr<Node> root_;
  std::map<FileNumber, OpenFile> open_;
  FileNumber nextFile_ = 3;
  std::uint64_t nextId_ = 1;
  std::int64_t changes_ = 0;
};

Tree& TheTree();

// The names of a path from the root on, with "." and ".." applied; relative paths start at the root.
std::vector<std::string> NamesOf(const std::string& path);

}  // namespace tq::native::memory
