// The stand-in for a network share that the batch benchmark converts onto: bench_share mounted.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <stdexcept>

namespace bench {

// The share could not be mounted here: the benchmark goes on without it.
struct ShareUnavailable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Mounts `backing` at `mountPoint` through bench_share, which waits delayMs in each metadata
// operation, and unmounts it again when destroyed. Throws ShareUnavailable when the mount
// does not come up within a few seconds (no /dev/fuse, no right to mount, ...), with what
// bench_share said; its output goes to logs/share.out and logs/share.err.
class ShareMount {
 public:
  ShareMount(const std::filesystem::path& program, double delayMs, const std::filesystem::path& backing,
             const std::filesystem::path& mountPoint, const std::filesystem::path& logs);
  ~ShareMount();
  ShareMount(const ShareMount&) = delete;
  ShareMount& operator=(const ShareMount&) = delete;

 private:
  void Unmount() const;

  std::filesystem::path mountPoint_;
  pid_t pid_ = -1;
};

}  // namespace bench
