// Where a POSIX run starts from: drives from TECRIS2QUILLO_DRIVES, variables, the program's folders.
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "platform/native_files.h"

namespace tq::native {
namespace fs = std::filesystem;

// Z: is the root unless the table maps it elsewhere: "C=/srv/borings;D=/mnt/usb".
std::map<char32_t, std::string> DriveRoots() {
  // Z: starts out mapped to "/", so a run with no table, or a table that never names Z, still has
  // a drive. A table entry for Z replaces that mapping.
  std::map<char32_t, std::string> roots{{U'Z', "/"}};
  const char* table = std::getenv("TECRIS2QUILLO_DRIVES");
  if (table == nullptr) return roots;
  std::stringstream entries(table);
  std::string entry;
  while (std::getline(entries, entry, ';')) {
    std::size_t equals = entry.find('=');
    // An entry counts only when its '=' is the second character and at least one character follows
    // it. "C=/srv" passes, while "CD=/x", "C=" and "C/x" are skipped.
    if (equals != 1 || entry.size() < 3) continue;
    // The byte goes through unsigned char first, so a byte above 127 stays between 128 and 255
    // instead of widening to a huge value. A lower case letter is raised, so "c=/x" maps C:.
    char32_t letter = AsciiUpper(static_cast<char32_t>(static_cast<unsigned char>(entry[0])));
    if (letter < U'A' || letter > U'Z') continue;
    std::error_code ec;
    fs::path root = fs::absolute(entry.substr(2), ec);
    // When absolute fails, the text after '=' is kept as written. A later entry for the same
    // letter overwrites an earlier one.
    roots[letter] = ec ? entry.substr(2) : root.lexically_normal().string();
  }
  return roots;
}

std::optional<std::string> Absolute(const std::string& path) {
  std::error_code ec;
  fs::path absolute = fs::absolute(path, ec);
  if (ec) return std::nullopt;
  // The loop below strips trailing slashes but keeps a lone "/": "/srv/" becomes "/srv" and "/"
  // stays "/".
  std::string normal = absolute.lexically_normal().string();
  while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
  return normal;
}

// A POSIX process has one working folder, which FileSystem follows on its drive.
std::optional<std::string> CurrentFolderOfDrive(const std::string&) { return std::nullopt; }

std::optional<std::string> Environment(const char* name) {
  const char* value = std::getenv(name);
  // An empty variable counts as unset, so callers fall back to their defaults in both cases.
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

std::optional<std::string> ExecutableFolder() {
  std::error_code ec;
  // Where /proc/self/exe cannot be read as a link, the error gives nothing rather than a guessed
  // folder.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return std::nullopt;
  return exe.parent_path().string();
}

std::string DefaultSysDir() {
  if (std::optional<std::string> config = Environment("XDG_CONFIG_HOME")) return *config + "/tecris2quillo";
  // With HOME unset or empty, value_or("") leaves "/.config/tecris2quillo", directly under the
  // root.
  return Environment("HOME").value_or("") + "/.config/tecris2quillo";
}

std::vector<std::string> MachineSysDirs() {
  // "/etc/tecris2quillo" always comes first, then each absolute entry of XDG_CONFIG_DIRS in its
  // order. Empty entries, as in "a::b", are skipped by the check below.
  std::vector<std::string> folders = {"/etc/tecris2quillo"};
  std::stringstream dirs(Environment("XDG_CONFIG_DIRS").value_or(""));
  for (std::string dir; std::getline(dirs, dir, ':');) {
    if (!dir.empty() && dir[0] == '/') folders.push_back(dir + "/tecris2quillo");  // relative ones are ignored
  }
  return folders;
}

}  // namespace tq::native
