// Form1: start-up, the Execute button with its messages, the end message, exit and the keyboard.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <cstdlib>

#include "app/qt_text.h"
#include "patterns/pattern_settings.h"
#include "platform/file_system.h"
#include "window_fixture.h"

namespace tq::test {
namespace {

// True only while the form's own cursor is the wait cursor; the box callbacks sample it to see
// whether a run shows the busy pointer while a message box is up.
bool PointerIsBusy(const QWidget& form) { return form.cursor().shape() == Qt::WaitCursor; }

// The controls that change what a run works on.
const char* const kRunInputs[] = {"Text2", "Text1", "Dir2", "Drive2", "List1", "Dir1", "Drive1"};

// Maps the control's own centre into the form's coordinates, so drag events and mouse moves sent
// to the form land over that control rather than at a screen position.
QPoint CentreInWindow(const QWidget& form, const QWidget& control) {
  return control.mapTo(&form, control.rect().center());
}

}  // namespace

// Each private slot is one Qt test; a slot ending in _data supplies the rows that the slot of the
// same name reads with QFETCH, and that slot runs once per row.
class Form1Test : public QObject {
  Q_OBJECT

 private slots:
  void startUpChecksThePatternSetting_data();
  void startUpChecksThePatternSetting();
  void startUpCentresTheWindow();
  void executeStopsWithTheCheckMessages_data();
  void executeStopsWithTheCheckMessages();
  void executeConvertsTheSelectedFiles();
  void progressShowsDuringARunOfSeveralFiles();
  void warningsOfARunAreShown();
  void findingsAreListedAfterARunWithWarnings_data();
  void findingsAreListedAfterARunWithWarnings();
  void controlsTakeNoInputDuringARun();
  void stopButtonStopsTheRunAfterTheFileInHand();
  void closeBoxDuringARunAsksFirst_data();
  void closeBoxDuringARunAsksFirst();
  void droppedFolderOpensOnItsSide_data();
  void droppedFolderOpensOnItsSide();
  void endMessageClearsOverTheBackgroundOnly_data();
  void endMessageClearsOverTheBackgroundOnly();
  void exitEndsTheProgram_data();
  void exitEndsTheProgram();
  void enterStartsARunOnlyOnTheExecuteButton_data();
  void enterStartsARunOnlyOnTheExecuteButton();
  void tabOrderFollowsTheLayout();
};

// settingFile false means no setting file at all, while true with an empty setting means a file
// whose second line is empty; the marker NATIVE is swapped in the test for the drive's real path
// of the patdat folder.
void Form1Test::startUpChecksThePatternSetting_data() {
  QTest::addColumn<bool>("settingFile");
  QTest::addColumn<QString>("setting");
  QTest::addColumn<bool>("starts");

  QTest::newRow("no setting file") << false << QString() << false;
  QTest::newRow("empty second line") << true << QString() << false;
  QTest::newRow("folder that does not exist") << true << "T:\\nothing\\" << false;
  QTest::newRow("existing folder") << true << "T:\\patdat\\" << true;
  QTest::newRow("existing file, found like a folder") << true << "T:\\patfile\\" << true;
  QTest::newRow("native path") << true << "NATIVE" << true;
}

void Form1Test::startUpChecksThePatternSetting() {
  QFETCH(bool, settingFile);
  QFETCH(QString, setting);
  QFETCH(bool, starts);
  WindowDrive drive;
  // Makes patfile an existing file, so the row "existing file, found like a folder" names a file
  // rather than a folder.
  drive.Write("patfile", "x");
  // The native path gets a trailing "/", and the later comparison of the stored folder uses this
  // swapped value, not the marker.
  if (setting == "NATIVE") setting = QString::fromStdString(drive.Native("patdat").string() + "/");
  // nullopt leaves no setting file at all, which differs from a file holding an empty line.
  drive.SetPatternSetting(settingFile ? std::optional<std::string>(setting.toStdString()) : std::nullopt);
  ScriptedBoxes boxes;
  Form1 form(drive.Files(), &boxes);
  // Set to 1 beforehand so that a successful load can be seen resetting it to 0.
  form.Engine().FinishedFlag() = 1;
  QCOMPARE(form.Form_Load(), starts);

  // Form_Load never shows the window itself, whether it succeeds or fails; the caller shows it.
  QVERIFY(!form.isVisible());
  if (!starts) {
    // A failed start shows exactly one box and nothing else.
    QCOMPARE(boxes.shown.size(), 1u);
    QStringList lines = ToQString(boxes.shown[0].text).split(QLatin1Char('\n'));
    // A folder that the setting names but that does not exist is named on a line of its own.
    QCOMPARE(lines.size(), setting.isEmpty() ? 2 : 3);
    QCOMPARE(lines[0], Q(" PATDAT の設定がありません."));
    if (!setting.isEmpty()) QVERIFY2(lines[1].contains(setting), qPrintable(lines[1]));
    // The hint is always the last line, whatever the count; it must name both the ini file's
    // native path and the setup command.
    const QString& hint = lines.last();
    QVERIFY2(hint.contains(QString::fromStdString(drive.Native("sys/PatdatV5.ini").string())), qPrintable(hint));
    QVERIFY2(hint.contains(Q("tecris2quillo setup --pattern-folder フォルダ")), qPrintable(hint));
    // The failure box is OK-only and is given no title, so the program's title is used.
    QCOMPARE(boxes.shown[0].style, kStyleOkOnly);
    QVERIFY(!boxes.shown[0].title.has_value());
    return;
  }
  QVERIFY(boxes.shown.empty());
  // On success the folder is kept exactly as the setting wrote it, trailing separator included.
  QCOMPARE(ToQString(form.Engine().Patterns().Folder()), setting);
  QCOMPARE(form.Engine().FinishedFlag(), 0);
  // Both path boxes start at the drive root after a successful load.
  QCOMPARE(Find<QLineEdit>(form, "Text1")->text(), Q("T:\\"));
  QCOMPARE(Find<QLineEdit>(form, "Text2")->text(), Q("T:\\"));
}

void Form1Test::startUpCentresTheWindow() {
  WindowDrive drive;
  ScriptedBoxes boxes;
  Form1 form(drive.Files(), &boxes);
  QVERIFY(form.Form_Load());
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  QRect screen = form.screen()->geometry();
  // QTRY_VERIFY retries while the window system places the window; one pixel of slack allows for
  // halving an odd width or height.
  QTRY_VERIFY((form.frameGeometry().center() - screen.center()).manhattanLength() <= 1);
  // If the frame were no larger than the inner area, the centring check could not tell the outer
  // frame from the client size.
  QVERIFY(form.frameGeometry().size() != form.size());  // the check is not only of the inner size
}

void Form1Test::executeStopsWithTheCheckMessages_data() {
  QTest::addColumn<QString>("source");
  QTest::addColumn<QString>("destination");
  QTest::addColumn<bool>("select");
  QTest::addColumn<int>("boxCount");
  QTest::addColumn<QString>("message");
  QTest::addColumn<int>("style");
  // boxCount counts every box the click shows, and the remaining columns describe only the last of
  // them.
  QTest::addColumn<QString>("title");  // empty: the program's title
  QTest::addColumn<bool>("busyDuringBox");
  QTest::addColumn<bool>("destinationFocused");

  const QString invalidPath = Q("指定されたパスは正しくありません。");
  QTest::newRow("source with a wildcard")
      << "T:\\src\\*"
      << "T:\\out" << true << 1 << invalidPath << 48 << "T:\\src\\*" << false << false;
  // Without a drive two boxes appear, the drive message first; only the second, the invalid-path
  // box titled with the source, is checked.
  QTest::newRow("source without a drive, after the drive message")
      << "src"
      << "T:\\out" << true << 2 << invalidPath << 48 << "src" << false << false;
  // The title shows the destination with a backslash appended, and only this row expects the
  // destination box to get focus back.
  QTest::newRow("destination with a doubled backslash")
      << ""
      << "T:\\out\\\\x" << true << 1 << invalidPath << 48 << "T:\\out\\\\x\\" << false << true;
  QTest::newRow("destination ending with a backslash")
      << ""
      << "T:\\out\\" << true << 1 << Q("最後のフォルダに「￥」は要りません。") << 48 << "T:\\out\\" << false << false;
  // No answers are scripted here, and the test expects no folder named new to exist afterwards.
  QTest::newRow("missing destination, not created")
      << ""
      << "T:\\new\\out" << true << 1 << Q("フォルダがありません。新規作成しますか？") << 36 << "" << false << false;
  // Only the two selection rows expect the busy pointer while their box is up, so the path checks
  // come before the pointer changes.
  QTest::newRow("no file selected") << ""
                                    << "T:\\out" << false << 1 << Q("変換元ファイルが選択されていません。") << 0 << ""
                                    << true << false;
  QTest::newRow("selected file without an identifier of eleven characters")
      << ""
      << "T:\\out" << true << 1 << Q("指定されたﾌｧｲﾙは正しくありません") << 0 << "" << true << false;
}

void Form1Test::executeStopsWithTheCheckMessages() {
  QFETCH(QString, source);
  QFETCH(QString, destination);
  QFETCH(bool, select);
  QFETCH(int, boxCount);
  QFETCH(QString, message);
  QFETCH(int, style);
  QFETCH(QString, title);
  QFETCH(bool, busyDuringBox);
  QFETCH(bool, destinationFocused);
  WindowDrive drive;
  // One source file whose eleven-character identifier matches its name, so only the row's own
  // fault stops the run.
  drive.WriteBoring("12345678.001", "12345678001");
  drive.MakeFolder("out");
  ShownForm shown(drive);
  Form1& form = shown.form;
  auto* text1 = Find<QLineEdit>(form, "Text1");
  if (!source.isEmpty()) Find<QLineEdit>(form, "Text2")->setText(source);
  text1->setText(destination);
  if (select) SelectFiles(form, {"12345678.001"});
  // Listed when the folder was read, changed since: its identifier is now too short.
  if (message.contains(Q("ﾌｧｲﾙ"))) drive.WriteBoring("12345678.001", "1234567800");
  // Set to 1 so the test can check that a refused run leaves the flag untouched.
  form.Engine().FinishedFlag() = 1;

  bool busyAtBox = false;
  QString captionAtBox;
  // Runs while each box is up, so the values kept are those seen at the last box.
  shown.boxes.whileShown = [&] {
    busyAtBox = PointerIsBusy(form);
    captionAtBox = Find<QLabel>(form, "Label3")->text();
  };
  QTest::mouseClick(Find<QPushButton>(form, "Command1"), Qt::LeftButton);
  WaitForTheRunToEnd(form);

  QCOMPARE(static_cast<int>(shown.boxes.shown.size()), boxCount);
  const ScriptedBoxes::Shown& last = shown.boxes.shown.back();
  // The classic text stands on the first line; a detail line may follow it.
  QCOMPARE(ToQString(last.text).section('\n', 0, 0), message);
  QCOMPARE(last.style, style);
  QCOMPARE(last.title.has_value() ? ToQString(*last.title) : QString(), title);
  QCOMPARE(busyAtBox, busyDuringBox);
  // Every row expects the converting caption at the box, so the caption is set before any check
  // runs.
  QCOMPARE(captionAtBox, Q("只今変換中！　しばらくお待ちください。"));
  // After a refused run the caption is cleared and the pointer restored, whichever check refused
  // it.
  QCOMPARE(Find<QLabel>(form, "Label3")->text(), QString());
  QVERIFY(!PointerIsBusy(form));
  QCOMPARE(form.Engine().FinishedFlag(), 1);
  QVERIFY(!drive.Exists("new"));
  QVERIFY(!drive.Exists("out/12345678001"));
  // Only the doubled-backslash row hands focus back to the destination box, with its whole text
  // selected and the cursor at the start.
  QCOMPARE(form.focusWidget() == text1, destinationFocused);
  if (!destinationFocused) return;
  QCOMPARE(text1->selectedText(), destination);
  QCOMPARE(text1->cursorPosition(), 0);
}

void Form1Test::executeConvertsTheSelectedFiles() {
  WindowDrive drive;
  // Each identifier is split into a file name: "12345678001" becomes src/12345678.001, eight
  // characters, a dot, then the last three.
  for (const char* name : {"12345678001", "12345678002", "12345678003"}) {
    std::string file(name);
    drive.WriteBoring("src/" + file.substr(0, 8) + "." + file.substr(8), file);
  }
  // The form reads the current folder when it is built, so src is listed from the start.
  drive.Files().SetCurrentFolder(U"T:\\src");
  ShownForm shown(drive);
  Form1& form = shown.form;
  QCOMPARE(FileListNames(form), QStringList({"12345678.001", "12345678.002", "12345678.003"}));
  Find<QLineEdit>(form, "Text1")->setText("T:\\out\\run");
  SelectFiles(form, {"12345678.001", "12345678.003"});
  // Yes to the create-folder question, which the missing T:\out\run brings up.
  shown.boxes.answers = {kAnswerYes};

  QTest::mouseClick(Find<QPushButton>(form, "Command1"), Qt::LeftButton);
  WaitForTheRunToEnd(form);

  QCOMPARE(shown.boxes.shown.size(), 1u);
  // The question carries a detail line naming the folder it would create.
  QCOMPARE(ToQString(shown.boxes.shown[0].text),
           Q("フォルダがありません。新規作成しますか？\n作成するフォルダ: T:\\out\\run"));
  // Each selected file gets its own output folder under the destination; the unselected 002 gets
  // none.
  QVERIFY(drive.Exists("out/run/12345678001/X5.txt"));
  QVERIFY(drive.Exists("out/run/12345678003/X5.txt"));
  QVERIFY(!drive.Exists("out/run/12345678002"));
  QCOMPARE(Find<QLabel>(form, "Label3")->text(), Q("変換が正常に終了しました。"));
  QCOMPARE(form.Engine().FinishedFlag(), 1);
  QVERIFY(!PointerIsBusy(form));
  // The progress bar and its label are hidden again once the run ends.
  QVERIFY(Find<QProgressBar>(form, "ProgressBar1")->isHidden());
  QVERIFY(Find<QLabel>(form, "Label4")->isHidden());
}

void Form1Test::warningsOfARunAreShown() {
  WindowDrive drive;
  // A new soil name is learnt, but the pattern-added marker cannot be created.
  drive.Write("src/12345678.001",
              CrLf({"\"A\",\"12345678001\",\"\"", "\"X\",\"\",\"\",\"1\"", "\"X\",\"1\",\"\",\"2.0\",\"砂\",\"\""}));
  drive.MakeFolder("out");
  ::setenv("TECRIS2QUILLO_PROGRAM_FOLDER", drive.Native("no/such/folder").c_str(), 1);
  drive.Files().SetCurrentFolder(U"T:\\src");
  ShownForm shown(drive);
  Form1& form = shown.form;
  Find<QLineEdit>(form, "Text1")->setText("T:\\out");
  SelectFiles(form, {"12345678.001"});

  QTest::mouseClick(Find<QPushButton>(form, "Command1"), Qt::LeftButton);
  WaitForTheRunToEnd(form);
  ::unsetenv("TECRIS2QUILLO_PROGRAM_FOLDER");

  // The run is not stopped by the warning: one exclamation box names PATADD.txt, output is still
  // written and the run ends with the success caption.
  QCOMPARE(shown.boxes.shown.size(), 1u);
  QCOMPARE(shown.boxes.shown[0].style, kStyleOkExclamation);
  QVERIFY(ToQString(shown.boxes.shown[0].text).contains("PATADD.txt"));
  QVERIFY(drive.Exists("out/12345678001/X1.txt"));
  QCOMPARE(Find<QLabel>(form, "Label3")->text(), Q("変換が正常に終了しました。"));
}

void Form1Test::findingsAreListedAfterARunWithWarnings_data() {
  // "x50" is not a number, so each of the nine data lines yields one finding; "50" yields none and
  // no dialog.
  QTest::addColumn<QString>("nValue");
  QTest::addColumn<int>("rows");

  QTest::newRow("N values that are not numbers") << "x50" << 9;
  QTest::newRow("clean run") << "50" << 0;
}

// Nine rows, so that the line column sorted as text would put line 9 before line 10.
void Form1Test::findingsAreListedAfterARunWithWarnings() {
  QFETCH(QString, nValue);
  QFETCH(int, rows);
  WindowDrive drive;
  std::vector<std::string> lines{R"("C","12345678001","","9")"};
  // For i = 3 with "x50" the line reads "C","1","3","1.15","x50","30".
  for (int i = 1; i <= 9; ++i)
    lines.push_back(R"("C","1",")" + std::to_string(i) + R"(","1.15",")" + nValue.toStdString() + R"(","30")");
  drive.Write("12345678.001", CrLf(lines));
  drive.MakeFolder("out");
  ShownForm shown(drive);
  Form1& form = shown.form;
  ChooseOneFileRun(form);

  QTest::mouseClick(Find<QPushButton>(form, "Command1"), Qt::LeftButton);
  WaitForTheRunToEnd(form);

  QCOMPARE(Find<QLabel>(form, "Label3")->text(), Q("変換が正常に終了しました。"));
  // Looked up by object name; the dialog exists only when the run had findings.
  auto* dialog = form.findChild<QDialog*>("FindingsDialog");
  QCOMPARE(dialog != nullptr, rows > 0);
  if (dialog == nullptr) return;
  QVERIFY(dialog->isVisible());
  auto* table = Find<QTableWidget>(*dialog, "FindingsTable");
  QCOMPARE(table->rowCount(), rows);
  QCOMPARE(table->item(0, 0)->text(), "12345678.001");
  table->sortByColumn(1, Qt::DescendingOrder);
  QCOMPARE(table->item(0, 1)->text(), "10");
  // Column 4 shows the value that caused the finding.
  QVERIFY2(table->item(0, 4)->text().contains("x50"), qPrintable(table->item(0, 4)->text()));
}

// At the create-folder question the run waits, and the window shows what a run shows: the boxes,
// lists and drive lists take no input, and Command1 stops the run. All is back after it.
void Form1Test::controlsTakeNoInputDuringARun() {
  WindowDrive drive;
  drive.WriteBoring("12345678.001", "12345678001");
  ShownForm shown(drive);
  Form1& form = shown.form;
  // T:\new does not exist, so the create-folder question comes up and holds the run.
  Find<QLineEdit>(form, "Text1")->setText("T:\\new");
  SelectFiles(form, {"12345678.001"});
  auto* command1 = Find<QPushButton>(form, "Command1");
  QStringList enabledAtBox;
  QString command1AtBox;
  bool command1EnabledAtBox = false;
  shown.boxes.answers = {kAnswerYes};
  // Notes which run inputs are still enabled while the question is up; none is expected to be.
  shown.boxes.whileShown = [&] {
    for (const char* name : kRunInputs) {
      if (Find<QWidget>(form, name)->isEnabled()) enabledAtBox << name;
    }
    command1AtBox = command1->text();
    command1EnabledAtBox = command1->isEnabled();
  };

  QTest::mouseClick(command1, Qt::LeftButton);
  WaitForTheRunToEnd(form);

  QCOMPARE(enabledAtBox, QStringList());
  // During a run Command1 carries the stop caption and stays enabled, so it can stop the run.
  QCOMPARE(command1AtBox, Q("中  止"));
  QVERIFY(command1EnabledAtBox);
  // After the run every input is enabled again and Command1 has its execute caption back.
  for (const char* name : kRunInputs) QVERIFY2(Find<QWidget>(form, name)->isEnabled(), name);
  QCOMPARE(command1->text(), Q("実  行"));
  QVERIFY(drive.Exists("new/12345678001/X5.txt"));
  QCOMPARE(Find<QLabel>(form, "Label3")->text(), Q("変換が正常に終了しました。"));
}

// 中止 pressed while the third file holds the run with a warning: the run ends after that file,
// with the files before it converted and none after it.
void Form1Test::stopButtonStopsTheRunAfterTheFileInHand() {
  WindowDrive drive;
  // Five files, 12345678.001 to .005, each with the identifier that matches its name.
  for (int i = 1; i <= 5; ++i) drive.WriteBoring("12345678.00" + std::to_string(i), "1234567800" + std::to_string(i));
  // The third file's soil name is learned, but the pattern-added marker cannot be created.
  drive.Write("12345678.003",
              CrLf({"\"A\",\"12345678003\",\"\"", "\"X\",\"\",\"\",\"1\"", "\"X\",\"1\",\"\",\"2.0\",\"砂\",\"\""}));
  ::setenv("TECRIS2QUILLO_PROGRAM_FOLDER", drive.Native("no/such/folder").c_str(), 1);
  drive.MakeFolder("out");
  ShownForm shown(drive);
  Form1& form = shown.form;
  Find<QLineEdit>(form, "Text1")->setText("T:\\out");
  // Selects every name the list shows, all five files.
  SelectFiles(form, FileListNames(form));
  auto* command1 = Find<QPushButton>(form, "Command1");
  QString progressAtBox;
  bool command1TakesInputWhenPressed = true;
  // At the warning box it notes the progress label, presses Command1 to stop, and notes whether
  // the button still takes input.
  shown.boxes.whileShown = [&] {
    progressAtBox = Find<QLabel>(form, "Label4")->text();
    QTest::mouseClick(command1, Qt::LeftButton);
    command1TakesInputWhenPressed = command1->isEnabled();
  };

  QTest::mouseClick(command1, Qt::LeftButton);
  WaitForTheRunToEnd(form);
  ::unsetenv("TECRIS2QUILLO_PROGRAM_FOLDER");

  QCOMPARE(shown.boxes.shown.size(), 1u);
  QVERIFY(ToQString(shown.boxes.shown[0].text).contains("PATADD.txt"));
  // With the third file in hand the label reads 2 / 5, so its count is of files already done.
  QCOMPARE(progressAtBox, Q("2 / 5 本  12345678.003"));
  QVERIFY(!command1TakesInputWhenPressed);
  // The file in hand still finishes, while file 004 is never started.
  QVERIFY(drive.Exists("out/12345678003/X1.txt"));
  QVERIFY(!drive.Exists("out/12345678004"));
  // The stop caption counts the file in hand, 3 / 5, unlike the progress label.
  QCOMPARE(Find<QLabel>(form, "Label3")->text(), Q("変換を中止しました（3 / 5 本）。"));
  // A stopped run leaves the flag at 0, whereas a completed run leaves it at 1.
  QCOMPARE(form.Engine().FinishedFlag(), 0);
  QCOMPARE(command1->text(), Q("実  行"));
  QVERIFY(command1->isEnabled());
}

void Form1Test::closeBoxDuringARunAsksFirst_data() {
  QTest::addColumn<int>("answer");
  // The answer given to the close question asked during the run.
  QTest::newRow("Yes: stops, then closes") << int(kAnswerYes);
  QTest::newRow("No: the run goes on") << int(kAnswerNo);
}

void Form1Test::closeBoxDuringARunAsksFirst() {
  QFETCH(int, answer);
  WindowDrive drive;
  drive.WriteOneFileRun();
  drive.MakeFolder("other");
  ShownForm shown(drive);
  Form1& form = shown.form;
  ChooseOneFileRun(form);
  Find<QLineEdit>(form, "Text1")->setText("T:\\new");  // the create-folder question holds the run
  bool keptOpenAtTheQuestion = false;
  // Since the close question opens inside the first box's callback, it takes the first answer and
  // the create-folder question takes the second.
  shown.boxes.answers = {answer, kAnswerYes};  // the close question comes inside the first
  shown.boxes.whileShown = [&] {
    // Acts only at the first box, so the close question's own callback does not call close again.
    if (shown.boxes.shown.size() > 1) return;
    // close() returns false when the window refuses to close, which it should do while asking.
    keptOpenAtTheQuestion = !form.close();
  };

  QTest::mouseClick(Find<QPushButton>(form, "Command1"), Qt::LeftButton);
  WaitForTheRunToEnd(form);
  // Gives queued events a turn before the window's visibility is checked.
  QCoreApplication::processEvents();

  QVERIFY(keptOpenAtTheQuestion);
  QCOMPARE(ToQString(shown.boxes.shown.at(1).text), Q("変換中です。中止して終了しますか？"));
  QCOMPARE(shown.boxes.shown.at(1).style, kStyleYesNoQuestion);
  QCOMPARE(form.isVisible(), answer == kAnswerNo);
  QCOMPARE(Find<QLabel>(form, "Label3")->text(),
           answer == kAnswerYes ? Q("変換を中止しました（0 / 1 本）。") : Q("変換が正常に終了しました。"));
  // With No the run goes on and converts the file into the newly created folder.
  QCOMPARE(drive.Exists("new/12345678001"), answer == kAnswerNo);
  // The test expects window.json under sys only when the window really closed.
  QCOMPARE(drive.Exists("sys/window.json"), answer == kAnswerYes);
}

void Form1Test::droppedFolderOpensOnItsSide_data() {
  // on names the control under the drop point; text1 and text2 are the expected path boxes
  // afterwards.
  QTest::addColumn<QString>("on");
  QTest::addColumn<QString>("text1");
  QTest::addColumn<QString>("text2");
  // A drop on the source side sets Text2 with a trailing backslash, one on Dir1 sets Text1 without
  // it, and one on Frame3 changes neither.
  QTest::newRow("source folder box") << "Text2"
                                     << "T:\\"
                                     << "T:\\src\\";
  QTest::newRow("source file list") << "List1"
                                    << "T:\\"
                                    << "T:\\src\\";
  QTest::newRow("destination folder list") << "Dir1"
                                           << "T:\\src"
                                           << "T:\\";
  QTest::newRow("message frame") << "Frame3"
                                 << "T:\\"
                                 << "T:\\";
}

// A folder dragged from a file manager and dropped: Qt hands the window the drag's events, which
// the window forwards to the form logic for the side under the pointer.
void Form1Test::droppedFolderOpensOnItsSide() {
  QFETCH(QString, on);
  QFETCH(QString, text1);
  QFETCH(QString, text2);
  WindowDrive drive;
  drive.WriteBoring("src/12345678.001", "12345678001");
  ShownForm shown(drive);
  Form1& form = shown.form;
  QMimeData data;
  // The drag carries the folder as a local-file URL of its native path, as a file manager would.
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(drive.Native("src").string()))});
  QPoint at = CentreInWindow(form, *Find<QWidget>(form, on.toLatin1().constData()));

  // Enter, move and drop are sent in drag order with the same data, and sendEvent delivers each
  // before returning.
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&form, &enter);
  QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&form, &move);
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&form, &drop);

  // Enter is accepted everywhere, but the move is refused over Frame3, so a drop there changes
  // nothing.
  QVERIFY(enter.isAccepted());
  QCOMPARE(move.isAccepted(), on != "Frame3");
  QCOMPARE(Find<QLineEdit>(form, "Text1")->text(), text1);
  QCOMPARE(Find<QLineEdit>(form, "Text2")->text(), text2);
  // The file list holds the one file only when the drop opened src on the source side.
  QCOMPARE(FileListNames(form).size(), text2 == "T:\\src\\" ? 1 : 0);
}

