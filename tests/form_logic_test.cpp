// The form logic over a scripted view: start-up, browsing, Execute and the clicks given during a run.
#include "form/form_logic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "form/findings_table.h"
#include "form/folder_entries.h"
#include "form/window_settings.h"
#include "platform/file_lock.h"
#include "run/execute.h"
#include "support/test_support.h"

namespace tq::test {
namespace {

// Records what the logic shows and answers its message boxes from a script. It is the view's
// thread's own: a call from any other thread is noted. A run's calls wait in the logic until the
// test delivers them, as a window's thread does when it is woken.
class ScriptedView : public FormView {
 public:
  std::map<Box, Text> boxes;
  Text status;
  std::vector<Text> statusHistory;
  std::map<Browser, std::vector<Text>> driveCaptions;
  std::map<Browser, int> selectedDrive;
  std::map<Browser, std::vector<FolderEntry>> folderEntries;
  std::map<Browser, int> currentFolderEntry;
  std::vector<Text> files;
  std::vector<int> selection;
  std::vector<int> pointers;
  std::vector<Text> messages;
  std::vector<Text> progressTexts;  // "" when hidden
  std::vector<RunState> runStates;
  std::deque<int> answers;  // to Yes/No questions, in order; No when none is left
  std::function<void()> whileMessageShown;
  std::function<void(int done)> onProgress;
  std::function<void(const Text& caption)> onStatus;
  bool centred = false;
  int closed = 0;
  int focused = 0;
  std::optional<WindowPlace> place;
  std::vector<std::vector<Finding>> shownFindings;
  std::vector<LogPreview> previews;
  Text statusWhenFindingsShown;
  mutable bool calledOffThread = false;

  // In lock step the run waits at each call it hands over until the test has delivered it, so
  // that what the view does at a call (a stop) reaches the run before its next step.
  bool lockStep = false;

  Text BoxText(Box box) const override {
    Here();
    return boxes.count(box) ? boxes.at(box) : Text();
  }
  void SetBoxText(Box box, const Text& text) override { Here(), boxes[box] = text; }
  void SetStatusCaption(const Text& caption) override {
    Here();
    status = caption;
    statusHistory.push_back(caption);
    if (onStatus) onStatus(caption);
  }
  void FillDriveList(Browser browser, const std::vector<Text>& captions, int selected) override {
    Here();
    driveCaptions[browser] = captions;
    selectedDrive[browser] = selected;
  }
  void SelectDrive(Browser browser, int index) override { Here(), selectedDrive[browser] = index; }
  void FillFolderList(Browser browser, const std::vector<FolderEntry>& entries, int current) override {
    Here();
    folderEntries[browser] = entries;
    currentFolderEntry[browser] = current;
  }
  void FillFileList(const std::vector<Text>& names) override {
    Here();
    files = names;
    selection.clear();
  }
  std::vector<int> SelectedFiles() const override {
    Here();
    return selection;
  }
  void SelectFiles(const std::vector<int>& indices) override { Here(), selection = indices; }
  void CentreOnScreen() override { Here(), centred = true; }
  std::optional<WindowPlace> FramePlace() const override {
    Here();
    return place;
  }
  bool MoveTo(const WindowPlace& to) override {
    Here();
    place = to;
    return true;
  }
  void SetMousePointer(int pointer) override { Here(), pointers.push_back(pointer); }
  void FocusDestinationBox() override { Here(), ++focused; }
  int ShowMessage(const Text& text, int style, const std::optional<Text>&) override {
    Here();
    messages.push_back(text);
    if (whileMessageShown) whileMessageShown();
    if (style != kStyleYesNoQuestion) return kAnswerOk;
    if (answers.empty()) return kAnswerNo;
    int answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void ShowProgress(int done, int, const Text& text) override {
    Here();
    progressTexts.push_back(text);
    if (onProgress) onProgress(done);
  }
  void HideProgress() override { Here(), progressTexts.emplace_back(); }
  void ShowRunState(RunState state) override { Here(), runStates.push_back(state); }
  void Close() override { Here(), ++closed; }
  void ShowFindings(const std::vector<Finding>& findings) override {
    Here();
    shownFindings.push_back(findings);
    statusWhenFindingsShown = status;
  }
  void ShowPreview(const LogPreview& preview) override { Here(), previews.push_back(preview); }

  // On the run's thread.
  void ScheduleRunCalls() override {
    std::unique_lock lock(mutex_);
    long ticket = ++wakes_;
    woken_.notify_all();
    if (lockStep) woken_.wait(lock, [&] { return delivered_ >= ticket; });
  }

  // Delivers the run's calls as they come until the run has ended.
  void DeliverUntilTheRunEnds(FormLogic& logic) {
    while (logic.Running()) {
      long target = 0;
      {
        std::unique_lock lock(mutex_);
        if (!woken_.wait_for(lock, std::chrono::minutes(2), [&] { return wakes_ > delivered_; })) {
          FAIL() << "the run handed nothing over";
        }
        target = wakes_;
      }
      logic.DeliverRunCalls();
      std::lock_guard lock(mutex_);
      delivered_ = target;
      woken_.notify_all();
    }
  }

 private:
  void Here() const {
    if (std::this_thread::get_id() != owner_) calledOffThread = true;
  }

  std::thread::id owner_ = std::this_thread::get_id();
  std::mutex mutex_;
  std::condition_variable woken_;
  long wakes_ = 0;
  long delivered_ = 0;
};

void WriteBoring(const TempDrive& drive, const std::string& relative, const std::string& identifier) {
  drive.Write(relative, CrLf({"\"C\",\"" + identifier + "\",\"\",\"0\""}));
}

// A boring whose one layer has a soil name of its own, which the soil pattern tables learn.
void WriteLearningBoring(const TempDrive& drive, const std::string& folder, int number) {
  std::string identifier = "1234567" + std::to_string(8000 + number);
  drive.Write(folder + "/" + identifier.substr(0, 8) + "." + identifier.substr(8),
              CrLf({"\"A\",\"" + identifier + "\",\"\"", "\"X\",\"\",\"\",\"1\"",
                    "\"X\",\"1\",\"\",\"2.0\",\"試験土" + std::to_string(number) + "\",\"\""}));
}

// T: with the pattern data folder T:\patdat\ named by the setting in T:\sys.
class FormLogicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    drive_.MakeFolder("sys");
    drive_.MakePatternFolder("patdat");
    SetSetting("T:\\patdat\\");
    SetEnvironment("TECRIS2QUILLO_SYSDIR", NativeString(drive_.Native("sys")));
    // The pattern-added marker of learning runs goes there rather than beside the test program.
    drive_.MakeFolder("prog");
    SetEnvironment("TECRIS2QUILLO_PROGRAM_FOLDER", NativeString(drive_.Native("prog")));
  }
  void TearDown() override {
    SetEnvironment("TECRIS2QUILLO_SYSDIR", "");
    SetEnvironment("TECRIS2QUILLO_PROGRAM_FOLDER", "");
    EXPECT_FALSE(view_.calledOffThread) << "the view was called on a thread other than its own";
  }

