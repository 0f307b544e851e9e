// Section D: laboratory test rows, and X100.txt with the layer of each sample.
#include "sections/section_d_x100.h"

#include <algorithm>
#include <vector>

#include "common/errors.h"
#include "common/values.h"
#include "platform/output_file.h"
#include "sections/field_line.h"
#include "sections/layers.h"
#include "sections/row_line.h"
#include "sections/section_d_x100a.h"
#include "sections/section_values.h"
#include "sections/write_rows.h"

namespace tq {
namespace {

constexpr std::int16_t kX1FieldsPerRecord = 4;

enum class X100Field {
  kRow = 1,
  kUpperDepth = 2,
  kLowerDepth = 3,
  kPatternCode = 8,
  kSoilName = 9,
  kValue4 = 14,
  kValue5 = 15,
  kValue6 = 16,
  kValue7 = 17,
  kValue12 = 21,
  kValue13 = 22,
  kValue8 = 24,
  kValue10 = 25,
  kValue9 = 26,
  kValue11 = 27,
  kValue14 = 29,
  kStrengthCondition = 30,
  kValue17 = 31,
  kValues18And19 = 32,
  kCount = 43,
};

// The fields that hold the value cell of one D value, in the order of the values.
struct ValueCellField {
  X100Field field;
  int value;
};
constexpr ValueCellField kX100ValueCells[] = {
    {X100Field::kValue4, kDValue4},   {X100Field::kValue5, kDValue5},   {X100Field::kValue6, kDValue6},
    {X100Field::kValue7, kDValue7},   {X100Field::kValue8, kDValue8},   {X100Field::kValue9, kDValue9},
    {X100Field::kValue10, kDValue10}, {X100Field::kValue11, kDValue11}, {X100Field::kValue12, kDValue12},
    {X100Field::kValue13, kDValue13}, {X100Field::kValue14, kDValue14}, {X100Field::kValue17, kDValue17},
};

struct Layer {
  float depth = 0;  // where the layer ends
  Text code;
  Text name;
};

std::string ReadWholeFile(const BoringFiles& files, const Text& name) {
  std::optional<std::string> bytes = files.Read(name);
  if (!bytes) throw ConversionError(U"ファイル「" + Message::Path(files.PathOf(name)) + U"」を読み込めません。");
  return std::move(*bytes);
}

// The layers of X1.txt in file order; none when the file does not exist.
std::vector<Layer> ReadLayers(const BoringFiles& files, const Text& name) {
  std::int16_t n = 0;
  CountFileRecords(files, name, n, kX1FieldsPerRecord);
  std::vector<Layer> layers;
  if (n <= 0) return layers;
  SourceFile file(ReadWholeFile(files, name));
  layers.reserve(static_cast<std::size_t>(n));
  Text depth;
  for (int k = 1; k <= n; ++k) {
    Layer layer;
    file.SkipFields(1);
    depth.clear();
    file.AppendField(depth);
    try {
      layer.depth = SingleValueOf(depth);
    } catch (const ConversionError& error) {
      throw ConversionError(U"層のファイル「" + Message::Path(files.PathOf(name)) + U"」の " +
                            DecimalText(file.LastLine()) + U" 行目の深さを読めません。" + error.Cause());
    }
    layer.code = file.ReadField();
    layer.name = file.ReadField();
    layers.push_back(std::move(layer));
  }
  return layers;
}

// The first layer whose end lies strictly below the sample's upper depth.
const Layer* LayerOf(const std::vector<Layer>& layers, TextView upperDepth) {
  float d = SingleValueOf(upperDepth);
  for (const Layer& layer : layers) {
    if (d < layer.depth) return &layer;
  }
  return nullptr;
}

// Field 32 is value 18 and, when that filled it, the first decimals of value 19 / 60 after a
// point. Value 19 is taken as a number even when an empty value 18 leaves field 32 empty.
void AddSixtiethDecimals(TextView value19, Text& field) {
  NumberChars sixtieths = NumberTextChars(ValueOf(value19) / 60);
  TextView decimals = sixtieths.View().substr(std::min<std::size_t>(2, sixtieths.Size()), 3);
  if (field.empty() || decimals.empty()) return;
  field += U'.';
  field += decimals;
}

void X100Line(const SectionRow& row, const std::vector<Layer>& layers, FieldLine<X100Field>& line) {
  line.Clear();
  AppendRowPositionText(row.Number(), line[X100Field::kRow]);
  if (const Layer* layer = LayerOf(layers, row[kDUpperDepth])) {
    line[X100Field::kPatternCode] = layer->code;
    line[X100Field::kSoilName] = layer->name;
  }
  AppendDepthTextOf(row[kDUpperDepth], line[X100Field::kUpperDepth]);
  AppendDepthTextOf(row[kDLowerDepth], line[X100Field::kLowerDepth]);
  for (const ValueCellField& cell : kX100ValueCells) AppendValueCell(row[cell.value], line[cell.field]);
  line[X100Field::kStrengthCondition] = StrengthConditionCode(row[kDStrengthCondition]);
  AppendValueCell(row[kDWholeOfField32], line[X100Field::kValues18And19]);
  AddSixtiethDecimals(row[kDSixtiethsOfField32], line[X100Field::kValues18And19]);
}

}  // namespace

SectionRows ReadSectionD(SourceFile& file) {
  file.SkipFields(2);
  return ReadValueSection(file, ReadSectionCount(file), kSectionDValues, kSectionDValues + 1);
}

void CheckSectionDRows(const SectionTable& table, std::int16_t count) {
  FieldLine<X100Field> x100;
  FieldLine<X100AField> x100a;
  for (int i = 1; i <= count; ++i) {
    AtRowLine(table, i, [&x100, &x100a](const SectionRow& row) {
      X100Line(row, {}, x100);
      X100ALine(row, x100a);
    });
  }
}

void CountFileRecords(const BoringFiles& files, const Text& name, std::int16_t& count, std::int16_t fieldsPerRecord) {
  if (!files.IsPlainFile(name)) return;
  SourceFile file(ReadWholeFile(files, name));
  int records = 0;
  // A record cut short by the end of the file is not counted, so that reading the records
  // counted never runs past the end.
  try {
    while (!file.AtEnd()) {
      file.SkipFields(fieldsPerRecord);
      ++records;
    }
  } catch (const ConversionError&) {
  }
  if (records > 32767)
    throw ConversionError(U"ファイル「" + Message::Path(files.PathOf(name)) + U"」の行が多すぎます。");
  count = static_cast<std::int16_t>(records);
}

Text StrengthConditionCode(TextView field) {
  if (TrimmedView(field).empty()) return {};
  double code = ValueOf(field);
  if (code == 1) return U"ＵＵ";
  if (code == 2) return U"ＣＵ";
  if (code == 3) return U"ＵＣ";
  if (code == 4) return U"ＣＤ";
  return {};
}

Text CombinedField32(TextView value18, TextView value19) {
  Text field = ValueCell(value18);
  AddSixtiethDecimals(value19, field);
  return field;
}

void WriteX100File(BoringFiles& files, const SectionTable& table, std::int16_t count) {
  std::vector<Layer> layers = ReadLayers(files, Text(kX1File));
  WriteRows<X100Field>(files, kX100File, table, count,
                       [&layers](const SectionRow& row, FieldLine<X100Field>& line) { X100Line(row, layers, line); });
}

namespace {
// Every value of a D row but the strength condition, a code whose other texts mean "none".
constexpr ValueUse kDUses[] = {
    {1, ValueForm::kNumber, U"値 1"},
    {kDUpperDepth, ValueForm::kDepth, U"上端深度"},
    {kDLowerDepth, ValueForm::kDepth, U"下端深度"},
    {4, ValueForm::kNumber, U"値 4"},
    {5, ValueForm::kNumber, U"値 5"},
    {6, ValueForm::kNumber, U"値 6"},
    {7, ValueForm::kNumber, U"値 7"},
    {8, ValueForm::kNumber, U"値 8"},
    {9, ValueForm::kNumber, U"値 9"},
    {10, ValueForm::kNumber, U"値 10"},
    {11, ValueForm::kNumber, U"値 11"},
    {12, ValueForm::kNumber, U"値 12"},
    {13, ValueForm::kNumber, U"値 13"},
    {14, ValueForm::kNumber, U"値 14"},
    {15, ValueForm::kNumber, U"値 15"},
    {17, ValueForm::kNumber, U"値 17"},
    {18, ValueForm::kNumber, U"値 18"},
    {19, ValueForm::kNumber, U"値 19"},
    {20, ValueForm::kNumber, U"値 20"},
    {21, ValueForm::kNumber, U"値 21"},
    {22, ValueForm::kExponentNumber, U"値 22"},
    {23, ValueForm::kExponentNumber, U"値 23"},
};
constexpr TextView kDOutputs[] = {kX100File, kX100AFile};
}  // namespace

const SectionDescription kSectionD{U'D', 3 + kSectionDValues, kDUses, kDOutputs};

}  // namespace tq
