// The location index: GeoJSON, KML and CSV of borings with and without a position.
#include "cli/index_formats.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/test_support.h"

namespace tq {
namespace {

using test::T;

// One boring with a position and a title holding a comma and quotes, to test quoting and escaping,
// and one without a position.
std::vector<IndexEntry> Entries() {
  // 35°41′23.4″ is 35 + 41/60 + 23.4/3600 = 35.689833 degrees; 139°45′7.8″ is 139 + 0.75 +
  // 0.0021667 = 139.752167 degrees.
  IndexEntry placed{U"12345678001",
                    T("○○川護岸, \"第2\"工区"),
                    GeoPosition{{35, 41, 23.4}, {139, 45, 7.8}},
                    15.5,
                    5,
                    12,
                    U"12345678.001",
                    2};
  // With no position and no findings count, this entry is left out of GeoJSON and KML, and its CSV
  // row has empty columns for both.
  IndexEntry unplaced{U"12345678002", T("県道"), std::nullopt, 8, 3, 0, U"12345678.002", std::nullopt};
  return {placed, unplaced};
}

TEST(IndexFormatOf, IsChosenByTheExtensionInAnyCase) {
  EXPECT_EQ(IndexFormatOf("a/b.geojson"), IndexFormat::kGeoJson);
  EXPECT_EQ(IndexFormatOf("B.JSON"), IndexFormat::kGeoJson);
  EXPECT_EQ(IndexFormatOf("x.Kml"), IndexFormat::kKml);
  EXPECT_EQ(IndexFormatOf("x.csv"), IndexFormat::kCsv);
  EXPECT_FALSE(IndexFormatOf("x.txt"));
  // ".csv" has no name before the extension, so no format is chosen.
  EXPECT_FALSE(IndexFormatOf(".csv"));
}

TEST(IndexGeoJson, IsAFeatureCollectionOfThePlacedBorings) {
  nlohmann::json index = nlohmann::json::parse(IndexGeoJson(Entries()));
  EXPECT_EQ(index["type"], "FeatureCollection");
  ASSERT_EQ(index["features"].size(), 1u);
  const nlohmann::json& feature = index["features"][0];
  EXPECT_EQ(feature["type"], "Feature");
  EXPECT_EQ(feature["geometry"]["type"], "Point");
  // RFC 7946: longitude first; 35°41′23.4″ is 35.689833… degrees.
  EXPECT_DOUBLE_EQ(feature["geometry"]["coordinates"][0].get<double>(), 139.752167);
  EXPECT_DOUBLE_EQ(feature["geometry"]["coordinates"][1].get<double>(), 35.689833);
  const nlohmann::json& properties = feature["properties"];
  EXPECT_EQ(properties["identifier"], "12345678001");
  EXPECT_EQ(properties["title"], "○○川護岸, \"第2\"工区");
  EXPECT_DOUBLE_EQ(properties["depth_m"].get<double>(), 15.5);
  EXPECT_EQ(properties["layers"], 5);
  EXPECT_EQ(properties["spt_tests"], 12);
  EXPECT_EQ(properties["findings"], 2);
  // The properties name the datum of the coordinates.
  EXPECT_NE(properties["datum"].get<std::string>().find("WGS 84"), std::string::npos);
}

TEST(IndexKml, PlacesThePlacedBoringsLongitudeFirst) {
  std::string kml = IndexKml(Entries());
  EXPECT_NE(kml.find("<coordinates>139.752167,35.689833,0</coordinates>"), std::string::npos);
  EXPECT_NE(kml.find("<name>12345678001</name>"), std::string::npos);
  // The boring without a position does not appear anywhere in the KML.
  EXPECT_EQ(kml.find("12345678002"), std::string::npos);
  // The quotes in the title are written as XML entities.
  EXPECT_NE(kml.find("&quot;第2&quot;"), std::string::npos);
}

TEST(IndexCsv, ListsEveryBoringAfterAByteOrderMark) {
  std::string csv = IndexCsv(Entries());
  // The UTF-8 byte order mark.
  EXPECT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
  // The title is quoted because of its comma, with each inner quote doubled; depths have two
  // decimals; lines end in CRLF.
  EXPECT_EQ(csv.substr(3),
            "識別子,調査件名,緯度,経度,深度(m),層数,標準貫入試験数,変換元,指摘数\r\n"
            "12345678001,\"○○川護岸, \"\"第2\"\"工区\",35.689833,139.752167,15.50,5,12,12345678.001,2\r\n"
            "12345678002,県道,,,8.00,3,0,12345678.002,\r\n");
}

}  // namespace
}  // namespace tq
