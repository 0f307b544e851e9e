// Native folder arguments to drive-form paths, and drive-form paths back to native ones.
#include "cli/native_paths.h"

#include "platform/native_files.h"

namespace tq {
namespace {

// True for "C:\data" or "c:\", false for "C:data" or "C:"; only such paths are mapped back to
// native ones.
bool IsWholeDrivePath(const Text& path) {
  return path.size() >= 3 && IsAsciiLetter(path[0]) && path[1] == U':' && path[2] == U'\\';
}

}  // namespace

// Looks at the first two bytes only: "C:" and "d:file" count, a one-byte argument does not.
bool IsDriveForm(const std::string& argument) {
  return argument.size() >= 2 && argument[1] == ':' && IsAsciiLetter(static_cast<unsigned char>(argument[0]));
}

std::optional<Text> ToDriveForm(const FileSystem& files, const std::string& argument) {
  if (IsDriveForm(argument)) return FromUtf8(argument);
  return DriveFormOf(files, argument);
}

Text CliPaths::Shown(const Message& message) const {
  if (native_ == nullptr) return message.InDriveForm();
  return message.Shown([this](const Text& drivePath) { return PathShown(drivePath); });
}

// A path the native file system cannot map is shown as given.
Text CliPaths::PathShown(const Text& drivePath) const {
  if (!IsWholeDrivePath(drivePath)) return drivePath;
  std::optional<std::string> native = native_->NativePath(drivePath);
  return native ? FromUtf8(*native) : drivePath;
}

}  // namespace tq
