// UTF-8 and UTF-16 for the wide Windows functions, and full paths.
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

std::optional<std::string> FullPath(const std::string& path) {
  std::wstring wide = Wide(path);
  return WideResult([&](DWORD size, wchar_t* out) { return ::GetFullPathNameW(wide.c_str(), size, out, nullptr); });
}

}  // namespace tq::win32