  void SetSetting(const std::string& line2) { drive_.Write("sys/PatdatV5.ini", CrLf({"[PATDAT]", line2})); }

  // The logic on the drive's file system after start-up.
  FormLogic& Started() {
    logic_ = std::make_unique<FormLogic>(view_, drive_.Files());
    logic_->FillBrowsers();
    EXPECT_TRUE(logic_->Form_Load());
    return *logic_;
  }

  // Execute, as a click starts it, and everything the run hands over until it has ended.
  void Execute(FormLogic& logic) {
    logic.Command1_Click();
    view_.DeliverUntilTheRunEnds(logic);
  }

  TempDrive drive_;
  ScriptedView view_;
  std::unique_ptr<FormLogic> logic_;
};

TEST_F(FormLogicTest, StartUpEndsWithoutAUsablePatternSetting) {
  struct Case {
    const char* setting;
    bool starts;
  };
  for (const Case& c : {Case{"", false}, Case{"T:\\nothing\\", false}, Case{"T:\\patdat\\", true}}) {
    SCOPED_TRACE(c.setting);
    SetSetting(c.setting);
    ScriptedView view;
    FormLogic logic(view, drive_.Files());
    logic.FillBrowsers();

    EXPECT_EQ(logic.Form_Load(), c.starts);

    EXPECT_TRUE(view.centred);
    EXPECT_EQ(view.messages.size(), c.starts ? 0u : 1u);
    EXPECT_EQ(view.BoxText(Box::kText1), c.starts ? T("T:\\") : T(""));
    EXPECT_EQ(view.BoxText(Box::kText2), c.starts ? T("T:\\") : T(""));
  }
}

TEST_F(FormLogicTest, OpeningASourceFolderFillsTheBoxAndTheFileList) {
  WriteBoring(drive_, "src/12345678.002", "12345678002");
  WriteBoring(drive_, "src/12345678.001", "12345678001");
  WriteBoring(drive_, "src/12345678.003", "12345678009");  // another identifier inside
  drive_.MakeFolder("src/sub");
  FormLogic& logic = Started();
  view_.selection = {0};

  logic.SetFolderPath(Browser::kSource, U"T:\\src\\");

  EXPECT_EQ(view_.BoxText(Box::kText2), T("T:\\src\\"));
  EXPECT_EQ(view_.files, (std::vector<Text>{U"12345678.001", U"12345678.002"}));
  EXPECT_TRUE(view_.selection.empty());
  EXPECT_EQ(view_.BoxText(Box::kText1), T("T:\\"));  // the destination stays
  EXPECT_EQ(logic.Engine().Files().CurrentFolder(U'T'), T("T:\\src"));
}

// Entries are indented by depth: the root, the folders down to the current one, its subfolders.
TEST_F(FormLogicTest, FolderListShowsThePathDownToTheFolderThenItsSubfolders) {
  drive_.MakeFolder("a/b/c");
  drive_.MakeFolder("a/b/d");
  drive_.MakeFolder("a/e");
  FormLogic& logic = Started();

  ASSERT_TRUE(logic.SetFolderPath(Browser::kDestination, U"T:\\a\\b"));

  std::vector<FolderEntry> expected{{U"t:\\", U"T:\\", 0, FolderIcon::kDrive},
                                    {U"a", U"T:\\a", 1, FolderIcon::kOpenFolder},
                                    {U"b", U"T:\\a\\b", 2, FolderIcon::kOpenFolder},
                                    {U"c", U"T:\\a\\b\\c", 3, FolderIcon::kClosedFolder},
                                    {U"d", U"T:\\a\\b\\d", 3, FolderIcon::kClosedFolder}};
  EXPECT_EQ(view_.folderEntries[Browser::kDestination], expected);
  EXPECT_EQ(view_.currentFolderEntry[Browser::kDestination], 2);
  EXPECT_EQ(view_.BoxText(Box::kText1), T("T:\\a\\b"));

  logic.FolderOpened(Browser::kDestination, 1);  // up to T:\a

  EXPECT_EQ(view_.BoxText(Box::kText1), T("T:\\a"));
  EXPECT_EQ(view_.folderEntries[Browser::kDestination].back().path, T("T:\\a\\e"));
}

TEST_F(FormLogicTest, AFolderThatHasGoneChangesNothing) {
  drive_.MakeFolder("gone");
  FormLogic& logic = Started();
  logic.SetFolderPath(Browser::kSource, U"T:\\");
  int entry = 0;
  while (view_.folderEntries[Browser::kSource][static_cast<std::size_t>(entry)].caption != U"gone") ++entry;
  std::filesystem::remove(drive_.Native("gone"));

  logic.FolderOpened(Browser::kSource, entry);

  EXPECT_EQ(logic.FolderPath(Browser::kSource), T("T:\\"));
  EXPECT_EQ(view_.BoxText(Box::kText2), T("T:\\"));
}

TEST_F(FormLogicTest, ExecuteConvertsTheSelectedEntriesInListOrder) {
  for (const char* id : {"12345678001", "12345678002", "12345678003"}) {
    std::string name(id);
    WriteBoring(drive_, "src/" + name.substr(0, 8) + "." + name.substr(8), name);
  }
  drive_.MakeFolder("out");
  FormLogic& logic = Started();
  logic.SetFolderPath(Browser::kSource, U"T:\\src");
  view_.SetBoxText(Box::kText1, U"T:\\out");
  view_.selection = {0, 2};
  view_.lockStep = true;

  Execute(logic);

  EXPECT_TRUE(drive_.Exists("out/12345678001/X5.txt"));
  EXPECT_FALSE(drive_.Exists("out/12345678002"));
  EXPECT_TRUE(drive_.Exists("out/12345678003/X5.txt"));
  EXPECT_EQ(view_.status, kCaptionFinished);
  EXPECT_EQ(view_.pointers, (std::vector<int>{kPointerHourglass, kPointerDefault}));
  EXPECT_EQ(view_.progressTexts,
            (std::vector<Text>{U"0 / 2 本  12345678.001", U"1 / 2 本  12345678.003", Text(), Text()}));
  EXPECT_EQ(view_.runStates, (std::vector<RunState>{RunState::kRunning, RunState::kIdle}));
  EXPECT_EQ(logic.Engine().FinishedFlag(), 1);
}

// Each box waits for its answer on the view's thread: the run acts on what the view answered,
// not on the answer an unanswered box would give, and goes on only after it.
TEST_F(FormLogicTest, AQuestionOfTheRunWaitsForTheViewsAnswer) {
  for (int answer : {kAnswerYes, kAnswerNo}) {
    SCOPED_TRACE(answer);
    WriteBoring(drive_, "src/12345678.001", "12345678001");
    std::filesystem::remove_all(drive_.Native("new"));
    FormLogic& logic = Started();
    logic.SetFolderPath(Browser::kSource, U"T:\\src");
    view_.SetBoxText(Box::kText1, U"T:\\new\\out");
    view_.selection = {0};
    view_.answers = {answer};
    std::size_t captionsAtQuestion = 0;
    view_.whileMessageShown = [&] { captionsAtQuestion = view_.statusHistory.size(); };

    Execute(logic);

    ASSERT_EQ(view_.messages.size(), 1u);
    EXPECT_EQ(view_.messages[0].substr(0, 20), T("フォルダがありません。新規作成しますか？"));
    EXPECT_EQ(captionsAtQuestion, 1u);  // the run's first caption, and nothing after it yet
    EXPECT_EQ(drive_.Exists("new/out/12345678001/X5.txt"), answer == kAnswerYes);
    EXPECT_EQ(view_.status, answer == kAnswerYes ? kCaptionFinished : Text());
    view_.messages.clear();
    view_.statusHistory.clear();
  }
}

// A check that fails gives the destination box the focus, which it takes once the run has ended.
TEST_F(FormLogicTest, TheDestinationBoxIsFocusedAfterTheRunThatRefusedIt) {
  FormLogic& logic = Started();
  view_.SetBoxText(Box::kText1, U"T:\\out\\\\x");

  Execute(logic);

  EXPECT_EQ(view_.focused, 1);
  EXPECT_EQ(view_.runStates.back(), RunState::kIdle);
  EXPECT_EQ(view_.status, Text());
}

// Stopped when the view has seen k files done: exactly those k borings are there, each file as a
// whole run writes it, and the soil tables hold what a run of those k alone teaches them.
TEST_F(FormLogicTest, StopAfterKBoringsLeavesThoseKWholeAndNothingLater) {
  constexpr int kFiles = 6;
  constexpr int kStopAfter = 3;
  for (int i = 1; i <= kFiles; ++i) WriteLearningBoring(drive_, "all", i);
  for (int i = 1; i <= kStopAfter; ++i) WriteLearningBoring(drive_, "first", i);
  struct Seen {
    Text status;
    std::vector<RunState> states;
    std::map<std::string, std::string> tables;
  };
  auto runAll = [&](const char* source, const char* destination, std::optional<int> stopAt) {
    std::filesystem::remove_all(drive_.Native("patdat"));
    drive_.MakePatternFolder("patdat");
    drive_.MakeFolder(destination);
    ScriptedView view;
    view.lockStep = true;
    FormLogic logic(view, drive_.Files());
    logic.FillBrowsers();
    EXPECT_TRUE(logic.Form_Load());
    if (stopAt) {
      view.onProgress = [&](int done) {
        if (done == *stopAt) logic.Command1_Click();
      };
    }
    logic.ExecuteAllFiles(T(std::string("T:\\") + source), T(std::string("T:\\") + destination));
    view.DeliverUntilTheRunEnds(logic);
    EXPECT_FALSE(view.calledOffThread);
    EXPECT_EQ(view.pointers.back(), kPointerDefault);
    return Seen{view.status, view.runStates, FilesBelow(drive_.Native("patdat"))};
  };
  Seen full = runAll("all", "full", std::nullopt);
  Seen first = runAll("first", "first-out", std::nullopt);

  Seen stopped = runAll("all", "stopped", kStopAfter);

  EXPECT_EQ(full.status, kCaptionFinished);
  EXPECT_EQ(stopped.status, T("変換を中止しました（3 / 6 本）。"));
  EXPECT_EQ(stopped.states, (std::vector<RunState>{RunState::kRunning, RunState::kStopping, RunState::kIdle}));
  std::map<std::string, std::string> expected;
  std::set<std::string> borings;
  for (const auto& [path, bytes] : FilesBelow(drive_.Native("full"))) {
    int boring = std::stoi(path.substr(7, 4)) - 8000;  // 1234567NNNN/...
    if (boring > kStopAfter) continue;
    expected[path] = bytes;
    borings.insert(path.substr(0, 11));
  }
  EXPECT_EQ(borings, (std::set<std::string>{"12345678001", "12345678002", "12345678003"}));
  EXPECT_EQ(FilesBelow(drive_.Native("stopped")), expected);
  EXPECT_EQ(stopped.tables, first.tables);
  EXPECT_NE(stopped.tables, full.tables);
}

// The close box during a run asks first; on Yes the run stops after the file in hand and the
// window closes when it has, on No the run goes on.
TEST_F(FormLogicTest, TheCloseBoxDuringARunAsksThenStopsAndCloses) {
  for (int i = 1; i <= 3; ++i) WriteLearningBoring(drive_, "src", i);
  for (int answer : {kAnswerYes, kAnswerNo}) {
    SCOPED_TRACE(answer);
    std::filesystem::remove_all(drive_.Native("out"));
    drive_.MakeFolder("out");
    ScriptedView view;
    view.lockStep = true;  // the run waits at its first caption until the test delivers it
    FormLogic logic(view, drive_.Files());
    logic.FillBrowsers();
    ASSERT_TRUE(logic.Form_Load());
    view.answers = {answer};
    logic.ExecuteAllFiles(U"T:\\src", U"T:\\out");

    EXPECT_FALSE(logic.CloseRequested());
    view.DeliverUntilTheRunEnds(logic);

    EXPECT_EQ(view.messages, std::vector<Text>{kCloseWhileRunningQuestion});
    EXPECT_EQ(view.closed, answer == kAnswerYes ? 1 : 0);
    EXPECT_EQ(view.status, answer == kAnswerYes ? T("変換を中止しました（0 / 3 本）。") : kCaptionFinished);
    EXPECT_EQ(drive_.Exists("out/12345678003"), answer == kAnswerNo);
    EXPECT_EQ(drive_.Exists("sys/window.json"), answer == kAnswerYes);
    EXPECT_FALSE(view.calledOffThread);
    std::filesystem::remove(drive_.Native("sys/window.json"));
  }
}

// 中止 pressed while a boring waits for the soil tables' lock, held by another converter: the wait
// ends at once rather than after the lock wait, that boring is not written and teaches the tables
// nothing, and the caption counts the borings converted before it.
TEST_F(FormLogicTest, StopDuringTheWaitForTheTablesLockEndsTheWaitAndLearnsNothing) {
  for (int i = 1; i <= 3; ++i) WriteLearningBoring(drive_, "src", i);
  drive_.MakeFolder("out");
  view_.lockStep = true;
  FormLogic& logic = Started();
  // Long enough that a stop not honoured fails the test rather than ending the wait.
  logic.Engine().Patterns().SetLockWait(std::chrono::minutes(3));
  FileSystem otherConverter = drive_.Files();
  FileLock held;
  view_.onProgress = [&](int done) {
    if (done != 1) return;  // the first boring is converted; the second waits for the lock
    ASSERT_EQ(held.Lock(otherConverter, U"T:\\patdat\\KISHITU.LCK", std::chrono::milliseconds(0)),
              FileLock::Result::kLocked);
  };
  view_.onStatus = [&](const Text& caption) {
    if (caption.starts_with(U"土質パターン表はほかの変換が使用中です")) logic.Command1_Click();
  };

  logic.ExecuteAllFiles(U"T:\\src", U"T:\\out");
  view_.DeliverUntilTheRunEnds(logic);
  held.Unlock();

  EXPECT_EQ(view_.status, T("変換を中止しました（1 / 3 本）。"));
  EXPECT_TRUE(view_.messages.empty());  // no lock wait ran out
  EXPECT_EQ(view_.runStates, (std::vector<RunState>{RunState::kRunning, RunState::kStopping, RunState::kIdle}));
  std::set<std::string> borings;
  for (const auto& [path, bytes] : FilesBelow(drive_.Native("out"))) borings.insert(path.substr(0, 11));
  EXPECT_EQ(borings, std::set<std::string>{"12345678001"});
  std::string tables;
  for (const auto& [path, bytes] : FilesBelow(drive_.Native("patdat"))) tables += bytes;
  EXPECT_NE(tables.find(Sjis("試験土1")), std::string::npos);
  EXPECT_EQ(tables.find(Sjis("試験土2")), std::string::npos);
}

// During a run the controls that change what it works on take no input; should their events
// come all the same, they change nothing, and no click starts a second run after it.
TEST_F(FormLogicTest, BrowsingDuringARunChangesNothing) {
  WriteBoring(drive_, "src/12345678.001", "12345678001");
  drive_.MakeFolder("other");
  drive_.MakeFolder("out");
  view_.lockStep = true;
  FormLogic& logic = Started();
  logic.ExecuteAllFiles(U"T:\\src", U"T:\\out");
  std::vector<Text> filesAtStart = view_.files;

  logic.FolderOpened(Browser::kSource, 0);
  logic.DriveSelected(Browser::kSource, 1);
  logic.Dropped(Browser::kSource, {NativeString(drive_.Native("other"))});
  logic.Picture1_MouseMove();
  view_.DeliverUntilTheRunEnds(logic);

  EXPECT_EQ(logic.FolderPath(Browser::kSource), T("T:\\src"));
  EXPECT_EQ(view_.files, filesAtStart);
  EXPECT_EQ(std::count(view_.statusHistory.begin(), view_.statusHistory.end(), kCaptionConverting), 1);
  EXPECT_EQ(view_.status, kCaptionFinished);
  EXPECT_TRUE(drive_.Exists("out/12345678001/X5.txt"));

  Execute(logic);  // after the run, a click runs again
  EXPECT_EQ(std::count(view_.statusHistory.begin(), view_.statusHistory.end(), kCaptionConverting), 2);
}

TEST_F(FormLogicTest, PointerOverTheBackgroundClearsOnlyTheEndMessage) {
  struct Case {
    std::int16_t flag;
    bool clears;
  };
  for (const Case& c : {Case{1, true}, Case{0, false}}) {
    FormLogic& logic = Started();
    view_.SetStatusCaption(kCaptionFinished);
    logic.Engine().FinishedFlag() = c.flag;

    logic.Picture1_MouseMove();

    EXPECT_EQ(view_.status.empty(), c.clears) << c.flag;
    EXPECT_EQ(logic.Engine().FinishedFlag(), 0);
  }
}

TEST_F(FormLogicTest, TestHookConvertsEveryFileOfAFolder) {
  WriteBoring(drive_, "src/12345678.001", "12345678001");
  WriteBoring(drive_, "src/12345678.002", "12345678002");
  drive_.MakeFolder("out");
  FormLogic& logic = Started();

  logic.ExecuteAllFiles(U"T:\\src", U"T:\\out");
  view_.DeliverUntilTheRunEnds(logic);

  EXPECT_EQ(view_.BoxText(Box::kText2), T("T:\\src\\"));
  EXPECT_TRUE(drive_.Exists("out/12345678001/X5.txt"));
  EXPECT_TRUE(drive_.Exists("out/12345678002/X5.txt"));
  EXPECT_EQ(view_.status, kCaptionFinished);
}

// One file converted again and again in one window, so a run never shows what an earlier run found.
TEST_F(FormLogicTest, FindingsAreListedAfterARunWithWarningsOrErrors) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::optional<Severity> listed;  // the one finding listed, or no list at all
    long line;
  };
  const std::string header = R"("C","12345678001","","1")";
  const Case cases[] = {
      {"NotANumber", {header, R"("C","1","1","1.15","x50","30")"}, Severity::kWarning, 2},
      {"Clean", {header, R"("C","1","1","1.15","50","30")"}, std::nullopt, 0},
      {"OnlyANote", {R"("C","12345678001","","0")", R"("Q","x")"}, std::nullopt, 0},
      {"CountOutOfRange", {R"("C","12345678001","","40000")"}, Severity::kError, 1},
  };
  drive_.MakeFolder("out");
  drive_.MakeFolder("src");
  FormLogic& logic = Started();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    drive_.Write("src/12345678.001", CrLf(c.lines));
    logic.ExecuteAllFiles(U"T:\\src", U"T:\\out");
    view_.DeliverUntilTheRunEnds(logic);
    std::vector<Finding> shown = view_.shownFindings.empty() ? std::vector<Finding>() : view_.shownFindings.back();
    view_.shownFindings.clear();

    if (!c.listed) {
      EXPECT_TRUE(shown.empty());
      continue;
    }
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].severity, *c.listed);
    EXPECT_EQ(shown[0].line, c.line);
    EXPECT_EQ(shown[0].file, T("12345678.001"));
    EXPECT_EQ(view_.statusWhenFindingsShown, view_.status);  // the run's own end caption stays
  }
}

