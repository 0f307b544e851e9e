// The folder arguments, the pattern folder and the output files of the commands.
#include "cli/run_setup.h"

#include "cli/cli_output.h"
#include "cli/native_paths.h"
#include "common/errors.h"
#include "patterns/pattern_settings.h"
#include "patterns/table_presence.h"
#include "platform/message_box.h"
#include "platform/output_file.h"
#include "platform/paths.h"
#include "run/file_list.h"
#include "run/folder_check.h"

namespace tq {
namespace {

// Message boxes outside a run (the pattern folder check) go to stderr too.
class StderrBoxes : public MessageBoxes {
 public:
  // Prints the box's text as an error and answers kAnswerOk whatever buttons are asked for, so a
  // check that asks a question goes on as if OK were chosen.
  int MsgBox(const Message& text, int, const std::optional<Message>&) override {
    PrintError(ToUtf8(text.InDriveForm()));
    return kAnswerOk;
  }
};

// The answer of a message box kept for later, shown or not.
class KeptBoxes : public MessageBoxes {
 public:
  // Shows nothing and answers OK. A failed load therefore prints nothing here, leaving
  // LookWithoutTables to say once why the tables are left out.
  int MsgBox(const Message&, int, const std::optional<Message>&) override { return kAnswerOk; }
};

const std::string kTablesLeftOut =
    "土質パターン表・L2.txt・L4.TXT を使わずに読みました。"
    "パターンコード、表に追加される土質名、L2 の名前、色調のコードは省いています";

// Clears the pattern folder, prints the note as a notice on stderr and returns true, so the
// command goes on reading without the tables.
bool LookWithoutTables(PatternData& patterns, const std::string& note) {
  patterns.SetFolder(Text());
  Print(stderr, "tecris2quillo: 注意: " + note + "\n");
  return true;
}

// A folder without the soil pattern tables is no more usable than a folder that is not there:
// a conversion does not start with it.
std::string MissingSoilTablesText(const PatternData& patterns, const std::vector<Text>& missing) {
  // The paths in the missing-tables message are shown with the pattern data's own file system.
  return ToUtf8(CliPaths(patterns.Files()).Shown(MissingTablesText(patterns, missing))) +
         "変換もこのフォルダでは中止されます。";
}

}  // namespace

const std::string kLookWithoutTablesNote = "パターンデータフォルダの設定がないため、" + kTablesLeftOut +
                                           "（設定は tecris2quillo setup --pattern-folder フォルダ で行います）。";

// Returns the drive form unchanged, or nullopt after printing the error, so callers only need to
// stop.
std::optional<Text> FolderArgument(const FileSystem& files, const std::string& argument) {
  std::optional<Text> path = ToDriveForm(files, argument);
  if (!path) PrintError("「" + argument + "」はどのドライブにもないパスです。");
  return path;
}

// CompleteFolderPath works on a copy; when it fails, the text comes back unchanged and the run's
// own check reports the problem.
Text FolderAsTheRunReadsIt(const FileSystem& files, const Text& folder) {
  Text checked = folder;
  return CompleteFolderPath(files, checked) ? checked : folder;
}

// Without the option, the setting file is loaded. With it, a text that no drive holds is passed on
// as typed, so UsePatternFolder reports it through the stderr boxes. Either way the folder is
// given a trailing backslash.
bool SetUpPatternFolder(PatternData& patterns, const std::optional<std::string>& option) {
  StderrBoxes boxes;
  if (!option) return LoadPatternFolder(patterns, boxes);
  std::optional<Text> folder = ToDriveForm(patterns.Files(), *option);
  return UsePatternFolder(patterns, WithBackslash(folder ? *folder : FromUtf8(*option)), boxes);
}

// The order matters. A given --pattern-folder is checked first with messages on stderr and fails
// hard. Without the option, the setting is loaded quietly and a failure only means reading without
// tables. Only after that are the soil tables looked for: when they are missing, a given folder
// stops the command, while a folder from the setting is read without tables.
bool SetUpPatternFolderToLook(PatternData& patterns, const std::optional<std::string>& option) {
  if (option && !SetUpPatternFolder(patterns, option)) return false;
  KeptBoxes quiet;
  if (!option && !LoadPatternFolder(patterns, quiet)) return LookWithoutTables(patterns, kLookWithoutTablesNote);
  std::vector<Text> missing = MissingSoilTables(patterns);
  if (missing.empty()) return true;
  if (option) {
    PrintError(MissingSoilTablesText(patterns, missing) + "パターンデータフォルダの指定を確かめてください。");
    return false;
  }
  return LookWithoutTables(patterns, MissingSoilTablesText(patterns, missing) + kTablesLeftOut +
                                         "（パターンデータフォルダの設定を確かめてください）。");
}

// status is set to kExitUsage before anything else, so every nullopt return leaves it set; args
// must hold at least the folder or file. For a folder, the names given are taken as they are, and
// the folder is listed only when none are given.
std::optional<SourceTarget> SourceTargetOf(const FileSystem& fs, const std::vector<std::string>& args, int& status) {
  status = kExitUsage;
  std::optional<Text> source = FolderArgument(fs, args[0]);
  if (!source) return std::nullopt;
  Text folder = FolderAsTheRunReadsIt(fs, *source);
  if (fs.IsFolder(folder)) {
    SourceTarget target{folder, {}, std::nullopt};
    for (std::size_t i = 1; i < args.size(); ++i) target.names.push_back(FromUtf8(args[i]));
    if (target.names.empty()) target.names = ListConvertibleFiles(fs, folder);
    return target;
  }
  if (!fs.IsPlainFile(*source)) {
    PrintError("「" + args[0] + "」というフォルダもファイルもありません。");
    return std::nullopt;
  }
  if (args.size() > 1) {
    PrintError("変換元にファイル「" + args[0] + "」を指定したときは、ほかのファイル名は指定できません。");
    return std::nullopt;
  }
  // A single file is split at its last backslash. For example, C:\src\B001.txt gives folder
  // "C:\src\" and names {"B001.txt"}, with the typed argument kept as givenFile. Without a
  // backslash, npos + 1 wraps to 0, so the folder is empty and the name is the whole text.
  std::size_t slash = source->rfind(U'\\');
  return SourceTarget{source->substr(0, slash + 1), {source->substr(slash + 1)}, FromUtf8(args[0])};
}

bool WriteOutputFile(const FileSystem& files, const std::string& argument, const std::string& bytes) {
  std::optional<Text> path = FolderArgument(files, argument);
  if (!path) return false;
  // Only ConversionError is caught and shown with CliPaths; any other exception passes on to the
  // caller.
  try {
    ReplaceFileContents(files, *path, bytes);
  } catch (const ConversionError& error) {
    PrintError(ToUtf8(CliPaths(files).Shown(error.Cause())));
    return false;
  }
  return true;
}

}  // namespace tq
