// What the window remembers from one start to the next: the two folders and its place on the screen.
#pragma once

#include <optional>
#include <string>

#include "common/text.h"
#include "platform/file_system.h"

namespace tq {

// The window frame's top left corner, in the screen coordinates of the window system that
// gave it.
struct WindowPlace {
  int left = 0;
  int top = 0;

  bool operator==(const WindowPlace&) const = default;
};

struct WindowSettings {
  Text sourceFolder;  // in drive form; empty when none is remembered
  Text destination;
  std::optional<WindowPlace> place;

  bool operator==(const WindowSettings&) const = default;
};

// window.json, per user, in the configuration folder beside PatdatV5.ini.
Text WindowSettingsPath(const FileSystem& files);

// The file's JSON: {"source": ..., "destination": ..., "window": {"left": ..., "top": ...}}.
std::string WindowSettingsJson(const WindowSettings& settings);
// What JSON remembers; a value that is missing or of another kind is not remembered.
WindowSettings WindowSettingsOf(const std::string& json);

// Nothing is remembered when the file is missing or cannot be read.
WindowSettings ReadWindowSettings(const FileSystem& files);
// Writes the file whole, through a temporary file and a rename; false when it cannot. Losing
// what the window remembers costs the user a few clicks, so no message is shown.
bool WriteWindowSettings(const FileSystem& files, const WindowSettings& settings);

}  // namespace tq
