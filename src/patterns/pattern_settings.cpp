// The pattern data folder setting.
#include "patterns/pattern_settings.h"

#include "patterns/pattern_setting_file.h"
#include "platform/append_file.h"
#include "platform/file_system.h"
#include "platform/native_files.h"
#include "platform/paths.h"
#include "platform/qpro.h"

namespace tq {
namespace {

// Sets PatternFolder and checks it; without a usable folder shows the message, followed by the
// folder that was refused (named by where it came from) and, when given, how to set the folder.
bool UseFolder(PatternData& patterns, const Text& folder, MessageBoxes& boxes, const Text& origin, const Text& hint) {
  patterns.SetFolder(folder);
  if (!folder.empty() && PatternFolderExists(patterns.Files(), folder)) return true;
  Text message = kNoPatternSettingMessage;
  if (!folder.empty()) message += U"\n" + origin + U"パターンデータフォルダ「" + folder + U"」がありません。";
  if (!hint.empty()) message += U"\n" + hint;
  boxes.MsgBox(message, kStyleOkOnly, std::nullopt);
  return false;
}

}  // namespace

Text ReadPatternFolderSetting(const FileSystem& files) { return ReadPatternSetting(files).folder; }

// The user's empty setting file is deleted as the classic start-up deletes it; the one for every
// user is not the user's to delete.
PatternSetting ReadPatternSetting(const FileSystem& files) {
  PatternSetting user = InspectPatternSetting(files, PatternSettingScope::kUser);
  if (user.state == PatternSettingState::kEmpty) files.DeleteFile(user.path);
  return PatternSettingInForce(files);
}

bool PatternFolderExists(const FileSystem& files, const Text& folder) {
  if (folder.empty()) return false;
  return files.Exists(folder.substr(0, folder.size() - 1));
}

// The setting is what is missing here, so the message also says which file was read and how to
// write one.
bool LoadPatternFolder(PatternData& patterns, MessageBoxes& boxes) {
  const FileSystem& files = patterns.Files();
  PatternSetting setting = ReadPatternSetting(files);
  return UseFolder(patterns, setting.folder, boxes, SettingFileName(files, setting) + U"に書かれた",
                   PatternSettingHint(files));
}

bool UsePatternFolder(PatternData& patterns, const Text& folder, MessageBoxes& boxes) {
  return UseFolder(patterns, folder, boxes, U"指定された", Text());
}

Text PatternAddedMarkerFolder(const FileSystem& files) {
  Text program = ProgramFolder(files);
  if (native::Environment("TECRIS2QUILLO_PROGRAM_FOLDER")) return program;
  std::optional<std::string> native = files.NativePath(program);
  if (native && native::IsWritableFolder(*native)) return program;
  return QPRTrim(SysDir(files));
}

bool CreatePatternAddedMarkerFile(const FileSystem& files, const Text& folder) {
  const Text path = JoinPath(folder, U"PATADD.txt");
  if (AppendToFile(files, path, std::string())) return true;
  if (folder != QPRTrim(SysDir(files)) || !CreateConfigurationFolder(files, folder)) return false;
  return AppendToFile(files, path, std::string());
}

}  // namespace tq
