// Putting a boring's outputs in place together: the whole new folder at once, or every file of
// an existing folder with the ones it replaces kept until all are in place.
#include <string>
#include <utility>
#include <vector>

#include "common/errors.h"
#include "platform/boring_files.h"
#include "platform/native_files.h"
#include "platform/output_file.h"
#include "platform/paths.h"
#include "platform/temporary_names.h"

namespace tq {
namespace {

[[noreturn]] void RefuseLinkedFolder(const Text& folder) {
  throw ConversionError(
      U"ボーリングフォルダ「" + Message::Path(folder) +
      U"」はシンボリックリンクです。変換先フォルダの外に書き込まないよう、このボーリングは変換しません。"
      U"リンクを普通のフォルダに置き換えてから変換してください。");
}

// A folder that nobody else sees yet, held open while it is filled.
class NewFolder {
 public:
  explicit NewFolder(std::string path) : path_(std::move(path)), folder_(native::OpenFolder(path_)) {}
  ~NewFolder() { native::CloseFolder(folder_); }
  NewFolder(const NewFolder&) = delete;
  NewFolder& operator=(const NewFolder&) = delete;

  native::FileNumber CreateFile(const std::string& name, bool& taken) const {
    return native::CreateNewFileIn(folder_, path_, name, taken);
  }

