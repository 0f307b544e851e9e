// Folder arguments of the command line in drive form, and the paths of its messages as typed.
#pragma once

#include <optional>
#include <string>

#include "common/message.h"
#include "common/text.h"
#include "platform/file_system.h"

namespace tq {

// A drive-form path (a letter and a colon first) is taken as typed. Any other path is a native
// path, absolute or relative to the working folder; it becomes the drive form on the drive
// whose root holds it, without a trailing backslash (a drive root keeps its backslash).
// Nothing when no drive holds it.
std::optional<Text> ToDriveForm(const FileSystem& files, const std::string& argument);

// Whether an argument is a drive-form path as typed (a letter and a colon first).
bool IsDriveForm(const std::string& argument);

// How the command line writes the paths of its messages: in drive form as the user typed them,
// or, for a user who typed native paths, as the native paths they name. A path that no drive
// maps, or that is not a whole drive path (a letter, a colon and a backslash), stays as it is.
class CliPaths {
 public:
  CliPaths() = default;
  explicit CliPaths(const FileSystem& native) : native_(&native) {}

  Text Shown(const Message& message) const;
  Text PathShown(const Text& drivePath) const;

 private:
  const FileSystem* native_ = nullptr;
};

}  // namespace tq
