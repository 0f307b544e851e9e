// Form1 during a long run: its thread answers throughout, 中止 stops the run with whole borings,
// and the next start shows the folders it remembers.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <map>
#include <sstream>
#include <thread>

#include "app/qt_text.h"
#include "run/execute.h"
#include "run/file_list.h"
#include "window_fixture.h"

namespace tq::test {
namespace {

using namespace std::chrono_literals;

// Every 10 ms asks the window's thread to run a call, as a window system pings a window, and
// keeps the longest time the window took to answer. Often, so that even a fast run is pinged
// many times before it is stopped.
class WindowPinger {
 public:
  explicit WindowPinger(QObject& window) : thread_([this, &window] { Ping(window); }) {}
  ~WindowPinger() {
    if (thread_.joinable()) Stop();
  }
  WindowPinger(const WindowPinger&) = delete;
  WindowPinger& operator=(const WindowPinger&) = delete;

  // On the window's thread, which answers the last ping while it waits.
  void Stop() {
    stop_ = true;
    if (!QTest::qWaitFor([this] { return stopped_.load(); }, 120000)) qFatal("the pinger did not stop");
    if (thread_.joinable()) thread_.join();
  }
  int Pings() const { return pings_; }
  std::chrono::milliseconds LongestWait() const { return std::chrono::milliseconds(longestMs_.load()); }

 private:
  // From the ask to the moment the window's thread runs the call, so that a pinger slow to wake
  // does not count against the window.
  static std::chrono::milliseconds Answer(QObject& object) {
    auto answered = std::make_shared<std::promise<std::chrono::steady_clock::time_point>>();
    auto answer = answered->get_future();
    auto sent = std::chrono::steady_clock::now();
    QMetaObject::invokeMethod(
        &object, [answered] { answered->set_value(std::chrono::steady_clock::now()); }, Qt::QueuedConnection);
    // A window that does not answer in a minute has failed long before; the wait ends anyway.
    if (answer.wait_for(1min) != std::future_status::ready) return 1min;
    return std::chrono::duration_cast<std::chrono::milliseconds>(answer.get() - sent);
  }

  void Ping(QObject& window) {
    while (!stop_) {
      longestMs_ = std::max<long long>(longestMs_, Answer(window).count());
      ++pings_;
      std::this_thread::sleep_for(10ms);
    }
    stopped_ = true;
  }

  std::atomic<bool> stop_{false};
  std::atomic<bool> stopped_{false};
  std::atomic<int> pings_{0};
  std::atomic<long long> longestMs_{0};
  std::thread thread_;  // last, so that it starts on the members above
};

int NumberAt(const QString& text, const QRegularExpression& pattern) {
  QRegularExpressionMatch match = pattern.match(text);
  return match.hasMatch() ? match.captured(1).toInt() : -1;
}

}  // namespace

class RunWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void answersThroughoutStopsWholeAndRemembers();
};

void RunWindowTest::answersThroughoutStopsWholeAndRemembers() {
  constexpr int kBorings = 3000;
  constexpr int kStopAfter = 1000;
  WindowDrive drive;
  WriteExampleCopies(TECRIS2QUILLO_EXAMPLES "/borings", drive.Native("src"), kBorings);
  std::filesystem::copy(TECRIS2QUILLO_EXAMPLES "/patdat", drive.Native("patdat"),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  std::filesystem::copy(TECRIS2QUILLO_EXAMPLES "/patdat", drive.Native("patdat-full"));
  drive.MakeFolder("prog");
  drive.MakeFolder("full");
  drive.MakeFolder("out");
  ::setenv("TECRIS2QUILLO_PROGRAM_FOLDER", drive.Native("prog").c_str(), 1);
  {
    Converter full(drive.Files());
    full.Patterns().SetFolder(U"T:\\patdat-full\\");
    RunObserver quiet;
    RunRequest request{U"T:\\src", U"T:\\full", ListConvertibleFiles(drive.Files(), U"T:\\src")};
    QCOMPARE(Command1_Click(full, request, quiet), RunOutcome::kCompleted);
  }

  QStringList order;
  {
    ShownForm shown(drive);
    Form1& form = shown.form;
    QVERIFY(form.Logic().OpenFolder(Browser::kSource, U"T:\\src"));
    Find<QLineEdit>(form, "Text1")->setText("T:\\out");
    order = FileListNames(form);
    SelectFiles(form, order);
    auto* progress = Find<QLabel>(form, "Label4");
    const QRegularExpression done(QStringLiteral("^(\\d+) / 3000 "));
    WindowPinger pinger(form);

    QTest::mouseClick(Find<QPushButton>(form, "Command1"), Qt::LeftButton);
    QVERIFY(
        QTest::qWaitFor([&] { return NumberAt(progress->text(), done) >= kStopAfter && pinger.Pings() >= 3; }, 300000));
    QTest::mouseClick(Find<QPushButton>(form, "Command1"), Qt::LeftButton);
    auto* caption = Find<QLabel>(form, "Label3");
    QVERIFY(QTest::qWaitFor([&] { return caption->text().startsWith(Q("変換を中止しました")); }, 300000));
    pinger.Stop();  // the conversion is over; the list of its findings comes after it
    WaitForTheRunToEnd(form);

    qInfo("%d pings, the longest answered in %lld ms", pinger.Pings(),
          static_cast<long long>(pinger.LongestWait().count()));
    QVERIFY(pinger.Pings() >= 3);
    // A desktop shows a window that has not answered for 5 s as not responding; a run on the
    // window's thread would not answer until its end, and its 中止 would come too late to stop it.
    QVERIFY(pinger.LongestWait() < 5s);
    int converted = NumberAt(caption->text(), QRegularExpression(Q("^変換を中止しました（(\\d+) / 3000 本）。$")));
    QVERIFY2(converted >= kStopAfter && converted < kBorings, qPrintable(caption->text()));

    std::map<std::string, std::string> expected;
    std::map<std::string, std::string> full = FilesBelow(drive.Native("full"));
    for (int i = 0; i < converted; ++i) {
      std::string boring = order[i].toStdString().erase(8, 1);
      for (auto file = full.lower_bound(boring + "/"); file != full.end() && file->first.starts_with(boring + "/");
           ++file) {
        expected.insert(*file);
      }
    }
    std::map<std::string, std::string> stopped = FilesBelow(drive.Native("out"));
    QCOMPARE(stopped.size(), expected.size());
    QVERIFY(stopped == expected);

    form.move(form.pos() + QPoint(16, 12));
    QPoint place = form.pos();
    QTest::mouseClick(Find<QPushButton>(form, "Command2"), Qt::LeftButton);
    QVERIFY(!form.isVisible());

    ShownForm restarted(drive);
    QCOMPARE(Find<QLineEdit>(restarted.form, "Text2")->text(), Q("T:\\src\\"));
    QCOMPARE(Find<QLineEdit>(restarted.form, "Text1")->text(), Q("T:\\out"));
    QCOMPARE(FileListNames(restarted.form), order);
    QCOMPARE(restarted.form.pos(), place);
  }
  ::unsetenv("TECRIS2QUILLO_PROGRAM_FOLDER");
}

}  // namespace tq::test

QTEST_MAIN(tq::test::RunWindowTest)
#include "run_window_test.moc"
