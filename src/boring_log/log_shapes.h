// The drawing of a boring log: shapes in millimetres on A4 pages, for any painter to draw.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "boring_log/soil_hatch.h"

namespace tq {

inline constexpr double kPageWidth = 210;  // A4 portrait, in millimetres
inline constexpr double kPageHeight = 297;

// What a shape shows, so that a painter may style it and a reader may find it.
enum class LogRole {
  kFrame,            // the page's frames and rules
  kTitle,            // the title block's texts
  kHeading,          // the column headings
  kScale,            // the depth scale's ticks and numbers
  kLayer,            // a layer of the column (hatch and outline); item: the layer
  kLayerBoundary,    // the line at a layer's bottom; item: the layer
  kLayerDepth,       // a layer's bottom depth; item: the layer
  kLayerThickness,   // item: the layer
  kSoilName,         // item: the layer
  kSoilCode,         // item: the layer
  kDescription,      // item: the description of X3.txt
  kNote,             // one line of a note; item: the note
  kTestDepth,        // item: the test
  kTestBlows,        // item: the test
  kTestPenetration,  // item: the test
  kNGrid,            // the N-value graph's grid and axis numbers
  kNPoint,           // item: the test
  kNLine,            // between two points; item: the later test
  kNValue,           // the value of a point past the graph's end; item: the test
  kSample,           // item: the sample
  kSampleNumber,     // item: the sample
  kLegend,
  kPageNumber,
};

struct LogPoint {
  double x = 0;
  double y = 0;
};

// A dotted line repeats this much ink and this much gap, in millimetres.
inline constexpr double kDotInk = 0.4;
inline constexpr double kDotGap = 0.6;

struct LogLine {
  LogPoint from;
  LogPoint to;
  double width = 0.2;
  bool dotted = false;
  LogRole role = LogRole::kFrame;
  int item = -1;
};

struct LogRect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  double lineWidth = 0.2;  // 0: no outline
  std::string fill;        // #rrggbb, or empty for none
  LogRole role = LogRole::kFrame;
  int item = -1;
};

struct LogCircle {
  LogPoint centre;
  double radius = 0;
  bool filled = false;
  double lineWidth = 0.15;
  LogRole role = LogRole::kFrame;
  int item = -1;
};

// A rectangle filled with the pattern of a soil (see HatchMarks).
struct LogHatch {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  SoilHatch soil;
  LogRole role = LogRole::kLayer;
  int item = -1;
};

enum class TextAnchor { kStart, kMiddle, kEnd };

struct LogText {
  LogPoint at;        // the start, middle or end of the baseline
  double size = 2.5;  // the height of the font's em, in millimetres
  TextAnchor anchor = TextAnchor::kStart;
  bool bold = false;
  std::string text;  // UTF-8
  LogRole role = LogRole::kTitle;
  int item = -1;
};

using LogShape = std::variant<LogLine, LogRect, LogCircle, LogHatch, LogText>;

// The shapes of one page in the order they are drawn.
struct LogPage {
  std::vector<LogShape> shapes;
};

// The depth scale: the ratio (100 for 1:100), millimetres per metre and the metres of one page.
struct LogScale {
  int ratio = 100;
  double mmPerMetre = 10;
  double metresPerPage = 20;
};

struct LogLayout {
  LogScale scale;
  std::vector<LogPage> pages;
};

// The marks that draw a hatch: its pale fill and the lines and circles of its soils, cut to its
// rectangle. The marks stand on a grid of the page, so neighbouring layers' marks line up.
struct HatchMarks {
  LogRect fill;
  std::vector<LogLine> lines;
  std::vector<LogCircle> circles;
};
HatchMarks MarksOf(const LogHatch& hatch);

// Hands a hatch's marks to a painter that draws rectangles, lines and circles, in that order.
template <typename Painter>
void PaintHatchMarks(const LogHatch& hatch, Painter& painter) {
  HatchMarks marks = MarksOf(hatch);
  painter(marks.fill);
  for (const LogLine& line : marks.lines) painter(line);
  for (const LogCircle& circle : marks.circles) painter(circle);
}

// The fonts a painter asks for, the first one installed being used: Japanese fonts of Linux and
// Windows, then any sans-serif font.
inline constexpr const char* kLogFontFamilies[] = {"Noto Sans CJK JP", "Yu Gothic", "Meiryo", "MS Gothic"};
inline constexpr const char* kLogFontList = "'Noto Sans CJK JP', 'Yu Gothic', Meiryo, 'MS Gothic', sans-serif";

}  // namespace tq
