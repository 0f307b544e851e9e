// Browsing in Form1: the drive lists, the folder lists, the folder boxes and the file list.
#include <QLineEdit>
#include <QListWidget>
#include <QProxyStyle>
#include <QTest>
#include <QTreeWidgetItemIterator>
#include <filesystem>
#include <map>
#include <vector>

#include "app/drive_list.h"
#include "app/folder_list.h"
#include "app/qt_text.h"
#include "platform/file_system.h"
#include "window_fixture.h"

namespace tq::test {
namespace {

// Turns the folder list's own paths into a QStringList, so that QCOMPARE can print both sides when
// they differ.
QStringList EntryPaths(const FolderList& folders) {
  QStringList paths;
  for (const Text& path : folders.EntryPaths()) paths << ToQString(path);
  return paths;
}

// Entries whose folder is not unfolded are not shown.
int ShownEntries(FolderList& folders) {
  // Counts every entry in tree order and keeps those with a non-empty visual rectangle; an entry
  // under a folded parent gets an empty one and is left out.
  int shown = 0;
  for (QTreeWidgetItemIterator it(&folders); *it != nullptr; ++it) {
    if (!folders.visualItemRect(*it).isEmpty()) ++shown;
  }
  return shown;
}

// The first entry, in tree order, whose column-0 caption matches exactly. qFatal ends the whole
// test run when none does, so a caller never gets a null entry back.
QTreeWidgetItem* EntryCaptioned(FolderList& folders, const QString& caption) {
  for (QTreeWidgetItemIterator it(&folders); *it != nullptr; ++it) {
    if ((*it)->text(0) == caption) return *it;
  }
  qFatal("no folder entry %s", qPrintable(caption));
}

// Through the window, as the platform delivers it: press and release twice.
void DoubleClick(FolderList& folders, QTreeWidgetItem* entry) {
  // The entry's centre is mapped from viewport to top-level window coordinates, and the
  // double-click goes to the QWindow, so Qt turns it into widget events as it would for real
  // input.
  QWidget* viewport = folders.viewport();
  QPoint at = viewport->mapTo(folders.window(), folders.visualItemRect(entry).center());
  QTest::mouseDClick(folders.window()->windowHandle(), Qt::LeftButton, {}, at);
}

// A desktop set to open items with a single click, as some Linux desktops are.
class SingleClickStyle : public QProxyStyle {
 public:
  // Only the activate-on-single-click hint is changed, to 1; every other hint comes from the base
  // style.
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_ItemView_ActivateItemOnSingleClick) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

// Finds the line edit by its object name, such as "Text1", and returns its text.
QString BoxText(const QWidget& form, const char* name) { return Find<QLineEdit>(form, name)->text(); }

// T:\src holds convertible files among names that only look convertible.
void WriteSourceFolder(const WindowDrive& drive) {
  // Only 12345678.001, .003 and .004 should appear in the file list. The rest fail in other ways:
  // a letter in the name, the dot in the wrong place, a four-digit extension, a full-width digit,
  // a different identifier inside (.002), an empty file (.005), a plain text file, and folders
  // named like files. The last line writes a file at the drive's root rather than in src.
  drive.WriteBoring("src/12345678.001", "12345678001");
  drive.WriteBoring("src/12345678.003", "12345678003");
  drive.WriteBoring("src/12345678.004", "12345678004");
  drive.WriteBoring("src/12345678.002", "12345678092");  // another identifier inside
  drive.WriteBoring("src/1234567a.001", "1234567a001");
  drive.WriteBoring("src/1234567.8001", "12345678001");
  drive.WriteBoring("src/123456789.01", "12345678901");
  drive.WriteBoring("src/12345678.0012", "123456780012");
  drive.WriteBoring("src/１2345678.001", "１2345678001");
  drive.Write("src/12345678.005", "");  // no record at all
  drive.Write("src/readme.txt", "x");
  drive.MakeFolder("src/99999999.999");
  drive.MakeFolder("src/sub");
  drive.MakeFolder("src/.hidden");
  drive.WriteBoring("11111111.111", "11111111111");
}

// The expected file list for T:\src, in list order. The selection test below clicks rows 0, 1 and
// 2 of this list.
const QStringList kSourceFiles{"12345678.001", "12345678.003", "12345678.004"};

// Two more temporary folders as the drives U: and V:, next to T:.
class ExtraDrives {
 public:
  // T keeps its root, and U and V become sibling folders named after it with "-U" and "-V". The
  // drive's FileSystem is swapped for one that knows all three letters, with T as the current
  // drive. Each test builds this before it builds the form.
  explicit ExtraDrives(TempDrive& first) {
    std::map<char32_t, std::string> roots{{U'T', first.Root().string()}};
    for (char32_t letter : {U'U', U'V'}) {
      std::filesystem::path root = first.Root().string() + "-" + static_cast<char>(letter);
      std::filesystem::create_directory(root);
      roots[letter] = root.string();
      roots_.push_back(root);
    }
    FileSystem fs(roots);
    fs.SetCurrentDrive(U'T');
    first.Files() = std::move(fs);
  }
  // Removing a drive a test already removed is harmless, because Remove passes an error_code and
  // ignores it.
  ~ExtraDrives() {
    Remove(U'U');
    Remove(U'V');
  }
  ExtraDrives(const ExtraDrives&) = delete;
  ExtraDrives& operator=(const ExtraDrives&) = delete;

