// The one process of the memory tree: its temporaries are its own, every other process is gone.
#include "platform/native_files.h"

namespace tq::native {

constexpr unsigned long kProcessId = 4242;

unsigned long ProcessId() { return kProcessId; }

void LowerThreadPriority() {}

bool ProcessIsGone(unsigned long id) { return id != kProcessId; }

std::string HostName() { return "memory"; }

}  // namespace tq::native
