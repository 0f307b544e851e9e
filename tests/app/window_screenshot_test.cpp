// A picture of the window during a conversion, written next to the build for a reviewer to look at.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "app/ui_font.h"
#include "platform/file_system.h"
#include "window_fixture.h"

namespace tq::test {

class WindowScreenshotTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { UseJapaneseUiFont(*qApp); }
  void captionsHaveAJapaneseFont();
  void writesTheWindowDuringAConversion();
};

void WindowScreenshotTest::captionsHaveAJapaneseFont() {
  const QString family = QApplication::font().family();
  if (!QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese)) {
    QFAIL(qPrintable("no Japanese font for the captions (" + family + "); install fonts-noto-cjk"));
  }
}

// The example borings and pattern data folder in a folder whose name means nothing beyond the
// picture, shown as drive C: (the drive list shows the folder); the setting is in its hidden
// .config. Test runs of other build folders take turns through a lock.
class DemoFolder {
 public:
  DemoFolder() : lock_(::open("/tmp/tecris2quillo-demo.lock", O_CREAT | O_RDWR, 0666)) {
    if (lock_ < 0 || ::flock(lock_, LOCK_EX) != 0) qFatal("cannot lock the demo folder");
    std::filesystem::remove_all(kRoot);
    std::filesystem::create_directories(kRoot / "Quillo");
    WriteExampleCopies(TECRIS2QUILLO_EXAMPLES "/borings", kRoot / "borings", kBorings);
    std::filesystem::copy(TECRIS2QUILLO_EXAMPLES "/patdat", kRoot / "patdat");
    std::filesystem::create_directories(kRoot / ".config");
    std::ofstream(kRoot / ".config/PatdatV5.ini", std::ios::binary) << "[PATDAT]\r\nC:\\patdat\\\r\n";
    ::setenv("TECRIS2QUILLO_SYSDIR", (kRoot / ".config").c_str(), 1);
    ::setenv("TECRIS2QUILLO_PROGRAM_FOLDER", kRoot.c_str(), 1);
  }
  ~DemoFolder() {
    ::unsetenv("TECRIS2QUILLO_SYSDIR");
    ::unsetenv("TECRIS2QUILLO_PROGRAM_FOLDER");
    std::filesystem::remove_all(kRoot);
    ::close(lock_);
  }
  DemoFolder(const DemoFolder&) = delete;
  DemoFolder& operator=(const DemoFolder&) = delete;

  inline static const std::filesystem::path kRoot = "/tmp/demo";
  static constexpr int kBorings = 40;

 private:
  int lock_;
};

// Holds the run at the soil tables' lock of one boring, so that the picture shows the run going on.
class RunHold {
 public:
  // The 13th taking of the lock: a boring with layers takes it once, and again before it first
  // teaches the tables a name.
  static constexpr int kHeldAt = 13;

  FaultHook Hook() {
    return [this](FileOperation operation, const std::string& path) {
      if (operation != FileOperation::kOpen || !path.ends_with("KISHITU.LCK")) return Fault(false);
      std::unique_lock lock(mutex_);
      if (++locks_ != kHeldAt) return Fault(false);
      held_ = true;
      released_.wait(lock, [this] { return release_; });
      return Fault(false);
    };
  }
  bool Held() {
    std::lock_guard lock(mutex_);
    return held_;
  }
  void Release() {
    std::lock_guard lock(mutex_);
    release_ = true;
    released_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable released_;
  int locks_ = 0;
  bool held_ = false;
  bool release_ = false;
};

void WindowScreenshotTest::writesTheWindowDuringAConversion() {
  DemoFolder demo;
  RunHold hold;
  FileSystem fs({{U'C', DemoFolder::kRoot.string()}});
  fs.SetCurrentDrive(U'C');
  fs.SetCurrentFolder(U"C:\\borings");
  fs.SetFaultHook(hold.Hook());
  TempDrive drive;
  drive.Files() = std::move(fs);
  ShownForm shown(drive);
  Find<QLineEdit>(shown.form, "Text1")->setText(Q("C:\\Quillo"));
  SelectFiles(shown.form, FileListNames(shown.form));
  shown.boxes.answers = {kAnswerYes};
  QTest::mouseClick(Find<QPushButton>(shown.form, "Command1"), Qt::LeftButton);
  auto* progress = Find<QLabel>(shown.form, "Label4");
  QVERIFY(QTest::qWaitFor([&] { return hold.Held() && progress->isVisible(); }, 120000));
  QCoreApplication::processEvents();  // what the run handed over before it was held

  QPixmap picture = shown.form.grab();
  hold.Release();
  WaitForTheRunToEnd(shown.form);

  QCOMPARE(Find<QLabel>(shown.form, "Label3")->text(), Q("変換が正常に終了しました。"));
  QVERIFY(!picture.isNull());
  QVERIFY(picture.save(QStringLiteral(TECRIS2QUILLO_SCREENSHOT)));
  qInfo("window picture: %s", TECRIS2QUILLO_SCREENSHOT);
}

}  // namespace tq::test

QTEST_MAIN(tq::test::WindowScreenshotTest)
#include "window_screenshot_test.moc"
