// A boring log's shapes written as SVG elements.
#include "boring_log/log_svg.h"

#include <cmath>
#include <cstdio>

#include "boring_log/log_texts.h"

namespace tq {
namespace {

// A length with at most two decimals and no trailing zeros.
std::string Mm(double value) {
  char text[32];
  // The value is rounded to hundredths, and adding 0.0 turns a negative zero into zero before it
  // is printed with two decimals.
  std::snprintf(text, sizeof text, "%.2f", std::round(value * 100) / 100 + 0.0);
  std::string number = text;
  // Trailing zeros are trimmed, and then a bare point: 12.50 gives "12.5" and 3.00 gives "3".
  number.erase(number.find_last_not_of('0') + 1);
  if (number.back() == '.') number.pop_back();
  return number == "-0" ? "0" : number;
}

// These attributes are shared by every element. data-item is written only for item >= 0, so the
// default -1 leaves it out.
std::string Common(LogRole role, int item) {
  std::string attributes = " class=\"" + std::string(SvgClassOf(role)) + "\"";
  if (item >= 0) attributes += " data-item=\"" + std::to_string(item) + "\"";
  return attributes;
}

// A visitor for std::visit over LogShape: each overload appends one element to the string it holds
// by reference.
class SvgWriter {
 public:
  explicit SvgWriter(std::string& out) : out_(out) {}

  void operator()(const LogLine& line) {
    out_ += "<line" + Common(line.role, line.item) + " x1=\"" + Mm(line.from.x) + "\" y1=\"" + Mm(line.from.y) +
            "\" x2=\"" + Mm(line.to.x) + "\" y2=\"" + Mm(line.to.y) + "\" stroke-width=\"" + Mm(line.width) + "\"";
    // The dash pattern is written as numbers here, the same as kDotInk and kDotGap.
    if (line.dotted) out_ += " stroke-dasharray=\"0.4 0.6\"";
    out_ += "/>\n";
  }

  void operator()(const LogRect& rect) {
    out_ += "<rect" + Common(rect.role, rect.item) + " x=\"" + Mm(rect.x) + "\" y=\"" + Mm(rect.y) + "\" width=\"" +
            Mm(rect.width) + "\" height=\"" + Mm(rect.height) + "\" fill=\"" +
            (rect.fill.empty() ? "none" : rect.fill) + "\"";
    // A zero lineWidth turns the outline off. Otherwise the stroke colour comes from the root's
    // stroke="#000".
    out_ += rect.lineWidth > 0 ? " stroke-width=\"" + Mm(rect.lineWidth) + "\"" : std::string(" stroke=\"none\"");
    out_ += "/>\n";
  }

  void operator()(const LogCircle& circle) {
    out_ += "<circle" + Common(circle.role, circle.item) + " cx=\"" + Mm(circle.centre.x) + "\" cy=\"" +
            Mm(circle.centre.y) + "\" r=\"" + Mm(circle.radius) + "\" fill=\"" + (circle.filled ? "#000" : "none") +
            "\" stroke-width=\"" + Mm(circle.lineWidth) + "\"/>\n";
  }

  void operator()(const LogHatch& hatch) {
    out_ += "<g" + Common(hatch.role, hatch.item) + ">\n";
    // PaintHatchMarks calls back into this writer's rect, line and circle overloads. Their
    // elements land inside this group, so the group's class and data-item cover the whole hatch.
    PaintHatchMarks(hatch, *this);
    out_ += "</g>\n";
  }

  void operator()(const LogText& text) {
    // An empty text writes no element at all.
    if (text.text.empty()) return;
    out_ += "<text" + Common(text.role, text.item) + " x=\"" + Mm(text.at.x) + "\" y=\"" + Mm(text.at.y) +
            "\" font-size=\"" + Mm(text.size) + "\" stroke=\"none\"";
    // kStart writes nothing, since start is SVG's default anchor.
    if (text.anchor == TextAnchor::kMiddle) out_ += " text-anchor=\"middle\"";
    if (text.anchor == TextAnchor::kEnd) out_ += " text-anchor=\"end\"";
    if (text.bold) out_ += " font-weight=\"bold\"";
    out_ += ">" + XmlEscaped(text.text) + "</text>\n";
  }

 private:
  std::string& out_;
};

}  // namespace

const char* SvgClassOf(LogRole role) {
  switch (role) {
    case LogRole::kFrame: return "frame";
    case LogRole::kTitle: return "title";
    case LogRole::kHeading: return "heading";
    case LogRole::kScale: return "scale";
    case LogRole::kLayer: return "layer";
    case LogRole::kLayerBoundary: return "layer-boundary";
    case LogRole::kLayerDepth: return "layer-depth";
    case LogRole::kLayerThickness: return "layer-thickness";
    case LogRole::kSoilName: return "soil-name";
    case LogRole::kSoilCode: return "soil-code";
    case LogRole::kDescription: return "description";
    case LogRole::kNote: return "note";
    case LogRole::kTestDepth: return "test-depth";
    case LogRole::kTestBlows: return "test-blows";
    case LogRole::kTestPenetration: return "test-penetration";
    case LogRole::kNGrid: return "n-grid";
    case LogRole::kNPoint: return "n-point";
    case LogRole::kNLine: return "n-line";
    case LogRole::kNValue: return "n-value";
    case LogRole::kSample: return "sample";
    case LogRole::kSampleNumber: return "sample-number";
    case LogRole::kLegend: return "legend";
    case LogRole::kPageNumber: return "page-number";
  }
  // This is reached only for a value outside the enumerators.
  return "";
}

std::string LogSvg(const LogLayout& layout, const std::string& title) {
  std::size_t pages = layout.pages.size();
  // Pages stack with a gap between each pair: 3 pages give 3 * 297 + 2 * 6 = 903 mm.
  double height = static_cast<double>(pages) * kPageHeight + static_cast<double>(pages - 1) * kSvgPageGap;
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  // width and height are given in mm, and the viewBox uses the same numbers, so one user unit is
  // one millimetre. Stroke and fill default to black for every shape.
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Mm(kPageWidth) + "mm\" height=\"" + Mm(height) +
         "mm\" viewBox=\"0 0 " + Mm(kPageWidth) + " " + Mm(height) + "\" font-family=\"" + std::string(kLogFontList) +
         "\" stroke=\"#000\" fill=\"#000\">\n";
  out += "<title>" + XmlEscaped(title) + "</title>\n";
  SvgWriter writer(out);
  for (std::size_t page = 0; page < pages; ++page) {
    // Page index 1 starts at 297 + 6 = 303.
    double top = static_cast<double>(page) * (kPageHeight + kSvgPageGap);
    out += "<g class=\"page\" data-page=\"" + std::to_string(page + 1) + "\" transform=\"translate(0 " + Mm(top) +
           ")\">\n";
    // The white sheet is written first so that it lies beneath the page's shapes, which follow in
    // their drawing order.
    out += "<rect class=\"sheet\" width=\"" + Mm(kPageWidth) + "\" height=\"" + Mm(kPageHeight) +
           "\" fill=\"#fff\" stroke=\"none\"/>\n";
    for (const LogShape& shape : layout.pages[page].shapes) std::visit(writer, shape);
    out += "</g>\n";
  }
  out += "</svg>\n";
  return out;
}

}  // namespace tq
