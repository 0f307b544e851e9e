// Entries of the Windows file system: attributes, creation, removal, renames, stamps, reading, listing.
#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "platform/native/win32/win32.h"
#include "platform/native_files.h"

namespace tq::native {
namespace {

using win32::SystemPath;
using win32::Utf8;

// INVALID_FILE_ATTRIBUTES stands for a missing path and for every other failure alike, so each
// caller treats both as absent.
std::optional<DWORD> Attributes(const std::string& path) {
  DWORD attributes = ::GetFileAttributesW(SystemPath(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  return attributes;
}

bool HasAttribute(const std::string& path, DWORD attribute) {
  std::optional<DWORD> attributes = Attributes(path);
  return attributes && (*attributes & attribute) != 0;
}

// Either attribute is enough, so a system file counts as hidden even without the hidden flag.
constexpr DWORD kHiddenAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

}  // namespace

// The system finds names without regard to case itself.
std::string ResolveName(const std::string&, const Text& name) { return ToUtf8(name); }

bool Exists(const std::string& path) { return Attributes(path).has_value(); }

// GetFileAttributesW does not follow a link: the link itself is the entry.
bool EntryExists(const std::string& path) { return Exists(path); }

EntryKind KindOfEntry(const std::string& path) {
  std::optional<DWORD> attributes = Attributes(path);
  if (!attributes) return EntryKind::kMissing;
  // The reparse check comes before the folder check, so a junction, which also carries the folder
  // attribute, reports kLink rather than kFolder.
  if ((*attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return EntryKind::kLink;
  return (*attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? EntryKind::kFolder : EntryKind::kOther;
}

bool IsFolder(const std::string& path) { return HasAttribute(path, FILE_ATTRIBUTE_DIRECTORY); }

// Access rights on Windows are decided by the folder's security and the process's token, so the
// one sure answer is a file created there: one that goes away as its handle closes.
bool IsWritableFolder(const std::string& path) {
  if (!IsFolder(path)) return false;
  // The process id and a counter shared by all threads keep probe names apart. The third probe of
  // process 4242 is "tecris2quillo-4242-3.tmp".
  static std::atomic<unsigned> probes{0};
  std::wstring probe =
      SystemPath(Join(path, "tecris2quillo-" + std::to_string(ProcessId()) + "-" + std::to_string(++probes) + ".tmp"));
  // CREATE_NEW fails on an existing name instead of opening another file, and no sharing keeps
  // others out. Delete-on-close removes the probe at CloseHandle, so nothing is left behind.
  HANDLE file = ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  ::CloseHandle(file);
  return true;
}

bool IsFile(const std::string& path) {
  std::optional<DWORD> attributes = Attributes(path);
  // Only entries that are neither a folder nor a device count as files.
  return attributes && (*attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
}

bool IsHidden(const std::string& path) { return HasAttribute(path, kHiddenAttributes); }

bool CreateFolder(const std::string& path) { return ::CreateDirectoryW(SystemPath(path).c_str(), nullptr) != 0; }

bool RemoveFile(const std::string& path) { return ::DeleteFileW(SystemPath(path).c_str()) != 0; }

// Replaces an existing target, as a POSIX rename does, and is on the disk when it returns.
bool Rename(const std::string& from, const std::string& to) {
  return ::MoveFileExW(SystemPath(from).c_str(), SystemPath(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

// Without MOVEFILE_REPLACE_EXISTING, which folders do not take: a folder made meanwhile under
// the new name makes the rename fail.
bool RenameFolder(const std::string& from, const std::string& to) {
  return ::MoveFileExW(SystemPath(from).c_str(), SystemPath(to).c_str(), MOVEFILE_WRITE_THROUGH) != 0;
}

// A link or junction inside is removed as itself, never followed.
bool RemoveTree(const std::string& path) {
  std::optional<DWORD> attributes = Attributes(path);
  // A missing path counts as already removed, so removing the same tree twice returns true.
  if (!attributes) return true;
  std::wstring wide = SystemPath(path);
  // A read-only entry refuses deletion, so the flag is cleared first. If clearing fails, the
  // delete below reports the failure.
  if ((*attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    ::SetFileAttributesW(wide.c_str(), *attributes & ~DWORD{FILE_ATTRIBUTE_READONLY});
  }
  // An entry without the folder attribute, a link to a file included, is deleted as itself.
  if ((*attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return ::DeleteFileW(wide.c_str()) != 0;
  // A folder that is a reparse point is not listed, so RemoveDirectoryW removes only the link and
  // its target's contents stay.
  if ((*attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    // Results of the children are not checked here. A child left behind makes RemoveDirectoryW
    // below fail, so the return value still reports it.
    for (const Entry& entry : List(path)) RemoveTree(Join(path, entry.name));
  }
  return ::RemoveDirectoryW(wide.c_str()) != 0;
}

std::optional<std::uintmax_t> Length(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!::GetFileAttributesExW(SystemPath(path).c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
  // Folders give no length, so a folder's size is never taken for a file's.
  if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return std::nullopt;
  // The high word is shifted up 32 bits: high 1 and low 5 give 4294967301.
  return (static_cast<std::uintmax_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::optional<FileStamp> StampOf(const std::string& path) {
  // Backup semantics let CreateFileW open folders too. Attribute-only access with full sharing
  // does not stand in the way of writers or renames.
  win32::Handle file(::CreateFileW(SystemPath(path).c_str(), FILE_READ_ATTRIBUTES,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                   FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION info{};
  if (!file.IsOpen() || !::GetFileInformationByHandle(file.Get(), &info)) return std::nullopt;
  auto join = [](DWORD high, DWORD low) { return (static_cast<std::uint64_t>(high) << 32) | low; };
  FileStamp stamp;
  stamp.length = join(info.nFileSizeHigh, info.nFileSizeLow);
  stamp.volume = info.dwVolumeSerialNumber;
  // The volume serial and the file index name the file itself rather than its path. A file
  // replaced by a rename therefore changes the stamp even with the same length and time.
  stamp.file = join(info.nFileIndexHigh, info.nFileIndexLow);
  stamp.modified =
      static_cast<std::int64_t>(join(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime));
  FILETIME now{};
  ::GetSystemTimeAsFileTime(&now);
  constexpr std::int64_t kTicksPerSecond = 10000000;  // FILETIME counts 100 ns
  // Both times are FILETIME ticks since the same epoch, so they are passed to IsRecentChange
  // together with the tick count of one second.
  stamp.recent = IsRecentChange(stamp.modified, static_cast<std::int64_t>(join(now.dwHighDateTime, now.dwLowDateTime)),
                                kTicksPerSecond);
  return stamp;
}

std::optional<std::string> Read(const std::string& path, std::size_t max) {
  win32::Handle file(::CreateFileW(SystemPath(path).c_str(), GENERIC_READ,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.IsOpen()) return std::nullopt;
  std::string bytes;
  char buffer[65536];
  // Reads go in chunks of at most 64 KiB until max bytes or the end of the file. With max 100000,
  // the first read asks for 65536 and the second for 34464. A longer file is cut to max rather
  // than reported.
  while (bytes.size() < max) {
    DWORD n = 0;
    DWORD want = static_cast<DWORD>(std::min<std::size_t>(sizeof buffer, max - bytes.size()));
    // A read error at any point discards the bytes already read.
    if (!::ReadFile(file.Get(), buffer, want, &n, nullptr)) return std::nullopt;
    if (n == 0) break;
    bytes.append(buffer, n);
  }
  return bytes;
}

std::vector<Entry> List(const std::string& folder) {
  std::vector<Entry> entries;
  WIN32_FIND_DATAW found{};
  HANDLE search = ::FindFirstFileExW(SystemPath(Join(folder, "*")).c_str(), FindExInfoBasic, &found,
                                     FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  // A missing or unreadable folder gives an empty list, just as an empty folder does.
  if (search == INVALID_HANDLE_VALUE) return entries;
  do {
    Entry entry;
    entry.name = Utf8(found.cFileName);
    // Inside do-while, continue jumps to the loop condition, so FindNextFileW still moves past "."
    // and "..".
    if (entry.name == "." || entry.name == "..") continue;
    entry.isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    entry.isFile = (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
    entry.hidden = (found.dwFileAttributes & kHiddenAttributes) != 0;
    entries.push_back(std::move(entry));
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
  return entries;
}

}  // namespace tq::native
