// The system's save dialog, and files written whole.
#include "win32/save_file_win32.h"

// clang-format off
#include "win32/windows_headers.h"
#include <commdlg.h>
// clang-format on

#include <cstdio>

#include "win32/win32_text.h"

namespace tq::win32 {
namespace {

// The match ignores case on "." plus the extension, so "a.PNG" ends with "png".
bool EndsWith(const std::wstring& path, const std::wstring& extension) {
  std::wstring ending = L"." + extension;
  return path.size() >= ending.size() && ::lstrcmpiW(path.c_str() + path.size() - ending.size(), ending.c_str()) == 0;
}

}  // namespace

std::optional<SaveChoice> AskWhereToSave(HWND owner, const std::wstring& initialName,
                                         const std::vector<SavedFileKind>& kinds) {
  // The name is truncated so that at least one terminating zero stays in the buffer.
  std::wstring path(MAX_PATH * 4, L'\0');
  initialName.copy(path.data(), path.size() - 1);
  std::wstring filter;
  // The filter is made of caption and pattern pairs, each zero-ended; c_str adds the final zero
  // that ends the list.
  for (const SavedFileKind& kind : kinds) filter += WideOf(kind.caption) + L'\0' + L"*." + kind.extension + L'\0';
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter.c_str();
  dialog.lpstrFile = path.data();
  dialog.nMaxFile = static_cast<DWORD>(path.size());
  // kinds must not be empty.
  dialog.lpstrDefExt = kinds.front().extension.c_str();
  dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
  if (!::GetSaveFileNameW(&dialog)) return std::nullopt;
  path.resize(path.find(L'\0'));
  // nFilterIndex counts from 1; any index out of range falls back to the first kind.
  std::size_t kind = dialog.nFilterIndex >= 1 && dialog.nFilterIndex <= kinds.size() ? dialog.nFilterIndex - 1 : 0;
  // For example, "log" saved as the svg kind becomes "log.svg".
  if (!EndsWith(path, kinds[kind].extension)) path += L"." + kinds[kind].extension;
  return SaveChoice{path, kind};
}

bool WriteWhole(const std::wstring& path, const std::string& bytes) {
  std::wstring temporary = path + L".tmp";
  std::FILE* file = ::_wfopen(SystemPath(temporary).c_str(), L"wb");
  if (file == nullptr) return false;
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // Any failure in writing, closing or renaming deletes the temporary file and leaves an existing
  // file of that name untouched.
  written = std::fclose(file) == 0 && written &&
            ::MoveFileExW(SystemPath(temporary).c_str(), SystemPath(path).c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
  if (!written) ::DeleteFileW(SystemPath(temporary).c_str());
  return written;
}

}  // namespace tq::win32
