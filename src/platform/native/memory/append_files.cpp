// Appends to files of the memory tree, cutting back, and folder syncs.
#include "platform/native/memory/tree.h"

namespace tq::native {

using memory::Node;
using memory::TheTree;
using memory::Tree;

// Makes the file when it is missing, so opening never fails for want of the file, and touches its
// folder because a new entry changes it. The slot that operator[] adds is filled on the next line,
// so no empty entry remains.
FileNumber OpenForAppend(const std::string& path) {
  Tree& tree = TheTree();
  auto lock = tree.Lock();
  std::optional<Tree::Place> place = tree.PlaceOf(path);
  if (!place) return kNoFile;
  std::shared_ptr<Node>& file = place->folder->entries[place->name];
  if (!file) {
    file = tree.NewNode(false);
    tree.Touch(*place->folder);
  }
  // A folder at that path cannot be appended to; the entry stays as it was.
  if (file->folder) return kNoFile;
  return tree.Open(file, true);
}

// Reads the shared node's current size, so bytes written through other open numbers of the same
// file count too.
std::optional<std::uintmax_t> LengthOf(FileNumber file) {
  Tree& tree = TheTree();
  auto lock = tree.Lock();
  memory::OpenFile* open = tree.Opened(file);
  if (!open) return std::nullopt;
  return open->node->bytes.size();
}

bool Truncate(FileNumber file, const std::string&, std::uintmax_t length) {
  Tree& tree = TheTree();
  auto lock = tree.Lock();
  memory::OpenFile* open = tree.Opened(file);
  if (!open || open->node->folder) return false;
  // A length past the end pads with zero bytes.
  open->node->bytes.resize(length);
  tree.Touch(*open->node);
  return true;
}

bool SyncFolder(const std::string& folder) {
  Tree& tree = TheTree();
  auto lock = tree.Lock();
  std::shared_ptr<Node> node = tree.Find(folder);
  // Counted before the check, so Syncs() reports every attempt, including those on missing paths
  // or on files.
  ++tree.syncs;
  return node && node->folder;
}

}  // namespace tq::native
