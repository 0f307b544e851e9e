// A boring folder's files, each written at its commit or all together once the source is converted.
#include "platform/boring_files.h"

#include <utility>

#include "platform/paths.h"

namespace tq {

Text BoringFiles::PathOf(const Text& name) const { return JoinPath(folder_, name); }

// A linear search in commit order; the pointer lasts only until kept_ next changes.
const std::string* BoringFiles::Kept(const Text& name) const {
  for (const auto& [keptName, bytes] : kept_) {
    if (keptName == name) return &bytes;
  }
  return nullptr;
}

void BoringFiles::Commit(const Text& name, std::string bytes) {
  // In this mode each commit reaches the disk at once and nothing is kept in memory.
  if (mode_ == Mode::kEachFile) return ReplaceFileContents(files_, PathOf(name), bytes);
  // Committing a name again replaces its bytes where they stand, so a name is kept once, in the
  // order first committed.
  for (auto& [keptName, keptBytes] : kept_) {
    if (keptName == name) {
      keptBytes = std::move(bytes);
      return;
    }
  }
  kept_.emplace_back(name, std::move(bytes));
}

void BoringFiles::CommitAll() {
  // A look-only run keeps its outputs in memory and never writes them.
  if (mode_ == Mode::kLookOnly) return;
  // The outputs are taken out before the commit, so they are gone from this object even when the
  // commit throws.
  CommitBoringFolder(files_, folder_, std::exchange(kept_, {}));
}

BoringFolderCommit BoringFiles::TakeCommit(bool folderMissing) {
  // The caller runs Prepare and then Place; the outputs leave this object now.
  return BoringFolderCommit(files_, folder_, std::exchange(kept_, {}), folderMissing);
}

bool BoringFiles::IsPlainFile(const Text& name) const {
  if (Kept(name)) return true;
  // Kept bytes come first; a look-only run never asks the disk, so only files committed in this
  // run exist.
  return mode_ != Mode::kLookOnly && files_.IsPlainFile(PathOf(name));
}

std::optional<std::string> BoringFiles::Read(const Text& name) const {
  if (const std::string* bytes = Kept(name)) return *bytes;
  if (mode_ == Mode::kLookOnly) return std::nullopt;
  return files_.ReadFile(PathOf(name));
}

// The total size of the outputs still held in memory.
std::size_t BoringFiles::KeptBytes() const {
  std::size_t bytes = 0;
  for (const auto& kept : kept_) bytes += kept.second.size();
  return bytes;
}

std::vector<Text> BoringFiles::KeptNames() const {
  std::vector<Text> names;
  for (const auto& kept : kept_) names.push_back(kept.first);
  return names;
}

}  // namespace tq