  // Like a removable medium taken out.
  void Remove(char32_t letter) const {
    std::error_code ec;
    // Index 0 holds U and index 1 holds V, the order the constructor pushed them; any letter other
    // than U maps to V.
    std::filesystem::remove_all(roots_[letter == U'U' ? 0 : 1], ec);
  }

 private:
  std::vector<std::filesystem::path> roots_;
};

}  // namespace

class BrowsingTest : public QObject {
  Q_OBJECT

 private slots:
  void startUpShowsTheCurrentFolder_data();
  void startUpShowsTheCurrentFolder();
  void openingAFolderEntryChangesTheFolder_data();
  void openingAFolderEntryChangesTheFolder();
  void destinationListFillsTheDestinationBox();
  void fileListSelectsWithClickCtrlAndShift_data();
  void fileListSelectsWithClickCtrlAndShift();
  void driveListChangesTheFolderList();
  void driveThatCannotBeOpenedFallsBack();
  void driveWhoseCurrentFolderHasGoneShowsItsRoot();
  void startUpOnADriveThatCannotBeOpenedFallsBackToTheFirst();
};

// The destination box shows the folder without a trailing backslash and the source box with one,
// except at a root. Take "T:\src": Text1 reads "T:\src" and Text2 reads "T:\src\". Both folder
// lists hold the same entries, and the entries leave out src\.hidden.
void BrowsingTest::startUpShowsTheCurrentFolder_data() {
  QTest::addColumn<QString>("current");
  QTest::addColumn<QString>("destination");
  QTest::addColumn<QString>("source");
  QTest::addColumn<QStringList>("files");
  QTest::addColumn<QStringList>("entries");

  QTest::newRow("drive root") << "T:\\"
                              << "T:\\"
                              << "T:\\" << QStringList{"11111111.111"}
                              << QStringList{"T:\\", "T:\\patdat", "T:\\src", "T:\\sys"};
  QTest::newRow("folder") << "T:\\src"
                          << "T:\\src"
                          << "T:\\src\\" << kSourceFiles
                          << QStringList{"T:\\", "T:\\src", "T:\\src\\99999999.999", "T:\\src\\sub"};
}

void BrowsingTest::startUpShowsTheCurrentFolder() {
  QFETCH(QString, current);
  QFETCH(QString, destination);
  QFETCH(QString, source);
  QFETCH(QStringList, files);
  QFETCH(QStringList, entries);
  WindowDrive drive;
  WriteSourceFolder(drive);
  drive.Files().SetCurrentFolder(FromQString(current));

  ShownForm shown(drive);

  QCOMPARE(BoxText(shown.form, "Text1"), destination);
  QCOMPARE(BoxText(shown.form, "Text2"), source);
  QCOMPARE(FileListNames(shown.form), files);
  QCOMPARE(EntryPaths(*Find<FolderList>(shown.form, "Dir1")), entries);
  QCOMPARE(EntryPaths(*Find<FolderList>(shown.form, "Dir2")), entries);
  // Every listed entry must also be unfolded and visible in Dir2, not merely present in the tree.
  QCOMPARE(ShownEntries(*Find<FolderList>(shown.form, "Dir2")), entries.size());
}

void BrowsingTest::openingAFolderEntryChangesTheFolder_data() {
  QTest::addColumn<QString>("how");
  QTest::addColumn<bool>("opens");
  QTest::newRow("double-click") << "double-click" << true;
  QTest::newRow("Enter") << "Enter" << true;
  QTest::newRow("single click only selects") << "click" << false;
  QTest::newRow("single click only selects, on a single-click desktop") << "single-click desktop" << false;
  QTest::newRow("double-click, on a single-click desktop") << "double-click on a single-click desktop" << true;
}

// The single-click style is a local object, and Dir2 only points to it; Dir2 does not take
// ownership. It must outlive every click in the test.
void BrowsingTest::openingAFolderEntryChangesTheFolder() {
  QFETCH(QString, how);
  QFETCH(bool, opens);
  WindowDrive drive;
  WriteSourceFolder(drive);
  ShownForm shown(drive);
  auto* dir2 = Find<FolderList>(shown.form, "Dir2");
  SingleClickStyle singleClick;
  if (how.endsWith("single-click desktop")) dir2->setStyle(&singleClick);
  // The "double-click…" rows double-click, and the "click" and "single-click desktop" rows click
  // once. The "Enter" row makes the entry current and then presses Return.
  auto open = [&](const QString& caption) {
    QTreeWidgetItem* entry = EntryCaptioned(*dir2, caption);
    if (how.startsWith("double-click")) DoubleClick(*dir2, entry);
    if (how == "click" || how == "single-click desktop") {
      QTest::mouseClick(dir2->viewport(), Qt::LeftButton, {}, dir2->visualItemRect(entry).center());
    }
    if (how != "Enter") return;
    dir2->setCurrentItem(entry);
    QTest::keyClick(dir2, Qt::Key_Return);
  };

  open("src");

  // A single click only selects the entry, even on a desktop that activates on a single click.
  // Dir2 stays at the root and the file list still shows the root's one file.
  if (!opens) {
    QCOMPARE(ToQString(dir2->Path()), Q("T:\\"));
    QCOMPARE(FileListNames(shown.form), QStringList{"11111111.111"});
    return;
  }
  QCOMPARE(ToQString(dir2->Path()), Q("T:\\src"));
  QCOMPARE(EntryPaths(*dir2), QStringList({"T:\\", "T:\\src", "T:\\src\\99999999.999", "T:\\src\\sub"}));
  QCOMPARE(BoxText(shown.form, "Text2"), Q("T:\\src\\"));
  QCOMPARE(FileListNames(shown.form), kSourceFiles);
  // Opening a folder also moves the drive's current folder in the file system. The destination box
  // keeps its earlier value.
  QCOMPARE(ToQString(shown.form.Engine().Files().CurrentFolder(U'T')), Q("T:\\src"));
  QCOMPARE(BoxText(shown.form, "Text1"), Q("T:\\"));

  // sub holds no files, so the file list comes out empty.
  open("sub");
  QCOMPARE(BoxText(shown.form, "Text2"), Q("T:\\src\\sub\\"));
  QVERIFY(FileListNames(shown.form).isEmpty());

  // The root entry's caption is lower-case "t:\", although its path and the box read "T:\".
  // Opening it goes back up two levels.
  open("t:\\");
  QCOMPARE(BoxText(shown.form, "Text2"), Q("T:\\"));
  QCOMPARE(FileListNames(shown.form), QStringList{"11111111.111"});
}

// A destination list opens its folder only into Text1 and the drive's current folder. The source
// box and the file list stay at the root.
void BrowsingTest::destinationListFillsTheDestinationBox() {
  WindowDrive drive;
  WriteSourceFolder(drive);
  ShownForm shown(drive);
  auto* dir1 = Find<FolderList>(shown.form, "Dir1");

  DoubleClick(*dir1, EntryCaptioned(*dir1, "src"));

  QCOMPARE(BoxText(shown.form, "Text1"), Q("T:\\src"));
  QCOMPARE(ToQString(shown.form.Engine().Files().CurrentFolder(U'T')), Q("T:\\src"));
  QCOMPARE(BoxText(shown.form, "Text2"), Q("T:\\"));
  QCOMPARE(FileListNames(shown.form), QStringList{"11111111.111"});
}

// Rows index kSourceFiles. For "Ctrl removes": click row 0, Ctrl-click row 2, Ctrl-click row 0
// again, which leaves only 12345678.004.
void BrowsingTest::fileListSelectsWithClickCtrlAndShift_data() {
  QTest::addColumn<QList<int>>("rows");
  QTest::addColumn<QList<int>>("modifiers");
  QTest::addColumn<QStringList>("selected");

  // The modifiers are stored as ints because the data column is QList<int>. They are cast back to
  // Qt::KeyboardModifiers at each click.
  const int none = Qt::NoModifier;
  const int ctrl = Qt::ControlModifier;
  const int shift = Qt::ShiftModifier;
  QTest::newRow("click") << QList<int>{0} << QList<int>{none} << QStringList{"12345678.001"};
  QTest::newRow("second click replaces") << QList<int>{0, 2} << QList<int>{none, none} << QStringList{"12345678.004"};
  QTest::newRow("Ctrl adds") << QList<int>{0, 2} << QList<int>{none, ctrl}
                             << QStringList{"12345678.001", "12345678.004"};
  QTest::newRow("Ctrl removes") << QList<int>{0, 2, 0} << QList<int>{none, ctrl, ctrl} << QStringList{"12345678.004"};
  QTest::newRow("Shift selects the range") << QList<int>{0, 2} << QList<int>{none, shift} << kSourceFiles;
}

void BrowsingTest::fileListSelectsWithClickCtrlAndShift() {
  QFETCH(QList<int>, rows);
  QFETCH(QList<int>, modifiers);
  QFETCH(QStringList, selected);
  WindowDrive drive;
  WriteSourceFolder(drive);
  drive.Files().SetCurrentFolder(U"T:\\src");
  ShownForm shown(drive);
  auto* list = Find<QListWidget>(shown.form, "List1");

  for (qsizetype i = 0; i < rows.size(); ++i) {
    QPoint at = list->visualItemRect(list->item(rows[i])).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::KeyboardModifiers(modifiers[i]), at);
  }

