// The form of native paths on POSIX and in the memory tree: "/" between names, names that tell case apart.
#include <filesystem>

#include "platform/native_files.h"

namespace tq::native {
namespace fs = std::filesystem;

bool IsNativeAbsolute(TextView path) { return !path.empty() && path[0] == U'/'; }

std::vector<std::string> Components(const std::string& path) {
  std::vector<std::string> names;
  for (const fs::path& part : fs::path(path).lexically_normal().relative_path()) {
    std::string name = part.string();
    if (!name.empty() && name != ".") names.push_back(name);
  }
  return names;
}

bool NamesTellCaseApart() { return true; }

bool SameName(const std::string& a, const std::string& b) { return a == b; }

std::string Join(const std::string& folder, const std::string& name) {
  if (!folder.empty() && folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

std::string FolderOf(const std::string& path) {
  std::size_t separator = path.find_last_of('/');
  if (separator == std::string::npos) return ".";
  return path.substr(0, separator == 0 ? 1 : separator);
}

}  // namespace tq::native
