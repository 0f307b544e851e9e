// Writing and showing the pattern data folder setting from the command line.
#include "cli/setup_command.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "cli/cli_output.h"
#include "cli/native_paths.h"
#include "common/errors.h"
#include "patterns/pattern_setting_file.h"
#include "patterns/pattern_settings.h"
#include "platform/file_system.h"
#include "platform/paths.h"

namespace tq {
namespace {

// Printed after each failure that ShowSetting or WhyNoFolder explains, so every stop ends with how
// to set the folder.
const char kHowToSet[] = "tecris2quillo setup --pattern-folder フォルダ で設定してください。";

// A drive-form path with its native path beside it, where a drive holds it.
std::string Shown(const FileSystem& files, const Text& path) {
  // The native path is added only when the file system gives one that differs from the drive form;
  // otherwise the drive form stands alone.
  std::optional<std::string> native = files.NativePath(path);
  if (!native || *native == ToUtf8(path)) return ToUtf8(path);
  return ToUtf8(path) + "（" + *native + "）";
}

// Falls back to the drive form when no native path is given.
std::string NativeShown(const FileSystem& files, const Text& path) {
  std::optional<std::string> native = files.NativePath(path);
  return native ? *native : ToUtf8(path);
}

// Lists the tables; warns for each one that is missing. True when all are there.
bool ReportTables(const FileSystem& files, const Text& folder) {
  // Every name in kPatternTableNames gets one line on stdout, in that order. resize pads each name
  // to 13 bytes with spaces and cuts any longer one, so the "あり"/"なし" marks line up. The errors
  // for missing tables follow on stderr, after the whole list.
  std::vector<Text> missing = MissingPatternTables(files, folder);
  for (const Text& name : kPatternTableNames) {
    bool present = std::find(missing.begin(), missing.end(), name) == missing.end();
    std::string shown = ToUtf8(name);
    shown.resize(13, ' ');
    Print(stdout, "  " + shown + " " + (present ? "あり" : "なし") + "\n");
  }
  for (const Text& name : missing) {
    PrintError("パターンデータフォルダ「" + NativeShown(files, folder) + "」に " + ToUtf8(name) + " がありません。");
  }
  return missing.empty();
}

std::string SettingFileShown(const FileSystem& files, const PatternSetting& setting) {
  return ToUtf8(SettingFileName(files, setting));
}

// Meant only for states other than kFolderNamed; for kFolderNamed it returns an empty text.
std::string WhyNoFolder(const FileSystem& files, const PatternSetting& setting) {
  const std::string file = SettingFileShown(files, setting);
  switch (setting.state) {
    case PatternSettingState::kNoFile:
      return "設定ファイル「" + NativeShown(files, PatternSettingPath(files)) + "」（このユーザーの設定）も「" +
             NativeShown(files, MachinePatternSettingPath(files)) + "」（すべてのユーザーの設定）もありません。";
    case PatternSettingState::kEmpty: return file + "は空です。";
    case PatternSettingState::kOneLine: return file + "は 1 行だけです。2 行目にパターンデータフォルダを書きます。";
    case PatternSettingState::kNoFolder: return file + "の 2 行目にパターンデータフォルダがありません。";
    case PatternSettingState::kFolderNamed: break;
  }
  return {};
}

// A setting file's path, and what is there when it is not a setting.
void PrintSettingFile(const FileSystem& files, const std::string& whose, const PatternSetting& setting) {
  // Only a missing file and an empty file get a mark after the path; every other state prints the
  // path alone.
  std::string state;
  if (setting.state == PatternSettingState::kNoFile) state = "（なし）";
  if (setting.state == PatternSettingState::kEmpty) state = "（空）";
  Print(stdout, whose + "の設定ファイル: " + NativeShown(files, setting.path) + state + "\n");
}

// Both setting files are shown before the one in force. The checks then run in order: a folder is
// named, the folder exists, it ends with a backslash, its tables are there. The first to fail
// prints its reason and kHowToSet and returns kExitStopped.
int ShowSetting(const FileSystem& files) {
  PrintSettingFile(files, "このユーザー", InspectPatternSetting(files, PatternSettingScope::kUser));
  PrintSettingFile(files, "すべてのユーザー", InspectPatternSetting(files, PatternSettingScope::kMachine));
  PatternSetting setting = PatternSettingInForce(files);
  bool none = setting.state == PatternSettingState::kNoFile;
  Print(stdout, "使う設定ファイル: " + (none ? std::string("なし") : SettingFileShown(files, setting)) + "\n");
  Print(stdout, "土質名を追加したときの目印: " +
                    NativeShown(files, JoinPath(PatternAddedMarkerFolder(files), U"PATADD.txt")) + "\n");
  if (setting.state != PatternSettingState::kFolderNamed) {
    Print(stdout, "パターンデータフォルダ: なし\n");
    PrintError(WhyNoFolder(files, setting));
    PrintError(kHowToSet);
    return kExitStopped;
  }
  Print(stdout, "パターンデータフォルダ: " + Shown(files, setting.folder) + "\n");
  const std::string file = SettingFileShown(files, setting);
  if (!PatternFolderExists(files, setting.folder)) {
    PrintError(file + "の 2 行目のフォルダ「" + ToUtf8(setting.folder) + "」がありません。");
    PrintError(kHowToSet);
    return kExitStopped;
  }
  // Checked after existence, so a missing folder is reported as missing and not as lacking its
  // backslash.
  if (!EndsWith(setting.folder, U"\\")) {
    PrintError(file + "の 2 行目のフォルダが \\ で終わっていません。表を読めません。");
    PrintError(kHowToSet);
    return kExitStopped;
  }
  return ReportTables(files, setting.folder) ? kExitCompleted : kExitStopped;
}

// In a Windows command line a folder typed as "C:\PATDAT\" arrives as C:\PATDAT": the backslash
// escapes the closing quote. No Windows name holds a quote, so the backslash is what was meant.
std::string WithoutEscapedQuote(std::string argument) {
  // Example: typed as "C:\PATDAT\", the argument arrives as C:\PATDAT" and becomes C:\PATDAT\. The
  // size check leaves a lone quote as it is.
  if (argument.size() >= 2 && argument.back() == '"') argument.back() = '\\';
  return argument;
}

// Nothing is written when no drive holds the path (kExitUsage) or the folder is not there
// (kExitStopped). The tables are checked only after writing, so missing tables give kExitStopped
// even though the setting file has been written.
int WriteSetting(const FileSystem& files, const std::string& typed, PatternSettingScope scope) {
  const std::string argument = WithoutEscapedQuote(typed);
  std::optional<Text> folder = ToDriveForm(files, argument);
  if (!folder) {
    PrintError("「" + argument + "」はどのドライブにもないパスです。");
    return kExitUsage;
  }
  *folder = WithBackslash(*folder);
  if (!files.IsFolder(*folder)) {
    PrintError("フォルダ「" + argument + "」がありません。設定ファイルは書き換えていません。");
    return kExitStopped;
  }
  try {
    WritePatternSetting(files, *folder, scope);
  } catch (const ConversionError& error) {
    PrintError(ToUtf8(error.Cause().InDriveForm()));
    if (scope == PatternSettingScope::kMachine)
      PrintError("すべてのユーザーの設定は、管理者として書き込んでください。");
    return kExitStopped;
  }
  // The written file is inspected again so that the message names the file actually written for
  // this scope.
  PatternSetting written = InspectPatternSetting(files, scope);
  Print(stdout, SettingFileShown(files, written) + "に書き込みました。\n");
  PatternSetting inForce = PatternSettingInForce(files);
  // For example, after writing the machine setting while a user setting exists, the user's file
  // stays in force, and this says so.
  if (inForce.scope != scope) {
    PrintError("このユーザーには" + SettingFileShown(files, inForce) + "があり、そちらを使います。");
  }
  Print(stdout, "パターンデータフォルダ: " + Shown(files, *folder) + "\n");
  return ReportTables(files, *folder) ? kExitCompleted : kExitStopped;
}

}  // namespace

// Without a folder the settings are only shown; with one, allUsers picks the machine scope over
// the user's.
int RunSetup(const std::optional<std::string>& patternFolder, bool allUsers) {
  FileSystem files = FileSystem::FromEnvironment();
  if (!patternFolder) return ShowSetting(files);
  return WriteSetting(files, *patternFolder, allUsers ? PatternSettingScope::kMachine : PatternSettingScope::kUser);
}

}  // namespace tq
