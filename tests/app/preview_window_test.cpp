// The preview window in Qt: opened by a double-click in the file list or the findings list, paged,
// saved as a picture that reads back, and its picture written next to the build.
#include "app/preview_window.h"

#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>

#include "app/findings_dialog.h"
#include "app/qt_text.h"
#include "app/ui_font.h"
#include "window_fixture.h"

namespace tq::test {
namespace {

// T:\src holds the example borings, T:\damaged the damaged one, T:\patdat the example tables.
class ExampleDrive : public WindowDrive {
 public:
  ExampleDrive() {
    const std::filesystem::path examples = TECRIS2QUILLO_EXAMPLES;
    std::filesystem::copy(examples / "borings", Native("src"));
    std::filesystem::copy(examples / "damaged", Native("damaged"));
    std::filesystem::copy(examples / "patdat", Native("patdat"), std::filesystem::copy_options::overwrite_existing);
    MakeFolder("out");
  }
};

PreviewWindow* WaitForPreview(const QWidget& form) {
  PreviewWindow* preview = nullptr;
  if (!QTest::qWaitFor([&] { return (preview = form.findChild<PreviewWindow*>()) != nullptr; }, 60000)) return nullptr;
  return QTest::qWaitForWindowExposed(preview) ? preview : nullptr;
}

// As a mouse gives it: a view takes a double-click only on the entry that the press before it hit.
void DoubleClick(QAbstractItemView* view, QPoint at) {
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}

void DoubleClickFile(Form1& form, const QString& name) {
  auto* list = Find<QListWidget>(form, "List1");
  QList<QListWidgetItem*> items = list->findItems(name, Qt::MatchExactly);
  if (items.size() != 1) qFatal("no entry %s", qPrintable(name));
  DoubleClick(list, list->visualItemRect(items[0]).center());
}

// The share of pixels darker than the pale fills of the soils: the lines and texts of the log.
double InkedShare(const QImage& image) {
  long inked = 0;
  for (int y = 0; y < image.height(); y += 2) {
    for (int x = 0; x < image.width(); x += 2) inked += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
  }
  return static_cast<double>(inked) / ((image.height() / 2.0) * (image.width() / 2.0));
}

}  // namespace

class PreviewWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { UseJapaneseUiFont(*qApp); }
  void aListedFileOpensPagesAndSavesPictures();
  void aFileThatStopsShowsWhyInsteadOfAWindow();
  void aFindingOpensTheConvertedBoring();
};

void PreviewWindowTest::aListedFileOpensPagesAndSavesPictures() {
  ExampleDrive drive;
  ShownForm shown(drive);
  QVERIFY(shown.form.Logic().SetFolderPath(Browser::kSource, U"T:\\src"));
  DoubleClickFile(shown.form, "12345678.002");
  PreviewWindow* preview = WaitForPreview(shown.form);
  QVERIFY(preview != nullptr);
  QCOMPARE(preview->windowTitle(), Q("柱状図 12345678002  （T:\\src\\12345678.002）"));
  QVERIFY(shown.boxes.shown.empty());

  // Paged: Page Down and Page Up move a whole page of the log, and no further than its ends.
  QCOMPARE(preview->PageCount(), 2);
  auto* pages = Find<QScrollArea>(*preview, "PreviewPages");
  auto* number = Find<QLabel>(*preview, "PageNumber");
  QCOMPARE(preview->CurrentPage(), 0);
  QTest::keyClick(pages, Qt::Key_PageDown);
  QCOMPARE(preview->CurrentPage(), 1);
  QCOMPARE(number->text(), Q("2 / 2 ページ"));
  QTest::keyClick(pages, Qt::Key_PageDown);
  QCOMPARE(preview->CurrentPage(), 1);
  QTest::keyClick(Find<QPushButton>(*preview, "Print"), Qt::Key_PageUp);  // from a button too
  QCOMPARE(preview->CurrentPage(), 0);
  QCOMPARE(number->text(), Q("1 / 2 ページ"));

  // Fitted to the width as the window is resized.
  for (int width : {500, 900}) {
    preview->resize(width, 700);
    QTRY_COMPARE(pages->widget()->width(), pages->viewport()->width());
  }
  preview->resize(820, 760);
  QTRY_COMPARE(pages->widget()->width(), pages->viewport()->width());
  QPixmap picture = preview->grab();
  QVERIFY(picture.save(QStringLiteral(TECRIS2QUILLO_PREVIEW_SCREENSHOT)));
  qInfo("preview picture: %s", TECRIS2QUILLO_PREVIEW_SCREENSHOT);

  QTemporaryDir folder;
  const QString png = folder.filePath("12345678002.png");
  QCOMPARE(preview->SaveImage(png), std::nullopt);
  QImage saved(png);
  QVERIFY(!saved.isNull());
  StackedPicture expected = PngPicture(2);
  QCOMPARE(saved.size(), QSize(expected.width, expected.height));
  QCOMPARE(saved.width(), 1654);  // 210 mm at 200 dpi
  double inked = InkedShare(saved);
  QVERIFY2(inked > 0.01 && inked < 0.5, qPrintable(QString::number(inked)));

  const QString svg = folder.filePath("12345678002.svg");
  QCOMPARE(preview->SaveImage(svg), std::nullopt);
  QFile svgFile(svg);
  QVERIFY(svgFile.open(QIODevice::ReadOnly));
  QVERIFY(svgFile.readAll().contains("<title>ボーリング柱状図 12345678002</title>"));

  std::optional<Text> refused = preview->SaveImage(folder.filePath("no-such-folder/x.png"));
  QVERIFY(refused.has_value());
  QVERIFY(!QFile::exists(folder.filePath("no-such-folder")));
}

void PreviewWindowTest::aFileThatStopsShowsWhyInsteadOfAWindow() {
  ExampleDrive drive;
  drive.Write("src/12345678.003", CrLf({R"("C","12345678003","","40000")"}));
  ShownForm shown(drive);
  QVERIFY(shown.form.Logic().SetFolderPath(Browser::kSource, U"T:\\src"));
  DoubleClickFile(shown.form, "12345678.003");
  QTRY_COMPARE(shown.boxes.shown.size(), std::size_t{1});
  QVERIFY(ToQString(shown.boxes.shown[0].text)
              .startsWith(
                  Q("変換元ファイル「T:\\src\\12345678.003」の 1 行目で変換が止まるため、柱状図を表示できません。")));
  QCOMPARE(shown.boxes.shown[0].style, kStyleOkExclamation);
  QVERIFY(shown.form.findChild<PreviewWindow*>() == nullptr);
}

void PreviewWindowTest::aFindingOpensTheConvertedBoring() {
  ExampleDrive drive;
  ShownForm shown(drive);
  shown.form.Logic().ExecuteAllFiles(U"T:\\damaged", U"T:\\out");
  WaitForTheRunToEnd(shown.form);
  FindingsDialog* findings = nullptr;
  QTRY_VERIFY((findings = shown.form.findChild<FindingsDialog*>()) != nullptr);
  auto* table = Find<QTableWidget>(*findings, "FindingsTable");
  QVERIFY(table->rowCount() > 0);
  DoubleClick(table, table->visualItemRect(table->item(0, 4)).center());
  PreviewWindow* preview = WaitForPreview(shown.form);
  QVERIFY(preview != nullptr);
  QCOMPARE(preview->windowTitle(), Q("柱状図 12345678009  （T:\\out\\12345678009）"));
}

}  // namespace tq::test

QTEST_MAIN(tq::test::PreviewWindowTest)
#include "preview_window_test.moc"
