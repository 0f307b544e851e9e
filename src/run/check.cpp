// The check command over the same conversion as the Execute command, its outputs kept in memory.
#include "run/check.h"

#include "common/errors.h"
#include "platform/paths.h"
#include "run/source_conversion.h"
#include "run/source_identity.h"

namespace tq {
namespace {

// The pattern data of the converter only looks while a check runs.
class ScopedLookOnly {
 public:
  // Records the current flag so that nested scopes give it back as they found it.
  explicit ScopedLookOnly(PatternData& patterns) : patterns_(patterns), previous_(patterns.LooksOnly()) {
    patterns_.SetLooksOnly(true);
  }
  // Restores the flag even when the check throws.
  ~ScopedLookOnly() { patterns_.SetLooksOnly(previous_); }
  ScopedLookOnly(const ScopedLookOnly&) = delete;
  ScopedLookOnly& operator=(const ScopedLookOnly&) = delete;

 private:
  PatternData& patterns_;
  bool previous_;
};

void CheckOne(Converter& converter, RunMemory& memory, const Text& path, SourceFileReport& report,
              FindingList& findings, std::optional<BoringFiles>& outputs) {
  const FileSystem& fs = converter.Files();
  report.boring = ReadBoringIdentifier(fs, path);
  if (report.boring.empty()) {
    findings.Add(0, Severity::kError, finding_code::kFileRefused, WhyFileIsRefused(fs, path));
    return;
  }
  std::optional<std::string> bytes = fs.ReadFile(path);
  if (!bytes) throw ConversionError(U"ファイルを読み込めません。");
  // Emplaced into the caller's optional so that the outputs outlive this call and can be handed to
  // checked.
  BoringFiles& boring = outputs.emplace(fs, report.boring, BoringFiles::Mode::kLookOnly);
  RunContext looking;  // a check holds no borings and has no front end to warn
  SourceConverted converted =
      ConvertSource(memory, {report.source, report.boring, std::move(*bytes)}, boring, converter.Patterns(), looking);
  findings = std::move(converted.findings);
  // The findings are kept before rethrowing, so the caller's catch adds the stop to them.
  if (converted.failure) throw *converted.failure;
  report.written = boring.KeptNames();
}

}  // namespace

std::vector<SourceFileReport> CheckSourceFiles(Converter& converter, const Text& folder, const std::vector<Text>& names,
                                               const CheckedFile& checked) {
  // Held for the whole loop, so no file of the check changes the pattern data.
  ScopedLookOnly looking(converter.Patterns());
  // One memory serves every file of the check, in their order.
  RunMemory memory;
  std::vector<SourceFileReport> reports;
  for (const Text& name : names) {
    SourceFileReport report{Trim(name), Text(), {}, {}};
    FindingList findings;
    std::optional<BoringFiles> outputs;
    try {
      CheckOne(converter, memory, JoinPath(folder, report.source), report, findings, outputs);
    } catch (const ConversionError& error) {
      // A stopped file keeps its findings but reports nothing written, and checked receives no
      // outputs.
      findings.AddStop(error);
      report.written.clear();
      outputs.reset();
    }
    for (Finding finding : SortedByLine(findings.All())) {
      finding.file = report.source;
      report.findings.push_back(std::move(finding));
    }
    if (checked) checked(report, outputs ? &*outputs : nullptr);
    reports.push_back(std::move(report));
  }
  return reports;
}

}  // namespace tq
