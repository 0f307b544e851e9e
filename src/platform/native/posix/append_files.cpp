// POSIX appends through O_APPEND, cutting back a failed append, and folder syncs.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "platform/native_files.h"

namespace tq::native {

FileNumber OpenForAppend(const std::string& path) {
  // O_APPEND makes each write land at the current end even with other writers; O_CREAT makes the
  // file with mode 0666 less the umask.
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  return fd < 0 ? kNoFile : fd;
}

std::optional<std::uintmax_t> LengthOf(FileNumber fd) {
  struct stat status {};
  // fstat reads the open file, so a rename of its path meanwhile does not matter.
  if (::fstat(fd, &status) != 0) return std::nullopt;
  return static_cast<std::uintmax_t>(status.st_size);
}

// Works through the descriptor alone, so the path is not needed.
bool Truncate(FileNumber fd, const std::string&, std::uintmax_t length) {
  return ::ftruncate(fd, static_cast<off_t>(length)) == 0;
}

bool SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  // fsync on a folder's descriptor writes out its entries; a failed close also counts as a failed
  // sync.
  bool ok = ::fsync(fd) == 0;
  if (::close(fd) != 0) ok = false;
  return ok;
}

}  // namespace tq::native
