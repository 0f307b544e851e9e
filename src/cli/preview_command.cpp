// tecris2quillo preview: the log of one boring as SVG, on stdout or into a file.
#include "cli/preview_command.h"

#include "boring_log/log_layout.h"
#include "boring_log/log_reader.h"
#include "boring_log/log_sources.h"
#include "boring_log/log_svg.h"
#include "cli/cli_output.h"
#include "cli/native_paths.h"
#include "cli/run_report.h"
#include "cli/run_setup.h"

namespace tq {
namespace {

// A source file converted in memory; its stopping findings said on stderr, its others counted.
std::optional<BoringLog> LogOfSourceFile(Converter& converter, const SourceTarget& target, int& status) {
  // Only the first looked-at file is used, and front() needs the result to be non-empty.
  LookedAtFile looked = std::move(LookAtSourceFiles(converter, target.folder, target.names).front());
  FindingCounts counts;
  counts.Add(looked.report.findings);
  if (!looked.log) {
    std::string text;
    // Only errors are printed, each with its file set to the name as given and its paths shown as
    // CliPaths shows them for the converter's file system.
    for (Finding& finding : looked.report.findings) {
      if (finding.severity != Severity::kError) continue;
      finding.file = *target.givenFile;
      text += FindingLine(finding, CliPaths(converter.Files()));
    }
    Print(stderr, text);
    // A first finding of kFileRefused gives status 3; any other stop gives status 4.
    bool refused = !looked.report.findings.empty() && looked.report.findings.front().code == finding_code::kFileRefused;
    status = refused ? kExitRefused : kExitFailed;
    return std::nullopt;
  }
  if (counts.warnings + counts.infos > 0) {
    Print(stderr,
          "tecris2quillo: " + CountsText(counts) + "の指摘があります（tecris2quillo check で表示できます）。\n");
  }
  // The log's source becomes the file as the user gave it.
  looked.log->source = *target.givenFile;
  return std::move(looked.log);
}

std::optional<BoringLog> LogOf(Converter& converter, const CommandLine& line, int& status) {
  const FileSystem& fs = converter.Files();
  const std::string& argument = line.arguments[0];
  // Preset to usage, so each early return below that sets no status of its own reports a usage
  // error.
  status = kExitUsage;
  std::optional<Text> path = FolderArgument(fs, argument);
  if (!path) return std::nullopt;
  // A boring folder is read as it stands, without the pattern folder. Only a source file needs
  // patterns set up, and only after its target resolves.
  if (fs.IsFolder(*path)) {
    if (!IsBoringFolder(fs, *path)) {
      PrintError("フォルダ「" + argument +
                 "」は変換先のボーリングフォルダではありません（titl01.txt も X1.txt もありません）。"
                 "ボーリングフォルダか変換元ファイルを指定してください。");
      return std::nullopt;
    }
    BoringLog log = ReadBoringFolderLog(fs, *path);
    log.source = FromUtf8(argument);
    return log;
  }
  std::optional<SourceTarget> target = SourceTargetOf(fs, line.arguments, status);
  if (!target) return std::nullopt;
  if (!SetUpPatternFolderToLook(converter.Patterns(), line.patternFolder)) {
    status = kExitFailed;
    return std::nullopt;
  }
  return LogOfSourceFile(converter, *target, status);
}

}  // namespace

// Takes exactly one argument. The SVG goes to stdout unless -o names a file, and a file that
// cannot be written gives the failed status.
int RunPreview(const CommandLine& line) {
  if (line.arguments.size() != 1) {
    PrintError("preview にはボーリングフォルダか変換元ファイルを一つ指定してください。");
    Print(stderr, "詳しくは tecris2quillo preview --help を見てください。\n");
    return kExitUsage;
  }
  Converter converter(FileSystem::FromEnvironment());
  int status = kExitUsage;
  std::optional<BoringLog> log = LogOf(converter, line, status);
  if (!log) return status;
  std::string svg = LogSvg(LayOutBoringLog(*log), "ボーリング柱状図 " + ToUtf8(log->identifier));
  if (!line.output) {
    WriteBytes(stdout, svg);
    return kExitCompleted;
  }
  return WriteOutputFile(converter.Files(), *line.output, svg) ? kExitCompleted : kExitFailed;
}

}  // namespace tq
