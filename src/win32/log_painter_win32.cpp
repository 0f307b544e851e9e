// A boring log's shapes turned into GDI calls, meaning what the SVG painter's elements mean.
#include "win32/log_painter_win32.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include "form/log_preview.h"
#include "win32/ui_font_win32.h"

namespace tq::win32 {
namespace {

// GDI draws at whole logical units: a hundredth of a millimetre keeps the shapes' decimals.
constexpr double kUnitsPerMm = 100;

// Converts millimetres to logical units, rounded to the nearest unit: 0.125 mm is 12.5 units,
// which lround makes 13.
int Units(double mm) { return static_cast<int>(std::lround(mm * kUnitsPerMm)); }

// Reads the hex digits after the first character. For example, "#ff8000" gives red 255, green 128
// and blue 0.
COLORREF ColourOf(const std::string& hex) {
  unsigned long value = std::strtoul(hex.c_str() + 1, nullptr, 16);
  return RGB((value >> 16) & 0xff, (value >> 8) & 0xff, value & 0xff);
}

// The first of the log's fonts the device knows; an empty name lets the system choose.
std::wstring LogFontFace(HDC dc) {
  // Families are tried in the order kLogFontFamilies lists them.
  for (const char* family : kLogFontFamilies) {
    if (IsFontInstalled(dc, family)) return Wide(family);
  }
  return std::wstring();
}

// The pens, brushes and fonts of one page, made once each and deleted at its end.
class GdiLogPainter {
 public:
  // The face is looked up once per painter, so every font on the page uses the same one.
  explicit GdiLogPainter(HDC dc) : dc_(dc), face_(LogFontFace(dc)) {}
  ~GdiLogPainter() {
    for (auto& [key, pen] : pens_) ::DeleteObject(pen);
    for (auto& [key, brush] : brushes_) ::DeleteObject(brush);
    for (auto& [key, font] : fonts_) ::DeleteObject(font);
  }
  GdiLogPainter(const GdiLogPainter&) = delete;
  GdiLogPainter& operator=(const GdiLogPainter&) = delete;

  // Each operator() draws one kind of LogShape, and std::visit in PaintLogPage chooses among them.
  // Every stroke uses the pen of the shape's width.
  void operator()(const LogLine& line) {
    ::SelectObject(dc_, Pen(line.width));
    if (line.dotted) return Dots(line);
    ::MoveToEx(dc_, Units(line.from.x), Units(line.from.y), nullptr);
    ::LineTo(dc_, Units(line.to.x), Units(line.to.y));
  }

  // A width of zero or less draws no outline, and an empty fill leaves the inside unpainted.
  void operator()(const LogRect& rect) {
    ::SelectObject(dc_, rect.lineWidth > 0 ? Pen(rect.lineWidth) : ::GetStockObject(NULL_PEN));
    ::SelectObject(dc_, rect.fill.empty() ? ::GetStockObject(NULL_BRUSH) : Brush(ColourOf(rect.fill)));
    ::Rectangle(dc_, Units(rect.x), Units(rect.y), Units(rect.x + rect.width), Units(rect.y + rect.height));
  }

  // Ellipse takes the bounding square, which is the centre plus or minus the radius on each axis.
  void operator()(const LogCircle& circle) {
    ::SelectObject(dc_, Pen(circle.lineWidth));
    ::SelectObject(dc_, circle.filled ? ::GetStockObject(BLACK_BRUSH) : ::GetStockObject(NULL_BRUSH));
    const LogPoint& c = circle.centre;
    ::Ellipse(dc_, Units(c.x - circle.radius), Units(c.y - circle.radius), Units(c.x + circle.radius),
              Units(c.y + circle.radius));
  }

  void operator()(const LogHatch& hatch) { PaintHatchMarks(hatch, *this); }

  void operator()(const LogText& text) {
    if (text.text.empty()) return;
    std::wstring wide = Wide(text.text);
    ::SelectObject(dc_, Font(text.size, text.bold));
    // Any anchor other than start or middle aligns right. Baseline alignment places the text's y
    // on its baseline.
    UINT align = text.anchor == TextAnchor::kStart    ? TA_LEFT
                 : text.anchor == TextAnchor::kMiddle ? TA_CENTER
                                                      : TA_RIGHT;
    ::SetTextAlign(dc_, TA_BASELINE | align | TA_NOUPDATECP);
    ::TextOutW(dc_, Units(text.at.x), Units(text.at.y), wide.c_str(), static_cast<int>(wide.size()));
  }

 private:
  // SVG's strokes: black, butt ends.
  HGDIOBJ Pen(double width) {
    // Pens are cached by their rounded width, so 0.25 mm and 0.254 mm share the pen keyed 25.
    // std::max keeps a width that rounds to 0 drawing one unit wide.
    int key = Units(width);
    auto found = pens_.find(key);
    if (found != pens_.end()) return found->second;
    LOGBRUSH ink{BS_SOLID, RGB(0, 0, 0), 0};
    HPEN pen = ::ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_MITER,
                              static_cast<DWORD>(std::max(key, 1)), &ink, 0, nullptr);
    return pens_.emplace(key, pen).first->second;
  }