  QStringList names;
  for (const Text& name : shown.form.CollectSelectedFiles()) names << ToQString(name);
  QCOMPARE(names, selected);
}

// The drive list is in letter order T, U, V, so index 1 selects U. The file system's current drive
// follows it, while the destination side stays on T.
void BrowsingTest::driveListChangesTheFolderList() {
  WindowDrive drive;
  ExtraDrives extra(drive);
  ShownForm shown(drive);
  auto* drive2 = Find<DriveList>(shown.form, "Drive2");

  drive2->SetListIndex(1);

  QCOMPARE(static_cast<int>(drive2->Drive()), static_cast<int>(U'U'));
  QCOMPARE(ToQString(Find<FolderList>(shown.form, "Dir2")->Path()), Q("U:\\"));
  QCOMPARE(BoxText(shown.form, "Text2"), Q("U:\\"));
  QCOMPARE(BoxText(shown.form, "Text1"), Q("T:\\"));
  QCOMPARE(static_cast<int>(shown.form.Engine().Files().CurrentDrive()), static_cast<int>(U'U'));
}

// V is removed only after the form is shown, so the list still offers it. Choosing it puts the
// list back on U's index and keeps U's folder, and shows no message box.
void BrowsingTest::driveThatCannotBeOpenedFallsBack() {
  WindowDrive drive;
  ExtraDrives extra(drive);
  ShownForm shown(drive);
  auto* drive2 = Find<DriveList>(shown.form, "Drive2");
  drive2->SetListIndex(1);
  extra.Remove(U'V');

  drive2->SetListIndex(2);

  QCOMPARE(drive2->ListIndex(), 1);
  QCOMPARE(ToQString(Find<FolderList>(shown.form, "Dir2")->Path()), Q("U:\\"));
  QCOMPARE(BoxText(shown.form, "Text2"), Q("U:\\"));
  QCOMPARE(static_cast<int>(shown.form.Engine().Files().CurrentDrive()), static_cast<int>(U'U'));
  QVERIFY(shown.boxes.shown.empty());
}

