// The depth-bound parts of a log: scale, layers, descriptions, notes, tests, the N graph, samples.
#include "boring_log/log_layout.h"

#include <algorithm>
#include <cmath>

#include "boring_log/log_pages.h"
#include "boring_log/log_texts.h"

namespace tq {
namespace {

namespace g = log_geometry;

constexpr double kLabelSize = 2.3;
constexpr double kSmallSize = 1.9;
constexpr double kPad = 0.8;

void AddScale(LogPages& pages) {
  // Ticks are placed every 0.5 m down each page, and the 1e-9 allowance keeps the tick at the
  // page's bottom depth.
  const double step = 0.5;
  for (int page = 0; page < pages.Count(); ++page) {
    for (double depth = pages.PageTopDepth(page); depth <= pages.PageBottomDepth(page) + 1e-9; depth += step) {
      double y = pages.Y(page, depth);
      // Whole metres get a longer tick, a number and a dashed N-graph line, except at the page's
      // top depth, which gets only the tick.
      bool metre = std::fabs(depth - std::round(depth)) < 1e-9;
      pages.Add(page, LineFrom(g::kScale.right - (metre ? 2.5 : 1.2), y, g::kScale.right, y, 0.15, LogRole::kScale));
      if (!metre || depth == pages.PageTopDepth(page)) continue;
      pages.Add(page, TextAt(g::kScale.right - 3, y + 0.7, kSmallSize, TextAnchor::kEnd,
                             std::to_string(static_cast<long>(std::round(depth))), LogRole::kScale));
      pages.Add(page, LogLine{{g::kNGraph.left, y}, {g::kNGraph.right, y}, 0.08, true, LogRole::kNGrid});
    }
  }
}

void AddLayerColumn(const LogLayer& layer, int item, LogPages& pages) {
  std::optional<SoilHatch> soil = HatchOfSoilName(layer.name);
  // Each page part gets the hatch when the name maps to a soil, and then the layer's outline.
  pages.ForEachPart(layer.top, layer.bottom, [&](int page, double top, double bottom) {
    if (soil)
      pages.Add(page,
                LogHatch{g::kSoilColumn.left, top, g::kSoilColumn.Width(), bottom - top, *soil, LogRole::kLayer, item});
    pages.Add(page,
              LogRect{g::kSoilColumn.left, top, g::kSoilColumn.Width(), bottom - top, 0.2, "", LogRole::kLayer, item});
  });
}

// The soil name in the middle of the layer's part on each page, its pattern code under it.
void AddSoilName(const LogLayer& layer, int item, LogPages& pages) {
  Text name = layer.name.empty() ? Text(U"（土質名なし）") : layer.name;
  double width = g::kSoilNames.Width() - 2 * kPad;
  pages.ForEachPart(layer.top, layer.bottom, [&](int page, double top, double bottom) {
    double middle = (top + bottom) / 2 + kLabelSize * 0.35;
    // With a code to go under it, the name moves up half a small size so that the pair stays near
    // the middle.
    if (!layer.code.empty()) middle -= kSmallSize * 0.5;
    // LabelBaseline keeps the name below earlier labels in this column; the code is placed under
    // the same column key, so a later name also clears the code.
    std::optional<double> y = pages.LabelBaseline(page, LogRole::kSoilName, middle, kLabelSize);
    if (!y) return;
    pages.Add(page, TextAt(g::kSoilNames.left + kPad, *y, kLabelSize, TextAnchor::kStart,
                           FittedText(name, width, kLabelSize), LogRole::kSoilName, item));
    if (layer.code.empty()) return;
    std::optional<double> codeY = pages.LabelBaseline(page, LogRole::kSoilName, *y + kSmallSize * 0.9, kSmallSize);
    if (!codeY) return;
    pages.Add(page, TextAt(g::kSoilNames.left + kPad, *codeY, kSmallSize, TextAnchor::kStart,
                           "(" + ToUtf8(layer.code) + ")", LogRole::kSoilCode, item));
  });
}

// The line at the layer's bottom, its depth and its thickness just above the line.
void AddLayerBottom(const LogLayer& layer, int item, LogPages& pages) {
  // PageOf gives a bottom at a page break to the upper page, so the boundary is drawn at the foot
  // of that page.
  int page = pages.PageOf(layer.bottom);
  double y = pages.Y(page, layer.bottom);
  pages.Add(page, LineFrom(g::kDepths.left, y, g::kSoilNames.right, y, 0.2, LogRole::kLayerBoundary, item));
  // The depth and the thickness share one baseline, which is tracked only in the depth column; the
  // 0.5 lift puts them just above the line.
  std::optional<double> baseline = pages.LabelBaseline(page, LogRole::kLayerDepth, y - 0.5, kLabelSize);
  if (!baseline) return;
  pages.Add(page, TextAt(g::kDepths.right - kPad, *baseline, kLabelSize, TextAnchor::kEnd, DepthLabel(layer.bottom),
                         LogRole::kLayerDepth, item));
  pages.Add(page, TextAt(g::kThicknesses.right - kPad, *baseline, kLabelSize, TextAnchor::kEnd,
                         DepthLabel(layer.bottom - layer.top), LogRole::kLayerThickness, item));
}

// Lines of text from the height of a depth down, below what the column holds already, going on
// at the top of the next page when they reach the bottom of one.
void AddTextLines(const std::vector<std::string>& lines, double depth, LogRole role, int item, g::Column column,
                  LogPages& pages) {
  int page = pages.PageOf(depth);
  // The first line sits a text size plus 0.3 below the depth's height. Each later line asks for
  // the previous baseline, so LabelBaseline adds the 1.15 line spacing.
  double desired = pages.Y(page, depth) + kLabelSize + 0.3;
  for (const std::string& line : lines) {
    std::optional<double> y = pages.LabelBaseline(page, role, desired, kLabelSize);
    // When a page's column is full, the line moves to the top of the next page, below whatever
    // that column already holds there; once the last page is full, the remaining lines are
    // dropped.
    while (!y && page + 1 < pages.Count()) {
      ++page;
      y = pages.LabelBaseline(page, role, g::kDepthTop + kLabelSize + 0.3, kLabelSize);
    }
    if (!y) return;
    pages.Add(page, TextAt(column.left + kPad, *y, kLabelSize, TextAnchor::kStart, line, role, item));
    desired = *y;
  }
}

void AddDescriptions(const BoringLog& log, LogPages& pages) {
  for (std::size_t i = 0; i < log.descriptions.size(); ++i) {
    const LogDescription& description = log.descriptions[i];
    int item = static_cast<int>(i);
    int page = pages.PageOf(description.bottom);
    double y = pages.Y(page, description.bottom);
    pages.Add(page, LineFrom(g::kDescriptions.left, y, g::kDescriptions.right, y, 0.15, LogRole::kDescription, item));
    // The rule marks the bottom, and the text starts from the smaller of top and bottom, so a
    // reversed range still starts at its upper end.
    AddTextLines(WrappedLines(description.text, g::kDescriptions.Width() - 2 * kPad, kLabelSize),
                 std::min(description.top, description.bottom), LogRole::kDescription, item, g::kDescriptions, pages);
  }
}

// Each note begins at its depth, marked by a short rule.
void AddNotes(const BoringLog& log, LogPages& pages) {
  for (std::size_t i = 0; i < log.notes.size(); ++i) {
    const LogNote& note = log.notes[i];
    int item = static_cast<int>(i);
    int page = pages.PageOf(note.depth);
    double y = pages.Y(page, note.depth);
    // A 3-wide rule at the left of the column marks the note's depth.
    pages.Add(page, LineFrom(g::kNotes.left, y, g::kNotes.left + 3, y, 0.15, LogRole::kNote, item));
    AddTextLines(WrappedLines(note.text, g::kNotes.Width() - 2 * kPad, kLabelSize), note.depth, LogRole::kNote, item,
                 g::kNotes, pages);
  }
}

void AddTestRow(const LogPenetrationTest& test, int item, LogPages& pages) {
  int page = pages.PageOf(test.depth);
  // The row is centred on the test's depth. All three values take the baseline granted to the
  // depth column, so a crowded row moves down as one.
  std::optional<double> y =
      pages.LabelBaseline(page, LogRole::kTestDepth, pages.Y(page, test.depth) + kLabelSize * 0.35, kLabelSize);
  if (!y) return;
  pages.Add(page, TextAt(g::kTestDepths.right - kPad, *y, kLabelSize, TextAnchor::kEnd, DepthLabel(test.depth),
                         LogRole::kTestDepth, item));
  pages.Add(page, TextAt(g::kBlows.right - kPad, *y, kLabelSize, TextAnchor::kEnd, ToUtf8(test.blows),
                         LogRole::kTestBlows, item));
  pages.Add(page, TextAt(g::kPenetrations.right - kPad, *y, kLabelSize, TextAnchor::kEnd, ToUtf8(test.penetration),
                         LogRole::kTestPenetration, item));
}

// Values outside 0 to kNGraphEnd are pinned to the graph's edges; for example, any N above the end
// lies on the right edge.
double NGraphX(double n) {
  return g::kNGraph.left + std::clamp(n, 0.0, g::kNGraphEnd) / g::kNGraphEnd * g::kNGraph.Width();
}

// A segment of the graph between two tests, cut at the page breaks it crosses.
void AddNSegment(const LogPenetrationTest& from, const LogPenetrationTest& to, int item, LogPages& pages) {
  double x1 = NGraphX(*from.nValue), x2 = NGraphX(*to.nValue);
  double d1 = from.depth, d2 = to.depth;
  pages.ForEachPart(std::min(d1, d2), std::max(d1, d2), [&](int page, double top, double bottom) {
    auto xAt = [&](double y) {
      // xAt turns a y on this page back into a depth and interpolates N linearly between the two
      // tests, so a segment that crosses a page break resumes on the next page at the same x.
      double depth = pages.PageTopDepth(page) + (y - g::kDepthTop) / pages.Scale().mmPerMetre;
      return d1 == d2 ? x2 : x1 + (x2 - x1) * (depth - d1) / (d2 - d1);
    };
    pages.Add(page, LineFrom(xAt(top), top, xAt(bottom), bottom, 0.25, LogRole::kNLine, item));
  });
}

void AddNPoint(const LogPenetrationTest& test, int item, LogPages& pages) {
  int page = pages.PageOf(test.depth);
  double x = NGraphX(*test.nValue), y = pages.Y(page, test.depth);
  pages.Add(page, LogCircle{{x, y}, 0.6, true, 0.15, LogRole::kNPoint, item});
  // Only values at or past the graph's end get their number written, to the left of the point,
  // because the point alone sits at the edge.
  if (*test.nValue < g::kNGraphEnd) return;
  char value[32];
  std::snprintf(value, sizeof value, "%.0f", *test.nValue);
  pages.Add(page, TextAt(x - 1.2, y + kSmallSize * 0.35, kSmallSize, TextAnchor::kEnd, value, LogRole::kNValue, item));
}

void AddTests(const BoringLog& log, LogPages& pages) {
  // previous is the last test with an N value, so a test without one is bridged by the line rather
  // than breaking it; each segment carries the later test's item.
  const LogPenetrationTest* previous = nullptr;
  for (std::size_t i = 0; i < log.tests.size(); ++i) {
    const LogPenetrationTest& test = log.tests[i];
    int item = static_cast<int>(i);
    AddTestRow(test, item, pages);
    if (!test.nValue) continue;
    if (previous) AddNSegment(*previous, test, item, pages);
    AddNPoint(test, item, pages);
    previous = &test;
  }
}

void AddSamples(const BoringLog& log, LogPages& pages) {
  for (std::size_t i = 0; i < log.samples.size(); ++i) {
    const LogSample& sample = log.samples[i];
    int item = static_cast<int>(i);
    double top = std::min(sample.top, sample.bottom), bottom = std::max(sample.top, sample.bottom);
    bool numbered = false;
    pages.ForEachPart(top, bottom, [&](int page, double y1, double y2) {
      // Each page part gets a dark bar at least 0.4 tall, so a zero-length sample still shows; the
      // number goes only beside the first part.
      pages.Add(page,
                LogRect{g::kSamples.left + 1, y1, 1.6, std::max(y2 - y1, 0.4), 0, "#333333", LogRole::kSample, item});
      if (numbered) return;
      numbered = true;
      std::optional<double> y =
          pages.LabelBaseline(page, LogRole::kSampleNumber, (y1 + y2) / 2 + kSmallSize * 0.35, kSmallSize);
      if (y)
        pages.Add(page, TextAt(g::kSamples.left + 3.2, *y, kSmallSize, TextAnchor::kStart, ToUtf8(sample.number),
                               LogRole::kSampleNumber, item));
    });
  }
}

}  // namespace

LogScale ChooseLogScale(double deepest) {
  // Depths down to 10 m, with a 1e-9 allowance, get the first scale and deeper logs the second.
  if (deepest <= 10 + 1e-9) return LogScale{50, 20, 10};
  return LogScale{100, 10, 20};
}

int LogPages::PageOf(double depth) const {
  // Clamp before converting: a depth written by hand may lie beyond any int page number.
  double page = depth <= 0 ? 0 : std::ceil(depth / scale_.metresPerPage - 1e-9) - 1;
  return static_cast<int>(std::clamp(page, 0.0, static_cast<double>(Count() - 1)));
}

void LogPages::ForEachPart(double topDepth, double bottomDepth,
                           const std::function<void(int, double, double)>& draw) const {
  // The ends are ordered and negative depths are raised to 0 before the pages are walked.
  if (bottomDepth < topDepth) std::swap(topDepth, bottomDepth);
  topDepth = std::max(topDepth, 0.0);
  bottomDepth = std::max(bottomDepth, topDepth);
  for (int page = PageOf(topDepth); page < Count(); ++page) {
    double top = std::max(topDepth, PageTopDepth(page));
    double bottom = std::min(bottomDepth, PageBottomDepth(page));
    // An interval that begins at a page break has nothing on the page above it.
    if (bottom > top || topDepth == bottomDepth) draw(page, Y(page, top), Y(page, bottom));
    // The walk stops at the page that holds the bottom; a bottom beyond the last page is cut at
    // that page's bottom.
    if (bottomDepth <= PageBottomDepth(page)) break;
  }
}

std::optional<double> LogPages::LabelBaseline(int page, LogRole column, double desired, double size) {
  // lastBaselines_ holds the latest baseline granted for each page and column role; it starts far
  // above, so a column's first label takes its desired place.
  auto [last, first] = lastBaselines_.try_emplace({page, column}, -1e9);
  // A label goes at least 1.15 sizes below the last one in its column and not above the depth
  // area's top. For example, a last baseline of 60, size 2.3 and desired 61 give 62.645.
  double y = std::max(desired, last->second + size * 1.15);
  y = std::max(y, log_geometry::kDepthTop + size * 0.8);
  // A label that would fall within 0.3 of the table's bottom is refused, and the column's last
  // baseline stays as it was.
  if (y > log_geometry::kDepthBottom - 0.3) return std::nullopt;
  last->second = y;
  return y;
}

LogText TextAt(double x, double y, double size, TextAnchor anchor, std::string text, LogRole role, int item) {
  return LogText{{x, y}, size, anchor, false, std::move(text), role, item};
}

LogLine LineFrom(double x1, double y1, double x2, double y2, double width, LogRole role, int item) {
  return LogLine{{x1, y1}, {x2, y2}, width, false, role, item};
}

LogLayout LayOutBoringLog(const BoringLog& log) {
  // A depth text holds at most 9999.99 m; files written by hand could name any depth.
  double deepest = std::clamp(log.DeepestDepth(), 0.0, 10000.0);
  LogScale scale = ChooseLogScale(deepest);
  // With 20 m to a page, 25 m gives 2 pages, and a depth of 0 still gives one page.
  int count = std::max(1, static_cast<int>(std::ceil(deepest / scale.metresPerPage - 1e-9)));
  LogPages pages(scale, count);
  for (std::size_t i = 0; i < log.layers.size(); ++i) AddLayerColumn(log.layers[i], static_cast<int>(i), pages);
  AddPageFrames(log, pages);
  AddScale(pages);
  AddSamples(log, pages);
  // Labels are placed layer by layer, so in each column a later layer's label is pushed below an
  // earlier one's.
  for (std::size_t i = 0; i < log.layers.size(); ++i) {
    AddLayerBottom(log.layers[i], static_cast<int>(i), pages);
    AddSoilName(log.layers[i], static_cast<int>(i), pages);
  }
  AddDescriptions(log, pages);
  AddNotes(log, pages);
  AddTests(log, pages);
  return pages.Take();
}

}  // namespace tq
