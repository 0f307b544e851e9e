// Sections B and X: reading the layers, and X1.txt with the pattern code of each layer.
#include "sections/layers.h"

#include <algorithm>
#include <vector>

#include "common/values.h"
#include "patterns/soil_names.h"
#include "patterns/soil_patterns.h"
#include "platform/output_file.h"
#include "sections/field_line.h"
#include "sections/row_line.h"

namespace tq {
namespace {

constexpr int kUnknownLayerCode = 9999;

enum class X1Field { kRow = 1, kDepth = 2, kPatternCode = 3, kSoilName = 4, kCount = 4 };

// A later layer without a pattern (a blank name) is marked as unknown and left unnamed. A
// conversion that only looks gives no code to a name the tables do not hold (yet), so such a
// name keeps its place with an empty code, as the conversion that learns it will name it.
void X1Line(std::size_t i, const LayerGroup& layer, const Text& code, bool looksOnly, FieldLine<X1Field>& line) {
  line.Clear();
  AppendRowPositionText(static_cast<long>(i), line[X1Field::kRow]);
  line[X1Field::kDepth] = layer.depthText;
  bool unlearned = looksOnly && code.empty() && !TrimmedView(layer.value).empty();
  if (i != 1 && ValueOf(code) == 0 && !unlearned) {
    line[X1Field::kPatternCode] = DecimalText(kUnknownLayerCode);
    return;
  }
  line[X1Field::kPatternCode] = code;
  line[X1Field::kSoilName] = layer.value;
}

}  // namespace

std::vector<LayerGroup> GroupConsecutiveRows(const SectionTable& table, std::int16_t count, int value) {
  std::vector<LayerGroup> groups(1);
  groups.reserve(static_cast<std::size_t>(std::max<std::int16_t>(count, 0)) + 1);
  TextView previous;
  for (int r = 1; r <= count; ++r) {
    TextView trimmed = TrimmedView(table.At(value, r));
    if (trimmed != previous) {
      groups.push_back({Text(), TextView(table.At(value, r))});
      previous = trimmed;
    }
    Text& depth = groups.back().depthText;
    depth.clear();
    AtRowLine(table, r, [&depth](const SectionRow& row) { AppendDepthTextOf(row[kLayerDepth], depth); });
  }
  return groups;
}

SectionRows ReadSectionB(SourceFile& file) {
  file.SkipFields(2);
  return ReadValueSection(file, ReadSectionCount(file), kLayerValues);
}

SectionRows ReadSectionX(std::int16_t count, SourceFile& file) {
  SectionRows rows{count, SectionTable(kLayerValues, count)};
  SectionTable& table = rows.table;
  for (int i = 1; i <= count; ++i) {
    ReadRowStart(file, table, i);
    ReadCell(file, table, kLayerDepth, i);
    ReadCell(file, table, kLayerSoilName, i);
    // Checked before any writer runs, so that a name the soil pattern tables cannot hold stops
    // the file before a table learns an earlier name of it.
    CheckSoilName(table.At(kLayerSoilName, i), table.Line(kLayerSoilName, i));
    ReadCell(file, table, kLayerDescription, i);
    table.SetRowEndsLine(i, file.LastFieldEndedLine());
  }
  return rows;
}

RunStatus WriteX1File(BoringFiles& files, PatternData& patterns, RunContext& run, const SectionTable& table,
                      std::int16_t count) {
  std::vector<LayerGroup> layers = GroupConsecutiveRows(table, count, kLayerSoilName);
  OutputFile out(files, Text(kX1File));
  SoilPatternLookup soils(patterns, run);
  FieldLine<X1Field> line;
  Text code;
  for (std::size_t i = 1; i < layers.size(); ++i) {
    code.clear();
    if (soils.Map(layers[i].value, code) == RunStatus::kStops) return RunStatus::kStops;
    X1Line(i, layers[i], code, patterns.LooksOnly(), line);
    line.WriteTo(out);
  }
  soils.Finish();
  out.Commit();
  return RunStatus::kGoesOn;
}

namespace {
constexpr ValueUse kLayerUses[] = {{kLayerDepth, ValueForm::kDepth, U"深度"}};
constexpr TextView kLayerOutputs[] = {kX1File, kX3File};
}  // namespace

const SectionDescription kSectionB{U'B', 3 + kLayerValues, {}, {}};
const SectionDescription kSectionX{U'X', 6, kLayerUses, kLayerOutputs};

}  // namespace tq