// Folder names hold brackets, commas and parentheses as often as not; the window shows each path
// of a message whole, in drive form, in its message box and in the list of findings.
TEST_F(FormLogicTest, MessagesShowPathsWholeWhateverTheirNamesHold) {
  const std::string odd = "調査（2026）/現場、A「1」";
  const Text oddFolder = T("T:\\調査（2026）\\現場、A「1」");
  drive_.MakePatternFolder(odd + "/patdat");
  SetSetting(ToUtf8(oddFolder) + "\\patdat\\");
  struct Case {
    const char* name;
    std::vector<std::string> lines;  // of the source file 12345678.001 in the odd folder
    bool removedBeforeTheRun;
    Text destination;
    Text shown;           // a line of the message box
    bool findingNamesIt;  // whether the finding of the file names the path too
  };
  const std::string header = R"("C","12345678001","","1")";
  const Case cases[] = {
      {"CreateFolderQuestion",
       {header, R"("C","1","1","1.15","50","30")"},
       false,
       oddFolder + U"\\new",
       U"作成するフォルダ: " + oddFolder + U"\\new",
       false},
      {"RefusedFile", {header}, true, U"T:\\out", U"ファイル「" + oddFolder + U"\\12345678.001」がありません。", true},
      {"StoppedFile",
       {header},
       false,
       U"T:\\out",
       U"変換元ファイル「" + oddFolder + U"\\12345678.001」の 1 行目で変換を中止しました。",
       false},
      {"TableNotWritten",
       {R"("X","12345678001","","1")", R"("X","1","1","2.0","砂","")"},
       false,
       U"T:\\out",
       U"ファイル「" + oddFolder +
           U"\\patdat\\XKISHITU.TMP」を書き込めません。書き込み先のフォルダと空き容量を確認してください。",
       true},
  };
  drive_.MakeFolder("out");
  FormLogic& logic = Started();
  logic.Engine().Files().SetFaultHook(
      [](FileOperation, const std::string& path) { return path.find("XKISHITU.TMP") != std::string::npos; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    drive_.Write(odd + "/12345678.001", CrLf(c.lines));
    logic.SetFolderPath(Browser::kSource, oddFolder);
    if (c.removedBeforeTheRun) std::filesystem::remove(drive_.Native(odd + "/12345678.001"));
    view_.SetBoxText(Box::kText1, c.destination);
    view_.selection = {0};
    view_.messages.clear();
    view_.shownFindings.clear();

    Execute(logic);

    ASSERT_EQ(view_.messages.size(), 1u);
    Text box = view_.messages[0];
    EXPECT_NE(box.find(c.shown), Text::npos) << U8(box);
    if (!c.findingNamesIt) continue;
    ASSERT_FALSE(view_.shownFindings.empty());
    Text cell = FindingCell(view_.shownFindings.back().back(), FindingColumn::kMessage);
    std::size_t pathEnd = c.shown.find(U"」");
    EXPECT_NE(cell.find(c.shown.substr(0, pathEnd)), Text::npos) << U8(cell);
  }
}

// The window's place and both folders come back at the next start; a remembered folder that has
// gone leaves what the classic start-up shows. PatdatV5.ini is not touched.
TEST_F(FormLogicTest, TheNextStartShowsTheRememberedFoldersAndPlace) {
  struct Case {
    const char* name;
    bool sourceGone;
    bool destinationGone;
  };
  for (const Case& c :
       {Case{"both there", false, false}, Case{"source gone", true, false}, Case{"destination gone", false, true}}) {
    SCOPED_TRACE(c.name);
    WriteBoring(drive_, "a/src/12345678.001", "12345678001");
    drive_.MakeFolder("b/out");
    std::string setting = drive_.Read("sys/PatdatV5.ini");
    {
      ScriptedView first;
      FormLogic logic(first, drive_.Files());
      logic.FillBrowsers();
      ASSERT_TRUE(logic.Form_Load());
      ASSERT_TRUE(logic.OpenFolder(Browser::kSource, U"T:\\a\\src"));
      first.SetBoxText(Box::kText1, U" T:\\b\\out ");
      first.place = WindowPlace{120, 45};
      logic.Command2_Click();
      EXPECT_EQ(first.closed, 1);
    }
    if (c.sourceGone) std::filesystem::remove_all(drive_.Native("a"));
    if (c.destinationGone) std::filesystem::remove_all(drive_.Native("b"));
    drive_.Files().SetCurrentFolder(U"T:\\");

    FormLogic& logic = Started();

    EXPECT_EQ(view_.place, (WindowPlace{120, 45}));
    EXPECT_EQ(view_.BoxText(Box::kText2), c.sourceGone ? T("T:\\") : T("T:\\a\\src\\"));
    EXPECT_EQ(view_.files, c.sourceGone ? std::vector<Text>{} : std::vector<Text>{U"12345678.001"});
    EXPECT_EQ(view_.BoxText(Box::kText1), c.destinationGone ? T("T:\\") : T("T:\\b\\out"));
    EXPECT_EQ(logic.FolderPath(Browser::kDestination), c.destinationGone ? T("T:\\") : T("T:\\b\\out"));
    EXPECT_EQ(drive_.Read("sys/PatdatV5.ini"), setting);
    std::filesystem::remove_all(drive_.Native("a"));
    std::filesystem::remove_all(drive_.Native("b"));
  }
}

// The texts of one role over every page of a preview's log.
std::vector<std::string> TextsOf(const LogPreview& preview, LogRole role) {
  std::vector<std::string> texts;
  for (const LogPage& page : preview.layout.pages) {
    for (const LogShape& shape : page.shapes) {
      if (const auto* text = std::get_if<LogText>(&shape); text != nullptr && text->role == role) {
        texts.push_back(text->text);
      }
    }
  }
  return texts;
}

// A boring with a layer of sand, and a blow count that is not a number (a warning).
std::string SandBoringWithAWarning(const std::string& soil) {
  return CrLf({R"("C","12345678001","","1")", R"("C","1","1","1.15","x50","30")", R"("X","","","1")",
               "\"X\",\"1\",\"\",\"2.0\",\"" + soil + "\",\"\""});
}

std::set<std::filesystem::path> FilesUnder(const std::filesystem::path& folder) {
  std::set<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) files.insert(entry.path());
  return files;
}

