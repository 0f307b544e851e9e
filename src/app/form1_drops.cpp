// Form1's close box and the folders and files dropped on it.
#include <QCloseEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMimeData>
#include <QUrl>

#include "app/form1.h"
#include "app/path_box.h"

namespace tq {
namespace {

// The local paths of what is dragged; nothing when any of it is not a local file or folder.
std::vector<std::string> LocalPaths(const QMimeData* data) {
  std::vector<std::string> paths;
  if (data == nullptr || !data->hasUrls()) return paths;
  for (const QUrl& url : data->urls()) {
    if (!url.isLocalFile()) return {};
    paths.push_back(url.toLocalFile().toStdString());
  }
  return paths;
}

}  // namespace

void Form1::Close() {
  closing_ = true;
  close();
}

void Form1::closeEvent(QCloseEvent* event) {
  if (closing_ || logic_.CloseRequested()) {
    event->accept();
    return;
  }
  event->ignore();
}

std::optional<Browser> Form1::SideAt(const QPoint& point) const {
  for (const QWidget* control = childAt(point); control != nullptr && control != this;
       control = control->parentWidget()) {
    if (control == Label2 || control == Text2 || control == Frame2) return Browser::kSource;
    if (control == Label1 || control == Text1 || control == Frame1) return Browser::kDestination;
  }
  return std::nullopt;
}

// Drops are taken where they have a meaning, and not during a run, which works on what was
// chosen before it.
void Form1::dragEnterEvent(QDragEnterEvent* event) {
  if (!logic_.Running() && !LocalPaths(event->mimeData()).empty()) event->acceptProposedAction();
}

void Form1::dragMoveEvent(QDragMoveEvent* event) {
  if (SideAt(event->position().toPoint()) && !logic_.Running()) {
    event->acceptProposedAction();
    return;
  }
  event->ignore();
}

void Form1::dropEvent(QDropEvent* event) {
  std::optional<Browser> side = SideAt(event->position().toPoint());
  std::vector<std::string> paths = LocalPaths(event->mimeData());
  if (!side || paths.empty()) return;
  event->acceptProposedAction();
  logic_.Dropped(*side, paths);
}

}  // namespace tq
