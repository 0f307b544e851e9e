// tecris2quillo check: source files read as convert reads them, their findings on stdout.
#include "cli/check_command.h"

#include <cstdio>

#include "cli/cli_output.h"
#include "cli/native_paths.h"
#include "cli/run_report.h"
#include "cli/run_setup.h"
#include "run/check.h"

namespace tq {
namespace {

// Errors outrank warnings: 0 errors and 2 warnings give kExitStopped (1), 1 error and any number
// of warnings give kExitFailed (4), and no findings give kExitCompleted (0).
int ExitStatusOf(const FindingCounts& counts) {
  if (counts.errors > 0) return kExitFailed;
  return counts.warnings > 0 ? kExitStopped : kExitCompleted;
}

// The whole listing is gathered into one string and printed with a single Print call, so it
// reaches stdout in one write.
void PrintFindings(const std::vector<SourceFileReport>& reports, const FindingCounts& counts, const CliPaths& paths) {
  std::string text;
  for (const SourceFileReport& report : reports) {
    for (const Finding& finding : report.findings) text += FindingLine(finding, paths);
  }
  // The file count is the number of reports, so files that had no findings are counted too.
  text += std::to_string(reports.size()) + " ファイルを確認しました: " + CountsText(counts) + "\n";
  Print(stdout, text);
}

}  // namespace

int RunCheck(const CommandLine& line) {
  if (line.arguments.empty()) {
    PrintError("check には変換元フォルダ（またはファイル）を指定してください。");
    Print(stderr, "詳しくは tecris2quillo check --help を見てください。\n");
    return kExitUsage;
  }
  Converter converter(FileSystem::FromEnvironment());
  if (!SetUpPatternFolderToLook(converter.Patterns(), line.patternFolder)) return kExitFailed;
  // SourceTargetOf may overwrite this status when it returns no target; it stays kExitUsage if it
  // does not.
  int status = kExitUsage;
  std::optional<SourceTarget> target = SourceTargetOf(converter.Files(), line.arguments, status);
  if (!target) return status;
  std::vector<SourceFileReport> reports = CheckSourceFiles(converter, target->folder, target->names);
  // When the argument named one file, reports[0] is taken as that file's report, and its source
  // and each finding's file are replaced by the given path.
  if (target->givenFile) {
    reports[0].source = *target->givenFile;
    for (Finding& finding : reports[0].findings) finding.file = *target->givenFile;
  }
  FindingCounts counts;
  for (const SourceFileReport& report : reports) counts.Add(report.findings);
  // A first argument in drive form gets a default-constructed CliPaths; any other argument gets
  // one built from the converter's file system.
  CliPaths paths = IsDriveForm(line.arguments[0]) ? CliPaths() : CliPaths(converter.Files());
  if (line.json) {
    Print(stdout, CheckJson(reports, paths));
  } else {
    PrintFindings(reports, counts, paths);
  }
  return ExitStatusOf(counts);
}

}  // namespace tq
