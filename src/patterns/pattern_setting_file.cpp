// Reading, writing and checking the setting file PatdatV5.ini.
#include "patterns/pattern_setting_file.h"

#include "common/errors.h"
#include "common/source_file.h"
#include "platform/file_system.h"
#include "platform/native_files.h"
#include "platform/output_file.h"
#include "platform/paths.h"
#include "platform/qpro.h"

namespace tq {
namespace {

const Text kSettingFileName = U"PatdatV5.ini";

// Gives the drive form of a native path when DriveFormOf finds one, otherwise the native path
// itself, so a folder can still be named when no drive holds it.
Text OnItsDrive(const FileSystem& files, const std::string& nativePath) {
  return DriveFormOf(files, nativePath).value_or(FromUtf8(nativePath));
}

// The environment variable wins outright. Otherwise the first machine folder already holding
// PatdatV5.ini is used, and failing that the first folder listed. A new machine setting therefore
// lands where a later read finds it first.
Text MachineSettingFolder(const FileSystem& files) {
  if (std::optional<std::string> folder = native::Environment("TECRIS2QUILLO_MACHINE_SYSDIR"))
    return OnItsDrive(files, *folder);
  std::vector<std::string> folders = native::MachineSysDirs();
  for (const std::string& folder : folders) {
    if (native::IsFile(native::Join(folder, ToUtf8(kSettingFileName)))) return OnItsDrive(files, folder);
  }
  return OnItsDrive(files, folders.front());
}

Text SettingFolder(const FileSystem& files, PatternSettingScope scope) {
  // The user scope takes SysDir with QPRTrim applied; the machine scope searches the machine
  // folders.
  return scope == PatternSettingScope::kUser ? QPRTrim(SysDir(files)) : MachineSettingFolder(files);
}

}  // namespace

// SysDir may name a folder several levels below one that exists (~/.config/tecris2quillo on
// a fresh account), so every missing level is created.
bool CreateConfigurationFolder(const FileSystem& files, const Text& folder) { return files.CreateFolders(folder); }

// Falls back to the path as given when the file system has no native form for it, so a message
// still names something.
Text NativeForMessage(const FileSystem& files, const Text& path) {
  std::optional<std::string> native = files.NativePath(path);
  return native ? FromUtf8(*native) : path;
}

Text PatternSettingPath(const FileSystem& files, PatternSettingScope scope) {
  return JoinPath(SettingFolder(files, scope), kSettingFileName);
}

Text PatternSettingPath(const FileSystem& files) { return PatternSettingPath(files, PatternSettingScope::kUser); }

Text MachinePatternSettingPath(const FileSystem& files) {
  return PatternSettingPath(files, PatternSettingScope::kMachine);
}

std::optional<Text> PatternFolderOfSetting(std::string bytes) {
  SourceFile file(std::move(bytes));
  try {
    file.ReadLine();
    return Trim(file.ReadField());
  } catch (const ConversionError&) {
    return std::nullopt;
  }
}

PatternSetting InspectPatternSetting(const FileSystem& fs, PatternSettingScope scope) {
  PatternSetting setting{PatternSettingState::kNoFile, {}, scope, PatternSettingPath(fs, scope)};
  std::optional<std::uintmax_t> length = fs.FileLength(setting.path);
  if (!length) return setting;
  setting.state = PatternSettingState::kEmpty;
  if (*length < 1) return setting;
  std::optional<std::string> bytes = fs.ReadFile(setting.path);
  if (!bytes) {
    setting.state = PatternSettingState::kNoFile;
    return setting;
  }
  std::optional<Text> folder = PatternFolderOfSetting(std::move(*bytes));
  setting.state = !folder           ? PatternSettingState::kOneLine
                  : folder->empty() ? PatternSettingState::kNoFolder
                                    : PatternSettingState::kFolderNamed;
  if (folder) setting.folder = *folder;
  return setting;
}

// A user file in state kOneLine or kNoFolder still wins. Such a file hides the machine setting
// even though it names no folder.
PatternSetting PatternSettingInForce(const FileSystem& files) {
  PatternSetting user = InspectPatternSetting(files, PatternSettingScope::kUser);
  if (user.state != PatternSettingState::kNoFile && user.state != PatternSettingState::kEmpty) return user;
  return InspectPatternSetting(files, PatternSettingScope::kMachine);
}

// The round trip detects characters that code page 932 lacks. If decoding the encoded bytes does
// not give back the same text, nothing is returned.
std::optional<std::string> PatternSettingBytes(const Text& folder) {
  Text line = WithBackslash(folder);
  std::string encoded = ToShiftJis(line);
  if (FromShiftJis(encoded) != line) return std::nullopt;
  return "[PATDAT]\r\n" + encoded + "\r\n";
}

// The encoding check runs first, so an unwritable name throws before any folder is created. After
// that every missing level of the configuration folder is made, and the file is replaced durably.
void WritePatternSetting(const FileSystem& files, const Text& folder, PatternSettingScope scope) {
  std::optional<std::string> bytes = PatternSettingBytes(folder);
  if (!bytes) {
    throw ConversionError(U"フォルダ「" + folder +
                          U"」の名前には、設定ファイルに書けない（Shift-JIS にない）文字があります。");
  }
  const Text configuration = SettingFolder(files, scope);
  if (!CreateConfigurationFolder(files, configuration)) {
    throw ConversionError(U"設定ファイルのフォルダ「" + NativeForMessage(files, configuration) +
                          U"」を作成できません。");
  }
  ReplaceFileContents(files, PatternSettingPath(files, scope), *bytes, true);
}

// Each name is appended to folder by plain concatenation, so folder must already end with its
// separator.
std::vector<Text> MissingPatternTables(const FileSystem& files, const Text& folder) {
  std::vector<Text> missing;
  for (const Text& name : kPatternTableNames) {
    if (!files.IsPlainFile(folder + name)) missing.push_back(name);
  }
  return missing;
}

Text SettingFileName(const FileSystem& files, const PatternSetting& setting) {
  // Only the two scopes exist, so anything other than kUser is labelled as the setting for every
  // user.
  Text whose = setting.scope == PatternSettingScope::kUser ? U"（このユーザーの設定）" : U"（すべてのユーザーの設定）";
  return U"設定ファイル「" + NativeForMessage(files, setting.path) + U"」" + whose;
}

Text PatternSettingHint(const FileSystem& files) {
  return U"設定ファイル「" + NativeForMessage(files, PatternSettingPath(files)) + U"」（このユーザーの設定）か「" +
         NativeForMessage(files, MachinePatternSettingPath(files)) +
         U"」（すべてのユーザーの設定）の 2 行目にパターンデータフォルダを書くか、"
         U"tecris2quillo setup --pattern-folder フォルダ で設定してください。";
}

}  // namespace tq
