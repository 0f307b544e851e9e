// The writer loop of a section whose rows map one to one onto the lines of its file.
#pragma once

#include <cstdint>

#include "common/section_table.h"
#include "common/text.h"
#include "platform/boring_files.h"
#include "platform/output_file.h"
#include "sections/field_line.h"
#include "sections/row_line.h"

namespace tq {

// Writes the boring folder's file of that name: one line for each of the rows 1 to count, which
// makeLine(row, line) makes of the fields of the one FieldLine<Field> that every row reuses. A
// value it cannot convert stops with the line of its cell, before the file is committed.
template <typename Field, typename MakeLine>
void WriteRows(BoringFiles& files, TextView name, const SectionTable& table, std::int16_t count, MakeLine makeLine) {
  OutputFile out(files, Text(name));
  FieldLine<Field> line;
  for (int i = 1; i <= count; ++i) {
    AtRowLine(table, i, [&makeLine, &line](const SectionRow& row) { makeLine(row, line); });
    line.WriteTo(out);
  }
  out.Commit();
}

}  // namespace tq
