// The boring log: read from a boring's files, soils to hatches, and laid out on A4 pages.
#include <gtest/gtest.h>

#include <map>

#include "boring_log/log_layout.h"
#include "boring_log/log_reader.h"
#include "boring_log/log_texts.h"
#include "boring_log/soil_hatch.h"
#include "support/test_support.h"

namespace tq {
namespace {

using test::CrLf;
using test::T;
namespace g = log_geometry;

// ---------------------------------------------------------------------------------------------
// Reading a boring's files

BoringLog LogOf(const std::map<std::string, std::vector<std::string>>& files) {
  // Hands ReadBoringLog a look-up by file name that answers from the map, with no answer for a
  // name not in it, so any file left out reads as missing. The identifier and its dotted form are
  // passed as two separate texts.
  return ReadBoringLog(
      [&files](const Text& name) -> std::optional<std::string> {
        // The map is keyed by UTF-8 names, so the Text name is converted before the look-up.
        auto file = files.find(ToUtf8(name));
        if (file == files.end()) return std::nullopt;
        return CrLf(file->second);
      },
      U"12345678001", U"12345678.001");
}

// Builds the 23 lines of a title file, with every line not listed left empty. Line numbers count
// from 1, so {10, "No.1"} fills title[9].
std::vector<std::string> Title(const std::vector<std::pair<int, std::string>>& lines) {
  std::vector<std::string> title(23);
  for (const auto& [line, text] : lines) title[line - 1] = text;
  return title;
}

TEST(ReadBoringLog, TakesTheTitleNameAndThePositionFromTheirLines) {
  BoringLog log = LogOf({{"titl01.txt", Title({{1, "○○川護岸改修に伴う地質調査"},
                                               {10, "No.1"},
                                               {11, "35"},
                                               {12, "41"},
                                               {13, " 23.4"},
                                               {14, "139"},
                                               {15, "45"},
                                               {16, "  7.8"}})}});
  EXPECT_EQ(log.titleName, T("○○川護岸改修に伴う地質調査"));
  EXPECT_EQ(log.boringName, U"No.1");
  ASSERT_TRUE(log.position);
  EXPECT_EQ(DecimalDegreesText(log.position->latitude.Decimal()), "35.689833");
  EXPECT_EQ(DecimalDegreesText(log.position->longitude.Decimal()), "139.752167");
  EXPECT_EQ(AngleText(log.position->latitude), "35°41′23.4″");
}

TEST(ReadBoringLog, AnAngleWithAnEmptyLineGivesNoPosition) {
  BoringLog log = LogOf({{"titl01.txt", Title({{11, "35"}, {12, "41"}, {13, " 23.4"}, {14, "139"}, {15, "45"}})}});
  EXPECT_FALSE(log.position);
  EXPECT_FALSE(LogOf({}).position);
}

TEST(ReadBoringLog, LayersRunFromTheBottomOfTheOneAbove) {
  // Each row holds a number, a bottom depth, a code and a name. The first layer's top is 0, and
  // each later top is the bottom of the row before it. An empty name stays empty, and LayersDepth
  // is the last bottom, 10.
  BoringLog log = LogOf({{"X1.txt", {"   1,   2.50,4001,砂", "   2,   4.80,1000,砂質シルト", "   3,  10.00,9999,"}}});
  ASSERT_EQ(log.layers.size(), 3u);
  EXPECT_EQ(log.layers[0].top, 0);
  EXPECT_EQ(log.layers[0].bottom, 2.5);
  EXPECT_EQ(log.layers[1].top, 2.5);
  EXPECT_EQ(log.layers[1].name, T("砂質シルト"));
  EXPECT_EQ(log.layers[1].code, U"1000");
  EXPECT_EQ(log.layers[2].name, U"");
  EXPECT_EQ(log.LayersDepth(), 10);
}

TEST(ReadBoringLog, DescriptionsJoinTheirHalvesAndNotesTheirCutLines) {
  // In X3 the first half, the separator in the last column and the second half join, so "灰", "～"
  // and "褐" give "灰～褐". A row with neither gives its first half alone. In X12 a row with an empty
  // depth continues the note above it, which is why two notes come from three rows.
  BoringLog log =
      LogOf({{"X3.txt", {"  1,   2.50,0103  ,暗灰,      ,,", "  2,   4.80,03    ,灰,04    ,褐,～"}},
             {"X12.txt", {"   1,   0.00,\"表土\"", "   2,   1.20,\"孔内水位\"", "   3,       ,\"は確認\""}}});
  ASSERT_EQ(log.descriptions.size(), 2u);
  EXPECT_EQ(log.descriptions[0].text, T("暗灰"));
  EXPECT_EQ(log.descriptions[1].text, T("灰～褐"));
  EXPECT_EQ(log.descriptions[1].top, 2.5);
  ASSERT_EQ(log.notes.size(), 2u);
  EXPECT_EQ(log.notes[1].depth, 1.2);
  EXPECT_EQ(log.notes[1].text, T("孔内水位は確認"));
}

TEST(ReadBoringLog, TheNValueIsBlowsTimesThirtyOverThePenetration) {
  // Worked through: 8 × 30 / 30 = 8, and 50 × 30 / 25 = 60. A row with no blows, or with blows but
  // no penetration, gives no N value.
  BoringLog log = LogOf({{"X5.txt",
                          {"   1,   1.15,8,,30,,,,,,", "   2,   2.15,50,,25,,,,,,", "   3,   3.15,,,,,,,,,",
                           "   4,   4.15,12,,,,,,,,"}}});
  ASSERT_EQ(log.tests.size(), 4u);
  EXPECT_EQ(log.tests[0].nValue, 8);
  EXPECT_EQ(log.tests[1].nValue, 60);
  EXPECT_FALSE(log.tests[2].nValue);  // not measured
  EXPECT_FALSE(log.tests[3].nValue);  // the penetration left empty by "*"
  // The penetration is kept as it was written, as text.
  EXPECT_EQ(log.tests[1].penetration, U"25");
}

TEST(ReadBoringLog, SamplesTakeTheirNumbersFromSectionD) {
  // X100 gives each sample's top and bottom, and X100A its number in the same row order. The empty
  // number in the second row leaves that sample numbered 2, by its row.
  BoringLog log = LogOf({{"X100.txt", {"   1,   1.50,   2.30,,,,", "   2,   4.00,   4.80,,,,"}},
                         {"X100A.txt", {"   1,T-1,,,,,", "   2,,,,,,"}}});
  ASSERT_EQ(log.samples.size(), 2u);
  EXPECT_EQ(log.samples[0].number, U"T-1");
  EXPECT_EQ(log.samples[0].bottom, 2.3);
  EXPECT_EQ(log.samples[1].number, U"2");
}

// ---------------------------------------------------------------------------------------------
// Soil names to hatches

TEST(HatchOfSoilName, TheSoilNamedLastIsTheMainOne) {
  // An empty main means the name gives no hatch at all. Otherwise main and secondary are the soils
  // expected in it.
  struct Case {
    const char* name;
    std::optional<Soil> main;
    std::optional<Soil> secondary;
  } cases[] = {
      {"砂", Soil::kSand, std::nullopt},
      {"粘土", Soil::kClay, std::nullopt},
      {"砂質シルト", Soil::kSilt, Soil::kSand},
      {"シルト質砂", Soil::kSand, Soil::kSilt},
      {"礫混じり砂", Soil::kSand, Soil::kGravel},
      {"砂礫", Soil::kGravel, Soil::kSand},
      {"有機質粘土", Soil::kClay, Soil::kOrganic},
      {"腐植土", Soil::kOrganic, std::nullopt},
      {"火山灰質粘性土", Soil::kClay, Soil::kVolcanic},
      {"盛土", Soil::kFill, std::nullopt},
      {"埋土（礫混じり）", Soil::kGravel, Soil::kFill},
      {"砂岩", Soil::kRock, Soil::kSand},
      {"コンクリート", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    std::optional<SoilHatch> hatch = HatchOfSoilName(T(c.name));
    // A name with no known soil in it, such as "コンクリート" or the empty name, must give no hatch
    // rather than a hatch without a main soil.
    ASSERT_EQ(hatch.has_value(), c.main.has_value()) << c.name;
    if (!hatch) continue;
    EXPECT_EQ(hatch->main, *c.main) << c.name;
    EXPECT_EQ(hatch->secondary, c.secondary) << c.name;
  }
}

TEST(MarksOf, EveryMarkStaysInsideItsHatch) {
  for (Soil soil : {Soil::kGravel, Soil::kSand, Soil::kSilt, Soil::kClay, Soil::kOrganic, Soil::kVolcanic, Soil::kFill,
                    Soil::kRock}) {
    // A hatch at x 49, y 60.3, 16 wide and 7.7 high, with sand as its secondary soil, so that both
    // patterns are drawn together.
    LogHatch hatch{49, 60.3, 16, 7.7, {soil, Soil::kSand}, LogRole::kLayer, 0};
    HatchMarks marks = MarksOf(hatch);
    // Each soil has to draw at least one line or circle; an empty pattern would pass the inside
    // checks below unnoticed.
    EXPECT_FALSE(marks.lines.empty() && marks.circles.empty()) << SoilLegendName(soil);
    // The 1e-9 margin allows for rounding in the computed coordinates of marks that end exactly on
    // an edge.
    auto inside = [&hatch](LogPoint p) {
      return p.x >= hatch.x - 1e-9 && p.x <= hatch.x + hatch.width + 1e-9 && p.y >= hatch.y - 1e-9 &&
             p.y <= hatch.y + hatch.height + 1e-9;
    };
    for (const LogLine& line : marks.lines) EXPECT_TRUE(inside(line.from) && inside(line.to)) << SoilLegendName(soil);
    for (const LogCircle& circle : marks.circles) EXPECT_TRUE(inside(circle.centre)) << SoilLegendName(soil);
  }
}

// ---------------------------------------------------------------------------------------------
// The layout

template <typename Shape>
std::vector<Shape> ShapesOf(const LogPage& page, LogRole role, int item = -1) {
  // LogShape is a variant; get_if keeps only the shapes of the asked-for kind. An item of -1
  // matches every item of the role.
  std::vector<Shape> found;
  for (const LogShape& shape : page.shapes) {
    const Shape* s = std::get_if<Shape>(&shape);
    if (s && s->role == role && (item < 0 || s->item == item)) found.push_back(*s);
  }
  return found;
}

std::vector<std::string> TextsOf(const LogPage& page, LogRole role) {
  std::vector<std::string> texts;
  for (const LogText& text : ShapesOf<LogText>(page, role)) texts.push_back(text.text);
  return texts;
}

// Stacks the layers from a depth of 0, each starting at the bottom of the one before, all with
// code 4001.
BoringLog LayersLog(const std::vector<std::pair<double, const char*>>& bottoms) {
  BoringLog log;
  log.identifier = U"12345678001";
  double top = 0;
  for (const auto& [bottom, name] : bottoms) {
    log.layers.push_back({top, bottom, U"4001", T(name)});
    top = bottom;
  }
  return log;
}

// The top and bottom of the layer's outline on a page.
std::pair<double, double> LayerBounds(const LogPage& page, int item) {
  // Each layer should be outlined once on a page that shows it. Returning {0, 0} when there is
  // none lets the caller's own checks go on and fail.
  std::vector<LogRect> rects = ShapesOf<LogRect>(page, LogRole::kLayer, item);
  EXPECT_EQ(rects.size(), 1u) << "layer " << item;
  if (rects.empty()) return {0, 0};
  return {rects[0].y, rects[0].y + rects[0].height};
}

TEST(LayOutBoringLog, OneLayerOnOnePageAtOneToFifty) {
  // A boring of 2.5 m is drawn at 1:50, so its bottom lies 2.5 × 20 = 50 mm below the depth top.
  LogLayout layout = LayOutBoringLog(LayersLog({{2.5, "砂"}}));
  EXPECT_EQ(layout.scale.ratio, 50);
  ASSERT_EQ(layout.pages.size(), 1u);
  const LogPage& page = layout.pages[0];
  EXPECT_EQ(LayerBounds(page, 0), std::make_pair(g::kDepthTop, g::kDepthTop + 50));  // 20 mm a metre
  ASSERT_EQ(ShapesOf<LogHatch>(page, LogRole::kLayer, 0).size(), 1u);
  EXPECT_EQ(ShapesOf<LogHatch>(page, LogRole::kLayer, 0)[0].soil.main, Soil::kSand);
  std::vector<LogLine> boundary = ShapesOf<LogLine>(page, LogRole::kLayerBoundary, 0);
  ASSERT_EQ(boundary.size(), 1u);
  EXPECT_EQ(boundary[0].from.y, g::kDepthTop + 50);
  EXPECT_EQ(TextsOf(page, LogRole::kLayerDepth), std::vector<std::string>{"2.50"});
  EXPECT_EQ(TextsOf(page, LogRole::kLayerThickness), std::vector<std::string>{"2.50"});
  EXPECT_EQ(TextsOf(page, LogRole::kSoilName), std::vector<std::string>{"砂"});
  EXPECT_EQ(TextsOf(page, LogRole::kSoilCode), std::vector<std::string>{"(4001)"});
}

TEST(LayOutBoringLog, ManyThinLayersFollowOneAnotherAndTheirLabelsDoNotOverlap) {
  std::vector<std::pair<double, const char*>> bottoms;
  // 80 layers of 0.1 m make 8 m, which fits one page at 1:50 with each layer 2 mm tall.
  for (int i = 1; i <= 80; ++i) bottoms.push_back({i * 0.1, i % 2 ? "砂" : "粘土"});
  LogLayout layout = LayOutBoringLog(LayersLog(bottoms));
  ASSERT_EQ(layout.pages.size(), 1u);
  for (int i = 0; i < 80; ++i) {
    auto [top, bottom] = LayerBounds(layout.pages[0], i);
    EXPECT_NEAR(top, g::kDepthTop + i * 2, 1e-9) << i;
    EXPECT_NEAR(bottom, g::kDepthTop + (i + 1) * 2, 1e-9) << i;
  }
  std::vector<LogText> depths = ShapesOf<LogText>(layout.pages[0], LogRole::kLayerDepth);
  ASSERT_FALSE(depths.empty());
  // Consecutive depth labels must stand at least one text size apart, even though the layers are
  // only 2 mm apart.
  for (std::size_t i = 1; i < depths.size(); ++i) EXPECT_GE(depths[i].at.y - depths[i - 1].at.y, depths[i].size);
  EXPECT_LE(depths.back().at.y, g::kDepthBottom);
}

TEST(LayOutBoringLog, AVeryDeepBoringBreaksIntoPagesOfTwentyMetres) {
  // 45 m is drawn at 1:100 on pages of 20 m. Worked through: the sand from 15 to 30 m runs to 200
  // mm on page 1, and its part from 20 to 30 m runs from 0 to 100 mm on page 2.
  LogLayout layout = LayOutBoringLog(LayersLog({{15, "粘土"}, {30, "砂"}, {45, "礫"}}));
  EXPECT_EQ(layout.scale.ratio, 100);
  ASSERT_EQ(layout.pages.size(), 3u);
  // 10 mm a metre; the sand from 15 to 30 m is cut at the break at 20 m.
  EXPECT_EQ(LayerBounds(layout.pages[0], 1), std::make_pair(g::kDepthTop + 150, g::kDepthTop + 200));
  EXPECT_EQ(LayerBounds(layout.pages[1], 1), std::make_pair(g::kDepthTop, g::kDepthTop + 100));
  EXPECT_EQ(LayerBounds(layout.pages[1], 2), std::make_pair(g::kDepthTop + 100, g::kDepthTop + 200));
  EXPECT_EQ(LayerBounds(layout.pages[2], 2), std::make_pair(g::kDepthTop, g::kDepthTop + 50));
  EXPECT_TRUE(ShapesOf<LogRect>(layout.pages[2], LogRole::kLayer, 1).empty());
  // Each page names the part of a layer it shows, and its own number.
  EXPECT_EQ(TextsOf(layout.pages[1], LogRole::kSoilName), (std::vector<std::string>{"砂", "礫"}));
  // Each page carries the boring's identifier and its own page number out of the total, here "3 /
  // 3".
  EXPECT_EQ(TextsOf(layout.pages[2], LogRole::kPageNumber), (std::vector<std::string>{"12345678001", "3 / 3"}));
  // A layer's bottom at a page break is written at the bottom of the page above.
  EXPECT_EQ(TextsOf(layout.pages[0], LogRole::kLayerDepth), std::vector<std::string>{"15.00"});
  EXPECT_EQ(TextsOf(layout.pages[2], LogRole::kLayerDepth), std::vector<std::string>{"45.00"});
}

TEST(LayOutBoringLog, ALayerEndingAtAPageBreakLeavesNothingOnTheNextPage) {
  // Clay ending exactly at 20 m fills page 1 to 200 mm and leaves no zero-height outline on page
  // 2.
  LogLayout layout = LayOutBoringLog(LayersLog({{20, "粘土"}, {25, "砂"}}));
  ASSERT_EQ(layout.pages.size(), 2u);
  EXPECT_EQ(LayerBounds(layout.pages[0], 0), std::make_pair(g::kDepthTop, g::kDepthTop + 200));
  EXPECT_TRUE(ShapesOf<LogRect>(layout.pages[1], LogRole::kLayer, 0).empty());
  EXPECT_EQ(LayerBounds(layout.pages[1], 1), std::make_pair(g::kDepthTop, g::kDepthTop + 50));
  EXPECT_TRUE(ShapesOf<LogRect>(layout.pages[0], LogRole::kLayer, 1).empty());
}

TEST(LayOutBoringLog, ADepthBeyondWhatADepthTextHoldsStopsAtItsLastPage) {
  // A boring folder written by hand may name any depth; a depth text ends at 9999.99 m.
  LogLayout layout = LayOutBoringLog(LayersLog({{1e12, "砂"}}));
  // 500 pages of 20 m cover 10000 m, just past the last depth a depth text can hold.
  EXPECT_EQ(layout.pages.size(), 500u);
}

TEST(LayOutBoringLog, NoLayersGiveOneEmptyPage) {
  // With no layers there is still one page, and no outline or legend appears on it.
  BoringLog log;
  LogLayout layout = LayOutBoringLog(log);
  ASSERT_EQ(layout.pages.size(), 1u);
  EXPECT_TRUE(ShapesOf<LogRect>(layout.pages[0], LogRole::kLayer).empty());
  EXPECT_TRUE(ShapesOf<LogText>(layout.pages[0], LogRole::kLegend).empty());
}

TEST(LayOutBoringLog, ALayerOfAnUnknownSoilIsOutlinedAndNotHatched) {
  // Unknown soil keeps its name text in order with the other layers, though its outline has no
  // hatch.
  LogLayout layout = LayOutBoringLog(LayersLog({{1, "砂"}, {2, "コンクリート"}}));
  EXPECT_EQ(ShapesOf<LogRect>(layout.pages[0], LogRole::kLayer, 1).size(), 1u);
  EXPECT_TRUE(ShapesOf<LogHatch>(layout.pages[0], LogRole::kLayer, 1).empty());
  EXPECT_EQ(TextsOf(layout.pages[0], LogRole::kSoilName), (std::vector<std::string>{"砂", "コンクリート"}));
}

// A single 45 m sand layer, so these logs are drawn at 1:100 on three pages. Each test has a
// penetration of 30 and the given N.
BoringLog TestsLog(const std::vector<std::pair<double, double>>& tests) {
  BoringLog log = LayersLog({{45, "砂"}});
  for (const auto& [depth, n] : tests) log.tests.push_back({depth, U"", U"30", n});
  return log;
}

// The x at which an N stands on a graph running from 0 to 50 across kNGraph; for example, NX(10)
// is a fifth of the way across.
double NX(double n) { return g::kNGraph.left + n / 50 * g::kNGraph.Width(); }

TEST(LayOutBoringLog, NPointsStandAtTheirValueAndDepthAndStopAtTheGraphsEnd) {
  // At 1:100 the test at 1 m stands 10 mm down page 1, and the one at 25 m stands 5 m down page 2,
  // at 50 mm. An N of 60 is past the graph, so its point sits on the right edge and the value is
  // written out as text. Page 1, whose only N fits the graph, gets no N value text.
  LogLayout layout = LayOutBoringLog(TestsLog({{1, 10}, {25, 60}}));
  std::vector<LogCircle> first = ShapesOf<LogCircle>(layout.pages[0], LogRole::kNPoint);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_DOUBLE_EQ(first[0].centre.x, NX(10));
  EXPECT_DOUBLE_EQ(first[0].centre.y, g::kDepthTop + 10);
  std::vector<LogCircle> second = ShapesOf<LogCircle>(layout.pages[1], LogRole::kNPoint);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_DOUBLE_EQ(second[0].centre.x, g::kNGraph.right);
  EXPECT_DOUBLE_EQ(second[0].centre.y, g::kDepthTop + 50);
  EXPECT_EQ(TextsOf(layout.pages[1], LogRole::kNValue), std::vector<std::string>{"60"});
  EXPECT_TRUE(TextsOf(layout.pages[0], LogRole::kNValue).empty());
}

TEST(LayOutBoringLog, TheNLineIsCutAtAPageBreak) {
  // The line between N 10 at 18 m and N 30 at 22 m is cut at 20 m, where N is 10 + 20 × 2/4 = 20.
  // Page 2 picks up from that point and ends at 2 m, which is 20 mm down.
  LogLayout layout = LayOutBoringLog(TestsLog({{18, 10}, {22, 30}}));
  std::vector<LogLine> above = ShapesOf<LogLine>(layout.pages[0], LogRole::kNLine);
  std::vector<LogLine> below = ShapesOf<LogLine>(layout.pages[1], LogRole::kNLine);
  ASSERT_EQ(above.size(), 1u);
  ASSERT_EQ(below.size(), 1u);
  EXPECT_DOUBLE_EQ(above[0].from.x, NX(10));
  EXPECT_DOUBLE_EQ(above[0].to.x, NX(20));
  EXPECT_DOUBLE_EQ(above[0].to.y, g::kDepthTop + 200);
  EXPECT_DOUBLE_EQ(below[0].from.x, NX(20));
  EXPECT_DOUBLE_EQ(below[0].from.y, g::kDepthTop);
  EXPECT_DOUBLE_EQ(below[0].to.y, g::kDepthTop + 20);
}

TEST(LayOutBoringLog, NoTestsDrawNoPointsButTheGrid) {
  // The grid is labelled every 10, from 0 to 50, even with no tests at all.
  LogLayout layout = LayOutBoringLog(LayersLog({{3, "砂"}}));
  EXPECT_TRUE(ShapesOf<LogCircle>(layout.pages[0], LogRole::kNPoint).empty());
  EXPECT_TRUE(ShapesOf<LogLine>(layout.pages[0], LogRole::kNLine).empty());
  EXPECT_EQ(TextsOf(layout.pages[0], LogRole::kNGrid), (std::vector<std::string>{"0", "10", "20", "30", "40", "50"}));
}

TEST(LayOutBoringLog, ANoteLongerThanALineWrapsInsideItsColumn) {
  // A 9 m boring is drawn at 1:50, so the note's depth of 5 m lies 100 mm below the depth top.
  BoringLog log = LayersLog({{9, "砂"}});
  std::string text;
  for (int i = 0; i < 6; ++i) text += "孔内水位は掘進中に確認した。";
  log.notes.push_back({5.0, T(text)});
  LogLayout layout = LayOutBoringLog(log);
  std::vector<LogText> lines = ShapesOf<LogText>(layout.pages[0], LogRole::kNote, 0);
  ASSERT_GT(lines.size(), 3u);
  std::string joined;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    joined += lines[i].text;
    // Each wrapped line must end inside the notes column, measured with the text width at its own
    // size.
    EXPECT_LE(lines[i].at.x + TextWidth(T(lines[i].text), lines[i].size), g::kNotes.right);
    double above = i == 0 ? g::kDepthTop + 100 : lines[i - 1].at.y;  // the first below its depth of 5 m
    EXPECT_GT(lines[i].at.y, above);
  }
  // Joining the lines back together must give the note exactly, with no character lost or added by
  // the wrapping.
  EXPECT_EQ(joined, text);
}

TEST(LayOutBoringLog, SamplesAreMarkedOverTheirInterval) {
  // At 1:50 the sample from 1.5 m to 2.3 m is marked from 30 mm to 46 mm below the depth top.
  BoringLog log = LayersLog({{9, "砂"}});
  log.samples.push_back({U"1", 1.5, 2.3});
  LogLayout layout = LayOutBoringLog(log);
  std::vector<LogRect> marks = ShapesOf<LogRect>(layout.pages[0], LogRole::kSample, 0);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_DOUBLE_EQ(marks[0].y, g::kDepthTop + 30);
  EXPECT_DOUBLE_EQ(marks[0].y + marks[0].height, g::kDepthTop + 46);
  EXPECT_EQ(TextsOf(layout.pages[0], LogRole::kSampleNumber), std::vector<std::string>{"1"});
}

}  // namespace
}  // namespace tq
