// The preview window of a boring's log: its pages fitted to the window's width, paged with Page
// Up and Page Down, saved as a picture (PNG or SVG) and printed, one sheet for each page.
#pragma once

#include <QDialog>
#include <optional>

#include "common/text.h"
#include "form/log_preview.h"

class QLabel;
class QScrollArea;

namespace tq {

class LogPagesView;

class PreviewWindow : public QDialog {
  Q_OBJECT

 public:
  PreviewWindow(LogPreview preview, QWidget* parent);

  int PageCount() const { return preview_.PageCount(); }
  // The page standing at the top of the view, from 0.
  int CurrentPage() const;
  void ShowPage(int page);
  // Writes the log as SVG when the path ends with .svg, else as PNG, whole or not at all; the
  // reason when it could not.
  std::optional<Text> SaveImage(const QString& path) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private slots:
  void SaveImageAs();
  void Print();
  void ShowPageNumber();

 private:
  bool TurnPage(int key);

  LogPreview preview_;
  QScrollArea* scroll_ = nullptr;
  LogPagesView* pages_ = nullptr;
  QLabel* pageNumber_ = nullptr;
};

}  // namespace tq
