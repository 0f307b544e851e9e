// The POSIX files under whole-or-nothing outputs: exclusive creation, whole writes, fsync.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/native_files.h"

namespace tq::native {

FileNumber CreateNewFile(const std::string& path, bool& taken) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  // taken is set on every call: true only when the name already exists, false on success and on
  // any other failure. This lets a caller try another name instead of giving up.
  taken = fd < 0 && errno == EEXIST;
  return fd < 0 ? kNoFile : fd;
}

FileNumber OpenFolder(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return fd < 0 ? kNoFile : fd;
}

FileNumber CreateNewFileIn(FileNumber folder, const std::string& folderPath, const std::string& name, bool& taken) {
  // Without a folder handle, for example after OpenFolder failed, the file is created through the
  // full joined path instead.
  if (folder == kNoFile) return CreateNewFile(Join(folderPath, name), taken);
  // openat resolves name against the folder already open, so the folder path being renamed
  // meanwhile does not move where the file lands.
  int fd = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  taken = fd < 0 && errno == EEXIST;
  return fd < 0 ? kNoFile : fd;
}

void CloseFolder(FileNumber folder) {
  if (folder != kNoFile) ::close(folder);
}

bool WriteAll(FileNumber fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    // An interrupted write is retried. A write of zero bytes ends the loop as a failure, so it
    // cannot spin forever.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool SyncFile(FileNumber fd) { return ::fsync(fd) == 0; }

bool CloseFile(FileNumber fd) { return ::close(fd) == 0; }

}  // namespace tq::native
