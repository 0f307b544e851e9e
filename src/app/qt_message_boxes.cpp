// Modal Qt message boxes for the style values the engine uses.
#include "app/qt_message_boxes.h"

#include <QMessageBox>
#include <QPushButton>

#include "app/qt_text.h"

namespace tq {
namespace {

// Style 0 and any style not listed here get no icon; the buttons are chosen separately, in MsgBox.
QMessageBox::Icon IconOf(int style) {
  switch (style) {
    case kStyleYesNoQuestion: return QMessageBox::Question;
    case kStyleOkExclamation: return QMessageBox::Warning;
    case kStyleOkInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// Enter presses Yes and Escape presses No; any ending other than a click on Yes answers No.
int AskYesNo(QMessageBox& box) {
  QPushButton* yes = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
  QPushButton* no = box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
  box.setDefaultButton(yes);
  box.setEscapeButton(no);
  box.exec();
  return box.clickedButton() == yes ? kAnswerYes : kAnswerNo;
}

// Enter and Escape both press the one OK button, and the answer is OK however the box is closed.
int Acknowledge(QMessageBox& box) {
  QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  box.exec();
  return kAnswerOk;
}

}  // namespace

// The window shows paths in drive form, as the engine names them.
int QtMessageBoxes::MsgBox(const Message& text, int style, const std::optional<Message>& title) {
  // Plain text format makes markup-like characters in a path or message show as written; only the
  // Yes/No style gets two buttons, and every other style, known or not, gets a single OK.
  QMessageBox box(IconOf(style), ToQString(title.value_or(kProgramTitle).InDriveForm()), ToQString(text.InDriveForm()),
                  QMessageBox::NoButton, parent_.data());
  box.setTextFormat(Qt::PlainText);
  if (style == kStyleYesNoQuestion) return AskYesNo(box);
  return Acknowledge(box);
}

}  // namespace tq
