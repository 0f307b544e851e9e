// Child processes of the batch benchmark: run to the end or to a deadline, with wall time and peak memory.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace bench {

struct ChildRun {
  int exitCode = -1;  // -1 when the child ended by a signal or was killed at its deadline
  bool timedOut = false;
  double seconds = 0;      // wall clock, from just before the fork to the child's end
  double cpuSeconds = 0;   // user and system time: less swayed than the wall clock by other load
  long peakKilobytes = 0;  // the child's maximum resident set size
};

struct ChildSetup {
  std::vector<std::string> arguments;              // the program's path first
  std::filesystem::path output;                    // receives standard output
  std::filesystem::path errors;                    // receives standard error
  std::map<std::string, std::string> environment;  // set on top of this process's environment
  std::chrono::seconds deadline{600};
};

// The bytes of a file, such as a child's output; empty when it cannot be read.
std::string FileContents(const std::filesystem::path& path);

// Runs a program with standard input from /dev/null and waits for it; kills it at the deadline.
ChildRun RunChild(const ChildSetup& setup);

// Starts a program like RunChild and leaves it running (its deadline is not used).
pid_t StartChild(const ChildSetup& setup);
// Whether a child started so has ended; reaps it when it has.
bool ChildEnded(pid_t pid);
// Waits for a child started so, killing it at the deadline.
ChildRun WaitForChild(pid_t pid, std::chrono::seconds deadline);

}  // namespace bench
