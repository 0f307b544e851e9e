// Locks on files of the memory tree, held by an open file as flock's are.
#include "platform/native/memory/tree.h"

namespace tq::native {

using memory::Node;
using memory::TheTree;
using memory::Tree;

// Opened for append, so that taking the lock never loses the file's bytes; the file is made when
// it is missing.
FileNumber OpenLockFile(const std::string& path) { return OpenForAppend(path); }

LockTry TryLockFile(FileNumber file) {
  Tree& tree = TheTree();
  auto lock = tree.Lock();
  memory::OpenFile* open = tree.Opened(file);
  if (!open) return LockTry::kFailed;
  FileNumber& holder = open->node->lockHolder;
  // The lock belongs to the open number and not to the thread, so a second open of the same file
  // finds it busy, while its holder may take it again.
  if (holder != kNoFile && holder != file) return LockTry::kBusy;
  holder = file;
  return LockTry::kTaken;
}

void UnlockFile(FileNumber file) {
  Tree& tree = TheTree();
  auto lock = tree.Lock();
  memory::OpenFile* open = tree.Opened(file);
  // Only the holder releases it; an unlock through another number changes nothing.
  if (open && open->node->lockHolder == file) open->node->lockHolder = kNoFile;
}

std::string ReadStart(FileNumber file, std::size_t max) {
  Tree& tree = TheTree();
  auto lock = tree.Lock();
  memory::OpenFile* open = tree.Opened(file);
  // An unknown number reads the same as an empty file.
  return open ? open->node->bytes.substr(0, max) : std::string();
}

bool Overwrite(FileNumber file, std::string_view bytes) {
  Tree& tree = TheTree();
  auto lock = tree.Lock();
  memory::OpenFile* open = tree.Opened(file);
  if (!open) return false;
  // Replaces the whole content whatever the position, and leaves the position as it was.
  open->node->bytes = std::string(bytes);
  tree.Touch(*open->node);
  return true;
}

}  // namespace tq::native
