// Windows paths with drive letters mapped onto the native file system.
#include "platform/file_system.h"

#include <algorithm>

#include "platform/native_files.h"

namespace tq {
namespace {

// Both kinds of separator count, so "C:/a/b" and "C:\a\b" split into the same names.
bool IsSeparator(char32_t c) { return c == U'\\' || c == U'/'; }

// Every separator ends a name, so leading, doubled or trailing separators give empty names:
// "\a\\b\" splits into "", "a", "", "b", "". The last name is pushed even when empty, so an empty
// path gives one empty name.
std::vector<Text> SplitFolders(TextView path) {
  std::vector<Text> parts;
  Text part;
  for (char32_t c : path) {
    if (!IsSeparator(c)) {
      part += c;
      continue;
    }
    parts.push_back(part);
    part.clear();
  }
  parts.push_back(part);
  return parts;
}

// Applies the names of a relative path to a folder chain: empty names and "." stay, ".." goes up.
void Descend(std::vector<Text>& folders, const std::vector<Text>& names) {
  for (const Text& name : names) {
    if (name.empty() || name == U".") continue;
    if (name == U"..") {
      // A ".." at the drive root stays at the root rather than failing, so "Z:\..\a" names "Z:\a".
      if (!folders.empty()) folders.pop_back();
      continue;
    }
    folders.push_back(name);
  }
}

// A "*" tries every length of the name it could take, none included, and matches when any rest
// matches; "?" takes any one character; other characters match regardless of ASCII case. For
// "*.TXT" against "l4.txt", skips 0 and 1 fail and skip 2 leaves ".txt", which matches.
bool WildcardMatch(TextView pattern, TextView name) {
  if (pattern.empty()) return name.empty();
  if (pattern[0] == U'*') {
    for (std::size_t skip = 0; skip <= name.size(); ++skip) {
      if (WildcardMatch(pattern.substr(1), name.substr(skip))) return true;
    }
    return false;
  }
  // Only a "*" can match nothing, and that case returned above.
  if (name.empty()) return false;
  if (pattern[0] != U'?' && AsciiUpper(pattern[0]) != AsciiUpper(name[0])) return false;
  return WildcardMatch(pattern.substr(1), name.substr(1));
}

// A backslash separates folders in the program's paths, so an entry whose native name holds
// one could be listed but never opened: the path made from it names another entry, or none.
bool IsNameableInPaths(const std::string& name) { return name.find('\\') == std::string::npos; }

bool IsListed(const native::Entry& entry) { return !entry.hidden && IsNameableInPaths(entry.name); }

// Parents are made first, and the recursion stops at a path that is its own parent (the root) or
// at ".". A parent that could not be made is not reported here; the answer is only whether the
// folder itself exists at the end, so one made meanwhile by someone else still counts.
bool CreateNativeFolders(const std::string& path) {
  if (native::IsFolder(path)) return true;
  std::string parent = native::FolderOf(path);
  if (parent != path && parent != ".") CreateNativeFolders(parent);
  native::CreateFolder(path);
  return native::IsFolder(path);
}

// Whether the first names of a path are those of a root.
bool HoldsPath(const std::vector<std::string>& root, const std::vector<std::string>& path) {
  // A root with more names than the path cannot hold it; otherwise names are compared pairwise
  // with native::SameName.
  if (root.size() > path.size()) return false;
  return std::equal(root.begin(), root.end(), path.begin(), native::SameName);
}

}  // namespace

// A trailing slash is dropped except from "/" itself, and every drive starts at its root. The
// current drive is the lowest letter until the working folder, when some root holds it, moves it
// to that drive.
FileSystem::FileSystem(std::map<char32_t, std::string> driveRoots) : roots_(std::move(driveRoots)) {
  for (auto& [letter, root] : roots_) {
    if (root.size() > 1 && root.back() == '/') root.pop_back();
    currentFolders_[letter] = {};
  }
  if (!roots_.empty()) currentDrive_ = roots_.begin()->first;
  std::optional<std::string> cwd = native::Absolute(".");
  if (!cwd) return;
  std::optional<char32_t> here = FollowNativeFolder(*cwd);
  if (here) currentDrive_ = *here;
}

// The constructor has already set the current drive's folder from the working folder; only the
// other drives take their own current folder from the native system.
FileSystem FileSystem::FromEnvironment() {
  FileSystem files(native::DriveRoots());
  for (const auto& [letter, root] : files.roots_) {
    if (letter == files.currentDrive_) continue;
    if (std::optional<std::string> folder = native::CurrentFolderOfDrive(root)) files.FollowNativeFolder(*folder);
  }
  return files;
}

std::optional<char32_t> FileSystem::FollowNativeFolder(const std::string& nativeFolder) {
  std::optional<Text> path = DrivePath(nativeFolder);
  if (!path) return std::nullopt;
  // DrivePath always gives "X:\...", so the first character is the letter and everything after the
  // colon is the folder chain.
  char32_t letter = AsciiUpper((*path)[0]);
  // Cleared first so the followed folder replaces the chain rather than descending from it.
  currentFolders_[letter].clear();
  Descend(currentFolders_[letter], SplitFolders(path->substr(2)));
  return letter;
}

std::vector<char32_t> FileSystem::Drives() const {
  std::vector<char32_t> letters;
  for (const auto& entry : roots_) letters.push_back(entry.first);
  return letters;
}

bool FileSystem::SetCurrentDrive(char32_t letter) {
  letter = AsciiUpper(letter);
  auto root = roots_.find(letter);
  if (root == roots_.end() || !native::IsFolder(root->second)) return false;
  currentDrive_ = letter;
  return true;
}

Text FileSystem::CurrentFolder(char32_t letter) const {
  letter = AsciiUpper(letter);
  Text path = Text(1, letter) + U":";
  auto folders = currentFolders_.find(letter);
  // A drive with no folder chain, or none recorded, is at its root: "Z:\" rather than "Z:".
  if (folders == currentFolders_.end() || folders->second.empty()) return path + U"\\";
  for (const Text& folder : folders->second) path += U"\\" + folder;
  return path;
}

bool FileSystem::SetCurrentFolder(const Text& path) {
  std::optional<Location> location = Locate(path);
  if (!location || !native::IsFolder(NativeOf(*location))) return false;
  // Only that drive's chain changes; the current drive stays even when the path names another
  // drive.
  currentFolders_[location->drive] = location->folders;
  return true;
}

// A drive prefix picks the drive; a rest that does not begin with a separator starts from that
// drive's current folder, so "D:x" is relative to D's current folder. With Z at {a}, "..\b" gives
// {b} and "\c" gives {c}. An unmapped drive gives nothing.
std::optional<FileSystem::Location> FileSystem::Locate(const Text& path) const {
  Location location{currentDrive_, {}};
  TextView rest = path;
  if (rest.size() >= 2 && rest[1] == U':') {
    location.drive = AsciiUpper(rest[0]);
    rest = rest.substr(2);
  }
  if (roots_.find(location.drive) == roots_.end()) return std::nullopt;
  if (rest.empty() || !IsSeparator(rest[0])) location.folders = currentFolders_.at(location.drive);
  Descend(location.folders, SplitFolders(rest));
  return location;
}

std::string FileSystem::NativeOf(const Location& location, bool* settled) const {
  std::string path = roots_.at(location.drive);
  if (settled) *settled = true;
  // Each name is resolved inside the native path built so far, so a case-insensitive match is
  // looked for level by level. settled starts true and ResolveName can only lower it.
  for (std::size_t i = 0; i < location.folders.size(); ++i) {
    path = ResolveName(path, location.folders[i], settled);
  }
  return path;
}

std::string FileSystem::ResolveName(const std::string& folder, const Text& name, bool* settled) const {
  if (cache_.Active() && native::NamesTellCaseApart()) {
    bool nameSettled = false;
    std::string resolved = cache_.Resolve(folder, name, nameSettled);
    if (settled) *settled = *settled && nameSettled;
    return resolved;
  }
  // Without the run cache nothing is remembered, so the path counts as unsettled and RunNativePath
  // will not keep it.
  if (settled) *settled = false;
  return native::Join(folder, native::ResolveName(folder, name));
}

std::optional<std::string> FileSystem::NativePath(const Text& path) const {
  if (native::IsNativeAbsolute(path)) return ToUtf8(path);
  // A whole drive path means the same whatever the current folders are.
  bool wholePath = path.size() >= 3 && path[1] == U':' && IsSeparator(path[2]);
  // Relative paths depend on the current folders, which can change, so only whole drive paths use
  // the run's remembered paths.
  if (wholePath && cache_.Active()) {
    bool settled = false;
    return RunNativePath(path, settled);
  }
  std::optional<Location> location = Locate(path);
  if (!location) return std::nullopt;
  return NativeOf(*location);
}

// Within a run a whole drive path whose names have all settled keeps its native path, and a
// name in a folder known so is looked up on its own: the files of one folder cost one look-up
// each rather than one for every name of their paths.
std::optional<std::string> FileSystem::RunNativePath(const Text& path, bool& settled) const {
  settled = true;
  if (std::optional<std::string> known = cache_.KnownPath(path)) return known;
  std::optional<std::string> native;
  // wholePath guarantees a separator at index 2, so cut is at least 2. For "Z:\a\b\c.txt",
  // "Z:\a\b" is resolved recursively and then c.txt inside it; the recursion ends at "Z:\a" (cut
  // 2).
  std::size_t cut = path.find_last_of(U"\\/");
  TextView name = TextView(path).substr(cut + 1);
  // Empty, "." and ".." names change the folder chain rather than naming an entry, so such paths
  // go through Locate whole.
  if (cut > 2 && !name.empty() && name != U"." && name != U"..") {
    Text folder = path.substr(0, cut);
    native = RunNativePath(folder, settled);
    if (!native) return std::nullopt;
    native = ResolveName(*native, Text(name), &settled);
  } else {
    std::optional<Location> location = Locate(path);
    if (!location) return std::nullopt;
    native = NativeOf(*location, &settled);
  }
  // settled is shared through the recursion, so a single unsettled name anywhere above keeps the
  // whole path from being remembered.
  if (settled) cache_.NoteKnownPath(path, *native);
  return native;
}

std::optional<Text> FileSystem::DrivePath(const std::string& nativePath) const {
  const std::vector<std::string> target = native::Components(nativePath);
  std::optional<char32_t> best;
  std::size_t bestDepth = 0;
  for (const auto& [letter, root] : roots_) {
    std::vector<std::string> rootNames = native::Components(root);
    // The deepest root holding the path wins: with Z as "/" and C as "/srv/borings",
    // "/srv/borings/x" becomes "C:\x". On equal depth the earlier letter stays.
    if (!HoldsPath(rootNames, target) || (best && rootNames.size() <= bestDepth)) continue;
    best = letter;
    bestDepth = rootNames.size();
  }
  if (!best) return std::nullopt;
  Text path = Text(1, *best) + U":";
  for (std::size_t i = bestDepth; i < target.size(); ++i) path += U"\\" + FromUtf8(target[i]);
  // The drive root itself becomes "C:\" rather than "C:".
  return path.size() == 2 ? path + U"\\" : path;
}

bool FileSystem::Exists(const Text& path) const {
  std::optional<std::string> native = NativePath(path);
  return native && native::Exists(*native);
}

bool FileSystem::IsFolder(const Text& path) const {
  std::optional<std::string> native = NativePath(path);
  return native && native::IsFolder(*native);
}

bool FileSystem::IsPlainFile(const Text& path) const {
  std::optional<std::string> native = NativePath(path);
  return native && native::IsFile(*native) && !native::IsHidden(*native);
}

bool FileSystem::CreateFolder(const Text& path) const {
  std::optional<std::string> native = NativePath(path);
  if (!native || Fails(FileOperation::kCreateFolder, *native) || !native::CreateFolder(*native)) return false;
  NoteCreated(*native);
  return true;
}

bool FileSystem::CreateFolders(const Text& path) const {
  std::optional<std::string> native = NativePath(path);
  return native && CreateNativeFolders(*native);
}

bool FileSystem::DeleteFile(const Text& path) const {
  std::optional<std::string> native = NativePath(path);
  return native && native::IsFile(*native) && native::RemoveFile(*native);
}

bool FileSystem::RenameFile(const Text& from, const Text& to) const {
  std::optional<std::string> source = NativePath(from);
  std::optional<std::string> target = NativePath(to);
  if (!source || !target || Fails(FileOperation::kRename, *target) || !native::Rename(*source, *target)) return false;
  NoteCreated(*target);
  return true;
}

bool FileSystem::WriteAll(int file, std::string_view bytes, const std::string& nativePath) const {
  Fault::Kind fault = FaultOf(FileOperation::kWrite, nativePath);
  if (fault == Fault::kError) return false;
  // A short write puts the first half on the disk and then reports failure even when that half was
  // written.
  if (fault == Fault::kShortWrite) bytes = bytes.substr(0, bytes.size() / 2);
  return native::WriteAll(file, bytes) && fault == Fault::kNone;
}

std::optional<std::uintmax_t> FileSystem::FileLength(const Text& path) const {
  std::optional<std::string> native = NativePath(path);
  if (!native) return std::nullopt;
  return native::Length(*native);
}

std::optional<std::string> FileSystem::ReadFile(const Text& path) const {
  std::optional<std::string> native = NativePath(path);
  if (!native) return std::nullopt;
  return native::Read(*native);
}

// A hidden file reads as absent. unreadable is set only when the path names a file whose read
// failed; a missing path or a folder gives nothing with unreadable left false.
std::optional<std::string> FileSystem::ReadPlainFile(const Text& path, bool& unreadable, std::size_t max) const {
  unreadable = false;
  std::optional<std::string> native = NativePath(path);
  if (!native || native::IsHidden(*native)) return std::nullopt;
  std::optional<std::string> bytes = native::Read(*native, max);
  if (!bytes) unreadable = native::IsFile(*native);
  return bytes;
}

std::vector<Text> FileSystem::ListPlainFiles(const Text& pattern) const {
  std::size_t slash = pattern.find_last_of(U"\\/");
  // The folder keeps its trailing separator, whose empty name Descend ignores: "Z:\data\*.*" gives
  // "Z:\data\" and "*.*".
  Text folder = slash == Text::npos ? Text() : pattern.substr(0, slash + 1);
  Text wildcard = slash == Text::npos ? pattern : pattern.substr(slash + 1);
  // As on Windows, "*.*" also matches names without a dot.
  if (wildcard == U"*.*") wildcard = U"*";
  // A pattern without a folder lists the current folder of the current drive.
  if (folder.empty()) folder = U".";
  std::optional<std::string> native = NativePath(folder);
  std::vector<Text> names;
  if (!native) return names;
  for (const native::Entry& entry : native::List(*native)) {
    if (!entry.isFile || !IsListed(entry)) continue;
    Text name = FromUtf8(entry.name);
    if (WildcardMatch(wildcard, name)) names.push_back(name);
  }
  // Sorting compares code points, so uppercase names come before lowercase ones.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<Text> FileSystem::ListFolders(const Text& path) const {
  std::vector<Text> names;
  std::optional<std::string> native = NativePath(path);
  if (!native) return names;
  for (const native::Entry& entry : native::List(*native)) {
    if (entry.isFolder && IsListed(entry)) names.push_back(FromUtf8(entry.name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<Text> DriveFormOf(const FileSystem& files, const std::string& nativePath) {
  // Made absolute first, since DrivePath compares names from the native root; nothing when no
  // drive root holds the path.
  std::optional<std::string> absolute = native::Absolute(nativePath);
  if (!absolute) return std::nullopt;
  return files.DrivePath(*absolute);
}

Text ProgramFolder(const FileSystem& files) {
  std::optional<std::string> folder = native::Environment("TECRIS2QUILLO_PROGRAM_FOLDER");
  if (!folder) folder = native::ExecutableFolder();
  if (!folder) folder = native::Absolute(".");
  if (!folder) return Text();
  // When no drive holds the folder, its native form is returned; an empty text when none of the
  // three sources gave a folder.
  return DriveFormOf(files, *folder).value_or(FromUtf8(*folder));
}

}  // namespace tq
