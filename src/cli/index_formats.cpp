// Writing the location index: GeoJSON through nlohmann/json, KML and CSV.
#include "cli/index_formats.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>

#include "boring_log/log_texts.h"

namespace tq {
namespace {

// Rounded(12.3456, 100): 1234.56 rounds to 1235, which gives 12.35.
double Rounded(double value, double scale) { return std::round(value * scale) / scale; }

// Only fields containing a comma, a quote, CR or LF are quoted, and each inner quote is doubled:
// a"b,c becomes "a""b,c".
std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

// An unknown count, as with boring folders, gives an empty string, so the CSV cell and the KML
// value are blank rather than 0.
std::string FindingsText(const IndexEntry& entry) {
  return entry.findings ? std::to_string(*entry.findings) : std::string();
}

}  // namespace

// The same note goes into every GeoJSON feature's properties and into the KML document's
// description.
const char kDatumNote[] = "座標は調査時の測地系のまま（JGD2000・JGD2011 なら WGS 84 との差は 1 m 以内）";

// Depth comes from LayersDepth(), and the layer and test counts are the sizes of the log's lists.
// The initializer order must follow IndexEntry's fields.
IndexEntry IndexEntryOf(const BoringLog& log, std::optional<int> findings) {
  return {log.identifier,    log.titleName,    log.position, log.LayersDepth(),
          log.layers.size(), log.tests.size(), log.source,   findings};
}

// The path is lowercased first, so Out.KML selects KML. The unsigned char cast keeps tolower
// defined for UTF-8 bytes.
std::optional<IndexFormat> IndexFormatOf(const std::string& path) {
  std::string lower = path;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  // The path must be strictly longer than the extension, so a bare ".csv" is rejected.
  auto endsWith = [&lower](const std::string& end) {
    return lower.size() > end.size() && lower.compare(lower.size() - end.size(), end.size(), end) == 0;
  };
  if (endsWith(".geojson") || endsWith(".json")) return IndexFormat::kGeoJson;
  if (endsWith(".kml")) return IndexFormat::kKml;
  if (endsWith(".csv")) return IndexFormat::kCsv;
  return std::nullopt;
}

// Entries without a position are skipped. GeoJSON coordinates are longitude first, then latitude,
// as RFC 7946 orders them.
std::string IndexGeoJson(const std::vector<IndexEntry>& entries) {
  nlohmann::json features = nlohmann::json::array();
  for (const IndexEntry& entry : entries) {
    if (!entry.position) continue;
    double latitude = RoundedDegrees(entry.position->latitude.Decimal());
    double longitude = RoundedDegrees(entry.position->longitude.Decimal());
    // findings starts as null so that the key is present in every feature. It is replaced only
    // when a count is known.
    nlohmann::json properties = {{"identifier", ToUtf8(entry.identifier)},
                                 {"title", ToUtf8(entry.titleName)},
                                 {"latitude", latitude},
                                 {"longitude", longitude},
                                 {"depth_m", Rounded(entry.depth, 100)},
                                 {"layers", entry.layers},
                                 {"spt_tests", entry.tests},
                                 {"source", ToUtf8(entry.source)},
                                 {"findings", nullptr},
                                 {"datum", kDatumNote}};
    if (entry.findings) properties["findings"] = *entry.findings;
    features.push_back({{"type", "Feature"},
                        {"geometry", {{"type", "Point"}, {"coordinates", {longitude, latitude}}}},
                        {"properties", properties}});
  }
  // dump(2) indents by two spaces, and a final newline ends the output.
  return nlohmann::json{{"type", "FeatureCollection"}, {"features", features}}.dump(2) + "\n";
}

// Every text value passes through XmlEscaped. Coordinates are written as DecimalDegreesText
// strings, not as the rounded doubles used by GeoJSON.
std::string IndexKml(const std::vector<IndexEntry>& entries) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n<Document>\n"
      "<name>ボーリング位置</name>\n<description>" +
      XmlEscaped(kDatumNote) + "</description>\n";
  for (const IndexEntry& entry : entries) {
    if (!entry.position) continue;
    std::string latitude = DecimalDegreesText(entry.position->latitude.Decimal());
    std::string longitude = DecimalDegreesText(entry.position->longitude.Decimal());
    const std::pair<const char*, std::string> data[] = {{"調査件名", ToUtf8(entry.titleName)},
                                                        {"緯度", latitude},
                                                        {"経度", longitude},
                                                        {"深度(m)", DepthLabel(entry.depth)},
                                                        {"層数", std::to_string(entry.layers)},
                                                        {"標準貫入試験数", std::to_string(entry.tests)},
                                                        {"変換元", ToUtf8(entry.source)},
                                                        {"指摘数", FindingsText(entry)}};
    out += "<Placemark>\n<name>" + XmlEscaped(ToUtf8(entry.identifier)) + "</name>\n<description>" +
           XmlEscaped(ToUtf8(entry.titleName) + " 深度 " + DepthLabel(entry.depth) + " m") +
           "</description>\n<ExtendedData>\n";
    for (const auto& [name, value] : data) {
      out += "<Data name=\"" + XmlEscaped(name) + "\"><value>" + XmlEscaped(value) + "</value></Data>\n";
    }
    // KML coordinates are longitude,latitude,altitude, with the altitude fixed at 0.
    out += "</ExtendedData>\n<Point><coordinates>" + longitude + "," + latitude +
           ",0</coordinates></Point>\n</Placemark>\n";
  }
  return out + "</Document>\n</kml>\n";
}

// The header starts with the UTF-8 byte order mark, and every row ends in CRLF. Rows without a
// position are kept, with empty latitude and longitude.
std::string IndexCsv(const std::vector<IndexEntry>& entries) {
  std::string out = "\xEF\xBB\xBF識別子,調査件名,緯度,経度,深度(m),層数,標準貫入試験数,変換元,指摘数\r\n";
  for (const IndexEntry& entry : entries) {
    std::string latitude, longitude;
    if (entry.position) {
      latitude = DecimalDegreesText(entry.position->latitude.Decimal());
      longitude = DecimalDegreesText(entry.position->longitude.Decimal());
    }
    const std::string fields[] = {ToUtf8(entry.identifier),
                                  ToUtf8(entry.titleName),
                                  latitude,
                                  longitude,
                                  DepthLabel(entry.depth),
                                  std::to_string(entry.layers),
                                  std::to_string(entry.tests),
                                  ToUtf8(entry.source),
                                  FindingsText(entry)};
    // A comma goes before every field but the first, and each field is quoted only when CsvField
    // requires it.
    for (std::size_t i = 0; i < std::size(fields); ++i) out += (i > 0 ? "," : "") + CsvField(fields[i]);
    out += "\r\n";
  }
  return out;
}

}  // namespace tq
