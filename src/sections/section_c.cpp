// Section C: standard penetration test rows to X5.txt.
#include "sections/section_c.h"

#include "common/values.h"
#include "platform/output_file.h"
#include "sections/field_line.h"
#include "sections/row_line.h"
#include "sections/write_rows.h"

namespace tq {
namespace {

// Values of a C table row.
constexpr int kCDepth = 1;
constexpr int kCBlows = 2;
constexpr int kCPenetration = 3;
constexpr int kCValues = 3;

enum class X5Field { kRow = 1, kDepth = 2, kBlows = 3, kTestLength = 5, kCount = 11 };

// A test of fewer than 50 blows is written with the full test length 30; a penetration
// marked "*" is left empty.
void PenetrationField(TextView blows, TextView penetration, Text& field) {
  if (StartsWith(penetration, U"*")) return;
  if (ValueOf(blows) < 50) {
    field += U"30";
    return;
  }
  AppendNumberTextOf(penetration, field);
}

void X5Line(const SectionRow& row, FieldLine<X5Field>& line) {
  line.Clear();
  AppendRowPositionText(row.Number(), line[X5Field::kRow]);
  AppendDepthTextOf(row[kCDepth], line[X5Field::kDepth]);
  TextView blows = row[kCBlows];
  AppendValueCell(blows, line[X5Field::kBlows]);
  PenetrationField(blows, row[kCPenetration], line[X5Field::kTestLength]);
}

}  // namespace

SectionRows ReadSectionC(SourceFile& file) {
  file.SkipFields(2);
  return ReadValueSection(file, ReadSectionCount(file), kCValues);
}

void WriteX5File(BoringFiles& files, const SectionTable& table, std::int16_t count) {
  WriteRows<X5Field>(files, kX5File, table, count, X5Line);
}

namespace {
constexpr ValueUse kCUses[] = {{kCDepth, ValueForm::kDepth, U"深度"},
                               {kCBlows, ValueForm::kNumber, U"打撃回数"},
                               {kCPenetration, ValueForm::kMarkedNumber, U"貫入量"}};
constexpr TextView kCOutputs[] = {kX5File};
}  // namespace

const SectionDescription kSectionC{U'C', 3 + kCValues, kCUses, kCOutputs};

}  // namespace tq
