// X100A.txt from the rows of section D.
#include "sections/section_d_x100a.h"

#include "common/values.h"
#include "platform/output_file.h"
#include "sections/field_line.h"
#include "sections/section_d_x100.h"
#include "sections/write_rows.h"

namespace tq {

// Clears the line first so that no field of the previous row carries over into this one. Values 1,
// 15, 20 and 21 become plain value cells, while values 22 and 23 take the exponent form, the same
// forms kDUses gives them for findings.
void X100ALine(const SectionRow& row, FieldLine<X100AField>& line) {
  line.Clear();
  AppendRowPositionText(row.Number(), line[X100AField::kRow]);
  AppendValueCell(row[kDValue1], line[X100AField::kValue1]);
  AppendValueCell(row[kDValue15], line[X100AField::kValue15]);
  AppendValueCell(row[kDValue20], line[X100AField::kValue20]);
  AppendValueCell(row[kDValue21], line[X100AField::kValue21]);
  AppendExponentNumberText(row[kDValue22], line[X100AField::kValue22]);
  AppendExponentNumberText(row[kDValue23], line[X100AField::kValue23]);
}

// Every row of the table goes through X100ALine, which CheckSectionDRows also runs on each row
// while section D is read.
void WriteX100AFile(BoringFiles& files, const SectionTable& table, std::int16_t count) {
  WriteRows<X100AField>(files, kX100AFile, table, count, X100ALine);
}

}  // namespace tq