void Form1Test::progressShowsDuringARunOfSeveralFiles() {
  WindowDrive drive;
  drive.WriteBoring("12345678.001", "12345678001");
  drive.WriteBoring("12345678.002", "12345678002");
  drive.WriteBoring("12345678.003", "12345678003");
  drive.MakeFolder("out");
  ShownForm shown(drive);
  Form1& form = shown.form;
  Find<QLineEdit>(form, "Text1")->setText("T:\\out");
  SelectFiles(form, {"12345678.001", "12345678.002", "12345678.003"});
  // Rewritten after selection with a ten-character identifier, so the third file is refused only
  // when its turn comes, which is the box the callback samples.
  drive.WriteBoring("12345678.003", "1234567800");  // refused when its turn comes
  auto* progress = Find<QProgressBar>(form, "ProgressBar1");
  QVERIFY(progress->isHidden());
  auto* progressText = Find<QLabel>(form, "Label4");
  bool shownAtBox = false;
  QString textAtBox;
  shown.boxes.whileShown = [&] {
    shownAtBox = progress->isVisible() && progressText->isVisible();
    textAtBox = progressText->text();
    // While the third file is refused the bar stands at 2 of 3, the files done so far.
    QCOMPARE(progress->value(), 2);
    QCOMPARE(progress->maximum(), 3);
  };

  QTest::mouseClick(Find<QPushButton>(form, "Command1"), Qt::LeftButton);
  WaitForTheRunToEnd(form);

  QCOMPARE(shown.boxes.shown.size(), 1u);
  QVERIFY(shownAtBox);
  QCOMPARE(textAtBox, Q("2 / 3 本  12345678.003"));
  QVERIFY(progress->isHidden());
  QVERIFY(progressText->isHidden());
  // The file before the refused one is still converted.
  QVERIFY(drive.Exists("out/12345678002"));
}

