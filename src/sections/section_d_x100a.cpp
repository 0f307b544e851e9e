// X100A.txt from the rows of section D, and the exponent number text.
#include "sections/section_d_x100a.h"

#include <cmath>
#include <optional>

#include "common/errors.h"
#include "common/values.h"
#include "platform/output_file.h"
#include "sections/field_line.h"
#include "sections/section_d_x100.h"

namespace tq {
namespace {

// The letters that may separate mantissa and exponent, in the order they are looked for.
constexpr char32_t kExponentLetters[] = {U'E', U'e', U'Ｅ', U'ｅ'};

Text OutOfSingleRange(TextView t) { return U"数値「" + Text(t) + U"」が単精度の範囲を超えています。"; }

}  // namespace

std::size_t ExponentLetterPosition(TextView t) {
  for (char32_t letter : kExponentLetters) {
    std::size_t p = t.find(letter);
    if (p != Text::npos) return p;
  }
  return Text::npos;
}

Text ExponentNumberText(TextView field) {
  Text text;
  AppendExponentNumberText(field, text);
  return text;
}

// The single-precision number text is already one that NumberTextOf gives back unchanged: at
// most 7 significant digits, in the same form.
void AppendExponentNumberText(TextView field, Text& out) {
  TextView t = TrimmedView(field);
  if (t.empty()) return;
  std::size_t p = ExponentLetterPosition(t);
  if (p == Text::npos) return AppendNumberTextOf(t, out);
  double mantissa = ValueOf(t.substr(0, p));
  double exponent = ValueOf(t.substr(p + 1));
  // A zero mantissa gives zero whatever the exponent, even one whose power would overflow.
  double product = mantissa == 0 ? 0.0 : mantissa * std::pow(10.0, exponent);
  std::optional<float> single = ToSingle(product);
  if (!single) throw ConversionError(OutOfSingleRange(t));
  AppendSingleNumberText(*single, out);
}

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

void WriteX100AFile(BoringFiles& files, const SectionTable& table, std::int16_t count) {
  OutputFile out(files, U"X100A.txt");
  FieldLine<X100AField> line;
  for (int i = 1; i <= count; ++i) {
    AtRowLine(table, i, [&line](const SectionRow& row) { X100ALine(row, line); });
    line.WriteTo(out);
  }
  out.Commit();
}

}  // namespace tq
