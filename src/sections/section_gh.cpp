// Sections G and H: interval rows merged by start depth into L201.txt.
#include "sections/section_gh.h"

#include <algorithm>
#include <vector>

#include "common/errors.h"
#include "common/values.h"
#include "platform/output_file.h"
#include "sections/field_line.h"
#include "sections/interval_header.h"
#include "sections/row_line.h"
#include "sections/section_values.h"

namespace tq {
namespace {

// Values of a G or H table row.
constexpr int kIntervalStart = 1;
constexpr int kIntervalEnd = 2;
constexpr int kIntervalValue = 3;
constexpr int kIntervalValues = 3;

enum class L201Field { kRow = 1, kLength = 2, kStart = 3, kGValue = 6, kHValue = 10, kCount = 15 };

// What L201.txt takes of one G or H row.
struct IntervalRow {
  float key = 0;   // the start depth in single precision, by which the lists are merged
  TextView start;  // views the table's text
  double length = 0;
  Text valueCell;
};

struct MergedRow {
  const IntervalRow* interval = nullptr;  // gives the start and the length
  const IntervalRow* g = nullptr;         // gives the G value, when a G row is merged in
  const IntervalRow* h = nullptr;         // gives the H value, when an H row is merged in
};

IntervalRow IntervalRowOf(const SectionRow& row) {
  IntervalRow interval;
  interval.start = row[kIntervalStart];
  interval.key = SingleValueOf(interval.start);
  interval.length = ValueOf(row[kIntervalEnd]) - ValueOf(interval.start);
  AppendValueCell(row[kIntervalValue], interval.valueCell);
  return interval;
}

std::vector<IntervalRow> IntervalRows(const SectionTable& table, std::int16_t count) {
  std::vector<IntervalRow> rows;
  rows.reserve(static_cast<std::size_t>(std::max<std::int16_t>(count, 0)));
  for (int i = 1; i <= count; ++i) rows.push_back(AtRowLine(table, i, IntervalRowOf));
  return rows;
}

// A used-up list is known by its index alone, so no start depth, however deep, is mistaken for
// the end of a list.
std::vector<MergedRow> Merge(const std::vector<IntervalRow>& g, const std::vector<IntervalRow>& h) {
  std::vector<MergedRow> rows;
  rows.reserve(g.size() + h.size());
  std::size_t gi = 0;
  std::size_t hi = 0;
  while (gi < g.size() || hi < h.size()) {
    bool takeG = hi >= h.size();
    bool takeH = gi >= g.size();
    if (!takeG && !takeH) {
      takeG = g[gi].key <= h[hi].key;
      takeH = h[hi].key <= g[gi].key;
    }
    MergedRow row;
    // Joined to a G row, the H row gives only its value.
    if (takeH) row.interval = row.h = &h[hi++];
    if (takeG) row.interval = row.g = &g[gi++];
    rows.push_back(row);
  }
  return rows;
}

void L201Line(long j, const MergedRow& row, FieldLine<L201Field>& line) {
  line.Clear();
  AppendRowPositionText(j, line[L201Field::kRow]);
  AppendDepthTextOf(NumberTextChars(row.interval->length).View(), line[L201Field::kLength]);
  AppendDepthTextOf(row.interval->start, line[L201Field::kStart]);
  if (row.g) line[L201Field::kGValue] = row.g->valueCell;
  if (row.h) line[L201Field::kHValue] = row.h->valueCell;
}

SectionRows ReadIntervalSection(SourceFile& file) {
  return ReadValueSection(file, ReadIntervalHeader(file).count, kIntervalValues);
}

// The merged rows are counted in 16 bits, as both section counts are.
void CheckMergedCount(std::int16_t gCount, std::int16_t hCount) {
  if (int{gCount} + int{hCount} <= 32767) return;
  throw ConversionError(U"区間データ G の件数 " + DecimalText(gCount) + U" と H の件数 " + DecimalText(hCount) +
                        U" の合計が 32767 を超えています。G と H の件数は合わせて 32767 までにしてください。");
}

}  // namespace

SectionRows ReadSectionG(SourceFile& file) { return ReadIntervalSection(file); }

SectionRows ReadSectionH(SourceFile& file) { return ReadIntervalSection(file); }

void CheckL201Rows(const SectionTable& table, std::int16_t count) { (void)IntervalRows(table, count); }

void WriteL201File(BoringFiles& files, const SectionTable& gTable, std::int16_t gCount, const SectionTable& hTable,
                   std::int16_t hCount) {
  CheckMergedCount(gCount, hCount);
  std::vector<IntervalRow> g = IntervalRows(gTable, gCount);
  std::vector<IntervalRow> h = IntervalRows(hTable, hCount);
  std::vector<MergedRow> rows = Merge(g, h);
  OutputFile out(files, Text(kL201File));
  FieldLine<L201Field> line;
  long j = 0;
  for (const MergedRow& row : rows) {
    L201Line(++j, row, line);
    line.WriteTo(out);
  }
  out.Commit();
}

namespace {
constexpr ValueUse kIntervalUses[] = {
    {1, ValueForm::kDepth, U"開始深度"}, {2, ValueForm::kNumber, U"終了深度"}, {3, ValueForm::kNumber, U"値"}};
constexpr TextView kIntervalOutputs[] = {kL201File};
}  // namespace

const SectionDescription kSectionG{U'G', 3 + kIntervalValues, kIntervalUses, kIntervalOutputs};
const SectionDescription kSectionH{U'H', 3 + kIntervalValues, kIntervalUses, kIntervalOutputs};

}  // namespace tq