// sub is empty, so std::filesystem::remove can delete it. Back on T, the form then falls back to
// T's root.
void BrowsingTest::driveWhoseCurrentFolderHasGoneShowsItsRoot() {
  WindowDrive drive;
  WriteSourceFolder(drive);
  ExtraDrives extra(drive);
  drive.Files().SetCurrentFolder(U"T:\\src\\sub");
  ShownForm shown(drive);
  auto* drive2 = Find<DriveList>(shown.form, "Drive2");
  drive2->SetListIndex(1);
  std::filesystem::remove(drive.Native("src/sub"));

  drive2->SetListIndex(0);

  QCOMPARE(drive2->ListIndex(), 0);
  QCOMPARE(BoxText(shown.form, "Text2"), Q("T:\\"));
  QCOMPARE(FileListNames(shown.form), QStringList{"11111111.111"});
}

// Form1 is built here without ShownForm, so the drive can vanish between construction and
// Form_Load. Right after construction Drive1 already shows U. After the load, both lists fall back
// to index 0, which is T, and no message box appears.
void BrowsingTest::startUpOnADriveThatCannotBeOpenedFallsBackToTheFirst() {
  WindowDrive drive;
  WriteSourceFolder(drive);
  ExtraDrives extra(drive);
  drive.Files().SetCurrentDrive(U'U');
  ScriptedBoxes boxes;
  Form1 form(drive.Files(), &boxes);
  QCOMPARE(static_cast<int>(Find<DriveList>(form, "Drive1")->Drive()), static_cast<int>(U'U'));
  extra.Remove(U'U');

  QVERIFY(form.Form_Load());

  QCOMPARE(Find<DriveList>(form, "Drive1")->ListIndex(), 0);
  QCOMPARE(Find<DriveList>(form, "Drive2")->ListIndex(), 0);
  QCOMPARE(BoxText(form, "Text1"), Q("T:\\"));
  QCOMPARE(BoxText(form, "Text2"), Q("T:\\"));
  QCOMPARE(FileListNames(form), QStringList{"11111111.111"});
  QVERIFY(boxes.shown.empty());
}

}  // namespace tq::test

QTEST_MAIN(tq::test::BrowsingTest)
#include "browsing_test.moc"