// Looked at as the check command looks: converted in memory, nothing written anywhere, not even a
// soil name the tables would learn.
TEST_F(FormLogicTest, DoubleClickingAListedFileOpensItsLogAndWritesNothing) {
  drive_.Write("src/12345678.001", SandBoringWithAWarning("試験砂"));
  FormLogic& logic = Started();
  ASSERT_TRUE(logic.SetFolderPath(Browser::kSource, U"T:\\src"));
  std::set<std::filesystem::path> before = FilesUnder(drive_.Root());

  logic.List1_DblClick(0);
  logic.List1_DblClick(1);  // past the list's end: nothing

  ASSERT_EQ(view_.previews.size(), 1u);
  const LogPreview& preview = view_.previews[0];
  EXPECT_EQ(preview.caption, T("柱状図 12345678001  （T:\\src\\12345678.001）"));
  EXPECT_EQ(preview.saveName, T("12345678001"));
  EXPECT_EQ(TextsOf(preview, LogRole::kSoilName), std::vector<std::string>{"試験砂"});
  EXPECT_EQ(TextsOf(preview, LogRole::kTestBlows), std::vector<std::string>{"0"});  // as X5.txt holds it
  EXPECT_NE(preview.Svg().find("<title>ボーリング柱状図 12345678001</title>"), std::string::npos);
  EXPECT_TRUE(view_.messages.empty());
  EXPECT_EQ(view_.pointers, (std::vector<int>{kPointerHourglass, kPointerDefault}));
  EXPECT_EQ(FilesUnder(drive_.Root()), before);
}

