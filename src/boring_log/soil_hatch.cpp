// Soil names to the hatches of the log's layer column.
#include "boring_log/soil_hatch.h"

#include <vector>

namespace tq {
namespace {

struct SoilWord {
  TextView word;
  Soil soil;
};

// Longer words first, so that 有機質土 is not read as 土 and 砂岩 not as 砂 alone.
constexpr SoilWord kSoilWords[] = {
    {U"有機質土", Soil::kOrganic}, {U"有機質", Soil::kOrganic}, {U"腐植土", Soil::kOrganic},
    {U"腐植", Soil::kOrganic},     {U"泥炭", Soil::kOrganic},   {U"火山灰", Soil::kVolcanic},
    {U"ローム", Soil::kVolcanic},  {U"軽石", Soil::kVolcanic},  {U"盛土", Soil::kFill},
    {U"埋土", Soil::kFill},        {U"表土", Soil::kFill},      {U"シルト", Soil::kSilt},
    {U"粘性土", Soil::kClay},      {U"粘土", Soil::kClay},      {U"玉石", Soil::kGravel},
    {U"砂利", Soil::kGravel},      {U"礫", Soil::kGravel},      {U"岩", Soil::kRock},
    {U"砂", Soil::kSand},
};

struct SoilMention {
  std::size_t end;  // where the word ends in the name
  Soil soil;
};

// The soil words of the name in the order they stand, each character read as part of one word.
std::vector<SoilMention> SoilMentions(TextView name) {
  std::vector<SoilMention> mentions;
  std::size_t at = 0;
  while (at < name.size()) {
    bool matched = false;
    for (const SoilWord& word : kSoilWords) {
      if (name.substr(at, word.word.size()) != word.word) continue;
      at += word.word.size();
      mentions.push_back({at, word.soil});
      matched = true;
      break;
    }
    if (!matched) ++at;
  }
  return mentions;
}

}  // namespace

std::optional<SoilHatch> HatchOfSoilName(TextView name) {
  std::vector<SoilMention> mentions = SoilMentions(name);
  if (mentions.empty()) return std::nullopt;
  SoilHatch hatch{mentions.back().soil, std::nullopt};
  for (auto mention = mentions.rbegin() + 1; mention != mentions.rend(); ++mention) {
    if (mention->soil == hatch.main) continue;
    hatch.secondary = mention->soil;
    break;
  }
  return hatch;
}

const char* SoilLegendName(Soil soil) {
  switch (soil) {
    case Soil::kGravel: return "礫";
    case Soil::kSand: return "砂";
    case Soil::kSilt: return "シルト";
    case Soil::kClay: return "粘土";
    case Soil::kOrganic: return "有機質土";
    case Soil::kVolcanic: return "火山灰";
    case Soil::kFill: return "盛土・埋土";
    case Soil::kRock: return "岩";
  }
  return "";
}

const char* SoilFillColour(Soil soil) {
  switch (soil) {
    case Soil::kGravel: return "#f2dcc0";
    case Soil::kSand: return "#f7efc4";
    case Soil::kSilt: return "#dfe8d2";
    case Soil::kClay: return "#d3e2ea";
    case Soil::kOrganic: return "#ddd3c6";
    case Soil::kVolcanic: return "#eadbe3";
    case Soil::kFill: return "#e6e6e6";
    case Soil::kRock: return "#d9d6d0";
  }
  return "#ffffff";
}

}  // namespace tq
