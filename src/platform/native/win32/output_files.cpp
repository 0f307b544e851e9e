// The Windows files under whole-or-nothing outputs: exclusive creation, whole writes, flushes.
#include <algorithm>

#include "platform/native/win32/win32.h"
#include "platform/native_files.h"

namespace tq::native {

FileNumber CreateNewFile(const std::string& path, bool& taken) {
  // CREATE_NEW fails when the name exists, which is what sets taken. Share mode 0 keeps others
  // from opening the file until it is closed.
  HANDLE file = ::CreateFileW(win32::SystemPath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  taken = file == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_FILE_EXISTS;
  return win32::NumberOf(file);
}

// No folder is opened here, so CloseFolder has nothing to close and CreateNewFileIn always goes by
// the joined path.
FileNumber OpenFolder(const std::string&) { return kNoFile; }

FileNumber CreateNewFileIn(FileNumber, const std::string& folderPath, const std::string& name, bool& taken) {
  return CreateNewFile(Join(folderPath, name), taken);
}

void CloseFolder(FileNumber) {}

bool WriteAll(FileNumber file, std::string_view bytes) {
  while (!bytes.empty()) {
    // WriteFile takes a DWORD count, so writes go in chunks of at most 1 GiB (1073741824 bytes). A
    // 3 GiB buffer takes at least three calls.
    DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD n = 0;
    // A write of zero bytes counts as a failure, so the loop cannot spin.
    if (!::WriteFile(win32::HandleOf(file), bytes.data(), chunk, &n, nullptr) || n == 0) return false;
    bytes.remove_prefix(n);
  }
  return true;
}

bool SyncFile(FileNumber file) { return ::FlushFileBuffers(win32::HandleOf(file)) != 0; }

bool CloseFile(FileNumber file) { return ::CloseHandle(win32::HandleOf(file)) != 0; }

}  // namespace tq::native