void Form1Test::endMessageClearsOverTheBackgroundOnly_data() {
  QTest::addColumn<QString>("over");
  QTest::addColumn<bool>("clears");

  QTest::newRow("background corner") << "Picture1" << true;
  // The gap row uses a fixed point between the frames; the corner row uses (4, 4).
  QTest::newRow("background between the frames") << "gap" << true;
  QTest::newRow("Execute button") << "Command1" << false;
  QTest::newRow("exit button") << "Command2" << false;
  QTest::newRow("file list") << "List1" << false;
  QTest::newRow("source folder list") << "Dir2" << false;
  QTest::newRow("destination box") << "Text1" << false;
  QTest::newRow("label") << "Label2" << false;
  QTest::newRow("message frame") << "Frame3" << false;
}

void Form1Test::endMessageClearsOverTheBackgroundOnly() {
  QFETCH(QString, over);
  QFETCH(bool, clears);
  WindowDrive drive;
  drive.WriteOneFileRun();
  ShownForm shown(drive);
  Form1& form = shown.form;
  ChooseOneFileRun(form);
  QTest::mouseClick(Find<QPushButton>(form, "Command1"), Qt::LeftButton);
  WaitForTheRunToEnd(form);
  auto* label3 = Find<QLabel>(form, "Label3");
  QCOMPARE(label3->text(), Q("変換が正常に終了しました。"));

  QPoint point(4, 4);
  if (over == "gap") point = QPoint(393, 200);
  // Every other row aims at the centre of its named control.
  if (over != "Picture1" && over != "gap") {
    point = CentreInWindow(form, *Find<QWidget>(form, over.toLatin1().constData()));
  }
  // Moves the pointer over the point in window coordinates, which is what may clear the end
  // message.
  QTest::mouseMove(form.windowHandle(), point);

  // Clearing the message also resets the flag from 1 to 0; over a control both stay.
  QCOMPARE(label3->text().isEmpty(), clears);
  QCOMPARE(form.Engine().FinishedFlag(), clears ? 0 : 1);
}

