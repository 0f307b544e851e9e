// Helpers of the Windows side of the platform layer: UTF-16 names, full paths and file handles.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

// The Windows headers rename DeleteFile to DeleteFileW, which would also rename the member of
// FileSystem in the files that include both; this side calls the wide functions by name.
#undef DeleteFile

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tq::win32 {

// The UTF-16 form of a UTF-8 text (native paths are UTF-8 inside the program).
std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

inline bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Runs a function of the form (length, buffer) -> needed length that fills a wide buffer,
// growing the buffer until the result fits; nothing when the function fails.
template <typename Fill>
std::optional<std::string> WideResult(Fill fill) {
  std::vector<wchar_t> buffer(MAX_PATH + 1);
  for (;;) {
    DWORD needed = fill(static_cast<DWORD>(buffer.size()), buffer.data());
    if (needed == 0) return std::nullopt;
    if (needed < buffer.size()) return Utf8(std::wstring_view(buffer.data(), needed));
    buffer.resize(std::max<std::size_t>(needed + 1, buffer.size() * 2));
  }
}

// The absolute, normalised form of a path as the system makes it (GetFullPathNameW).
std::optional<std::string> FullPath(const std::string& path);

// Every call of the Windows side that names a file or folder takes its path from here. A path
// within the classic limit goes as it is; a longer one, which the system refuses in its classic
// form, goes in the \\?\ form (\\?\UNC\ for a network path) that reaches as deep as the file
// system allows. That form turns the system's own normalisation off, so the path is made full
// and normal first (separators, "." and "..", trailing dots and spaces).
std::wstring SystemPath(std::string_view utf8);
std::wstring SystemPath(std::wstring path);

// A handle as the platform layer numbers open files (-1 for none), and back.
inline int NumberOf(HANDLE handle) { return handle == INVALID_HANDLE_VALUE ? -1 : ::HandleToLong(handle); }
inline HANDLE HandleOf(int number) { return ::LongToHandle(number); }

// Closes a handle when it goes out of scope.
class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() { Close(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return handle_; }
  // False when closing fails, which is where a write that the system kept back can fail.
  bool Close() {
    if (!IsOpen()) return true;
    bool closed = ::CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

}  // namespace tq::win32
