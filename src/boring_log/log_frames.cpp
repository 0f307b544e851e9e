// The parts of every page of a log that stand apart from its depths: title, headings, frames, legend.
#include <set>
#include <vector>

#include "boring_log/log_pages.h"
#include "boring_log/log_texts.h"

namespace tq {
namespace {

namespace g = log_geometry;

constexpr double kTitleSize = 2.6;
constexpr double kHeadingSize = 2.1;
constexpr const char* kLabelFill = "#f0f0f0";

// A labelled cell of the title block: the label on grey, the value beside it.
struct TitleCell {
  // The label takes the span from left to labelRight and the value takes labelRight to right, in
  // page units.
  double left;
  double labelRight;
  double right;
  const char* label;
  Text value;
  bool keepEnd = false;  // a path keeps its end when it is cut
};

void AddTitleRow(LogPages& pages, double top, double bottom, const std::vector<TitleCell>& cells) {
  // The baseline sits 0.35 of the text size below the row's middle, which puts the glyphs near the
  // middle of the row.
  double baseline = (top + bottom) / 2 + kTitleSize * 0.35;
  for (const TitleCell& cell : cells) {
    pages.AddToEvery(LogRect{cell.left, top, cell.labelRight - cell.left, bottom - top, 0.15, kLabelFill});
    pages.AddToEvery(LogRect{cell.labelRight, top, cell.right - cell.labelRight, bottom - top, 0.15, ""});
    pages.AddToEvery(TextAt((cell.left + cell.labelRight) / 2, baseline, kTitleSize, TextAnchor::kMiddle, cell.label,
                            LogRole::kTitle));
    // The value gets the cell's width less 1 on each side, and FittedText cuts it to that room.
    double room = cell.right - cell.labelRight - 2;
    pages.AddToEvery(TextAt(cell.labelRight + 1, baseline, kTitleSize, TextAnchor::kStart,
                            FittedText(cell.value, room, kTitleSize, cell.keepEnd), LogRole::kTitle));
  }
}

Text PositionText(const std::optional<GeoPosition>& position, bool latitude) {
  // Without a position, the latitude and longitude cells both show this same placeholder.
  if (!position) return U"（位置の記載なし）";
  const Angle& angle = latitude ? position->latitude : position->longitude;
  return FromUtf8(AngleText(angle) + " (" + DecimalDegreesText(angle.Decimal()) + ")");
}

void AddTitleBlock(const BoringLog& log, LogPages& pages) {
  // The scale and the page number differ from page to page, so they are added page by page; the
  // rest of the block is added to every page.
  for (int page = 0; page < pages.Count(); ++page) {
    std::string scale = "縮尺 1:" + std::to_string(pages.Scale().ratio) + "　　" + std::to_string(page + 1) + " / " +
                        std::to_string(pages.Count()) + " ページ";
    pages.Add(page, TextAt(g::kRight - 1, 16.5, 3, TextAnchor::kEnd, scale, LogRole::kTitle));
  }
  LogText heading = TextAt(g::kLeft + 1, 16.8, 5, TextAnchor::kStart, "ボーリング柱状図", LogRole::kTitle);
  heading.bold = true;
  pages.AddToEvery(heading);
  // A log without layers shows a dash for the total depth rather than 0 m.
  Text depth = log.layers.empty() ? Text(U"—") : FromUtf8(DepthLabel(log.LayersDepth()) + " m");
  // Each cell gives the label's left edge, the label's right edge and the value's right edge. For
  // example, the boring name's label spans 10 to 34 and its value spans 34 to 90.
  AddTitleRow(pages, 19, 27.5, {{10, 34, 200, "調査件名", log.titleName}});
  AddTitleRow(pages, 27.5, 36,
              {{10, 34, 90, "ボーリング名", log.boringName},
               {90, 108, 145, "識別子", log.identifier},
               {145, 165, 200, "総掘進長", depth}});
  AddTitleRow(pages, 36, 44,
              {{10, 22, 72, "緯度", PositionText(log.position, true)},
               {72, 84, 135, "経度", PositionText(log.position, false)},
               {135, 150, 200, "変換元", log.source, true}});
}

void AddHeading(LogPages& pages, g::Column column, double top, double bottom, std::vector<const char*> lines) {
  double lineHeight = kHeadingSize * 1.2;
  // The lines are centred as a block on the band's middle. With two lines at size 2.1 the line
  // height is 2.52, so the first baseline is the middle minus 1.26 plus 0.735.
  double first = (top + bottom) / 2 - lineHeight * (static_cast<double>(lines.size()) - 1) / 2 + kHeadingSize * 0.35;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    pages.AddToEvery(TextAt((column.left + column.right) / 2, first + lineHeight * static_cast<double>(i), kHeadingSize,
                            TextAnchor::kMiddle, lines[i], LogRole::kHeading));
  }
}

void AddHeadings(LogPages& pages) {
  // The split divides the test columns' band into the group title above and the sub-headings
  // below.
  const double top = g::kTitleBottom, split = 49.5, bottom = g::kDepthTop;
  AddHeading(pages, g::kScale, top, bottom, {"標尺", "(m)"});
  AddHeading(pages, g::kSamples, top, bottom, {"試", "料"});
  AddHeading(pages, g::kDepths, top, bottom, {"深度", "(m)"});
  AddHeading(pages, g::kThicknesses, top, bottom, {"層厚", "(m)"});
  AddHeading(pages, g::kSoilColumn, top, bottom, {"柱状図"});
  AddHeading(pages, g::kSoilNames, top, bottom, {"土質名", "(パターンコード)"});
  AddHeading(pages, g::kDescriptions, top, bottom, {"色調"});
  AddHeading(pages, g::kNotes, top, bottom, {"記事"});
  AddHeading(pages, {g::kTestDepths.left, g::kNGraph.right}, top, split, {"標準貫入試験"});
  AddHeading(pages, g::kTestDepths, split, bottom, {"深度", "(m)"});
  AddHeading(pages, g::kBlows, split, bottom, {"回数"});
  AddHeading(pages, g::kPenetrations, split, bottom, {"貫入", "(cm)"});
  // The N heading stops 2.6 short of the band's bottom, which leaves room for the N numbers
  // written 0.8 above the depth area.
  AddHeading(pages, g::kNGraph, split, bottom - 2.6, {"N 値"});
  pages.AddToEvery(LineFrom(g::kTestDepths.left, split, g::kRight, split, 0.15, LogRole::kFrame));
}

// The table's frame, the rules between its columns and the N graph's grid.
void AddTableFrame(LogPages& pages) {
  pages.AddToEvery(
      LogRect{g::kLeft, g::kTitleBottom, g::kRight - g::kLeft, g::kDepthBottom - g::kTitleBottom, 0.3, ""});
  pages.AddToEvery(LineFrom(g::kLeft, g::kDepthTop, g::kRight, g::kDepthTop, 0.25, LogRole::kFrame));
  const g::Column columns[] = {g::kScale,      g::kSamples,   g::kDepths,       g::kThicknesses,
                               g::kSoilColumn, g::kSoilNames, g::kDescriptions, g::kNotes,
                               g::kTestDepths, g::kBlows,     g::kPenetrations};
  for (const g::Column& column : columns) {
    // Rules right of the test-depth column's left edge start at the split, so the group title
    // above them stays in one cell; the other rules run from the title's bottom.
    double top = column.right > g::kTestDepths.left ? 49.5 : g::kTitleBottom;
    pages.AddToEvery(LineFrom(column.right, top, column.right, g::kDepthBottom, 0.15, LogRole::kFrame));
  }
  // The N scale runs from 0 to 50 in steps of 10. Dashed lines are drawn only at the inner values,
  // and the end labels are anchored inward so they stay within the graph.
  for (int n = 0; n <= 50; n += 10) {
    double x = g::kNGraph.left + n / g::kNGraphEnd * g::kNGraph.Width();
    if (n > 0 && n < 50) {
      pages.AddToEvery(LogLine{{x, g::kDepthTop}, {x, g::kDepthBottom}, 0.08, true, LogRole::kNGrid});
    }
    TextAnchor anchor = n == 0 ? TextAnchor::kStart : n == 50 ? TextAnchor::kEnd : TextAnchor::kMiddle;
    pages.AddToEvery(TextAt(x, g::kDepthTop - 0.8, 1.7, anchor, std::to_string(n), LogRole::kNGrid));
  }
}

// The soils of the log, main and secondary, in the order the layers name them.
std::vector<Soil> SoilsOf(const BoringLog& log) {
  // Names with no hatch are skipped, and the set keeps each soil once, at its first appearance.
  std::vector<Soil> soils;
  std::set<Soil> seen;
  for (const LogLayer& layer : log.layers) {
    std::optional<SoilHatch> hatch = HatchOfSoilName(layer.name);
    if (!hatch) continue;
    if (seen.insert(hatch->main).second) soils.push_back(hatch->main);
    if (hatch->secondary && seen.insert(*hatch->secondary).second) soils.push_back(*hatch->secondary);
  }
  return soils;
}

void AddLegend(const BoringLog& log, LogPages& pages) {
  std::vector<Soil> soils = SoilsOf(log);
  // With no soil patterns, the legend is left out along with its heading.
  if (soils.empty()) return;
  pages.AddToEvery(TextAt(g::kLeft, g::kLegendBaseline, 2.3, TextAnchor::kStart, "凡例", LogRole::kLegend));
  double x = g::kLeft + 8;
  for (Soil soil : soils) {
    // Tall enough for a row of the gravel's circles.
    pages.AddToEvery(LogHatch{x, g::kLegendBaseline - 3.9, 7, 5, {soil, std::nullopt}, LogRole::kLegend});
    // The swatch's outline is drawn over the same 7 by 5 box as its hatch.
    pages.AddToEvery(LogRect{x, g::kLegendBaseline - 3.9, 7, 5, 0.15, "", LogRole::kLegend});
    std::string name = SoilLegendName(soil);
    pages.AddToEvery(TextAt(x + 8, g::kLegendBaseline, 2.1, TextAnchor::kStart, name, LogRole::kLegend));
    // The name starts 8 after the swatch's left edge, so adding 10 plus 3 leaves a gap of 5 after
    // the name before the next swatch.
    x += 10 + TextWidth(FromUtf8(name), 2.1) + 3;
  }
}

void AddFooter(const BoringLog& log, LogPages& pages) {
  for (int page = 0; page < pages.Count(); ++page) {
    // The identifier goes at the left of each page's foot and the page number out of the total at
    // the right.
    pages.Add(page, TextAt(g::kLeft, g::kFooterBaseline, 2.1, TextAnchor::kStart, ToUtf8(log.identifier),
                           LogRole::kPageNumber));
    pages.Add(page, TextAt(g::kRight, g::kFooterBaseline, 2.1, TextAnchor::kEnd,
                           std::to_string(page + 1) + " / " + std::to_string(pages.Count()), LogRole::kPageNumber));
  }
}

}  // namespace

// Each part numbers pages out of pages.Count(), so the page count must already be fixed when this
// runs.
void AddPageFrames(const BoringLog& log, LogPages& pages) {
  AddTitleBlock(log, pages);
  AddHeadings(pages);
  AddTableFrame(pages);
  AddLegend(log, pages);
  AddFooter(log, pages);
}

}  // namespace tq
