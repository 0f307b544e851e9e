/* bench_share: a stand-in for a network share. A FUSE pass-through of a local folder that waits a
 * fixed time (1 ms unless told otherwise) in each metadata operation: the look-up of a name,
 * create, mkdir, rename, unlink, rmdir, open and the opening of a folder. Reading, writing, listing
 * a folder already open and closing go straight through, so the delay counts the round trips a
 * client makes to a server and nothing else. Requests are served on several threads, as a share
 * serves a client's requests side by side.
 *
 *   bench_share [--delay-ms MS] FOLDER MOUNT_POINT [FUSE options, -f to stay in the foreground]
 *
 * Unmount with fusermount3 -u MOUNT_POINT. */
#define FUSE_USE_VERSION 31
#define _GNU_SOURCE

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <fuse.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <time.h>
#include <unistd.h>

static int backing = -1;      /* the mirrored folder, opened once */
static struct timespec delay; /* the wait of each metadata operation */

/* The path below the mirrored folder: FUSE hands over "/a/b", the mirror is asked for "a/b". */
static const char* Inner(const char* path) { return path[1] == '\0' ? "." : path + 1; }

static void Wait(void) {
  struct timespec rest = delay;
  while (nanosleep(&rest, &rest) != 0 && errno == EINTR) {
  }
}

static int Result(int status) { return status < 0 ? -errno : 0; }

static void* Init(struct fuse_conn_info* connection, struct fuse_config* config) {
  (void)connection;
  /* The kernel keeps a name it has looked up, and its attributes, for a second, as a share's
   * client does; a missing name is asked for again every time. */
  config->entry_timeout = 1.0;
  config->attr_timeout = 1.0;
  config->negative_timeout = 0;
  config->use_ino = 1;
  return NULL;
}

static int GetAttributes(const char* path, struct stat* status, struct fuse_file_info* file) {
  Wait();
  if (file != NULL) return Result(fstat((int)file->fh, status));
  return Result(fstatat(backing, Inner(path), status, AT_SYMLINK_NOFOLLOW));
}

static int ReadLink(const char* path, char* target, size_t size) {
  ssize_t length = readlinkat(backing, Inner(path), target, size - 1);
  if (length < 0) return -errno;
  target[length] = '\0';
  return 0;
}

static int MakeFolder(const char* path, mode_t mode) {
  Wait();
  return Result(mkdirat(backing, Inner(path), mode));
}

static int RemoveFile(const char* path) {
  Wait();
  return Result(unlinkat(backing, Inner(path), 0));
}

static int RemoveFolder(const char* path) {
  Wait();
  return Result(unlinkat(backing, Inner(path), AT_REMOVEDIR));
}

static int Rename(const char* from, const char* to, unsigned int flags) {
  Wait();
  return Result(renameat2(backing, Inner(from), backing, Inner(to), flags));
}

static int ChangeMode(const char* path, mode_t mode, struct fuse_file_info* file) {
  if (file != NULL) return Result(fchmod((int)file->fh, mode));
  return Result(fchmodat(backing, Inner(path), mode, 0));
}

