// Section E: depth rows of three values to L209.txt.
#include "sections/section_e.h"

#include "common/values.h"
#include "platform/output_file.h"
#include "sections/field_line.h"
#include "sections/interval_header.h"
#include "sections/row_line.h"

namespace tq {
namespace {

// Values of an E table row.
constexpr int kEDepth = 1;
constexpr int kEFirstValue = 2;
constexpr int kESecondValue = 3;
constexpr int kEThirdValue = 4;
constexpr int kEValues = 4;

enum class L209Field { kRow = 1, kDepth = 3, kThirdValue = 5, kFirstValue = 7, kSecondValue = 8, kCount = 15 };

// The cells are taken in the order they were read, so that of two values no line could hold the
// one read first stops the file.
void L209Line(const SectionRow& row, FieldLine<L209Field>& line) {
  line.Clear();
  AppendRowPositionText(row.Number(), line[L209Field::kRow]);
  AppendDepthTextOf(row[kEDepth], line[L209Field::kDepth]);
  AppendValueCell(row[kEFirstValue], line[L209Field::kFirstValue]);
  AppendValueCell(row[kESecondValue], line[L209Field::kSecondValue]);
  AppendValueCell(row[kEThirdValue], line[L209Field::kThirdValue]);
}

}  // namespace

SectionRows ReadSectionE(SourceFile& file) { return ReadValueSection(file, ReadIntervalHeader(file).count, kEValues); }

void WriteL209File(BoringFiles& files, const SectionTable& table, std::int16_t count) {
  OutputFile out(files, U"L209.txt");
  FieldLine<L209Field> line;
  for (int i = 1; i <= count; ++i) {
    AtRowLine(table, i, [&line](const SectionRow& row) { L209Line(row, line); });
    line.WriteTo(out);
  }
  out.Commit();
}

}  // namespace tq
