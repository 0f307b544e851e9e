// The report of a delivery as one HTML file: summary, findings, plan of positions and logs.
#pragma once

#include <string>
#include <vector>

#include "boring_log/log_sources.h"

namespace tq {

struct ReportContents {
  std::string folder;  // the source folder as the user named it
  std::vector<LookedAtFile> files;
  bool withoutTables = false;  // read without the pattern data tables
};

// A self-contained page in UTF-8: its styles, script and pictures are inline, it loads nothing.
std::string ReportHtml(const ReportContents& contents);

// The plan of the borings that have a position: points on a plane of longitude (shortened by the
// cosine of the latitude) and latitude, labelled with their identifiers; no map beneath them.
std::string PlanSvg(const std::vector<LookedAtFile>& files);

}  // namespace tq
