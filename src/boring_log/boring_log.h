// One boring as its log shows it: title, position, layers, descriptions, notes, tests and samples.
#pragma once

#include <optional>
#include <vector>

#include "common/text.h"

namespace tq {

// An angle in degrees, minutes and seconds as the title writes it.
struct Angle {
  int degrees = 0;
  int minutes = 0;
  double seconds = 0;

  double Decimal() const { return degrees + minutes / 60.0 + seconds / 3600.0; }
};

// Latitude and longitude as surveyed, in the datum the data was surveyed in.
struct GeoPosition {
  Angle latitude;
  Angle longitude;
};

// A layer of X1.txt: from the bottom of the layer above (0 for the first) to its own depth.
struct LogLayer {
  double top = 0;
  double bottom = 0;
  Text code;  // the soil pattern code; empty when the tables were not looked at
  Text name;
};

// A second description (colour) of X3.txt, over the rows it groups.
struct LogDescription {
  double top = 0;
  double bottom = 0;
  Text text;  // both halves, joined by their "～" when there are two
};

// A note of X12.txt at the depth where it begins; lines cut for their length are joined again.
struct LogNote {
  double depth = 0;
  Text text;
};

// A standard penetration test of X5.txt.
struct LogPenetrationTest {
  double depth = 0;
  Text blows;        // as written; empty when not measured
  Text penetration;  // in centimetres, as written; empty when not measured
  // blows × 30 / penetration; none when either is missing or the penetration is 0.
  std::optional<double> nValue;
};

// A sample of X100.txt, numbered as section D numbers it (X100A.txt), else by its row.
struct LogSample {
  Text number;
  double top = 0;
  double bottom = 0;
};

struct BoringLog {
  Text identifier;
  Text titleName;   // the survey's name, titl01.txt line 1
  Text boringName;  // titl01.txt line 10
  std::optional<GeoPosition> position;
  Text source;  // the source file or the boring folder the log was read from
  std::vector<LogLayer> layers;
  std::vector<LogDescription> descriptions;
  std::vector<LogNote> notes;
  std::vector<LogPenetrationTest> tests;
  std::vector<LogSample> samples;

  // The bottom of the deepest layer; 0 without layers.
  double LayersDepth() const { return layers.empty() ? 0 : layers.back().bottom; }
  // The deepest depth that anything of the log reaches.
  double DeepestDepth() const;
};

}  // namespace tq
