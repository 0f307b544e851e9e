// Section E: depth rows of three values to L209.txt.
#include "sections/section_e.h"

#include "common/values.h"
#include "platform/output_file.h"
#include "sections/field_line.h"
#include "sections/interval_header.h"
#include "sections/row_line.h"
#include "sections/write_rows.h"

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
  WriteRows<L209Field>(files, kL209File, table, count, L209Line);
}

namespace {
constexpr ValueUse kEUses[] = {{1, ValueForm::kDepth, U"深度"},
                               {2, ValueForm::kNumber, U"1 番目の値"},
                               {3, ValueForm::kNumber, U"2 番目の値"},
                               {4, ValueForm::kNumber, U"3 番目の値"}};
constexpr TextView kEOutputs[] = {kL209File};
}  // namespace

// The header may carry an extra field; the rows are a letter, two dropped fields and 4 values.
const SectionDescription kSectionE{U'E', 3 + kEValues, kEUses, kEOutputs};

}  // namespace tq
