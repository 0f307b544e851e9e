// What Form1 shows of a run while it goes on, on the window's thread.
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

#include "app/drive_list.h"
#include "app/findings_dialog.h"
#include "app/folder_list.h"
#include "app/form1.h"
#include "app/path_box.h"
#include "app/preview_window.h"
#include "app/qt_text.h"
#include "run/run_observer.h"

namespace tq {

int Form1::ShowMessage(const Text& text, int style, const std::optional<Text>& title) {
  return boxes_.MsgBox(text, style, title);
}

void Form1::SetStatusCaption(const Text& caption) { Label3->setText(ToQString(caption)); }

void Form1::FocusDestinationBox() {
  Text1->setFocus(Qt::OtherFocusReason);
  qsizetype length = Text1->text().size();
  Text1->setSelection(static_cast<int>(length), -static_cast<int>(length));
}

// The hourglass over the window and its boxes, which have a pointer of their own; the arrow over
// Command1, which stops the run.
void Form1::SetMousePointer(int pointer) {
  bool busy = pointer == kPointerHourglass;
  if (busy == busy_) return;
  busy_ = busy;
  if (busy) {
    setCursor(Qt::WaitCursor);
    for (PathBox* box : {Text1, Text2}) box->setCursor(Qt::WaitCursor);
    Command1->setCursor(Qt::ArrowCursor);
    return;
  }
  unsetCursor();
  for (PathBox* box : {Text1, Text2}) box->setCursor(Qt::IBeamCursor);
  Command1->unsetCursor();
}

void Form1::ShowProgress(int done, int total, const Text& text) {
  ProgressBar1->setRange(0, total);
  ProgressBar1->setValue(done);
  ProgressBar1->show();
  Label4->setText(ToQString(text));
  Label4->show();
}

void Form1::HideProgress() {
  ProgressBar1->hide();
  Label4->hide();
}

// While a run goes on, what it works on stays as it was chosen: the boxes, the lists and the
// drive lists take no input, and Command1 stops the run.
void Form1::ShowRunState(RunState state) {
  bool idle = state == RunState::kIdle;
  for (QWidget* control : std::initializer_list<QWidget*>{Text2, Text1, Dir2, Drive2, List1, Dir1, Drive1}) {
    control->setEnabled(idle);
  }
  Command1->setText(QString::fromUtf8(idle ? "実  行" : "中  止"));
  Command1->setEnabled(state != RunState::kStopping);
}

// A queued invocation runs on the window's thread when its event loop, or a message box's, comes
// round to it.
void Form1::ScheduleRunCalls() {
  QMetaObject::invokeMethod(
      this, [this] { logic_.DeliverRunCalls(); }, Qt::QueuedConnection);
}

// The list stays open beside the window, so the user can look at the outputs while reading it;
// a later run's list replaces it.
void Form1::ShowFindings(const std::vector<Finding>& findings) {
  if (findings_) findings_->close();
  findings_ = new FindingsDialog(findings, this);
  findings_->setAttribute(Qt::WA_DeleteOnClose);
  connect(findings_, &FindingsDialog::FindingOpened, this, [this](int index) { logic_.FindingOpened(index); });
  findings_->show();
}

// Each a window of its own, so that two borings can be looked at side by side.
void Form1::ShowPreview(const LogPreview& preview) {
  auto* window = new PreviewWindow(preview, this);
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->show();
}

}  // namespace tq
