// The pages a log is laid out on: depths to pages and to heights on them, and the shapes of each.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "boring_log/log_layout.h"

namespace tq {

class LogPages {
 public:
  LogPages(LogScale scale, int pages) : scale_(scale) { layout_.scale = scale, layout_.pages.resize(pages); }

  int Count() const { return static_cast<int>(layout_.pages.size()); }
  const LogScale& Scale() const { return scale_; }
  double PageTopDepth(int page) const { return page * scale_.metresPerPage; }
  double PageBottomDepth(int page) const { return (page + 1) * scale_.metresPerPage; }
  // The page a depth is drawn on: a depth at a page break stands at the bottom of the page above.
  int PageOf(double depth) const;
  // The height of a depth on a page.
  double Y(int page, double depth) const {
    return log_geometry::kDepthTop + (depth - PageTopDepth(page)) * scale_.mmPerMetre;
  }

  void Add(int page, LogShape shape) { layout_.pages[page].shapes.push_back(std::move(shape)); }
  void AddToEvery(const LogShape& shape) {
    for (LogPage& page : layout_.pages) page.shapes.push_back(shape);
  }
  // Calls draw(page, top, bottom) with the heights of the part of the interval on each page.
  void ForEachPart(double topDepth, double bottomDepth, const std::function<void(int, double, double)>& draw) const;

  // The baseline of a label that would stand at desired, moved down below the label placed
  // before it in the same column so that the two do not overlap; none when it would leave the
  // page's depths.
  std::optional<double> LabelBaseline(int page, LogRole column, double desired, double size);

  LogLayout Take() { return std::move(layout_); }

 private:
  LogScale scale_;
  LogLayout layout_;
  std::map<std::pair<int, LogRole>, double> lastBaselines_;
};

LogText TextAt(double x, double y, double size, TextAnchor anchor, std::string text, LogRole role, int item = -1);
LogLine LineFrom(double x1, double y1, double x2, double y2, double width, LogRole role, int item = -1);

// The parts of a page that do not depend on depth: the title block, the headings, the frames,
// the legend and the page numbers.
void AddPageFrames(const BoringLog& log, LogPages& pages);

}  // namespace tq
