// This process and others on Windows: its id, thread priority, the computer's name.
#include "platform/native/win32/win32.h"
#include "platform/native_files.h"

namespace tq::native {

unsigned long ProcessId() { return ::GetCurrentProcessId(); }

void LowerThreadPriority() { ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL); }

bool ProcessIsGone(unsigned long id) {
  HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(id));
  // Other failures, such as access being denied, count as a running process, so a process of
  // another user is never taken for gone.
  if (process == nullptr) return ::GetLastError() == ERROR_INVALID_PARAMETER;  // no such process
  DWORD code = 0;
  // An ended process can still be opened while some handle holds it, so its exit code is what
  // tells it apart from a running one.
  bool ended = ::GetExitCodeProcess(process, &code) && code != STILL_ACTIVE;
  ::CloseHandle(process);
  return ended;
}

std::string HostName() {
  std::optional<std::string> name = win32::WideResult([](DWORD size, wchar_t* out) {
    DWORD length = size;
    if (::GetComputerNameExW(ComputerNameDnsHostname, out, &length)) return length;
    // On ERROR_MORE_DATA, length holds the size needed and WideResult grows the buffer to it. Any
    // other failure gives 0, so HostName falls back to "localhost".
    return ::GetLastError() == ERROR_MORE_DATA ? length : DWORD{0};
  });
  return name && !name->empty() ? *name : "localhost";
}

}  // namespace tq::native