// Instead of a window, the message names the file, the line and the cause.
TEST_F(FormLogicTest, AFileWhoseConversionStopsShowsWhereAndWhyInsteadOfALog) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string expected;
  };
  const Case cases[] = {
      {"CountOutOfRange", CrLf({R"("C","12345678001","","40000")"}),
       "変換元ファイル「T:\\src\\12345678.001」の 1 行目で変換が止まるため、柱状図を表示できません。\n"},
      {"GoneSinceListed", "", "変換元ファイル「T:\\src\\12345678.001」で変換が止まるため、柱状図を表示できません。\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    drive_.Write("src/12345678.001", CrLf({R"("C","12345678001","","0")"}));
    ScriptedView view;
    FormLogic logic(view, drive_.Files());
    logic.FillBrowsers();
    ASSERT_TRUE(logic.Form_Load());
    ASSERT_TRUE(logic.SetFolderPath(Browser::kSource, U"T:\\src"));
    if (c.bytes.empty()) {
      std::filesystem::remove(drive_.Native("src/12345678.001"));
    } else {
      drive_.Write("src/12345678.001", c.bytes);
    }

    logic.List1_DblClick(0);

    EXPECT_TRUE(view.previews.empty());
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_TRUE(ToUtf8(view.messages[0]).starts_with(c.expected)) << ToUtf8(view.messages[0]);
    EXPECT_GT(view.messages[0].size(), FromUtf8(c.expected).size());  // and the cause after it
  }
}

