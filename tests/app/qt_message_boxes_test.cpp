// The window's Qt message boxes: icon, buttons, title and answer of each style value.
#include "app/qt_message_boxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/qt_text.h"
#include "window_fixture.h"

namespace tq::test {
namespace {

// What AnswerWhenShown read from the open box, kept so the test can compare it once MsgBox has
// returned; arrowPointer is true only when the box's own cursor is the plain arrow.
struct SeenBox {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString title;
  QString text;
  QStringList buttons;
  bool arrowPointer = false;
};

// Waits for the modal box, records it and presses the button captioned press (Escape when empty).
void AnswerWhenShown(SeenBox& seen, const QString& press) {
  // The timer may fire before MsgBox has opened its box, so while no modal QMessageBox is active
  // this polls again every 10 ms; seen stays alive because the test is still blocked inside
  // MsgBox.
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (box == nullptr) {
    QTimer::singleShot(10, qApp, [&seen, press] { AnswerWhenShown(seen, press); });
    return;
  }
  seen.icon = box->icon();
  seen.title = box->windowTitle();
  seen.text = box->text();
  seen.arrowPointer = box->cursor().shape() == Qt::ArrowCursor;
  // Every button caption is recorded in the box's order, which the test compares with the expected
  // list.
  for (QAbstractButton* button : box->buttons()) {
    seen.buttons << button->text();
    // The click is posted rather than made here, so it runs in the box's own event loop after this
    // function has finished recording every button.
    if (button->text() == press) QTimer::singleShot(0, button, &QAbstractButton::click);
  }
  // An empty press closes the box with Escape; for style 36 the expected answer is then 7, the
  // same as No.
  if (press.isEmpty()) QTest::keyClick(box, Qt::Key_Escape);
}

}  // namespace

class QtMessageBoxesTest : public QObject {
  Q_OBJECT

 private slots:
  void styleNamesIconButtonsAndAnswer_data();
  void styleNamesIconButtonsAndAnswer();
  void boxDuringARunShowsTheArrow();
};

// Each row gives a style value, the icon and buttons it should show, and the number MsgBox should
// return: 1 for OK, 6 for Yes, 7 for No; without a given title the program's name is shown.
void QtMessageBoxesTest::styleNamesIconButtonsAndAnswer_data() {
  QTest::addColumn<int>("style");
  QTest::addColumn<QString>("title");  // empty: none given
  QTest::addColumn<QString>("press");  // empty: Escape
  QTest::addColumn<int>("icon");
  QTest::addColumn<QStringList>("buttons");
  QTest::addColumn<int>("answer");
  QTest::addColumn<QString>("shownTitle");

  const QString program = Q("TECRIS -> Quillo 変換プログラム");
  const QStringList ok{"OK"};
  const QStringList yesNo{Q("はい(&Y)"), Q("いいえ(&N)")};
  QTest::newRow("0: OK, no icon") << 0 << ""
                                  << "OK" << int(QMessageBox::NoIcon) << ok << 1 << program;
  QTest::newRow("48: exclamation, titled") << 48 << "T:\\src\\"
                                           << "OK" << int(QMessageBox::Warning) << ok << 1 << "T:\\src\\";
  QTest::newRow("64: information") << 64 << ""
                                   << "OK" << int(QMessageBox::Information) << ok << 1 << program;
  QTest::newRow("36: Yes") << 36 << "" << Q("はい(&Y)") << int(QMessageBox::Question) << yesNo << 6 << program;
  QTest::newRow("36: No") << 36 << "" << Q("いいえ(&N)") << int(QMessageBox::Question) << yesNo << 7 << program;
  QTest::newRow("36: Escape answers No") << 36 << ""
                                         << "" << int(QMessageBox::Question) << yesNo << 7 << program;
}

void QtMessageBoxesTest::styleNamesIconButtonsAndAnswer() {
  QFETCH(int, style);
  QFETCH(QString, title);
  QFETCH(QString, press);
  QFETCH(int, icon);
  QFETCH(QStringList, buttons);
  QFETCH(int, answer);
  QFETCH(QString, shownTitle);
  QtMessageBoxes boxes;
  SeenBox seen;
  // This is scheduled before the call because MsgBox blocks until the box is answered, and the
  // timer fires inside that wait.
  QTimer::singleShot(0, qApp, [&seen, press] { AnswerWhenShown(seen, press); });

  std::optional<Text> givenTitle;
  if (!title.isEmpty()) givenTitle = FromQString(title);
  QCOMPARE(boxes.MsgBox(U"指定されたパスは正しくありません。", style, givenTitle), answer);

  QCOMPARE(int(seen.icon), icon);
  QCOMPARE(seen.buttons, buttons);
  QCOMPARE(seen.title, shownTitle);
  QCOMPARE(seen.text, Q("指定されたパスは正しくありません。"));
}

// The window shows the hourglass during a run; a box it asks shows the arrow.
void QtMessageBoxesTest::boxDuringARunShowsTheArrow() {
  // The window shows the wait cursor before the box opens; the test checks that the box shows the
  // arrow and that the window still has the wait cursor afterwards.
  QWidget window;
  window.setCursor(Qt::WaitCursor);
  QtMessageBoxes boxes(&window);
  SeenBox seen;
  QTimer::singleShot(0, qApp, [&seen] { AnswerWhenShown(seen, "OK"); });

  boxes.MsgBox(U"変換元ファイルが選択されていません。", 0, std::nullopt);

  QVERIFY(seen.arrowPointer);
  QCOMPARE(window.cursor().shape(), Qt::WaitCursor);
}

}  // namespace tq::test

QTEST_MAIN(tq::test::QtMessageBoxesTest)
#include "qt_message_boxes_test.moc"
