// The findings and reports of the command line: one line per finding, the counts, and JSON.
#pragma once

#include <string>
#include <vector>

#include "cli/native_paths.h"
#include "common/findings.h"
#include "run/run_observer.h"

namespace tq {

struct FindingCounts {
  int errors = 0;
  int warnings = 0;
  int infos = 0;

  void Add(const std::vector<Finding>& findings);
};

// "FILE:LINE: 警告: message [code]" ("FILE: ..." for a finding on no particular line), with
// the file as given and the paths of the message as paths writes them.
std::string FindingLine(const Finding& finding, const CliPaths& paths);

// "エラー 0 件、警告 2 件、情報 1 件"
std::string CountsText(const FindingCounts& counts);

// {"files": [{"file", "boring", "findings": [{"severity", "code", "line", "message"}]}]}
std::string CheckJson(const std::vector<SourceFileReport>& reports, const CliPaths& paths);

// {"outcome", "borings": [{"source", "boring", "files", "findings"}], "warnings": [...],
// "summary": {...}}; warnings: the run's own, which belong to no source file and are counted
// with the warnings of the files, as the command line shows them.
std::string RunReportJson(const std::vector<SourceFileReport>& reports, const std::vector<Text>& warnings,
                          const std::string& outcome, const CliPaths& paths);

}  // namespace tq
