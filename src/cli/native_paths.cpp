// Native folder arguments to drive-form paths.
#include "cli/native_paths.h"

#include "platform/native_files.h"

namespace tq {

namespace {

bool IsAsciiLetter(char32_t c) { return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'); }

// Where a drive-form path that begins at i ends: the messages put paths in 「」 or （）, or
// at the end of a line.
std::size_t PathEnd(const Text& message, std::size_t i) {
  std::size_t end = message.find_first_of(U"\n」）)、。", i);
  return end == Text::npos ? message.size() : end;
}

bool DriveFormAt(const Text& message, std::size_t i) {
  if (i + 2 >= message.size() || !IsAsciiLetter(message[i]) || message[i + 1] != U':' || message[i + 2] != U'\\') {
    return false;
  }
  return i == 0 || !IsAsciiLetter(message[i - 1]);
}

}  // namespace

bool IsDriveForm(const std::string& argument) {
  return argument.size() >= 2 && argument[1] == ':' &&
         ((argument[0] >= 'A' && argument[0] <= 'Z') || (argument[0] >= 'a' && argument[0] <= 'z'));
}

std::optional<Text> ToDriveForm(const FileSystem& files, const std::string& argument) {
  if (IsDriveForm(argument)) return FromUtf8(argument);
  return DriveFormOf(files, argument);
}

// A drive-form path has a colon as its second character, so only the character before each
// colon is looked at; a colon inside a path already shown belongs to that path.
Text NativePathsIn(const FileSystem& files, const Text& message) {
  Text shown;
  std::size_t shownUpTo = 0;  // the message is in shown up to here
  for (std::size_t colon = message.find(U':', 1); colon != Text::npos; colon = message.find(U':', colon + 1)) {
    std::size_t start = colon - 1;
    if (start < shownUpTo || !DriveFormAt(message, start)) continue;
    std::size_t end = PathEnd(message, start);
    TextView path = TextView(message).substr(start, end - start);
    shown.append(message, shownUpTo, start - shownUpTo);
    std::optional<std::string> native = files.NativePath(Text(path));
    if (native) {
      shown += FromUtf8(*native);
    } else {
      shown += path;
    }
    shownUpTo = end;
  }
  if (shownUpTo == 0) return message;
  shown.append(message, shownUpTo);
  return shown;
}

}  // namespace tq
