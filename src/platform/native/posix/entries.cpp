// Entries of the POSIX file system: kinds, creation, removal, renames, stamps, reading, listing.
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/native_files.h"

namespace tq::native {
namespace fs = std::filesystem;
namespace {

bool IsDotName(const std::string& name) { return !name.empty() && name[0] == '.'; }

}  // namespace

std::string ResolveName(const std::string& folder, const Text& name) {
  std::string exact = ToUtf8(name);
  std::error_code ec;
  // exists follows links, so a dangling link does not count as the exact name.
  if (fs::exists(Join(folder, exact), ec)) return exact;
  const Text upper = AsciiUpper(name);
  // An error while listing ends the search quietly with the name as written; entries come in the
  // folder's own order, not sorted.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string candidate = it->path().filename().string();
    if (AsciiUpper(FromUtf8(candidate)) == upper) return candidate;
  }
  return exact;
}

bool Exists(const std::string& path) {
  std::error_code ec;
  // Follows links: a dangling link is missing here but found by EntryExists.
  return fs::exists(path, ec);
}

bool EntryExists(const std::string& path) {
  struct stat status {};
  // lstat sees a link itself, dangling or not.
  return ::lstat(path.c_str(), &status) == 0;
}

EntryKind KindOfEntry(const std::string& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return EntryKind::kMissing;
  // A link is reported as such without looking at its target.
  if (S_ISLNK(status.st_mode)) return EntryKind::kLink;
  return S_ISDIR(status.st_mode) ? EntryKind::kFolder : EntryKind::kOther;
}

bool IsFolder(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

// Making entries in a folder needs both write and search permission on it.
bool IsWritableFolder(const std::string& path) { return IsFolder(path) && ::access(path.c_str(), W_OK | X_OK) == 0; }

bool IsFile(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool IsHidden(const std::string& path) { return IsDotName(fs::path(path).filename().string()); }

bool CreateFolder(const std::string& path) {
  std::error_code ec;
  // False when anything already exists at the path or its parent is missing.
  return fs::create_directory(path, ec);
}

bool RemoveFile(const std::string& path) {
  std::error_code ec;
  // False when nothing was there and for a folder that is not empty.
  return fs::remove(path, ec);
}

bool Rename(const std::string& from, const std::string& to) {
  std::error_code ec;
  // Replaces a target of the same kind, as POSIX rename does.
  fs::rename(from, to, ec);
  return !ec;
}

bool RenameFolder(const std::string& from, const std::string& to) {
  // rename() would put an empty folder made meanwhile under the same name out of the way.
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // Only a file system that cannot rename without replacing is asked the slow way.
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return false;
#endif
  // Refuses any entry at the target, a dangling link included.
  if (EntryExists(to)) return false;
  return ::rename(from.c_str(), to.c_str()) == 0;
}

bool RemoveTree(const std::string& path) {
  std::error_code ec;
  // A missing path is not an error.
  fs::remove_all(path, ec);
  return !ec;
}

std::optional<std::uintmax_t> Length(const std::string& path) {
  std::error_code ec;
  // Fails for folders and missing paths.
  std::uintmax_t size = fs::file_size(path, ec);
  if (ec) return std::nullopt;
  return size;
}

std::optional<FileStamp> StampOf(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  constexpr std::int64_t kBillion = 1000000000;
  FileStamp stamp;
  stamp.length = static_cast<std::uintmax_t>(status.st_size);
  stamp.volume = static_cast<std::uint64_t>(status.st_dev);
  stamp.file = static_cast<std::uint64_t>(status.st_ino);
  // Seconds and nanoseconds become nanoseconds: 2 s and 5 ns give 2000000005.
  stamp.modified = static_cast<std::int64_t>(status.st_mtim.tv_sec) * kBillion + status.st_mtim.tv_nsec;
  stamp.changed = static_cast<std::int64_t>(status.st_ctim.tv_sec) * kBillion + status.st_ctim.tv_nsec;
  struct timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  // The later of the content and status times is compared with the clock's current time.
  std::int64_t latest = std::max(stamp.modified, stamp.changed);
  stamp.recent = IsRecentChange(latest, static_cast<std::int64_t>(now.tv_sec) * kBillion + now.tv_nsec, kBillion);
  return stamp;
}

// The whole file in one read where its length allows, reading on until the end for a file that
// grows meanwhile.
std::optional<std::string> Read(const std::string& path, std::size_t max) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  // One byte more than the size, so that a file that has not grown fills the buffer short and ends
  // in one read: 10 bytes into 11 places. A size of 0, which some special files report, starts at
  // 4096.
  std::size_t expected = status.st_size > 0 ? static_cast<std::size_t>(status.st_size) + 1 : 4096;
  std::string bytes(std::min(expected, max), '\0');
  std::size_t length = 0;
  for (;;) {
    // A full buffer doubles, but never past max.
    if (length == bytes.size() && length < max) bytes.resize(std::min(bytes.size() * 2, max));
    std::size_t wanted = bytes.size() - length;
    // Once max bytes are in, no more is read, and the file comes back cut to max.
    ssize_t got = length == max ? 0 : ::read(fd, bytes.data() + length, wanted);
    // A read interrupted by a signal is simply tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got > 0) length += static_cast<std::size_t>(got);
    // A regular file gives less than asked only at its end, so a short read needs no second one.
    if (got <= 0 || static_cast<std::size_t>(got) < wanted) {
      ::close(fd);
      // A read error gives nothing, even after bytes were read.
      if (got < 0) return std::nullopt;
      bytes.resize(length);
      return bytes;
    }
  }
}

std::vector<Entry> List(const std::string& folder) {
  std::vector<Entry> entries;
  std::error_code ec;
  // An error stops the listing quietly, with the entries found so far.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    Entry entry;
    entry.name = it->path().filename().string();
    // Both checks follow links, and a failed check counts as false.
    entry.isFolder = it->is_directory(typeError);
    entry.isFile = it->is_regular_file(typeError);
    entry.hidden = IsDotName(entry.name);
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace tq::native
