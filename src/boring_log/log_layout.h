// A boring's log laid out on A4 pages: title block, depth scale, layer column, texts, tests, samples.
#pragma once

#include "boring_log/boring_log.h"
#include "boring_log/log_shapes.h"

namespace tq {

// Where the parts of a page stand, in millimetres from its top left corner.
namespace log_geometry {
struct Column {
  double left;
  double right;
  double Width() const { return right - left; }
};
inline constexpr double kLeft = 10;
inline constexpr double kRight = 200;
inline constexpr double kTitleTop = 10;
inline constexpr double kTitleBottom = 44;
inline constexpr double kDepthTop = 56;  // depth 0 of the first page, the top of every page's depths
inline constexpr double kDepthBottom = 277;
inline constexpr double kLegendBaseline = 283;
inline constexpr double kFooterBaseline = 291;

inline constexpr Column kScale{10, 20};
inline constexpr Column kSamples{20, 27};
inline constexpr Column kDepths{27, 39};
inline constexpr Column kThicknesses{39, 49};
inline constexpr Column kSoilColumn{49, 65};
inline constexpr Column kSoilNames{65, 93};
inline constexpr Column kDescriptions{93, 111};
inline constexpr Column kNotes{111, 147};
inline constexpr Column kTestDepths{147, 157};
inline constexpr Column kBlows{157, 164};
inline constexpr Column kPenetrations{164, 171};
inline constexpr Column kNGraph{171, 200};
inline constexpr double kNGraphEnd = 50;  // the N value at the graph's right edge
}  // namespace log_geometry

// 1:50 when the whole boring fits one page at it (10 m), else 1:100 with 20 m a page.
LogScale ChooseLogScale(double deepest);

LogLayout LayOutBoringLog(const BoringLog& log);

}  // namespace tq
