// The location index of borings as GeoJSON, KML or CSV.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "boring_log/boring_log.h"

namespace tq {

// One boring of the index.
struct IndexEntry {
  Text identifier;
  Text titleName;
  std::optional<GeoPosition> position;
  double depth = 0;  // the bottom of the deepest layer
  std::size_t layers = 0;
  std::size_t tests = 0;  // standard penetration tests
  Text source;
  std::optional<int> findings;  // warnings and errors of its check; none for a boring folder
};

IndexEntry IndexEntryOf(const BoringLog& log, std::optional<int> findings);

enum class IndexFormat { kGeoJson, kKml, kCsv };

// By the file's extension (.geojson or .json, .kml, .csv, in any case); none for another.
std::optional<IndexFormat> IndexFormatOf(const std::string& path);

// What the index says of the coordinates' datum.
extern const char kDatumNote[];

// RFC 7946: a FeatureCollection of points [longitude, latitude]; borings without a position
// are left out.
std::string IndexGeoJson(const std::vector<IndexEntry>& entries);
// KML 2.2 placemarks; borings without a position are left out.
std::string IndexKml(const std::vector<IndexEntry>& entries);
// UTF-8 with a byte order mark and CR LF, as spreadsheet programs open it; every boring, those
// without a position with empty coordinates.
std::string IndexCsv(const std::vector<IndexEntry>& entries);

}  // namespace tq
