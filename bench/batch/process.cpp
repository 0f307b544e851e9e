// Child processes of the batch benchmark: run to the end or to a deadline, with wall time and peak memory.
#include "batch/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

// The current process's environment, which EnvironmentWith copies for the child.
extern char** environ;

namespace bench {
namespace {

// Drops each inherited entry whose name is overridden, then appends the overrides, so every
// overridden name appears exactly once.
std::vector<std::string> EnvironmentWith(const std::map<std::string, std::string>& overrides) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    std::string text(*entry);
    if (!overrides.contains(text.substr(0, text.find('=')))) entries.push_back(text);
  }
  for (const auto& [name, value] : overrides) entries.push_back(name + "=" + value);
  return entries;
}

// The pointers point into texts, which must stay alive and unchanged until execve; StartChild
// therefore keeps its own copies.
std::vector<char*> NullTerminated(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Only calls that are safe between fork and exec.
[[noreturn]] void ExecChild(char* const* argv, char* const* envp, const char* output, const char* errors) {
  int in = ::open("/dev/null", O_RDONLY);
  int out = ::open(output, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  int err = ::open(errors, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Exit status 126 means a standard stream could not be opened, and 127 means execve itself
  // failed; both come back as ChildRun::exitCode.
  if (in < 0 || out < 0 || err < 0) ::_exit(126);
  ::dup2(in, STDIN_FILENO);
  ::dup2(out, STDOUT_FILENO);
  ::dup2(err, STDERR_FILENO);
  ::execve(argv[0], argv, envp);
  ::_exit(127);
}

double Seconds(const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; }

// Polls rather than blocks so that the deadline needs no signal handling; the pause is far
// below the times measured.
ChildRun WaitUntil(pid_t pid, std::chrono::steady_clock::time_point start, std::chrono::seconds deadline) {
  ChildRun run;
  int status = 0;
  rusage usage{};
  for (;;) {
    // With WNOHANG the call returns 0 while the child runs, so the loop polls every 500
    // microseconds.
    pid_t done = ::wait4(pid, &status, WNOHANG, &usage);
    if (done == pid) break;
    if (done < 0) throw std::runtime_error("wait4 failed");
    // After the deadline the child is killed and then waited for without WNOHANG, so it is reaped
    // and its usage is still filled in.
    if (std::chrono::steady_clock::now() - start > deadline) {
      ::kill(pid, SIGKILL);
      ::wait4(pid, &status, 0, &usage);
      run.timedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  // The wall time is taken after the loop, so it may include up to one polling pause.
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
  run.peakKilobytes = usage.ru_maxrss;
  // exitCode stays -1 after a signal or a timeout.
  if (WIFEXITED(status) && !run.timedOut) run.exitCode = WEXITSTATUS(status);
  return run;
}

}  // namespace

std::string FileContents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

ChildRun RunChild(const ChildSetup& setup) {
  auto start = std::chrono::steady_clock::now();
  return WaitUntil(StartChild(setup), start, setup.deadline);
}

// Everything is built before fork, so the child only calls ExecChild with ready pointers.
pid_t StartChild(const ChildSetup& setup) {
  std::vector<std::string> arguments = setup.arguments;
  std::vector<std::string> environment = EnvironmentWith(setup.environment);
  std::vector<char*> argv = NullTerminated(arguments);
  std::vector<char*> envp = NullTerminated(environment);
  std::string output = setup.output.string();
  std::string errors = setup.errors.string();
  pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) ExecChild(argv.data(), envp.data(), output.c_str(), errors.c_str());
  return pid;
}

// Once this returns true the child is reaped, so a later WaitForChild on the same pid would throw
// from its wait4.
bool ChildEnded(pid_t pid) {
  int status = 0;
  return ::waitpid(pid, &status, WNOHANG) == pid;
}

ChildRun WaitForChild(pid_t pid, std::chrono::seconds deadline) {
  return WaitUntil(pid, std::chrono::steady_clock::now(), deadline);
}

}  // namespace bench
