// The title section: reading the A records and writing the three title files.
#include "sections/section_a.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <span>
#include <vector>

#include "common/errors.h"
#include "common/values.h"
#include "patterns/lookup_tables.h"
#include "patterns/table_presence.h"
#include "platform/output_file.h"
#include "sections/row_line.h"
#include "sections/section_findings.h"

namespace tq {
namespace {

// Reads title fields first to last, each with its line.
void ReadInto(TitleFields& fields, SourceFile& file, std::size_t first, std::size_t last) {
  for (std::size_t i = first; i <= last; ++i) {
    fields[i] = file.ReadField();
    fields.SetLine(i, file.LastLine());
  }
}

// The three parts of a split field go to title fields first.. with the line of the field.
void StoreParts(TitleFields& fields, std::size_t first, const SplitParts& parts, long line) {
  for (std::size_t k = 1; k <= 3; ++k) {
    fields[first + k - 1] = parts[k];
    fields.SetLine(first + k - 1, line);
  }
}

// How a split field of one length is cut: into count parts of the given widths.
struct SplitLayout {
  std::size_t length;  // 0: no layout
  int count;
  SplitWidths widths;
};

// The fields that are split only when they have one of the lengths they are read with; any other
// length leaves all their title fields empty.
struct SplitField {
  std::size_t first;
  const char32_t* name;
  std::array<SplitLayout, 2> layouts;
};
constexpr SplitField kCompoundCode = {
    7, U"コード（項目 7〜9）", {{{10, 2, {0, 4, 6, 0, 0}}, {13, 3, {0, 4, 6, 3, 0}}}}};
constexpr SplitField kFirstAngle = {10, U"1 番目の角度（項目 10〜12）", {{{7, 3, {0, 2, 2, 3, 0}}}}};
constexpr SplitField kSecondAngle = {13, U"2 番目の角度（項目 13〜15）", {{{8, 3, {0, 3, 2, 3, 0}}}}};
constexpr const SplitField* kSplitFields[] = {&kCompoundCode, &kFirstAngle, &kSecondAngle};

// Splits a field into its title fields when its trimmed length is one it is read with; the parts
// keep the line of the field.
void ReadSplitInto(TitleFields& fields, SourceFile& file, const SplitField& split) {
  Text field = file.ReadField();
  SplitParts parts;
  std::size_t length = Trim(field).size();
  for (const SplitLayout& layout : split.layouts) {
    if (layout.length != 0 && layout.length == length) SplitByWidths(field, layout.count, layout.widths, parts);
  }
  StoreParts(fields, split.first, parts, file.LastLine());
  fields.SetSplitSource(split.first, {field, file.LastLine()});
}

// The value forms of the title files, each appending a title line's text to line.

// Right(spaces + text, width): the text right-aligned in the width, only its last width
// characters kept.
void AppendRightAligned(TextView text, std::size_t width, Text& line) {
  if (text.size() < width) line.append(width - text.size(), U' ');
  line += text.substr(text.size() > width ? text.size() - width : 0);
}

bool IsBlankField(const Text& field) { return TrimmedView(field).empty(); }

void NumberIn(const Text& field, std::size_t width, Text& line) {
  if (IsBlankField(field)) return;
  AppendRightAligned(NumberTextCharsOf(field).View(), width, line);
}

void SecondsIn5(const Text& field, Text& line) {
  if (IsBlankField(field)) return;
  AppendRightAligned(NumberTextCharsOf(Left(field, 2) + U"." + Right(field, 1)).View(), 5, line);
}

void TextIn(const Text& field, std::size_t width, Text& line) {
  if (IsBlankField(field)) return;
  AppendRightAligned(field, width, line);
}

// A number unless the field is marked with a leading "*".
void UnmarkedNumberIn(const Text& field, std::size_t width, Text& line) {
  if (StartsWith(field, U"*")) return;
  NumberIn(field, width, line);
}

// The code a field names in L2.txt: none when blank, or when it cannot be a 16-bit integer and so
// matches no entry.
std::optional<std::int16_t> L2CodeOf(const Text& field) {
  if (IsBlankField(field)) return std::nullopt;
  return RoundToInt16(ValueOf(field));
}

void L2NameOf(const PatternData& patterns, const Text& field, Text& line) {
  if (std::optional<std::int16_t> code = L2CodeOf(field)) line += LookupL2Name(patterns, *code);
}

// A five-character field written on two lines, its first 2 and its last 3 characters; a field
// of any other length leaves both lines empty.
void PartOfFive(const Text& field, bool head, Text& line) {
  TextView t = TrimmedView(field);
  if (t.size() != 5) return;
  line += head ? t.substr(0, 2) : t.substr(2);
}

enum class TitleForm {
  kTrimmed,         // the field without its surrounding spaces
  kNumber,          // right-aligned number in the width
  kSeconds,         // right-aligned seconds in 5 (three digits, the last one tenths)
  kText,            // right-aligned text in the width, as read
  kUnmarkedNumber,  // right-aligned number in the width unless the field begins with "*"
  kL2Name,          // the name of the field's code in L2.txt
  kFirstTwoOfFive,  // see PartOfFive
  kLastThreeOfFive,
  kMark01IfPresent,  // "01" when the field is not empty
  kMarkTpIfPresent,  // "ＴＰ" when the field is not empty
  kHeaderValue,      // the title header value, as read
};

// One line of a title file from one title field; lines that no row names stay empty.
struct TitleLine {
  int line;   // from 1
  int field;  // title field; 0 for the header value
  TitleForm form;
  std::size_t width;
};

constexpr int kTitl01Lines = 23;
constexpr TitleLine kTitl01[] = {
    {1, 1, TitleForm::kTrimmed, 0},  {4, 7, TitleForm::kNumber, 4},    {7, 32, TitleForm::kNumber, 4},
    {8, 33, TitleForm::kNumber, 2},  {10, 2, TitleForm::kTrimmed, 0},  {11, 10, TitleForm::kNumber, 2},
    {12, 11, TitleForm::kNumber, 2}, {13, 12, TitleForm::kSeconds, 5}, {14, 13, TitleForm::kNumber, 3},
    {15, 14, TitleForm::kNumber, 2}, {16, 15, TitleForm::kSeconds, 5}, {18, 34, TitleForm::kTrimmed, 0},
};

constexpr int kTitl02Lines = 41;
constexpr TitleLine kTitl02[] = {
    {17, 16, TitleForm::kMark01IfPresent, 0}, {18, 16, TitleForm::kMarkTpIfPresent, 0}, {19, 16, TitleForm::kNumber, 8},
    {20, 22, TitleForm::kNumber, 8},          {23, 23, TitleForm::kNumber, 8},          {25, 19, TitleForm::kNumber, 6},
    {26, 20, TitleForm::kNumber, 6},          {31, 21, TitleForm::kNumber, 2},          {32, 21, TitleForm::kL2Name, 0},
    {40, 0, TitleForm::kHeaderValue, 0},
};

constexpr int kTitl04Lines = 14;
constexpr TitleLine kTitl04[] = {
    {1, 3, TitleForm::kUnmarkedNumber, 5},
    {2, 4, TitleForm::kUnmarkedNumber, 4},
    {3, 5, TitleForm::kNumber, 3},
    {4, 6, TitleForm::kNumber, 3},
    {5, 8, TitleForm::kTrimmed, 0},
    {6, 17, TitleForm::kFirstTwoOfFive, 0},
    {7, 17, TitleForm::kLastThreeOfFive, 0},
    {8, 18, TitleForm::kTrimmed, 0},
    {9, 26, TitleForm::kText, 1},
    {10, 27, TitleForm::kText, 2},
    {11, 28, TitleForm::kText, 3},
    {12, 29, TitleForm::kText, 2},
    {13, 30, TitleForm::kText, 2},
    {14, 31, TitleForm::kText, 2},
};

struct TitleFileLayout {
  std::span<const TitleLine> rows;
  int lineCount;
};
constexpr TitleFileLayout kTitleFiles[] = {
    {kTitl01, kTitl01Lines},
    {kTitl02, kTitl02Lines},
    {kTitl04, kTitl04Lines},
};

// Each layout names its lines in order, each line once, none beyond the file's last line, and
// only title fields that exist.
constexpr bool IsLayout(const TitleFileLayout& layout) {
  int previous = 0;
  for (const TitleLine& row : layout.rows) {
    if (row.line <= previous || row.line > layout.lineCount) return false;
    if (row.field < 0 || row.field > kTitleFieldCount) return false;
    previous = row.line;
  }
  return true;
}
static_assert(IsLayout(kTitleFiles[0]) && IsLayout(kTitleFiles[1]) && IsLayout(kTitleFiles[2]));

void TitleText(const PatternData& patterns, const TitleLine& row, const Text& field, const Text& headerValue,
               Text& line) {
  switch (row.form) {
    case TitleForm::kTrimmed: line += TrimmedView(field); return;
    case TitleForm::kNumber: return NumberIn(field, row.width, line);
    case TitleForm::kSeconds: return SecondsIn5(field, line);
    case TitleForm::kText: return TextIn(field, row.width, line);
    case TitleForm::kUnmarkedNumber: return UnmarkedNumberIn(field, row.width, line);
    case TitleForm::kL2Name: return L2NameOf(patterns, field, line);
    case TitleForm::kFirstTwoOfFive: return PartOfFive(field, true, line);
    case TitleForm::kLastThreeOfFive: return PartOfFive(field, false, line);
    case TitleForm::kMark01IfPresent:
      if (!IsBlankField(field)) line += U"01";
      return;
    case TitleForm::kMarkTpIfPresent:
      if (!IsBlankField(field)) line += U"ＴＰ";
      return;
    case TitleForm::kHeaderValue: line += headerValue; return;
  }
}

// Where a title line stands: its file and its entry in the file's layout.
struct TitlePlace {
  std::size_t file = 0;
  std::size_t entry = 0;
};
constexpr std::size_t kTitleLineCount = std::size(kTitl01) + std::size(kTitl02) + std::size(kTitl04);

// Every title line in the order of its field, those of one field in the order of the files and
// of their layouts.
constexpr std::array<TitlePlace, kTitleLineCount> TitleLinesByField() {
  std::array<TitlePlace, kTitleLineCount> places{};
  std::size_t n = 0;
  for (int field = 0; field <= kTitleFieldCount; ++field) {
    for (std::size_t k = 0; k < std::size(kTitleFiles); ++k) {
      for (std::size_t entry = 0; entry < kTitleFiles[k].rows.size(); ++entry) {
        if (kTitleFiles[k].rows[entry].field == field) places[n++] = {k, entry};
      }
    }
  }
  return places;
}
constexpr std::array<TitlePlace, kTitleLineCount> kTitleLinesByField = TitleLinesByField();

using TitleFileLines = std::vector<Text>;
using TitleFileTexts = std::array<TitleFileLines, std::size(kTitleFiles)>;

// The fields are converted in the order they were read, so that of two values no line could hold
// the one read first stops the file, at the line of its field.
TitleFileTexts TitleFiles(const PatternData& patterns, const TitleFields& fields, const Text& headerValue) {
  TitleFileTexts files;
  for (std::size_t k = 0; k < files.size(); ++k) files[k].resize(static_cast<std::size_t>(kTitleFiles[k].lineCount));
  for (const TitlePlace& place : kTitleLinesByField) {
    const TitleLine& row = kTitleFiles[place.file].rows[place.entry];
    std::size_t i = static_cast<std::size_t>(row.field);
    Text& line = files[place.file][static_cast<std::size_t>(row.line - 1)];
    AtLine(fields.Line(i), [&] { TitleText(patterns, row, fields[i], headerValue, line); });
  }
  return files;
}

constexpr TextView kTitleFieldName = U"表題（A）の項目 ";

ValueName TitleValueName(int field) { return ValueName(kTitleFieldName, field); }
Text TitleFieldName(int field) { return TitleValueName(field).Whole(); }

// A value that its place in a title file cuts to its last width characters.
void NoteCutTitleValue(FindingList& findings, const TitleFields& fields, const TitleLine& row, std::size_t file,
                       TextView value) {
  if (value.size() <= row.width) return;
  std::size_t i = static_cast<std::size_t>(row.field);
  findings.Warn(fields.Line(i), finding_code::kTitleCut,
                TitleFieldName(row.field) + Quoted(value) + U"は " + Text(kSectionA.outputs[file]) + U" の " +
                    DecimalText(row.line) + U" 行目の幅 " + DecimalText(static_cast<long long>(row.width)) +
                    U" 文字に収まらないため、末尾の" + Quoted(Right(value, row.width)) + U"だけが書かれます。" +
                    DecimalText(static_cast<long long>(row.width)) + U" 文字以内で書いてください。");
}

void NoteTitleLine(FindingList& findings, const TitleFields& fields, const TitleLine& row, std::size_t file) {
  std::size_t i = static_cast<std::size_t>(row.field);
  const Text& field = fields[i];
  if (row.field == 0 || fields.Line(i) == 0 || TrimmedView(field).empty()) return;
  switch (row.form) {
    case TitleForm::kUnmarkedNumber:
      if (StartsWith(field, U"*")) return;
      [[fallthrough]];
    case TitleForm::kNumber: {
      NoteValue(findings, field, fields.Line(i), ValueForm::kNumber, TitleValueName(row.field));
      NumberTextReading number = ReadNumberAndText(field);
      if (number.reading != NumberReading::kNotMeasured) {
        NoteCutTitleValue(findings, fields, row, file, number.number.View());
      }
      return;
    }
    case TitleForm::kSeconds:
    case TitleForm::kL2Name:
      return NoteValue(findings, field, fields.Line(i), ValueForm::kNumber, TitleValueName(row.field));
    case TitleForm::kText: return NoteCutTitleValue(findings, fields, row, file, field);
    default: return;
  }
}

// The title fields of each A record after the first, which all stand on the record's line.
struct TitleRecord {
  std::size_t first;
  std::size_t last;
};
constexpr TitleRecord kTitleRecords[] = {{2, 9}, {10, 25}, {26, 34}};

// The lengths a split field is read with, as the user is told them: "10 文字または 13 文字".
Text AcceptedLengths(const SplitField& split) {
  Text lengths;
  for (const SplitLayout& layout : split.layouts) {
    if (layout.length == 0) continue;
    if (!lengths.empty()) lengths += U"または ";
    lengths += DecimalText(static_cast<long long>(layout.length)) + U" 文字";
  }
  return lengths;
}

void NoteSplitFieldLengths(FindingList& findings, const TitleFields& fields) {
  for (const SplitField* field : kSplitFields) {
    const SplitField& split = *field;
    const TitleFields::SplitSource& source = fields.SplitSourceOf(split.first);
    Text trimmed = Trim(source.text);
    if (trimmed.empty() || !fields[split.first].empty()) continue;
    findings.Warn(source.line, finding_code::kTitleLength,
                  U"表題（A）の" + Text(split.name) + Quoted(trimmed) + U"は " +
                      DecimalText(static_cast<long long>(trimmed.size())) +
                      U" 文字のため分けられず、どの表題ファイルにも書かれません。" + AcceptedLengths(split) +
                      U"で書いてください。");
  }
}

void NoteSplitTitleRecords(FindingList& findings, const TitleFields& fields) {
  for (const TitleRecord& record : kTitleRecords) {
    long first = 0;
    long last = 0;
    for (std::size_t i = record.first; i <= record.last; ++i) {
      if (fields.Line(i) == 0) continue;
      if (first == 0) first = fields.Line(i);
      last = std::max(last, fields.Line(i));
    }
    if (last <= first) continue;
    findings.Warn(first, finding_code::kRecordSplit,
                  U"表題（A）のデータが " + DecimalText(first) + U" 行目から " + DecimalText(last) +
                      U" 行目にまたがっています。1 件のデータは 1 "
                      U"行に書いてください（この後の表題の項目がずれて読まれています）。");
  }
}

void WriteTitleFile(BoringFiles& files, const Text& name, const TitleFileLines& lines) {
  OutputFile out(files, name);
  for (const Text& line : lines) {
    if (line.empty()) {
      out.WriteEmptyLine();
    } else {
      out.WriteLine(line);
    }
  }
  out.Commit();
}

}  // namespace

TitleSection ReadSectionA(SourceFile& file) {
  TitleSection title;
  TitleFields& fields = title.fields;
  Text& kind = title.kindAfter;
  title.headerValue = file.ReadField();
  file.SkipFields(1);
  kind = file.ReadField();
  if (kind != U"A") return title;

  file.SkipFields(2);
  ReadInto(fields, file, 1, 1);
  kind = file.ReadField();
  if (kind != U"A") return title;

  file.SkipFields(2);
  ReadInto(fields, file, 2, 4);
  ReadInto(fields, file, 6, 6);
  ReadSplitInto(fields, file, kCompoundCode);
  kind = file.ReadField();
  if (kind != U"A") return title;

  file.SkipFields(2);
  ReadSplitInto(fields, file, kFirstAngle);
  ReadSplitInto(fields, file, kSecondAngle);
  ReadInto(fields, file, 16, 25);
  kind = file.ReadField();
  if (kind != U"A") return title;

  file.SkipFields(2);
  ReadInto(fields, file, 26, 34);
  kind.clear();
  return title;
}

// All three files are built before the first is written, so that a title value no file could
// hold leaves none of them behind.
void WriteTitleFiles(BoringFiles& files, const PatternData& patterns, const TitleFields& fields,
                     const Text& headerValue) {
  TitleFileTexts texts = TitleFiles(patterns, fields, headerValue);
  WriteTitleFile(files, Text(kTitl01File), texts[0]);
  WriteTitleFile(files, Text(kTitl02File), texts[1]);
  WriteTitleFile(files, Text(kTitl04File), texts[2]);
}

void NoteTitleFindings(FindingList& findings, const TitleFields& fields) {
  NoteSplitTitleRecords(findings, fields);
  NoteSplitFieldLengths(findings, fields);
  for (std::size_t k = 0; k < std::size(kTitleFiles); ++k) {
    for (const TitleLine& row : kTitleFiles[k].rows) NoteTitleLine(findings, fields, row, k);
  }
}

void NoteMissingL2Table(FindingList& findings, const PatternData& patterns, const TitleFields& fields) {
  if (!TableWasMissing(patterns, kL2TableName)) return;
  for (std::size_t k = 0; k < std::size(kTitleFiles); ++k) {
    for (const TitleLine& row : kTitleFiles[k].rows) {
      std::size_t i = static_cast<std::size_t>(row.field);
      if (row.form != TitleForm::kL2Name || !L2CodeOf(fields[i])) continue;
      findings.Warn(fields.Line(i), finding_code::kPatternTableMissing,
                    MissingLookupTableMessage(patterns, kL2TableName,
                                              TitleFieldName(row.field) + Quoted(TrimmedView(fields[i])) +
                                                  U"のコードの名前を " + Text(kSectionA.outputs[k]) + U" の " +
                                                  DecimalText(row.line) + U" 行目に書けず、空の行になります。"));
    }
  }
}

void SplitByWidths(TextView text, int count, const SplitWidths& widths, SplitParts& parts) {
  std::size_t p = 1;
  std::size_t r = text.size();
  for (int k = 1; k <= count; ++k) {
    std::size_t width = static_cast<std::size_t>(widths[static_cast<std::size_t>(k)]);
    if (r < width) {
      parts[static_cast<std::size_t>(k)] = Mid(text, p);
      return;
    }
    parts[static_cast<std::size_t>(k)] = Mid(text, p, width);
    p += width;
    r -= width;
  }
}

namespace {
constexpr TextView kTitleOutputs[] = {kTitl01File, kTitl02File, kTitl04File};
}  // namespace

// The title records differ in width; their fields are noted through the title files' layouts.
const SectionDescription kSectionA{U'A', 0, {}, kTitleOutputs};

}  // namespace tq
