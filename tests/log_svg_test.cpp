// The SVG painter: every layer's name and depth in the picture, and one boring's log byte for byte.
#include "boring_log/log_svg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "boring_log/log_layout.h"
#include "boring_log/log_reader.h"
#include "boring_log/log_texts.h"
#include "support/test_support.h"

namespace tq {
namespace {

const std::filesystem::path kFixtures = TQ_FIXTURES_DIR;

std::optional<std::string> ReadFixture(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The log of a boring folder of the example conversion's reference outputs.
BoringLog ExampleLog(const std::string& boring) {
  return ReadBoringLog([&boring](const Text& name) { return ReadFixture(kFixtures / "cli" / boring / ToUtf8(name)); },
                       test::T(boring), test::T(boring.substr(0, 8) + "." + boring.substr(8)));
}

TEST(LogSvg, ShowsEveryLayersNameAndDepth) {
  BoringLog log = ExampleLog("12345678003");
  ASSERT_FALSE(log.layers.empty());
  std::string svg = LogSvg(LayOutBoringLog(log), "12345678003");
  for (const LogLayer& layer : log.layers) {
    EXPECT_NE(svg.find(">" + XmlEscaped(ToUtf8(layer.name)) + "</text>"), std::string::npos) << ToUtf8(layer.name);
    EXPECT_NE(svg.find(">" + DepthLabel(layer.bottom) + "</text>"), std::string::npos) << layer.bottom;
  }
}

TEST(LogSvg, EscapesWhatXmlReserves) {
  BoringLog log;
  log.titleName = U"A&B <試験> \"1\"";
  std::string svg = LogSvg(LayOutBoringLog(log), "x<y");
  EXPECT_NE(svg.find("A&amp;B &lt;試験&gt; &quot;1&quot;"), std::string::npos);
  EXPECT_NE(svg.find("<title>x&lt;y</title>"), std::string::npos);
  EXPECT_EQ(svg.find("<試験>"), std::string::npos);
}

TEST(LogSvg, NamesTheJapaneseFontsThenAnySansSerif) {
  std::string svg = LogSvg(LayOutBoringLog(BoringLog()), "");
  EXPECT_NE(svg.find("font-family=\"'Noto Sans CJK JP', 'Yu Gothic', Meiryo, 'MS Gothic', sans-serif\""),
            std::string::npos);
}

TEST(LogSvg, StacksThePagesOfADeepBoring) {
  BoringLog log;
  log.layers.push_back({0, 45, U"", U"砂"});
  std::string svg = LogSvg(LayOutBoringLog(log), "");
  EXPECT_NE(svg.find("height=\"903mm\""), std::string::npos);  // three pages and two gaps of 6 mm
  EXPECT_NE(svg.find("data-page=\"3\" transform=\"translate(0 606)\""), std::string::npos);
}

// The reference picture of an example boring; when the layout changes on purpose, write the
// new one with TQ_WRITE_GOLDEN=1 and look at it before committing it.
TEST(LogSvg, DrawsTheExampleBoringAsItsReferencePicture) {
  std::string svg = LogSvg(LayOutBoringLog(ExampleLog("12345678003")), "ボーリング柱状図 12345678003");
  std::filesystem::path golden = kFixtures / "preview" / "12345678003.svg";
  if (std::getenv("TQ_WRITE_GOLDEN") != nullptr) std::ofstream(golden, std::ios::binary) << svg;
  std::optional<std::string> expected = ReadFixture(golden);
  ASSERT_TRUE(expected) << golden;
  EXPECT_EQ(svg, *expected);
}

}  // namespace
}  // namespace tq
