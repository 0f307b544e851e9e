// The files of one boring folder: every output a writer makes and every file it reads back.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/text.h"
#include "platform/file_system.h"
#include "platform/output_file.h"

namespace tq {

using BoringOutputs = std::vector<std::pair<Text, std::string>>;  // (name, bytes)

// A boring's outputs on their way into its folder, together, in two steps, so that the writing of
// several borings can go on side by side while they still appear one after another.
//
// Prepare does the writing where nobody sees it yet: a folder that does not exist is filled under a
// temporary name; in one that does, every new file is written under a temporary name beside the
// file it replaces. Place then renames the new folder into place whole, or puts each file in place
// keeping the one it replaces under a temporary name until all are in place. Either throws
// ConversionError when it fails, leaving the folder as it was and no temporary behind. A commit
// prepared and never placed removes what it wrote when it is destroyed. A boring folder that is a
// symbolic link is refused.
class BoringFolderCommit {
 public:
  // folderMissing: the folder was found missing a moment ago, so Prepare builds a new one without
  // asking again; should one have appeared since, Place puts the files into it instead.
  BoringFolderCommit(const FileSystem& files, Text folder, BoringOutputs outputs, bool folderMissing = false);
  ~BoringFolderCommit();
  BoringFolderCommit(BoringFolderCommit&& other) noexcept;
  BoringFolderCommit& operator=(BoringFolderCommit&&) = delete;
  BoringFolderCommit(const BoringFolderCommit&) = delete;
  BoringFolderCommit& operator=(const BoringFolderCommit&) = delete;

  void Prepare();
  void Place();

 private:
  // Where the commit stands: what Prepare left that Place or the destructor must finish.
  enum class Stage { kNew, kFolderBuilt, kFilesWritten, kDone };
  struct Replacement;

  void BuildNewFolder();
  std::optional<Text> FillNewFolder() const;
  void WriteReplacements();
  void PlaceReplacements();
  bool PlaceReplacement(Replacement& replacement) const;
  void RemoveWhatWasWritten() noexcept;

  const FileSystem* files_;
  Text folder_;
  BoringOutputs outputs_;
  bool folderMissing_;
  Stage stage_ = Stage::kNew;
  std::string native_;    // the folder's native path
  std::string building_;  // the new folder under its temporary name
  std::vector<Replacement> replacements_;
};

// The writers of one source file create and read back the boring folder's files only through
// this, so that where and when they reach the disk is decided in one place.
//
// Each output is either put in place at its own commit (kEachFile: a boring's log read from its
// folder, and the writers' own tests), or, for a whole source file, kept in memory until all of
// them go into place together (kWholeBoring: the run takes them as one commit with TakeCommit
// and places it on a writing thread): a source file that stops half-way then leaves its boring
// folder exactly as it was. Reading a file back sees the outputs kept so far before the disk.
class BoringFiles {
 public:
  // kLookOnly keeps the outputs like kWholeBoring but never puts them in place, and reads
  // nothing from the disk: the check command's conversion, which leaves no trace.
  enum class Mode { kEachFile, kWholeBoring, kLookOnly };

  // folder: the boring folder in drive form, without a trailing backslash.
  BoringFiles(const FileSystem& files, Text folder, Mode mode = Mode::kEachFile)
      : files_(files), folder_(std::move(folder)), mode_(mode) {}

  const Text& Folder() const { return folder_; }
  const FileSystem& Files() const { return files_; }
  Text PathOf(const Text& name) const;

  // A new output file of the boring folder; it replaces the file of that name when committed.
  OutputFile Create(const Text& name) { return OutputFile(*this, name); }
  // The bytes of a finished output. Throws ConversionError when they cannot be put in place.
  void Commit(const Text& name, std::string bytes);
  // Puts every kept output in place together (see CommitBoringFolder); throws ConversionError,
  // leaving the folder as it was, when they cannot all be. Does nothing in kLookOnly.
  void CommitAll();
  // The kept outputs as a commit of their own, to be put in place later or on another thread;
  // they are kept here no more. folderMissing: see BoringFolderCommit.
  BoringFolderCommit TakeCommit(bool folderMissing);

  bool IsPlainFile(const Text& name) const;
  // The names of the outputs kept so far, in the order first committed.
  std::vector<Text> KeptNames() const;
  // The bytes of the outputs kept so far.
  std::size_t KeptBytes() const;
  std::optional<std::string> Read(const Text& name) const;

 private:
  const std::string* Kept(const Text& name) const;

  const FileSystem& files_;
  Text folder_;
  Mode mode_;
  BoringOutputs kept_;  // in the order first committed
};

// Prepares and places the outputs at once (see BoringFolderCommit).
void CommitBoringFolder(const FileSystem& files, const Text& folder, BoringOutputs outputs);

// Throws ConversionError naming the folder when it is a symbolic link, which would take the
// outputs outside the destination folder; otherwise says whether anything of that name exists.
bool RefuseLinkedBoringFolder(const FileSystem& files, const Text& folder);

}  // namespace tq
