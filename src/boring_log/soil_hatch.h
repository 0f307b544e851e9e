// The hatch of a soil layer, chosen from its soil name as Japanese boring logs draw them.
#pragma once

#include <optional>

#include "common/text.h"

namespace tq {

// The usual soils of a boring log, each drawn with its own pattern.
enum class Soil {
  kGravel,    // 礫: small circles
  kSand,      // 砂: dots
  kSilt,      // シルト: broken horizontal lines
  kClay,      // 粘土: horizontal lines
  kOrganic,   // 有機質土, 腐植土: horizontal lines with upright ticks
  kVolcanic,  // 火山灰: small "v" marks
  kFill,      // 盛土, 埋土: crossed diagonal lines
  kRock,      // 岩: courses of bricks
};

// The main soil of a name and the secondary one whose mark it carries (砂質シルト: silt with
// the marks of sand). The main soil is the one named last, as Japanese names put it.
struct SoilHatch {
  Soil main = Soil::kSand;
  std::optional<Soil> secondary;
};

// None when the name names no soil of the legend.
std::optional<SoilHatch> HatchOfSoilName(TextView name);

// The soil's name in the legend.
const char* SoilLegendName(Soil soil);
// The pale colour a column of that soil is filled with, as #rrggbb.
const char* SoilFillColour(Soil soil);

}  // namespace tq
