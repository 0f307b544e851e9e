// What the fuzz targets share: a scratch drive in the memory tree that lives as long as the process.
#pragma once

#include <string>

#include "platform/file_system.h"

namespace tq::fuzz {

// The folder /fuzz of the memory tree mapped as drive F:, so that a run touches no disk.
class ScratchDrive {
 public:
  ScratchDrive();

  FileSystem Files() const;
  // relative: with "/" between names.
  void Write(const std::string& relative, const std::string& bytes) const;
  void Remove(const std::string& relative) const;
};

// The bytes of a file under the examples folder.
std::string ReadExample(const std::string& relative);

}  // namespace tq::fuzz