void Form1Test::exitEndsTheProgram_data() {
  QTest::addColumn<bool>("closeBox");
  QTest::newRow("exit button") << false;
  QTest::newRow("close box") << true;
}

void Form1Test::exitEndsTheProgram() {
  QFETCH(bool, closeBox);
  WindowDrive drive;
  ShownForm shown(drive);
  Form1& form = shown.form;
  bool stillRunning = false;
  // If the program has not ended after five seconds, the guard marks it as still running and quits
  // the loop, so the test cannot hang.
  QTimer guard;
  guard.setSingleShot(true);
  connect(&guard, &QTimer::timeout, qApp, [&] {
    stillRunning = true;
    QCoreApplication::quit();
  });
  guard.start(5000);
  // Deferred until exec below has started the event loop, so closing or exiting ends a running
  // loop.
  QTimer::singleShot(0, &form, [&] {
    if (closeBox) {
      form.close();
      return;
    }
    QTest::mouseClick(Find<QPushButton>(form, "Command2"), Qt::LeftButton);
  });

  // Returns once the application quits, which must come from the form before the guard fires.
  QApplication::exec();

  QVERIFY(!stillRunning);
  QVERIFY(!form.isVisible());
}

void Form1Test::enterStartsARunOnlyOnTheExecuteButton_data() {
  QTest::addColumn<QString>("focused");
  QTest::addColumn<bool>("runs");
  QTest::newRow("file list") << "List1" << false;
  QTest::newRow("source folder list") << "Dir2" << false;
  QTest::newRow("destination box") << "Text1" << false;
  QTest::newRow("Execute button") << "Command1" << true;
}

