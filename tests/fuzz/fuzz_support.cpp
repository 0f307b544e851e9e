// The scratch drive of the fuzz targets, in the memory tree.
#include "fuzz_support.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/native/memory/memory_files.h"
#include "platform/native_files.h"

namespace tq::fuzz {
namespace {

// The folder that Files maps as drive F:; Write and Remove join each relative path under it with
// "/".
const std::string kRoot = "/fuzz";

}  // namespace

// The root is made at construction, so it exists even before the first file is written.
ScratchDrive::ScratchDrive() { native::memory::MakeFolders(kRoot); }

FileSystem ScratchDrive::Files() const {
  // Each call builds a new FileSystem over the same root, so every one sees the same files.
  FileSystem files(std::map<char32_t, std::string>{{U'F', kRoot}});
  files.SetCurrentDrive(U'F');
  return files;
}

void ScratchDrive::Write(const std::string& relative, const std::string& bytes) const {
  native::memory::WriteFile(kRoot + "/" + relative, bytes);
}

void ScratchDrive::Remove(const std::string& relative) const { native::RemoveTree(kRoot + "/" + relative); }

std::string ReadExample(const std::string& relative) {
  // Binary mode keeps the bytes unchanged; if the file cannot be opened, the result is an empty
  // string.
  std::ifstream in(std::filesystem::path(TQ_EXAMPLES_DIR) / relative, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace tq::fuzz