// The controls take no input during a run; should a double-click come through, it opens nothing.
TEST_F(FormLogicTest, ADoubleClickDuringARunOpensNothing) {
  drive_.Write("src/12345678.001", SandBoringWithAWarning("砂"));
  drive_.MakeFolder("out");
  FormLogic& logic = Started();
  logic.ExecuteAllFiles(U"T:\\src", U"T:\\out");
  ASSERT_TRUE(logic.Running());
  logic.List1_DblClick(0);
  view_.DeliverUntilTheRunEnds(logic);
  ASSERT_EQ(view_.shownFindings.size(), 1u);
  drive_.Write("src/12345678.001", SandBoringWithAWarning("砂"));
  logic.ExecuteAllFiles(U"T:\\src", U"T:\\out");
  logic.FindingOpened(0);
  view_.DeliverUntilTheRunEnds(logic);

  EXPECT_TRUE(view_.previews.empty());
}

// A finding of a file the run converted opens what it wrote; one of a file that stopped opens the
// source file, which says why it stopped.
TEST_F(FormLogicTest, AFindingOpensTheBoringFolderOfAConvertedFile) {
  drive_.Write("src/12345678.001", SandBoringWithAWarning("砂"));
  drive_.Write("src/12345678.002", CrLf({R"("C","12345678002","","40000")"}));
  drive_.MakeFolder("out");
  FormLogic& logic = Started();
  logic.ExecuteAllFiles(U"T:\\src", U"T:\\out");
  view_.DeliverUntilTheRunEnds(logic);
  ASSERT_EQ(view_.shownFindings.size(), 1u);
  const std::vector<Finding>& shown = view_.shownFindings[0];
  ASSERT_EQ(shown.size(), 2u);
  // The source changes after the run: the boring folder shows what the run wrote.
  drive_.Write("src/12345678.001", SandBoringWithAWarning("礫"));
  view_.messages.clear();  // the run's own

  logic.FindingOpened(shown[0].file == T("12345678.001") ? 0 : 1);
  logic.FindingOpened(shown[0].file == T("12345678.001") ? 1 : 0);

  ASSERT_EQ(view_.previews.size(), 1u);
  EXPECT_EQ(view_.previews[0].caption, T("柱状図 12345678001  （T:\\out\\12345678001）"));
  EXPECT_EQ(TextsOf(view_.previews[0], LogRole::kSoilName), std::vector<std::string>{"砂"});
  ASSERT_EQ(view_.messages.size(), 1u);
  EXPECT_TRUE(ToUtf8(view_.messages[0]).starts_with("変換元ファイル「T:\\src\\12345678.002」の 1 行目で"));

  // A later run without findings leaves the list open: its rows still open what their run wrote.
  WriteBoring(drive_, "clean/12345678.003", "12345678003");
  drive_.MakeFolder("out2");
  logic.ExecuteAllFiles(U"T:\\clean", U"T:\\out2");
  view_.DeliverUntilTheRunEnds(logic);
  ASSERT_EQ(view_.shownFindings.size(), 1u);
  logic.FindingOpened(shown[0].file == T("12345678.001") ? 0 : 1);
  ASSERT_EQ(view_.previews.size(), 2u);
  EXPECT_EQ(view_.previews[1].caption, T("柱状図 12345678001  （T:\\out\\12345678001）"));
}

