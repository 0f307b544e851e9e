// Section D's second file X100A.txt.
#pragma once

#include <cstdint>

#include "common/section_table.h"
#include "platform/boring_files.h"
#include "sections/field_line.h"
#include "sections/row_line.h"

namespace tq {

// Writes X100A.txt, one line of 7 fields per row of section D.
void WriteX100AFile(BoringFiles& files, const SectionTable& table, std::int16_t count);

enum class X100AField {
  kRow = 1,
  kValue1 = 2,
  kValue15 = 3,
  kValue20 = 4,
  kValue21 = 5,
  kValue22 = 6,
  kValue23 = 7,
  kCount = 7
};

// Makes line the X100A.txt line of one row of section D.
void X100ALine(const SectionRow& row, FieldLine<X100AField>& line);

}  // namespace tq
