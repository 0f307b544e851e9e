// New files of the memory tree, created whole-or-nothing as on a real system.
#include "platform/native/memory/tree.h"

namespace tq::native {
namespace {

using memory::Node;
using memory::TheTree;
using memory::Tree;

FileNumber CreateIn(Tree& tree, const std::shared_ptr<Node>& folder, const std::string& name, bool& taken) {
  // taken is true for an existing entry of any kind, which tells a clash apart from other
  // failures.
  taken = folder->entries.count(name) > 0;
  if (taken) return kNoFile;
  std::shared_ptr<Node> file = tree.NewNode(false);
  folder->entries[name] = file;
  tree.Touch(*folder);
  // Opened at position 0 without append, so writes go in order from the start.
  return tree.Open(file, false);
}

}  // namespace

FileNumber CreateNewFile(const std::string& path, bool& taken) {
  Tree& tree = TheTree();
  auto lock = tree.Lock();
  // Cleared first, so a missing parent folder gives kNoFile with taken false.
  taken = false;
  std::optional<Tree::Place> place = tree.PlaceOf(path);
  if (!place) return kNoFile;
  return CreateIn(tree, place->folder, place->name, taken);
}

// The open number keeps the folder's node, not its path.
FileNumber OpenFolder(const std::string& path) {
  Tree& tree = TheTree();
  auto lock = tree.Lock();
  std::shared_ptr<Node> folder = tree.Find(path);
  if (!folder || !folder->folder) return kNoFile;
  return tree.Open(folder, false);
}

// The folder open stays the same folder whatever it is renamed to meanwhile, as with openat.
FileNumber CreateNewFileIn(FileNumber folder, const std::string& folderPath, const std::string& name, bool& taken) {
  // Without an open folder, the path is used as it stands at the time of the call.
  if (folder == kNoFile) return CreateNewFile(Join(folderPath, name), taken);
  Tree& tree = TheTree();
  auto lock = tree.Lock();
  taken = false;
  memory::OpenFile* open = tree.Opened(folder);
  if (!open || !open->node->folder) return kNoFile;
  return CreateIn(tree, open->node, name, taken);
}

void CloseFolder(FileNumber folder) {
  if (folder != kNoFile) CloseFile(folder);
}

bool WriteAll(FileNumber file, std::string_view bytes) {
  Tree& tree = TheTree();
  auto lock = tree.Lock();
  memory::OpenFile* open = tree.Opened(file);
  if (!open || open->node->folder) return false;
  std::string& content = open->node->bytes;
  // In append mode each write first jumps to the current end, so other writers' bytes are never
  // overwritten.
  if (open->append) open->position = content.size();
  if (content.size() < open->position) content.resize(open->position);
  // Overwrites as many bytes as already exist from the position on, then extends. With "abcdef",
  // position 4 and "XYZ", this is replace(4, 2, "XYZ"), which gives "abcdXYZ" and position 7.
  content.replace(open->position, std::min(bytes.size(), content.size() - open->position), bytes);
  open->position += bytes.size();
  tree.Touch(*open->node);
  return true;
}

bool SyncFile(FileNumber file) {
  Tree& tree = TheTree();
  auto lock = tree.Lock();
  // Counted even for an unknown number, as SyncFolder counts.
  ++tree.syncs;
  return tree.Opened(file) != nullptr;
}

bool CloseFile(FileNumber file) {
  Tree& tree = TheTree();
  auto lock = tree.Lock();
  // Closing also frees a lock that this number held.
  return tree.Close(file);
}

}  // namespace tq::native
