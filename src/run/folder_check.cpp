// Folder path check, destination folder creation, path splitting and counting.
#include "run/folder_check.h"

#include "common/errors.h"
#include "platform/file_system.h"
#include "platform/output_file.h"
#include "platform/paths.h"
#include "platform/qpro.h"

namespace tq {
namespace {

bool IsBlank(char32_t c) { return c == U' ' || c == U'\u3000'; }

// Leading, then trailing half-width and full-width spaces removed.
Text TrimBlanks(TextView text) {
  std::size_t start = 0;
  while (start < text.size() && IsBlank(text[start])) ++start;
  // For an all-blank text start reaches the end, so end cannot pass it and the result is empty.
  std::size_t end = text.size();
  while (end > start && IsBlank(text[end - 1])) --end;
  return Text(text.substr(start, end - start));
}

// A check whose messages nobody is to see.
class SilentBoxes : public MessageBoxes {
 public:
  // Every box, the Yes/No question included, gets OK without being shown.
  int MsgBox(const Message&, int, const std::optional<Message>&) override { return kAnswerOk; }
};

// The detail line under the question: the folder the answer Yes creates, without the backslash.
Message CreateFolderDetail(const Text& destination) {
  // For example "C:\work\" is shown as "C:\work".
  Text folder = EndsWith(destination, U"\\") ? destination.substr(0, destination.size() - 1) : destination;
  return U"作成するフォルダ: " + Message::Path(folder);
}

}  // namespace

// The path is rewritten in place even when the check fails; a path with a wildcard fails without a
// message.
bool CheckFolderPath(FileSystem& files, Text& path, MessageBoxes& boxes) {
  path = TrimBlanks(path);
  if (ShiftJisMid(path, 2, 1) != U":") {
    boxes.MsgBox(kDriveNameMessage, kStyleOkInformation, std::nullopt);
    return false;
  }
  if (path.find_first_of(U"*?") != Text::npos) return false;
  // A drive followed directly by a folder gets its backslash: "D:work" becomes "D:\work".
  if (path.size() > 2 && path[2] != U'\\') path = path.substr(0, 2) + U"\\" + path.substr(2);
  if (!files.SetCurrentDrive(path[0])) return false;
  path = WithBackslash(path);
  // A bare root such as "D:\" passes; anywhere else a doubled backslash, an empty folder name,
  // fails.
  if (path.size() == 3 && EndsWith(path, U":\\")) return true;
  return path.find(U"\\\\") == Text::npos;
}

// The check makes the drive current on a copy of the file system, which is dropped with it.
bool CompleteFolderPath(const FileSystem& files, Text& path) {
  FileSystem scratch = files;
  SilentBoxes boxes;
  return CheckFolderPath(scratch, path, boxes);
}

EnsureResult EnsureDestinationFolder(const FileSystem& fs, const Text& destination, MessageBoxes& boxes) {
  // The count comes back as int16, so a count too large can come out negative and is refused like
  // one above 255.
  std::int16_t n = CountSeparators(destination, U"\\");
  if (n < 0 || n > 255) throw ConversionError(U"フォルダ「" + Message::Path(destination) + U"」のパスが深すぎます。");
  PathParts parts;
  // For "C:\a\b\" n is 3: parts 1 to 4 hold "C:", "a", "b" and "", and the loop tests "C:\a",
  // "C:\a\b" and "C:\a\b\" in turn.
  SplitPath(destination, U"\\", parts);
  Text p = parts[1];
  bool missing = false;
  for (int i = 2; i <= n + 1; ++i) {
    p += U"\\" + parts[i];
    if (!fs.Exists(p)) {
      missing = true;
      break;
    }
  }
  if (!missing) return EnsureResult::kExists;
  if (boxes.MsgBox(kCreateFolderQuestion + U"\n" + CreateFolderDetail(destination), kStyleYesNoQuestion,
                   std::nullopt) != kAnswerYes) {
    return EnsureResult::kDeclined;
  }
  // Creation goes parent first, skipping levels that exist; the first folder that cannot be made
  // throws.
  p = parts[1];
  for (int i = 2; i <= n + 1; ++i) {
    p += U"\\" + parts[i];
    if (fs.Exists(p)) continue;
    if (!fs.CreateFolder(p)) throw ConversionError(CannotCreateFolderCause(p));
  }
  return EnsureResult::kExists;
}

std::int16_t CountSeparators(TextView path, TextView separators) {
  // Summed in 32 bits and narrowed only at the end.
  std::int32_t total = 0;
  for (char32_t c : separators) total += InCount(path, TextView(&c, 1));
  return static_cast<std::int16_t>(total);
}

void SplitPath(TextView path, TextView separators, PathParts& parts) {
  // Parts are filled from index 1; the remainder after the last separator is stored only while a
  // slot is left.
  std::size_t k = 1;
  std::size_t start = 0;
  for (std::size_t i = 0; i < path.size() && k < parts.size(); ++i) {
    if (separators.find(path[i]) == TextView::npos) continue;
    parts[k++] = Text(path.substr(start, i - start));
    start = i + 1;
  }
  if (k < parts.size()) parts[k] = Text(path.substr(start));
}

}  // namespace tq