// 200 dpi, unless the stacked pages would pass what many viewers open; then as much as fits.
TEST(LogPreviewTest, PngPictureIs200DpiUnlessTooTallForOnePicture) {
  struct Case {
    int pages;
    int width;
  };
  for (const Case& c : {Case{1, 1654}, Case{2, 1654}, Case{13, 1654}, Case{40, 555}}) {
    SCOPED_TRACE(c.pages);
    StackedPicture picture = PngPicture(c.pages);
    EXPECT_EQ(picture.width, c.width);
    EXPECT_LE(picture.height, kPngMostPixels);
    ASSERT_EQ(picture.pageTops.size(), static_cast<std::size_t>(c.pages));
    EXPECT_NEAR(picture.pageTops.back() + kPageHeight * picture.pixelsPerMm, picture.height, 1);
  }
}

TEST(WindowSettingsTest, JsonKeepsWhatIsRememberedAndForgetsWhatItCannotRead) {
  WindowSettings settings{U"C:\\データ\\現場A", U"D:\\出力", WindowPlace{-8, 1200}};
  EXPECT_EQ(WindowSettingsOf(WindowSettingsJson(settings)), settings);
  EXPECT_EQ(WindowSettingsOf(WindowSettingsJson(WindowSettings{})), WindowSettings{});
  struct Case {
    const char* json;
    WindowSettings read;
  };
  const Case cases[] = {
      {"", {}},
      {"not json", {}},
      {"[1, 2]", {}},
      {R"({"source": 3, "destination": "D:\\x"})", {Text(), U"D:\\x", std::nullopt}},
      {R"({"window": {"left": 1}})", {}},
      {R"({"window": {"left": "1", "top": 2}})", {}},
      {R"({"source": "C:\\a", "window": {"left": 10, "top": 20}, "later": true})",
       {U"C:\\a", Text(), WindowPlace{10, 20}}},
  };
  for (const Case& c : cases) EXPECT_EQ(WindowSettingsOf(c.json), c.read) << c.json;
}

