// The preview window of a boring's log in Qt.
#include "app/preview_window.h"

#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/log_painter.h"
#include "app/qt_text.h"
#include "platform/message_box.h"

namespace tq {

// The pages one below the other, as wide as the view, on the grey of a desk.
class LogPagesView : public QWidget {
 public:
  LogPagesView(const LogLayout& layout, QWidget* parent) : QWidget(parent), layout_(layout) {
    // paintEvent fills every pixel of the rectangle it is asked for, so Qt need not clear the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

  // Every page as wide as width allows.
  void FitWidth(int width) {
    // The view's width minus a margin on each side, but never less than 50 pixels, divided by the
    // page width in millimetres, gives the scale for every page.
    pixelsPerMm_ = std::max(width - 2 * kMargin, 50) / kPageWidth;
    // The height is where a page after the last would start, which leaves the bottom margin; it is
    // rounded up so the last sheet is not cut off.
    setFixedSize(width, static_cast<int>(std::ceil(PageTop(PageCount()))));
  }
  int PageCount() const { return static_cast<int>(layout_.pages.size()); }
  // Each page takes its own height plus one margin, so page n starts after the first margin and n
  // of those steps, e.g. page 2 at 12 + 2 × (height × scale + 12).
  double PageTop(int page) const { return kMargin + page * (kPageHeight * pixelsPerMm_ + kMargin); }
  // Where the view stands when the page is at its top.
  int PageScroll(int page) const { return static_cast<int>(std::floor(PageTop(page))); }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.fillRect(event->rect(), QColor(kPageGapColour));
    for (int page = 0; page < PageCount(); ++page) {
      QRectF sheet(kMargin, PageTop(page), kPageWidth * pixelsPerMm_, kPageHeight * pixelsPerMm_);
      // Sheets outside the repainted rectangle are skipped, so a scroll redraws only the pages
      // coming into view.
      if (!sheet.intersects(event->rect())) continue;
      painter.fillRect(sheet, Qt::white);
      painter.save();
      painter.translate(sheet.topLeft());
      // After the translate and scale, one painter unit is a millimetre from the sheet's top left,
      // which is what PaintLogPage expects.
      painter.scale(pixelsPerMm_, pixelsPerMm_);
      PaintLogPage(painter, layout_.pages[static_cast<std::size_t>(page)]);
      painter.restore();
    }
  }

 private:
  static constexpr int kMargin = 12;
  const LogLayout& layout_;
  // Used only until the first viewport resize calls FitWidth.
  double pixelsPerMm_ = 3;
};

namespace {

QPushButton* Button(QWidget* parent, const Text& caption, const char* name) {
  auto* button = new QPushButton(ToQString(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  // No button becomes the dialog's default by taking focus, so Enter presses none of Save, Print
  // or Close.
  button->setAutoDefault(false);
  return button;
}

bool WriteWhole(const QString& path, const QByteArray& bytes, QString& reason) {
  QSaveFile file(path);
  bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
  if (!written) reason = file.errorString();
  return written;
}

QByteArray PngBytes(const LogLayout& layout) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // The PNG is encoded in memory so that WriteWhole can replace the file in a single commit.
  LogPicture(layout).save(&buffer, "PNG");
  return bytes;
}

}  // namespace

PreviewWindow::PreviewWindow(LogPreview preview, QWidget* parent) : QDialog(parent), preview_(std::move(preview)) {
  setObjectName(QStringLiteral("PreviewWindow"));
  setWindowTitle(ToQString(preview_.caption));
  setWindowFlag(Qt::WindowMaximizeButtonHint);
  setSizeGripEnabled(true);

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("PreviewPages"));
  // Always there, so that fitting the pages to the width does not make it come and go.
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  pages_ = new LogPagesView(preview_.layout, scroll_);
  scroll_->setWidget(pages_);
  // The scroll area holds the focus, so its key presses are caught here before it scrolls by a
  // screenful itself.
  scroll_->installEventFilter(this);
  // Resizes of the viewport drive FitWidth in eventFilter.
  scroll_->viewport()->installEventFilter(this);
  // Any scroll, whether by wheel, bar or ShowPage, refreshes the page counter.
  connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, &PreviewWindow::ShowPageNumber);

  pageNumber_ = new QLabel(this);
  pageNumber_->setObjectName(QStringLiteral("PageNumber"));
  QPushButton* save = Button(this, kPreviewSaveButton, "SaveImage");
  QPushButton* print = Button(this, kPreviewPrintButton, "Print");
  QPushButton* close = Button(this, kPreviewCloseButton, "ClosePreview");
  connect(save, &QPushButton::clicked, this, &PreviewWindow::SaveImageAs);
  connect(print, &QPushButton::clicked, this, &PreviewWindow::Print);
  connect(close, &QPushButton::clicked, this, &QDialog::close);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(pageNumber_);
  buttons->addStretch();
  for (QPushButton* button : {save, print, close}) buttons->addWidget(button);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(scroll_);
  layout->addLayout(buttons);

  QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // At most 820 by 1000, shrunk to fit the primary screen's free area with room for the frame.
  resize(std::min(820, screen.width() - 40), std::min(1000, screen.height() - 60));
  ShowPageNumber();
}

int PreviewWindow::CurrentPage() const {
  int top = scroll_->verticalScrollBar()->value();
  int page = 0;
  while (page + 1 < PageCount() && pages_->PageScroll(page + 1) <= top) ++page;
  return page;
}