  // A dotted line as the SVG's dash array draws it, dash by dash, since not every GDI scales a pen's own dash lengths
  // with the world transform.
  void Dots(const LogLine& line) {
    // Each step moves kDotInk + kDotGap along the line, and the last dash is cut off at the line's
    // end. A zero-length line draws nothing.
    double dx = line.to.x - line.from.x, dy = line.to.y - line.from.y;
    double length = std::hypot(dx, dy);
    if (length <= 0) return;
    for (double at = 0; at < length; at += kDotInk + kDotGap) {
      double end = std::min(at + kDotInk, length);
      ::MoveToEx(dc_, Units(line.from.x + dx * at / length), Units(line.from.y + dy * at / length), nullptr);
      ::LineTo(dc_, Units(line.from.x + dx * end / length), Units(line.from.y + dy * end / length));
    }
  }

  // Brushes are cached by colour, and each is made at most once per page.
  HGDIOBJ Brush(COLORREF colour) {
    auto found = brushes_.find(colour);
    if (found != brushes_.end()) return found->second;
    return brushes_.emplace(colour, ::CreateSolidBrush(colour)).first->second;
  }

  // A negative height asks for the em's height, as the SVG's font-size gives it.
  HGDIOBJ Font(double size, bool bold) {
    // Fonts are cached by their rounded size together with bold.
    auto key = std::make_pair(Units(size), bold);
    auto found = fonts_.find(key);
    if (found != fonts_.end()) return found->second;
    HFONT font = ::CreateFontW(-key.first, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                               OUT_TT_ONLY_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_SWISS,
                               face_.c_str());
    return fonts_.emplace(key, font).first->second;
  }

  HDC dc_;
  std::wstring face_;
  // Every object held in these maps is deleted by the destructor, after PaintLogPage has restored
  // the context so that none of them is still selected.
  std::map<int, HPEN> pens_;
  std::map<COLORREF, HBRUSH> brushes_;
  std::map<std::pair<int, bool>, HFONT> fonts_;
};

// The brush is made and deleted within this one call.
void FillRectangle(HDC dc, RECT area, COLORREF colour) {
  HBRUSH brush = ::CreateSolidBrush(colour);
  ::FillRect(dc, &area, brush);
  ::DeleteObject(brush);
}

}  // namespace

void FillPageGap(HDC dc, const RECT& area) { FillRectangle(dc, area, ColourOf(kPageGapColour)); }

void FillSheet(HDC dc, const RECT& area) { FillRectangle(dc, area, RGB(255, 255, 255)); }

void PaintLogPage(HDC dc, const LogPage& page, const PagePlacement& placement) {
  // SaveDC records the graphics mode, transform, background mode, text colour and selections, and
  // RestoreDC puts all of them back.
  int saved = ::SaveDC(dc);
  ::SetGraphicsMode(dc, GM_ADVANCED);
  // One logical unit becomes pixelsPerMm / 100 device pixels. For example, at 4 px/mm the scale is
  // 0.04, so 1000 units (10 mm) become 40 pixels, offset by left and top.
  float scale = static_cast<float>(placement.pixelsPerMm / kUnitsPerMm);
  XFORM toDevice{scale, 0, 0, scale, static_cast<float>(placement.left), static_cast<float>(placement.top)};
  ::SetWorldTransform(dc, &toDevice);
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, RGB(0, 0, 0));
  {
    GdiLogPainter shapes(dc);
    // Shapes are drawn in list order, so later shapes paint over earlier ones.
    for (const LogShape& shape : page.shapes) std::visit(shapes, shape);
    ::RestoreDC(dc, saved);  // before the painter deletes what is selected
  }
}

HBITMAP LogPicture(const LogLayout& layout) {
  // PngPicture supplies the bitmap's size, the top of each page and the scale for this many pages.
  StackedPicture stacked = PngPicture(static_cast<int>(layout.pages.size()));
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = stacked.width;
  info.bmiHeader.biHeight = -stacked.height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP picture = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (picture == nullptr) return nullptr;
  HDC dc = ::CreateCompatibleDC(nullptr);
  // The old object is selected back before the DC is deleted, which leaves the bitmap free for the
  // caller to select elsewhere.
  HGDIOBJ old = ::SelectObject(dc, picture);
  // The gap colour fills the whole bitmap first, and each sheet is then painted over its own part.
  FillPageGap(dc, {0, 0, stacked.width, stacked.height});
  for (std::size_t page = 0; page < layout.pages.size(); ++page) {
    double top = stacked.pageTops[page];
    // A sheet is kPageHeight millimetres tall at the picture's scale, measured from its rounded
    // top.
    int sheetBottom = static_cast<int>(std::lround(top + kPageHeight * stacked.pixelsPerMm));
    FillSheet(dc, {0, static_cast<int>(std::lround(top)), stacked.width, sheetBottom});
    PaintLogPage(dc, layout.pages[page], {0, top, stacked.pixelsPerMm});
  }
  ::GdiFlush();
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  return picture;
}

}  // namespace tq::win32
