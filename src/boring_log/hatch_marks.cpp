// The marks of each soil's pattern, laid on a grid of the page and cut to the hatch's rectangle.
#include <algorithm>
#include <cmath>
#include <optional>

#include "boring_log/log_shapes.h"

namespace tq {
namespace {

// A rectangle in page units; Holds is true when the square of half-side margin around p lies
// wholly inside it.
struct Box {
  double left, top, right, bottom;
  bool Holds(LogPoint p, double margin) const {
    return p.x - margin >= left && p.x + margin <= right && p.y - margin >= top && p.y + margin <= bottom;
  }
};

// The part of the segment inside the box (Liang and Barsky's clipping); none when it misses it.
std::optional<LogLine> Clipped(LogLine line, const Box& box) {
  // Each pair of p and q is one edge. A negative p means the segment enters across that edge at t
  // = q/p, and a positive p means it leaves there; t0 keeps the latest entry and t1 the earliest
  // exit. For example, a segment from x 0 to 10 across a box from 2 to 8 gives t0 = 0.2 and t1 =
  // 0.8.
  double dx = line.to.x - line.from.x, dy = line.to.y - line.from.y;
  double t0 = 0, t1 = 1;
  const double p[] = {-dx, dx, -dy, dy};
  const double q[] = {line.from.x - box.left, box.right - line.from.x, line.from.y - box.top, box.bottom - line.from.y};
  for (int i = 0; i < 4; ++i) {
    // A segment parallel to an edge is dropped when it lies outside that edge; otherwise that edge
    // does not limit it.
    if (p[i] == 0) {
      if (q[i] < 0) return std::nullopt;
      continue;
    }
    double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
  }
  // A segment that only touches the box at one point is dropped as well.
  if (t0 >= t1) return std::nullopt;
  LogPoint from = line.from;
  line.from = {from.x + t0 * dx, from.y + t0 * dy};
  line.to = {from.x + t1 * dx, from.y + t1 * dy};
  return line;
}

// Lays one soil's marks over the box; sparse marks (a secondary soil) stand further apart.
class MarkLayer {
 public:
  MarkLayer(const Box& box, HatchMarks& marks, int item, double spread)
      : box_(box), marks_(marks), item_(item), spread_(spread) {}

  // Steps are in page units before the spread is applied; organic soil and rock draw their rows
  // first and then a grid of short vertical strokes.
  void Draw(Soil soil) {
    switch (soil) {
      case Soil::kGravel: return Grid(3.2, 3.2, [this](double x, double y) { Circle(x, y, 0.7, false); });
      case Soil::kSand: return Grid(1.6, 1.6, [this](double x, double y) { Circle(x, y, 0.22, true); });
      case Soil::kSilt: return Grid(2.6, 1.6, [this](double x, double y) { Line(x - 0.8, y, x + 0.8, y); });
      case Soil::kClay: return Rows(1.4);
      case Soil::kOrganic:
        Rows(2.4);
        return Grid(2.0, 2.4, [this](double x, double y) { Line(x, y - 0.9, x, y - 0.1); });
      case Soil::kVolcanic:
        return Grid(2.6, 2.2, [this](double x, double y) {
          Line(x - 0.6, y - 0.5, x, y + 0.5);
          Line(x, y + 0.5, x + 0.6, y - 0.5);
        });
      case Soil::kFill: return Diagonals(2.4);
      case Soil::kRock:
        Rows(2.5);
        return Grid(4.0, 2.5, [this](double x, double y) { Line(x, y - 1.25, x, y + 1.25); });
    }
  }

 private:
  // Marks at the points of a grid whose every other row is shifted by half a step.
  template <typename Mark>
  void Grid(double stepX, double stepY, Mark mark) {
    // The grid is anchored to multiples of the step in page coordinates, so neighbouring hatches
    // of the same soil line up. Rows begin at or above the box top and run a step past its bottom,
    // and columns a step beyond both sides, so the shifted rows still cover the edges; Line cuts
    // and Circle drops whatever falls outside.
    stepX *= spread_, stepY *= spread_;
    long firstRow = static_cast<long>(std::floor(box_.top / stepY));
    for (long row = firstRow; row * stepY <= box_.bottom + stepY; ++row) {
      double shift = (row % 2 != 0) ? stepX / 2 : 0;
      double y = row * stepY + stepY / 2;
      for (double x = std::floor(box_.left / stepX) * stepX + shift - stepX; x <= box_.right + stepX; x += stepX) {
        mark(x, y);
      }
    }
  }

  void Rows(double step) {
    step *= spread_;
    for (double y = std::ceil(box_.top / step) * step; y <= box_.bottom; y += step) Line(box_.left, y, box_.right, y);
  }

  // The sweep starts one box height left of the box, because each diagonal moves across by the box
  // height, so the crossing lines reach the left edge as well.
  void Diagonals(double step) {
    step *= spread_;
    double height = box_.bottom - box_.top;
    double first = std::floor((box_.left - height) / step) * step;
    for (double x = first; x <= box_.right + height; x += step) {
      Line(x, box_.top, x + height, box_.bottom);
      Line(x, box_.bottom, x + height, box_.top);
    }
  }

  void Line(double x1, double y1, double x2, double y2) {
    if (auto line = Clipped(LogLine{{x1, y1}, {x2, y2}, 0.12, false, LogRole::kLayer, item_}, box_)) {
      marks_.lines.push_back(*line);
    }
  }

  // A circle that would come within 0.1 of an edge is left out whole rather than cut.
  void Circle(double x, double y, double radius, bool filled) {
    if (!box_.Holds({x, y}, radius + 0.1)) return;
    marks_.circles.push_back({{x, y}, radius, filled, 0.12, LogRole::kLayer, item_});
  }

  const Box& box_;
  HatchMarks& marks_;
  int item_;
  double spread_;
};

}  // namespace

HatchMarks MarksOf(const LogHatch& hatch) {
  HatchMarks marks;
  marks.fill = {hatch.x,    hatch.y,   hatch.width, hatch.height, 0, SoilFillColour(hatch.soil.main),
                hatch.role, hatch.item};
  Box box{hatch.x, hatch.y, hatch.x + hatch.width, hatch.y + hatch.height};
  // The fill comes first, then the main soil's marks at their given steps, then any secondary soil
  // over the same box at 2.3 times the spacing.
  MarkLayer(box, marks, hatch.item, 1.0).Draw(hatch.soil.main);
  if (hatch.soil.secondary) MarkLayer(box, marks, hatch.item, 2.3).Draw(*hatch.soil.secondary);
  return marks;
}

}  // namespace tq
