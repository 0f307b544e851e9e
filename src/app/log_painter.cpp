// A boring log's shapes turned into QPainter calls, meaning what the SVG painter's elements mean.
#include "app/log_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include "form/log_preview.h"

namespace tq {
namespace {

// Texts are shaped at this size and scaled down to theirs, so that a size of a few millimetres
// keeps its fractions and the glyphs' advances are not rounded to whole pixels.
constexpr double kShapingSize = 100;

QFont LogFont(bool bold) {
  QStringList families;
  for (const char* family : kLogFontFamilies) families << QString::fromLatin1(family);
  QFont font;
  font.setFamilies(families);
  font.setStyleHint(QFont::SansSerif);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setPixelSize(static_cast<int>(kShapingSize));
  font.setBold(bold);
  return font;
}

// SVG's defaults: black, butt ends.
QPen Stroke(double width, bool dotted = false) {
  QPen pen(Qt::black, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
  if (dotted) pen.setDashPattern({kDotInk / width, kDotGap / width});  // in pen widths
  return pen;
}

class QtLogPainter {
 public:
  explicit QtLogPainter(QPainter& painter) : painter_(painter) {}

  void operator()(const LogLine& line) {
    painter_.setPen(Stroke(line.width, line.dotted));
    painter_.drawLine(QPointF(line.from.x, line.from.y), QPointF(line.to.x, line.to.y));
  }

  void operator()(const LogRect& rect) {
    painter_.setPen(rect.lineWidth > 0 ? Stroke(rect.lineWidth) : QPen(Qt::NoPen));
    painter_.setBrush(rect.fill.empty() ? QBrush(Qt::NoBrush) : QBrush(QColor(QString::fromStdString(rect.fill))));
    painter_.drawRect(QRectF(rect.x, rect.y, rect.width, rect.height));
  }

  void operator()(const LogCircle& circle) {
    painter_.setPen(Stroke(circle.lineWidth));
    painter_.setBrush(circle.filled ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
    painter_.drawEllipse(QPointF(circle.centre.x, circle.centre.y), circle.radius, circle.radius);
  }

  void operator()(const LogHatch& hatch) { PaintHatchMarks(hatch, *this); }

  void operator()(const LogText& text) {
    if (text.text.empty()) return;
    QString string = QString::fromStdString(text.text);
    QFont font = LogFont(text.bold);
    double advance = QFontMetricsF(font).horizontalAdvance(string);
    double start = text.anchor == TextAnchor::kStart ? 0 : text.anchor == TextAnchor::kMiddle ? -advance / 2 : -advance;
    painter_.save();
    painter_.translate(text.at.x, text.at.y);
    painter_.scale(text.size / kShapingSize, text.size / kShapingSize);
    painter_.setFont(font);
    painter_.setPen(Qt::black);
    painter_.drawText(QPointF(start, 0), string);
    painter_.restore();
  }

 private:
  QPainter& painter_;
};

}  // namespace

void PaintLogPage(QPainter& painter, const LogPage& page) {
  painter.save();
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  QtLogPainter shapes(painter);
  for (const LogShape& shape : page.shapes) std::visit(shapes, shape);
  painter.restore();
}

QImage LogPicture(const LogLayout& layout) {
  StackedPicture stacked = PngPicture(static_cast<int>(layout.pages.size()));
  QImage image(stacked.width, stacked.height, QImage::Format_RGB32);
  image.fill(QColor(kPageGapColour));
  // The resolution goes with the picture, so that a viewer or a word processor shows it at its size.
  int dotsPerMetre = static_cast<int>(stacked.pixelsPerMm * 1000 + 0.5);
  image.setDotsPerMeterX(dotsPerMetre);
  image.setDotsPerMeterY(dotsPerMetre);
  QPainter painter(&image);
  for (std::size_t page = 0; page < layout.pages.size(); ++page) {
    painter.save();
    painter.translate(0, stacked.pageTops[page]);
    painter.scale(stacked.pixelsPerMm, stacked.pixelsPerMm);
    painter.fillRect(QRectF(0, 0, kPageWidth, kPageHeight), Qt::white);
    PaintLogPage(painter, layout.pages[page]);
    painter.restore();
  }
  return image;
}

}  // namespace tq
