// Section F: interval rows to L204.txt.
#include "sections/section_f.h"

#include <cmath>

#include "common/errors.h"
#include "common/values.h"
#include "platform/output_file.h"
#include "sections/field_line.h"
#include "sections/interval_header.h"
#include "sections/row_line.h"
#include "sections/write_rows.h"

namespace tq {
namespace {

// Values of an F table row.
constexpr int kFStart = 1;
constexpr int kFEnd = 2;
constexpr int kFValue = 3;
constexpr int kFValues = 3;

enum class L204Field { kRow = 1, kLength = 2, kStart = 3, kFlaggedValue = 4, kValue = 6, kCount = 15 };

// The end depth must be a number, and lie near enough the start for their difference to be one,
// even when an empty start or end leaves the length field empty.
void LengthField(TextView start, TextView end, Text& field) {
  double length = ValueOf(end) - ValueOf(start);
  if (!std::isfinite(length)) {
    throw ConversionError(U"開始深度「" + Trim(start) + U"」と終了深度「" + Trim(end) +
                          U"」の差が大きすぎて区間の長さを求められません。");
  }
  if (TrimmedView(start).empty() || TrimmedView(end).empty()) return;
  AppendDepthText(length, field);
}

std::int16_t ColumnFlagOf(const IntervalHeader& header) {
  if (!header.extra) return 0;
  return AtLine(header.extraLine, [&header] { return ValueOf(*header.extra) == 8 ? 1 : 0; });
}

void L204Line(const SectionRow& row, std::int16_t columnFlag, FieldLine<L204Field>& line) {
  line.Clear();
  AppendRowPositionText(row.Number(), line[L204Field::kRow]);
  TextView start = row[kFStart];
  AppendDepthTextOf(start, line[L204Field::kStart]);
  LengthField(start, row[kFEnd], line[L204Field::kLength]);
  AppendExponentNumberText(row[kFValue], line[columnFlag == 1 ? L204Field::kFlaggedValue : L204Field::kValue]);
}

}  // namespace

SectionFRows ReadSectionF(SourceFile& file) {
  IntervalHeader header = ReadIntervalHeader(file);
  std::int16_t columnFlag = ColumnFlagOf(header);
  return {ReadValueSection(file, header.count, kFValues), columnFlag};
}

void WriteL204File(BoringFiles& files, const SectionTable& table, std::int16_t count, std::int16_t columnFlag) {
  WriteRows<L204Field>(files, kL204File, table, count, [columnFlag](const SectionRow& row, FieldLine<L204Field>& line) {
    L204Line(row, columnFlag, line);
  });
}

namespace {
constexpr ValueUse kFUses[] = {{kFStart, ValueForm::kDepth, U"開始深度"},
                               {kFEnd, ValueForm::kNumber, U"終了深度"},
                               {kFValue, ValueForm::kExponentNumber, U"値"}};
constexpr TextView kFOutputs[] = {kL204File};
}  // namespace

const SectionDescription kSectionF{U'F', 3 + kFValues, kFUses, kFOutputs};

}  // namespace tq
