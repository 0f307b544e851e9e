// The stand-in for a network share that the batch benchmark converts onto: bench_share mounted.
#include "batch/share_mount.h"

#include <signal.h>
#include <sys/mount.h>

#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "batch/process.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

// Reads /proc/self/mounts one line at a time, where each line starts with the device, the mount
// point and the filesystem type. It counts a match only when the type begins with "fuse", so a
// plain "fuse" and a subtype such as "fuse.name" both qualify. An ordinary filesystem already at
// that path does not.
bool IsMounted(const fs::path& mountPoint) {
  std::ifstream mounts("/proc/self/mounts");
  std::string line;
  while (std::getline(mounts, line)) {
    std::istringstream fields(line);
    std::string device, point, type;
    fields >> device >> point >> type;
    if (point == mountPoint.string() && type.rfind("fuse", 0) == 0) return true;
  }
  return false;
}

}  // namespace

ShareMount::ShareMount(const fs::path& program, double delayMs, const fs::path& backing, const fs::path& mountPoint,
                       const fs::path& logs) {
  // Both folders must exist before fs::canonical below, which fails on a missing path.
  fs::create_directories(backing);
  fs::create_directories(mountPoint);
  // Canonical form is kept so that the path compared in IsMounted and passed to umount2 is the
  // resolved absolute path the kernel lists.
  mountPoint_ = fs::canonical(mountPoint);
  ChildSetup setup{
      {program.string(), "--delay-ms", std::to_string(delayMs), backing.string(), mountPoint_.string(), "-f"},
      logs / "share.out",
      logs / "share.err",
      {},
      std::chrono::seconds(0)};
  // The "-f" above keeps bench_share in the foreground, so pid_ stays the process that serves the
  // mount.
  pid_ = StartChild(setup);
  constexpr auto kMountTime = std::chrono::seconds(10);
  auto deadline = std::chrono::steady_clock::now() + kMountTime;
  // Polls every 10 ms for up to 10 s. It gives up early if bench_share has already exited, for
  // example because fuse_main failed.
  while (!IsMounted(mountPoint_)) {
    bool ended = ChildEnded(pid_);
    if (ended || std::chrono::steady_clock::now() > deadline) {
      // A child still running past the deadline is killed and then reaped, so no zombie is left
      // behind.
      if (!ended) ::kill(pid_, SIGKILL);
      if (!ended) WaitForChild(pid_, std::chrono::seconds(10));
      pid_ = -1;
      // The thrown message carries whatever bench_share wrote to its error log.
      throw ShareUnavailable("bench_share が「" + mountPoint_.string() +
                             "」をマウントできませんでした: " + FileContents(setup.errors));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

ShareMount::~ShareMount() {
  // A negative pid_ means there is no child to stop.
  if (pid_ < 0) return;
  // The child is waited on for up to 30 s after the unmount, and unmount is tried once more if it
  // has not exited by then.
  Unmount();
  // bench_share ends once its mount is gone.
  if (WaitForChild(pid_, std::chrono::seconds(30)).timedOut) Unmount();
}

// As root the mount goes at once; otherwise fusermount3, which the fuse3 package brings, asks for it.
void ShareMount::Unmount() const {
  if (::umount2(mountPoint_.c_str(), 0) == 0) return;
  // "-z" asks for a lazy unmount, which detaches the mount even while files on it are still open.
  // The tool's output is discarded.
  RunChild({{"/usr/bin/fusermount3", "-u", "-z", mountPoint_.string()},
            "/dev/null",
            "/dev/null",
            {},
            std::chrono::seconds(30)});
}

}  // namespace bench