// A folder dropped on a side opens there; source files dropped open their folder with those
// files selected; files name no destination.
TEST_F(FormLogicTest, DroppedFoldersAndFilesOpenWhereTheyAreDropped) {
  WriteBoring(drive_, "src/12345678.001", "12345678001");
  WriteBoring(drive_, "src/12345678.002", "12345678002");
  WriteBoring(drive_, "src/12345678.003", "12345678003");
  drive_.Write("src/notes.txt", "x");
  drive_.MakeFolder("out");
  auto native = [&](const char* relative) { return NativeString(drive_.Native(relative)); };
  FormLogic& logic = Started();

  logic.Dropped(Browser::kDestination, {native("out")});
  EXPECT_EQ(view_.BoxText(Box::kText1), T("T:\\out"));

  logic.Dropped(Browser::kDestination, {native("src/12345678.001")});
  EXPECT_EQ(view_.BoxText(Box::kText1), T("T:\\out"));

  logic.Dropped(Browser::kSource, {native("src")});
  EXPECT_EQ(view_.BoxText(Box::kText2), T("T:\\src\\"));
  EXPECT_EQ(view_.files.size(), 3u);
  EXPECT_TRUE(view_.selection.empty());

  logic.SetFolderPath(Browser::kSource, U"T:\\");
  logic.Dropped(Browser::kSource, {native("src/12345678.003"), native("src/notes.txt"), native("src/12345678.001")});
  EXPECT_EQ(view_.BoxText(Box::kText2), T("T:\\src\\"));
  EXPECT_EQ(view_.selection, (std::vector<int>{0, 2}));
  EXPECT_EQ(logic.CollectSelectedFiles(), (std::vector<Text>{U"12345678.001", U"12345678.003"}));

  logic.Dropped(Browser::kSource, {native("nothing-here")});
  EXPECT_EQ(view_.BoxText(Box::kText2), T("T:\\src\\"));
}

TEST(FindingsTableTest, CsvIsUtf8WithBomCrLfAndQuotesWhereNeeded) {
  std::vector<Finding> findings{
      {U"12345678.001", 12, Severity::kWarning, "not-a-number", U"数値ではありません：「x50」"},
      {U"a,b.001", 0, Severity::kError, "file-stopped", U"引用符 \"x\" を含む"},
      {U"12345678.002", 3, Severity::kInfo, "soil-name-learned", U"一行目\r\n二行目"},
  };

  std::string expected =
      "\xEF\xBB\xBF"
      "ファイル,行,重大度,コード,内容\r\n"
      "12345678.001,12,警告,not-a-number,数値ではありません：「x50」\r\n"
      "\"a,b.001\",,エラー,file-stopped,\"引用符 \"\"x\"\" を含む\"\r\n"
      "12345678.002,3,情報,soil-name-learned,\"一行目\r\n二行目\"\r\n";
  EXPECT_EQ(FindingsCsv(findings), expected);
  EXPECT_EQ(FindingsCsv({}),
            "\xEF\xBB\xBF"
            "ファイル,行,重大度,コード,内容\r\n");
}

// Lines sort by their number (a text sort would put 10 before 9), those on no line first.
TEST(FindingsTableTest, ColumnsSortLinesByNumberAndTextsByCharacters) {
  struct Case {
    Finding a, b;
    FindingColumn column;
    int sign;
  };
  auto at = [](const char32_t* file, long line) { return Finding{file, line, Severity::kWarning, "code", U"m"}; };
  const Case cases[] = {
      {at(U"f", 9), at(U"f", 10), FindingColumn::kLine, -1},
      {at(U"f", 0), at(U"f", 1), FindingColumn::kLine, -1},
      {at(U"f", 7), at(U"g", 7), FindingColumn::kLine, 0},
      {at(U"12345678.010", 1), at(U"12345678.009", 2), FindingColumn::kFile, 1},
  };
  for (const Case& c : cases) {
    int result = CompareFindings(c.a, c.b, c.column);
    EXPECT_EQ((result > 0) - (result < 0), c.sign) << ToUtf8(c.a.file) << " " << c.a.line;
    result = CompareFindings(c.b, c.a, c.column);
    EXPECT_EQ((result > 0) - (result < 0), -c.sign);
  }
}

}  // namespace
}  // namespace tq::test