static int Truncate(const char* path, off_t size, struct fuse_file_info* file) {
  if (file != NULL) return Result(ftruncate((int)file->fh, size));
  int fd = openat(backing, Inner(path), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return -errno;
  int status = Result(ftruncate(fd, size));
  close(fd);
  return status;
}

static int SetTimes(const char* path, const struct timespec times[2], struct fuse_file_info* file) {
  if (file != NULL) return Result(futimens((int)file->fh, times));
  return Result(utimensat(backing, Inner(path), times, AT_SYMLINK_NOFOLLOW));
}

static int Open(const char* path, struct fuse_file_info* file) {
  Wait();
  int fd = openat(backing, Inner(path), file->flags & ~O_NOFOLLOW);
  if (fd < 0) return -errno;
  file->fh = (uint64_t)fd;
  return 0;
}

static int Create(const char* path, mode_t mode, struct fuse_file_info* file) {
  Wait();
  int fd = openat(backing, Inner(path), file->flags, mode);
  if (fd < 0) return -errno;
  file->fh = (uint64_t)fd;
  return 0;
}

static int Read(const char* path, char* bytes, size_t size, off_t offset, struct fuse_file_info* file) {
  (void)path;
  ssize_t count = pread((int)file->fh, bytes, size, offset);
  return count < 0 ? -errno : (int)count;
}

static int Write(const char* path, const char* bytes, size_t size, off_t offset, struct fuse_file_info* file) {
  (void)path;
  ssize_t count = pwrite((int)file->fh, bytes, size, offset);
  return count < 0 ? -errno : (int)count;
}

static int FileSystemStatus(const char* path, struct statvfs* status) {
  (void)path;
  return Result(fstatvfs(backing, status));
}

static int Release(const char* path, struct fuse_file_info* file) {
  (void)path;
  return Result(close((int)file->fh));
}

static int Sync(const char* path, int dataOnly, struct fuse_file_info* file) {
  (void)path;
  return Result(dataOnly ? fdatasync((int)file->fh) : fsync((int)file->fh));
}

static int OpenFolder(const char* path, struct fuse_file_info* file) {
  Wait();
  int fd = openat(backing, Inner(path), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -errno;
  DIR* folder = fdopendir(fd);
  if (folder == NULL) {
    int error = errno;
    close(fd);
    return -error;
  }
  file->fh = (uint64_t)(uintptr_t)folder;
  return 0;
}

/* The whole folder in one go: every entry is handed over with offset 0. */
static int ReadFolder(const char* path, void* buffer, fuse_fill_dir_t fill, off_t offset, struct fuse_file_info* file,
                      enum fuse_readdir_flags flags) {
  (void)path;
  (void)offset;
  (void)flags;
  DIR* folder = (DIR*)(uintptr_t)file->fh;
  rewinddir(folder);
  for (struct dirent* entry = readdir(folder); entry != NULL; entry = readdir(folder)) {
    struct stat status;
    memset(&status, 0, sizeof status);
    status.st_ino = entry->d_ino;
    status.st_mode = (mode_t)DTTOIF(entry->d_type);
    if (fill(buffer, entry->d_name, &status, 0, 0) != 0) break;
  }
  return 0;
}

static int ReleaseFolder(const char* path, struct fuse_file_info* file) {
  (void)path;
  closedir((DIR*)(uintptr_t)file->fh);
  return 0;
}

static int SyncFolder(const char* path, int dataOnly, struct fuse_file_info* file) {
  (void)path;
  int fd = dirfd((DIR*)(uintptr_t)file->fh);
  return Result(dataOnly ? fdatasync(fd) : fsync(fd));
}

static const struct fuse_operations kOperations = {
    .init = Init,
    .getattr = GetAttributes,
    .readlink = ReadLink,
    .mkdir = MakeFolder,
    .unlink = RemoveFile,
    .rmdir = RemoveFolder,
    .rename = Rename,
    .chmod = ChangeMode,
    .truncate = Truncate,
    .utimens = SetTimes,
    .open = Open,
    .create = Create,
    .read = Read,
    .write = Write,
    .statfs = FileSystemStatus,
    .release = Release,
    .fsync = Sync,
    .opendir = OpenFolder,
    .readdir = ReadFolder,
    .releasedir = ReleaseFolder,
    .fsyncdir = SyncFolder,
};

static int Usage(void) {
  fputs("usage: bench_share [--delay-ms MS] FOLDER MOUNT_POINT [FUSE options]\n", stderr);
  return 2;
}

int main(int argc, char** argv) {
  double milliseconds = 1.0;
  int next = 1;
  if (next + 1 < argc && strcmp(argv[next], "--delay-ms") == 0) {
    char* end = NULL;
    milliseconds = strtod(argv[next + 1], &end);
    if (end == argv[next + 1] || *end != '\0' || milliseconds < 0 || milliseconds > 10000) return Usage();
    next += 2;
  }
  if (argc - next < 2) return Usage();
  long nanoseconds = (long)(milliseconds * 1e6);
  delay.tv_sec = nanoseconds / 1000000000L;
  delay.tv_nsec = nanoseconds % 1000000000L;
  backing = open(argv[next], O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (backing < 0) {
    perror(argv[next]);
    return 1;
  }
  /* FUSE takes the program's name, the mount point and the options after it. */
  argv[next] = argv[0];
  return fuse_main(argc - next, argv + next, &kOperations, NULL);
}
