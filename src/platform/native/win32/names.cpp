// Native paths and names on Windows: drive and network paths, names that ignore case.
#include "platform/native/win32/win32.h"
#include "platform/native_files.h"

namespace tq::native {

using win32::IsSeparator;
using win32::Wide;

bool IsNativeAbsolute(TextView path) {
  auto separator = [](char32_t c) { return c == U'\\' || c == U'/'; };
  return path.size() >= 2 && separator(path[0]) && separator(path[1]);
}

std::vector<std::string> Components(const std::string& path) {
  std::vector<std::string> names;
  std::size_t start = 0;
  // A network path keeps its server as one name, so that it is never taken for a folder.
  if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
    names.push_back("\\\\");
    start = 2;
  }
  std::string name;
  for (std::size_t i = start; i <= path.size(); ++i) {
    if (i < path.size() && !IsSeparator(path[i])) {
      name += path[i];
      continue;
    }
    if (name == "..") {
      if (names.size() > 1) names.pop_back();
    } else if (!name.empty() && name != ".") {
      names.push_back(name);
    }
    name.clear();
  }
  return names;
}

bool NamesTellCaseApart() { return false; }

bool SameName(const std::string& a, const std::string& b) {
  std::wstring wideA = Wide(a);
  std::wstring wideB = Wide(b);
  return ::CompareStringOrdinal(wideA.c_str(), static_cast<int>(wideA.size()), wideB.c_str(),
                                static_cast<int>(wideB.size()), TRUE) == CSTR_EQUAL;
}

std::string Join(const std::string& folder, const std::string& name) {
  if (!folder.empty() && IsSeparator(folder.back())) return folder + name;
  return folder + "\\" + name;
}

// A drive's root keeps its backslash ("C:\\"), so that it names the root and not the drive's
// current folder.
std::string FolderOf(const std::string& path) {
  std::size_t separator = path.find_last_of("\\/");
  if (separator == std::string::npos) return ".";
  bool driveRoot = separator == 2 && path[1] == ':';
  return path.substr(0, driveRoot ? 3 : separator);
}

}  // namespace tq::native
