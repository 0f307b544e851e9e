// The findings of one source file.
#include "common/findings.h"

#include <algorithm>

namespace tq {

// The severity is not part of the key, so a second note that differs from an earlier one only in
// severity is dropped as well. The file field is left empty here.
void FindingList::Add(long line, Severity severity, std::string code, Message message) {
  if (!noted_.emplace(line, code, message).second) return;
  findings_.push_back({Text(), line, severity, std::move(code), std::move(message)});
}

// Only the first error of a file is kept: once any error is noted, whether through Add or an
// earlier stop, a later stop adds nothing.
void FindingList::AddStop(const ConversionError& error) {
  if (HasError()) return;
  const std::string& code = error.FindingCode();
  Add(error.Line(), Severity::kError, code.empty() ? finding_code::kFileStopped : code, error.Cause());
}

bool FindingList::HasError() const {
  return std::any_of(findings_.begin(), findings_.end(),
                     [](const Finding& f) { return f.severity == Severity::kError; });
}

std::vector<Finding> SortedByLine(std::vector<Finding> findings) {
  std::stable_sort(findings.begin(), findings.end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
  return findings;
}

Text SeverityLabel(Severity severity) {
  switch (severity) {
    case Severity::kError: return U"エラー";
    case Severity::kWarning: return U"警告";
    case Severity::kInfo: return U"情報";
  }
  // Reached only for a value outside the three enumerators, such as one cast from an integer; it
  // reads as an error.
  return U"エラー";
}

const char* SeverityName(Severity severity) {
  switch (severity) {
    case Severity::kError: return "error";
    case Severity::kWarning: return "warning";
    case Severity::kInfo: return "info";
  }
  return "error";
}

Text Quoted(TextView text) {
  // Counts char32_t units, so a 40-character text is shown whole and a 41-character one as its
  // first 40 and the ellipsis.
  constexpr std::size_t kShown = 40;
  if (text.size() <= kShown) return U"「" + Text(text) + U"」";
  return U"「" + Text(text.substr(0, kShown)) + U"…」";
}

}  // namespace tq