 private:
  std::string path_;
  native::FileNumber folder_;
};

// A file of a folder that nobody else sees yet; the hook is asked about the file's final path.
bool WriteNewFile(const FileSystem& files, const NewFolder& folder, const std::string& name,
                  const std::string& hookPath, const std::string& bytes) {
  if (files.Fails(FileOperation::kOpen, hookPath)) return false;
  bool taken = false;
  native::FileNumber file = folder.CreateFile(name, taken);
  if (file == native::kNoFile) return false;
  bool ok = files.WriteAll(file, bytes, hookPath);
  return native::CloseFile(file) && ok;
}

}  // namespace

// One output on its way into an existing folder.
struct BoringFolderCommit::Replacement {
  std::string target;
  std::string temporary;  // the new bytes until they are in place
  std::string kept;       // the file it replaces, while the others are put in place
  bool replaced = false;  // whether there was a file to keep
  bool placed = false;
};

BoringFolderCommit::BoringFolderCommit(const FileSystem& files, Text folder, BoringOutputs outputs, bool folderMissing)
    : files_(&files), folder_(std::move(folder)), outputs_(std::move(outputs)), folderMissing_(folderMissing) {}

BoringFolderCommit::BoringFolderCommit(BoringFolderCommit&& other) noexcept
    : files_(other.files_),
      folder_(std::move(other.folder_)),
      outputs_(std::move(other.outputs_)),
      folderMissing_(other.folderMissing_),
      stage_(other.stage_),
      native_(std::move(other.native_)),
      building_(std::move(other.building_)),
      replacements_(std::move(other.replacements_)) {
  other.stage_ = Stage::kDone;
}

BoringFolderCommit::~BoringFolderCommit() { RemoveWhatWasWritten(); }

void BoringFolderCommit::Prepare() {
  std::optional<std::string> native = files_->NativePath(folder_);
  if (!native) throw ConversionError(CannotCreateFolderCause(folder_));
  native_ = std::move(*native);
  native::EntryKind kind = folderMissing_ ? native::EntryKind::kMissing : native::KindOfEntry(native_);
  if (kind == native::EntryKind::kMissing) return BuildNewFolder();
  if (kind == native::EntryKind::kLink) RefuseLinkedFolder(folder_);
  if (kind != native::EntryKind::kFolder) throw ConversionError(CannotCreateFolderCause(folder_));
  WriteReplacements();
}

void BoringFolderCommit::Place() {
  if (stage_ == Stage::kFilesWritten) return PlaceReplacements();
  if (!files_->Fails(FileOperation::kRename, native_) && native::RenameFolder(building_, native_)) {
    files_->NoteCreated(native_);
    stage_ = Stage::kDone;
    return;
  }
  native::RemoveTree(building_);
  stage_ = Stage::kDone;
  // A folder made by someone else meanwhile takes the outputs file by file.
  native::EntryKind kind = native::KindOfEntry(native_);
  if (kind == native::EntryKind::kLink) RefuseLinkedFolder(folder_);
  if (kind != native::EntryKind::kFolder) throw ConversionError(CannotCreateFolderCause(folder_));
  WriteReplacements();
  PlaceReplacements();
}

// Creates the folder under a temporary name beside it and fills it, for Place to rename.
void BoringFolderCommit::BuildNewFolder() {
  building_ = TemporaryPathBeside(native_);
  if (files_->Fails(FileOperation::kCreateFolder, native_) || !native::CreateFolder(building_)) {
    throw ConversionError(CannotCreateFolderCause(folder_));
  }
  stage_ = Stage::kFolderBuilt;
  if (std::optional<Text> failed = FillNewFolder()) {
    RemoveWhatWasWritten();
    throw ConversionError(CannotWriteCause(JoinPath(folder_, *failed)));
  }
}

// Writes the outputs into the folder being built; the name of the one that could not be written.
std::optional<Text> BoringFolderCommit::FillNewFolder() const {
  NewFolder folder(building_);
  for (const auto& [name, bytes] : outputs_) {
    std::string fileName = ToUtf8(name);
    if (!WriteNewFile(*files_, folder, fileName, native::Join(native_, fileName), bytes)) return name;
  }
  return std::nullopt;
}

// Writes every output beside the file it replaces, under a temporary name.
void BoringFolderCommit::WriteReplacements() {
  stage_ = Stage::kFilesWritten;
  for (const auto& [name, bytes] : outputs_) {
    Text path = JoinPath(folder_, name);
    // The name as the folder holds it, in whatever case, so that the file is replaced, not doubled.
    std::optional<std::string> target = files_->NativePath(path);
    std::optional<std::string> temporary;
    if (target) temporary = WriteTemporaryFile(*files_, *target, bytes, /*durable=*/false);
    if (!temporary) {
      RemoveWhatWasWritten();
      throw ConversionError(CannotWriteCause(path));
    }
    replacements_.push_back({*target, *temporary, {}, false, false});
  }
}

void BoringFolderCommit::PlaceReplacements() {
  for (std::size_t i = 0; i < replacements_.size(); ++i) {
    if (PlaceReplacement(replacements_[i])) continue;
    RemoveWhatWasWritten();
    throw ConversionError(CannotWriteCause(JoinPath(folder_, outputs_[i].first)));
  }
  for (const Replacement& r : replacements_) {
    if (r.replaced) native::RemoveFile(r.kept);
  }
  replacements_.clear();
  stage_ = Stage::kDone;
}

bool BoringFolderCommit::PlaceReplacement(Replacement& r) const {
  r.kept = TemporaryPathBeside(r.target, ".old");
  if (native::EntryExists(r.target)) {
    if (files_->Fails(FileOperation::kRename, r.target) || !native::Rename(r.target, r.kept)) return false;
    r.replaced = true;
  }
  r.placed = !files_->Fails(FileOperation::kRename, r.target) && native::Rename(r.temporary, r.target);
  if (r.placed) files_->NoteCreated(r.target);
  return r.placed;
}

// Undoes every step made so far: the folder being built goes; of the files, the kept ones go back
// and the new ones go.
void BoringFolderCommit::RemoveWhatWasWritten() noexcept {
  if (stage_ == Stage::kFolderBuilt) native::RemoveTree(building_);
  if (stage_ == Stage::kFilesWritten) {
    for (auto r = replacements_.rbegin(); r != replacements_.rend(); ++r) {
      if (r->placed && !r->replaced) native::RemoveFile(r->target);
      if (r->replaced) native::Rename(r->kept, r->target);
      if (!r->placed) native::RemoveFile(r->temporary);
    }
    replacements_.clear();
  }
  stage_ = Stage::kDone;
}

void CommitBoringFolder(const FileSystem& files, const Text& folder, BoringOutputs outputs) {
  BoringFolderCommit commit(files, folder, std::move(outputs));
  commit.Prepare();
  commit.Place();
}

bool RefuseLinkedBoringFolder(const FileSystem& files, const Text& folder) {
  std::optional<std::string> native = files.NativePath(folder);
  native::EntryKind kind = native ? native::KindOfEntry(*native) : native::EntryKind::kMissing;
  if (kind == native::EntryKind::kLink) RefuseLinkedFolder(folder);
  return kind != native::EntryKind::kMissing;
}

}  // namespace tq