void PreviewWindow::ShowPage(int page) {
  // Clamping leaves PageDown on the last page and PageUp on the first where they are.
  page = std::clamp(page, 0, PageCount() - 1);
  scroll_->verticalScrollBar()->setValue(pages_->PageScroll(page));
  ShowPageNumber();
}

void PreviewWindow::ShowPageNumber() {
  pageNumber_->setText(QStringLiteral("%1 / %2 ページ").arg(CurrentPage() + 1).arg(PageCount()));
}

// The pages follow the view's width; the page at the top stays there.
bool PreviewWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == scroll_->viewport() && event->type() == QEvent::Resize) {
    // The page is read before refitting, because a new scale moves every page's top; ShowPage then
    // puts that page's top back at the view's top.
    int page = CurrentPage();
    pages_->FitWidth(scroll_->viewport()->width());
    ShowPage(page);
  }
  if (watched == scroll_ && event->type() == QEvent::KeyPress) {
    // Returning true consumes PageUp and PageDown so the scroll area does not scroll as well;
    // other keys get false and go on.
    return TurnPage(static_cast<QKeyEvent*>(event)->key());
  }
  return QDialog::eventFilter(watched, event);
}

void PreviewWindow::keyPressEvent(QKeyEvent* event) {
  // Covers the case where focus is elsewhere in the dialog, outside the scroll area.
  if (!TurnPage(event->key())) QDialog::keyPressEvent(event);
}

bool PreviewWindow::TurnPage(int key) {
  if (key != Qt::Key_PageDown && key != Qt::Key_PageUp) return false;
  int page = CurrentPage();
  if (key == Qt::Key_PageDown) {
    ShowPage(page + 1);
    return true;
  }
  // Up to the top of the page in view first, as a reader turns back.
  bool atItsTop = scroll_->verticalScrollBar()->value() <= pages_->PageScroll(page);
  // With the view partway down page 2, the first PageUp goes to page 2's top and a second one to
  // page 1's.
  ShowPage(atItsTop ? page - 1 : page);
  return true;
}

std::optional<Text> PreviewWindow::SaveImage(const QString& path) const {
  // The format follows the extension alone, in any case; anything not ending in .svg is written as
  // PNG.
  bool svg = path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);
  QByteArray bytes = svg ? QByteArray::fromStdString(preview_.Svg()) : PngBytes(preview_.layout);
  QString reason;
  // nullopt means the file was saved; otherwise the caller gets QSaveFile's reason.
  if (WriteWhole(path, bytes, reason)) return std::nullopt;
  return FromQString(reason);
}

void PreviewWindow::SaveImageAs() {
  QString png = ToQString(kPreviewPngFilter);
  QString svg = ToQString(kPreviewSvgFilter);
  // Receives the filter the user picks, and starts as PNG.
  QString chosen = png;
  QString path = QFileDialog::getSaveFileName(this, ToQString(kPreviewSaveButton),
                                              ToQString(preview_.saveName) + QStringLiteral(".png"),
                                              png + QStringLiteral(";;") + svg, &chosen);
  if (path.isEmpty()) return;
  // A name typed without an extension gets the picked filter's extension; a name with another one,
  // such as .jpg, is kept and written as PNG.
  if (QFileInfo(path).suffix().isEmpty()) path += chosen == svg ? QStringLiteral(".svg") : QStringLiteral(".png");
  std::optional<Text> reason = SaveImage(path);
  if (!reason) return;
  QMessageBox::warning(this, ToQString(kProgramTitle),
                       ToQString(PictureNotSavedMessage(FromQString(QDir::toNativeSeparators(path)), *reason)));
}

// One sheet of A4 for each page of the log, at the printer's resolution.
void PreviewWindow::Print() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Portrait);
  // With full-page mode, coordinates start at the paper's corner rather than the printable area,
  // so the log's millimetres map onto the paper itself.
  printer.setFullPage(true);
  printer.setDocName(ToQString(preview_.saveName));
  QPrintDialog dialog(&printer, this);
  dialog.setMinMax(1, PageCount());
  if (dialog.exec() != QDialog::Accepted) return;
  int first = printer.fromPage() > 0 ? printer.fromPage() : 1;
  // fromPage and toPage are 0 when all pages are chosen, which prints the whole log; a higher last
  // page is capped at PageCount.
  int last = printer.toPage() > 0 ? std::min(printer.toPage(), PageCount()) : PageCount();
  QPainter painter;
  if (!painter.begin(&printer)) {
    QMessageBox::warning(
        this, ToQString(kProgramTitle),
        ToQString(U"プリンタ「" + FromQString(printer.printerName()) + U"」で印刷を始められませんでした。"));
    return;
  }
  // Device pixels per millimetre come from the paper's width and are used for both axes, so pages
  // keep their proportions.
  double pixelsPerMm = printer.paperRect(QPrinter::DevicePixel).width() / kPageWidth;
  for (int page = first; page <= last; ++page) {
    // A new sheet is started only between pages, so the printout never begins with a blank one.
    if (page > first) printer.newPage();
    painter.save();
    painter.scale(pixelsPerMm, pixelsPerMm);
    // The dialog numbers pages from 1, but the layout counts them from 0.
    PaintLogPage(painter, preview_.layout.pages[static_cast<std::size_t>(page - 1)]);
    painter.restore();
  }
  painter.end();
}

}  // namespace tq
