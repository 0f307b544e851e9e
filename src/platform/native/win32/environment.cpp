// Where a Windows run starts from: the machine's drives, variables, the program's folders.
#include "platform/native/win32/win32.h"
#include "platform/native_files.h"

namespace tq::native {

using win32::IsSeparator;
using win32::Wide;

std::map<char32_t, std::string> DriveRoots() {
  std::map<char32_t, std::string> roots;
  DWORD drives = ::GetLogicalDrives();
  for (int i = 0; i < 26; ++i) {
    if ((drives & (1u << i)) != 0) roots[U'A' + i] = std::string(1, static_cast<char>('A' + i)) + ":\\";
  }
  return roots;
}

std::optional<std::string> Absolute(const std::string& path) {
  std::optional<std::string> full = win32::FullPath(path);
  if (!full) return std::nullopt;
  while (full->size() > 3 && IsSeparator(full->back())) full->pop_back();
  return full;
}

// GetFullPathNameW of the bare drive ("D:") reports the current folder the process keeps for it.
std::optional<std::string> CurrentFolderOfDrive(const std::string& root) { return win32::FullPath(root.substr(0, 2)); }

std::optional<std::string> Environment(const char* name) {
  std::wstring wideName = Wide(name);
  std::optional<std::string> value = win32::WideResult(
      [&](DWORD size, wchar_t* out) { return ::GetEnvironmentVariableW(wideName.c_str(), out, size); });
  if (!value || value->empty()) return std::nullopt;
  return value;
}

std::optional<std::string> ExecutableFolder() {
  std::optional<std::string> exe = win32::WideResult([](DWORD size, wchar_t* out) {
    DWORD n = ::GetModuleFileNameW(nullptr, out, size);
    return n < size ? n : size;  // a cut name reports the whole buffer: grow it
  });
  if (!exe) return std::nullopt;
  std::size_t separator = exe->find_last_of("\\/");
  if (separator == std::string::npos) return std::nullopt;
  return exe->substr(0, separator == 2 ? 3 : separator);
}

std::string DefaultSysDir() {
  return Join(Environment("APPDATA").value_or(Absolute(".").value_or(".")), "tecris2quillo");
}

std::vector<std::string> MachineSysDirs() {
  std::optional<std::string> data = Environment("ProgramData");
  if (!data) data = Environment("ALLUSERSPROFILE");
  return {Join(data.value_or("C:\\ProgramData"), "tecris2quillo")};
}

}  // namespace tq::native
