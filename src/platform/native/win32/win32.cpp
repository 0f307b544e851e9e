// UTF-8 and UTF-16 for the wide Windows functions, full paths, and the form of a path for the system.
#include "platform/native/win32/win32.h"

namespace tq::win32 {

std::wstring Wide(std::string_view utf8) {
  if (utf8.empty()) return {};
  int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  return wide;
}

std::string Utf8(std::wstring_view wide) {
  if (wide.empty()) return {};
  int length =
      ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(length), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), length, nullptr, nullptr);
  return utf8;
}

namespace {

// The longest path that every function takes in its classic form: CreateDirectoryW leaves room
// for an 8.3 name below MAX_PATH.
constexpr std::size_t kClassicLimit = MAX_PATH - 12;

bool StartsWith(const std::wstring& path, std::wstring_view prefix) {
  return path.compare(0, prefix.size(), prefix) == 0;
}

std::optional<std::wstring> FullWidePath(const std::wstring& path) {
  std::vector<wchar_t> buffer(path.size() + MAX_PATH);
  for (;;) {
    DWORD needed = ::GetFullPathNameW(path.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
    if (needed == 0) return std::nullopt;
    if (needed < buffer.size()) return std::wstring(buffer.data(), needed);
    buffer.resize(needed + 1);
  }
}

}  // namespace

std::optional<std::string> FullPath(const std::string& path) {
  std::optional<std::wstring> full = FullWidePath(Wide(path));
  if (!full) return std::nullopt;
  return Utf8(*full);
}

std::wstring SystemPath(std::string_view utf8) { return SystemPath(Wide(utf8)); }

std::wstring SystemPath(std::wstring path) {
  // Already in a form of the system's own (\\?\ or a device's \\.\), which no step may change.
  if (path.size() < kClassicLimit || StartsWith(path, L"\\\\?\\") || StartsWith(path, L"\\\\.\\")) return path;
  std::wstring full = FullWidePath(path).value_or(path);
  if (StartsWith(full, L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

}  // namespace tq::win32
