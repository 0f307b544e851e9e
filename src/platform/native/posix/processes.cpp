// This process and others on POSIX: its number across forks, thread priority, the host's name.
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>

#include "platform/native_files.h"

namespace tq::native {
namespace {

// Asked for every temporary name and every lock; a forked child asks the system again.
std::atomic<pid_t> cachedProcessId{0};

void ForgetProcessId() { cachedProcessId = 0; }

}  // namespace

unsigned long ProcessId() {
  static const bool resetInChildren = ::pthread_atfork(nullptr, nullptr, ForgetProcessId) == 0;
  pid_t id = cachedProcessId;
  if (id == 0 || !resetInChildren) {
    id = ::getpid();
    cachedProcessId = id;
  }
  return static_cast<unsigned long>(id);
}

void LowerThreadPriority() {
#ifdef __linux__
  // Linux gives each thread a nice value of its own.
  constexpr int kSteps = 5;
  constexpr int kLowest = 19;
  auto thread = static_cast<id_t>(::syscall(SYS_gettid));
  errno = 0;
  int nice = ::getpriority(PRIO_PROCESS, thread);
  if (errno == 0) ::setpriority(PRIO_PROCESS, thread, std::min(nice + kSteps, kLowest));
#endif
}

bool ProcessIsGone(unsigned long id) {
  return id > 0 && id <= INT_MAX && ::kill(static_cast<pid_t>(id), 0) != 0 && errno == ESRCH;
}

std::string HostName() {
  char buffer[HOST_NAME_MAX + 1] = {};
  if (::gethostname(buffer, sizeof buffer - 1) != 0 || buffer[0] == '\0') return "localhost";
  return buffer;
}

}  // namespace tq::native
