// Where a run in the memory tree starts from: the root as drive Z: and as the working folder.
#include <cstdlib>

#include "platform/native/memory/tree.h"

namespace tq::native {

std::map<char32_t, std::string> DriveRoots() { return {{U'Z', "/"}}; }

std::optional<std::string> CurrentFolderOfDrive(const std::string&) { return std::nullopt; }

std::optional<std::string> Absolute(const std::string& path) {
  std::string absolute;
  for (const std::string& name : memory::NamesOf(path)) absolute += "/" + name;
  return absolute.empty() ? "/" : absolute;
}

// The variables are the process's own: they choose folders, never touch the disk.
std::optional<std::string> Environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

std::optional<std::string> ExecutableFolder() { return "/program"; }

std::string DefaultSysDir() { return "/home/.config/tecris2quillo"; }

std::vector<std::string> MachineSysDirs() { return {"/etc/tecris2quillo"}; }

}  // namespace tq::native
