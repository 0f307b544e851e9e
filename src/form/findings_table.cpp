/*
 * Turns findings into the findings list's column titles, cells and sort order, and into CSV text.
 * FindingsCsv starts with the UTF-8 byte-order mark, then writes a title record and one record per
 * finding. CsvRecord walks kFindingColumns in order, asks its callback for each cell and joins the
 * fields with commas, each field quoted by CsvField where needed, ending the record with CR LF.
 */
#include "form/findings_table.h"

#include <string>

namespace tq {
namespace {

std::string CsvField(const Text& text) {
  std::string utf8 = ToUtf8(text);
  // Quoted only when the text holds a comma, a quote, CR or LF; a quote inside is doubled, so a"b
  // becomes "a""b".
  if (utf8.find_first_of(",\"\r\n") == std::string::npos) return utf8;
  std::string quoted = "\"";
  for (char c : utf8) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

template <typename CellOf>
std::string CsvRecord(CellOf cellOf) {
  std::string record;
  for (FindingColumn column : kFindingColumns) {
    // A comma goes before every column but the first, so five columns give four commas.
    if (column != kFindingColumns.front()) record += ',';
    record += CsvField(cellOf(column));
  }
  return record + "\r\n";
}

}  // namespace

Text FindingColumnTitle(FindingColumn column) {
  switch (column) {
    case FindingColumn::kFile: return U"ファイル";
    case FindingColumn::kLine: return U"行";
    case FindingColumn::kSeverity: return U"重大度";
    case FindingColumn::kCode: return U"コード";
    case FindingColumn::kMessage: return U"内容";
  }
  return Text();
}

Text FindingCell(const Finding& finding, FindingColumn column) {
  switch (column) {
    case FindingColumn::kFile: return finding.file;
    // A line of 0 or below shows an empty cell rather than a number.
    case FindingColumn::kLine: return finding.line > 0 ? DecimalText(finding.line) : Text();
    case FindingColumn::kSeverity: return SeverityLabel(finding.severity);
    case FindingColumn::kCode: return Text(finding.code.begin(), finding.code.end());
    case FindingColumn::kMessage: return finding.message.InDriveForm();
  }
  return Text();
}

int CompareFindings(const Finding& a, const Finding& b, FindingColumn column) {
  // Lines compare as numbers, so 9 sorts before 10, where the cell texts "10" and "9" would sort
  // the other way; every other column compares its cell text.
  if (column == FindingColumn::kLine) return a.line < b.line ? -1 : (a.line > b.line ? 1 : 0);
  return FindingCell(a, column).compare(FindingCell(b, column));
}

std::string FindingsCsv(const std::vector<Finding>& findings) {
  std::string csv = "\xEF\xBB\xBF";
  csv += CsvRecord([](FindingColumn column) { return FindingColumnTitle(column); });
  for (const Finding& finding : findings) {
    csv += CsvRecord([&](FindingColumn column) { return FindingCell(finding, column); });
  }
  return csv;
}

Text FindingsNotSavedMessage(const Text& path, const Text& reason) {
  return U"指摘を CSV ファイルに保存できませんでした。\n" + path + U"\n" + reason;
}

}  // namespace tq