void Form1Test::enterStartsARunOnlyOnTheExecuteButton() {
  QFETCH(QString, focused);
  QFETCH(bool, runs);
  WindowDrive drive;
  drive.WriteOneFileRun();
  ShownForm shown(drive);
  Form1& form = shown.form;
  ChooseOneFileRun(form);
  auto* control = Find<QWidget>(form, focused.toLatin1().constData());
  // The window must be active before focus and key presses reach the chosen control.
  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  control->setFocus();

  // Return goes to the focused control; only the Execute button is expected to start a run.
  QTest::keyClick(control, Qt::Key_Return);
  WaitForTheRunToEnd(form);

  QCOMPARE(drive.Exists("out/12345678001"), runs);
  // The caption is set only by a run, so an empty caption means none was started.
  QCOMPARE(Find<QLabel>(form, "Label3")->text().isEmpty(), !runs);
}

void Form1Test::tabOrderFollowsTheLayout() {
  WindowDrive drive;
  ShownForm shown(drive);
  Form1& form = shown.form;
  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  Find<QWidget>(form, "Text2")->setFocus();

  // Starts at Text2 and presses Tab nine times, recording each focus, so ten names are kept and
  // the last one shows the order wrapping back to Text2.
  QStringList order{QApplication::focusWidget()->objectName()};
  for (int i = 0; i < 9; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    order << QApplication::focusWidget()->objectName();
  }

  QCOMPARE(order, QStringList({"Text2", "Text1", "Dir2", "Drive2", "List1", "Dir1", "Drive1", "Command1", "Command2",
                               "Text2"}));
}

}  // namespace tq::test

// Builds main(), which creates the QApplication and runs every test slot of the class.
QTEST_MAIN(tq::test::Form1Test)
#include "form1_test.moc"
