// tecris2quillo report: the source files read as check reads them, shown in one HTML file.
#include "cli/report_command.h"

#include "cli/cli_output.h"
#include "cli/native_paths.h"
#include "cli/report_html.h"
#include "cli/run_setup.h"

namespace tq {

int RunReport(const CommandLine& line) {
  // Both a source argument and -o must be present.
  if (line.arguments.empty() || !line.output) {
    PrintError("report には変換元フォルダと、-o で出力する HTML ファイルを指定してください。");
    Print(stderr, "詳しくは tecris2quillo report --help を見てください。\n");
    return kExitUsage;
  }
  Converter converter(FileSystem::FromEnvironment());
  const FileSystem& fs = converter.Files();
  int status = kExitUsage;
  std::optional<SourceTarget> target = SourceTargetOf(fs, line.arguments, status);
  if (!target) return status;
  if (!SetUpPatternFolderToLook(converter.Patterns(), line.patternFolder)) return kExitFailed;
  // withoutTables is set when the pattern settings have no folder, and the page then carries a
  // note.
  ReportContents contents{line.arguments[0], LookAtSourceFiles(converter, target->folder, target->names),
                          !converter.Patterns().HasFolder()};
  for (LookedAtFile& file : contents.files) {
    // A file given by name replaces the report's source. Each finding's file then follows that
    // source, from which the page's anchors are built.
    if (target->givenFile) file.report.source = *target->givenFile;
    for (Finding& finding : file.report.findings) {
      finding.file = file.report.source;
      // The page shows each path as the command line does.
      if (!IsDriveForm(line.arguments[0])) finding.message = CliPaths(fs).Shown(finding.message);
    }
  }
  // Writing the page is the only write; its failure gives status 4.
  if (!WriteOutputFile(fs, *line.output, ReportHtml(contents))) return kExitFailed;
  Print(stderr, "tecris2quillo: 報告を「" + *line.output + "」に書き出しました。\n");
  return kExitCompleted;
}

}  // namespace tq
