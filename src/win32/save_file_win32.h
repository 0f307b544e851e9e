// Saving a file the user names: the system's save dialog, and writing the file whole.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/text.h"
#include "win32/windows_headers.h"

namespace tq::win32 {

// A kind of file the dialog offers: its caption in the list of kinds, and its extension.
struct SavedFileKind {
  Text caption;            // "CSV ファイル (*.csv)"
  std::wstring extension;  // L"csv"
};

// The path the user chose, with the extension of the kind chosen when it has none of it, and
// which kind (from 0); nothing when the dialog was cancelled.
struct SaveChoice {
  std::wstring path;
  std::size_t kind = 0;
};
std::optional<SaveChoice> AskWhereToSave(HWND owner, const std::wstring& initialName,
                                         const std::vector<SavedFileKind>& kinds);

// Written beside the file and renamed over it, so that a file of the name is never half written.
bool WriteWhole(const std::wstring& path, const std::string& bytes);

}  // namespace tq::win32
