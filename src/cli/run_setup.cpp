// The folder arguments, the pattern folder and the output files of the commands.
#include "cli/run_setup.h"

#include "cli/cli_output.h"
#include "cli/native_paths.h"
#include "common/errors.h"
#include "patterns/pattern_settings.h"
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
  int MsgBox(const Text& text, int, const std::optional<Text>&) override {
    PrintError(ToUtf8(text));
    return kAnswerOk;
  }
};

// The answer of a message box kept for later, shown or not.
class KeptBoxes : public MessageBoxes {
 public:
  int MsgBox(const Text&, int, const std::optional<Text>&) override { return kAnswerOk; }
};

}  // namespace

const char kLookWithoutTablesNote[] =
    "パターンデータフォルダの設定がないため、土質パターン表・L2.txt・L4.TXT を使わずに読みました。"
    "パターンコード、表に追加される土質名、L2 の名前、色調のコードは省いています"
    "（設定は tecris2quillo setup --pattern-folder フォルダ で行います）。";

std::optional<Text> FolderArgument(const FileSystem& files, const std::string& argument) {
  std::optional<Text> path = ToDriveForm(files, argument);
  if (!path) PrintError("「" + argument + "」はどのドライブにもないパスです。");
  return path;
}

Text FolderAsTheRunReadsIt(const FileSystem& files, const Text& folder) {
  Text checked = folder;
  return CompleteFolderPath(files, checked) ? checked : folder;
}

bool SetUpPatternFolder(PatternData& patterns, const std::optional<std::string>& option) {
  StderrBoxes boxes;
  if (!option) return LoadPatternFolder(patterns, boxes);
  std::optional<Text> folder = ToDriveForm(patterns.Files(), *option);
  return UsePatternFolder(patterns, WithBackslash(folder ? *folder : FromUtf8(*option)), boxes);
}

bool SetUpPatternFolderToLook(PatternData& patterns, const std::optional<std::string>& option) {
  if (option) return SetUpPatternFolder(patterns, option);
  KeptBoxes quiet;
  if (LoadPatternFolder(patterns, quiet)) return true;
  patterns.SetFolder(Text());
  Print(stderr, std::string("tecris2quillo: 注意: ") + kLookWithoutTablesNote + "\n");
  return true;
}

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
  std::size_t slash = source->rfind(U'\\');
  return SourceTarget{source->substr(0, slash + 1), {source->substr(slash + 1)}, FromUtf8(args[0])};
}

bool WriteOutputFile(const FileSystem& files, const std::string& argument, const std::string& bytes) {
  std::optional<Text> path = FolderArgument(files, argument);
  if (!path) return false;
  try {
    ReplaceFileContents(files, *path, bytes);
  } catch (const ConversionError& error) {
    PrintError(ToUtf8(NativePathsIn(files, error.Cause())));
    return false;
  }
  return true;
}

}  // namespace tq
