// Findings as lines and as JSON.
#include "cli/run_report.h"

#include <nlohmann/json.hpp>

namespace tq {
namespace {

using nlohmann::json;

// Builds one object per finding, in the order given. Only the message goes through paths.Shown, so
// the paths inside it read as the command line shows them. The line is written as it stands, so a
// finding on no particular line still carries its line value rather than being left out.
json FindingsJson(const std::vector<Finding>& findings, const CliPaths& paths) {
  json list = json::array();
  for (const Finding& f : findings) {
    list.push_back({{"severity", SeverityName(f.severity)},
                    {"code", f.code},
                    {"line", f.line},
                    {"message", ToUtf8(paths.Shown(f.message))}});
  }
  return list;
}

// Starting from json::array() means an empty list of names is written as [] and never as null.
json NamesJson(const std::vector<Text>& names) {
  json list = json::array();
  for (const Text& name : names) list.push_back(ToUtf8(name));
  return list;
}

// Invalid bytes of a name or a message are carried as escapes and written as U+FFFD, so the
// report is always valid JSON.
std::string Dump(const json& value) { return value.dump(2, ' ', false, json::error_handler_t::replace) + "\n"; }

}  // namespace

// Anything that is neither an error nor a warning is counted as info, so every finding adds
// exactly one to one of the three counts.
void FindingCounts::Add(const std::vector<Finding>& findings) {
  for (const Finding& f : findings) {
    int& count = f.severity == Severity::kError ? errors : f.severity == Severity::kWarning ? warnings : infos;
    ++count;
  }
}

std::string FindingLine(const Finding& finding, const CliPaths& paths) {
  std::string where = ToUtf8(finding.file);
  if (finding.line > 0) where += ":" + std::to_string(finding.line);
  return where + ": " + ToUtf8(SeverityLabel(finding.severity)) + ": " + ToUtf8(paths.Shown(finding.message)) + " [" +
         finding.code + "]\n";
}

// Zero counts are still written, so the text always names all three severities.
std::string CountsText(const FindingCounts& counts) {
  return "エラー " + std::to_string(counts.errors) + " 件、警告 " + std::to_string(counts.warnings) + " 件、情報 " +
         std::to_string(counts.infos) + " 件";
}

// Each report gets an entry, even one with no findings, whose findings are then [].
std::string CheckJson(const std::vector<SourceFileReport>& reports, const CliPaths& paths) {
  json files = json::array();
  for (const SourceFileReport& r : reports) {
    files.push_back(
        {{"file", ToUtf8(r.source)}, {"boring", ToUtf8(r.boring)}, {"findings", FindingsJson(r.findings, paths)}});
  }
  return Dump({{"files", files}});
}

// Adding warnings.size() to the warnings count makes the summary match the command line's counts.
std::string RunReportJson(const std::vector<SourceFileReport>& reports, const std::vector<Text>& warnings,
                          const std::string& outcome, const CliPaths& paths) {
  json borings = json::array();
  FindingCounts counts;
  std::size_t written = 0;
  std::size_t converted = 0;
  // The summary counts as borings only the reports that wrote at least one file, while files sums
  // every name written. For example, reports that wrote 2, 0 and 3 files give borings 2 and files
  // 5, and all three are still listed under borings.
  for (const SourceFileReport& r : reports) {
    borings.push_back({{"source", ToUtf8(r.source)},
                       {"boring", ToUtf8(r.boring)},
                       {"files", NamesJson(r.written)},
                       {"findings", FindingsJson(r.findings, paths)}});
    counts.Add(r.findings);
    written += r.written.size();
    if (!r.written.empty()) ++converted;
  }
  json summary = {{"borings", converted},
                  {"files", written},
                  {"errors", counts.errors},
                  {"warnings", counts.warnings + static_cast<int>(warnings.size())},
                  {"infos", counts.infos}};
  return Dump({{"outcome", outcome}, {"borings", borings}, {"warnings", NamesJson(warnings)}, {"summary", summary}});
}

}  // namespace tq
