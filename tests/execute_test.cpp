// Whole Execute commands: the checks and their messages, the per-file loop, failures, and the
// borings going into place while later files convert.
#include "run/execute.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <set>

#include "platform/file_lock.h"
#include "platform/file_system.h"
#include "support/test_support.h"

namespace tq {
namespace {

using test::CrLf;
using test::FolderFiles;
using test::ScriptedWindow;
using test::T;
using test::TempDrive;
using test::U8;

// The expected texts of the invalid-path message and of the two captions; a completed run sets
// kConverting then kFinished, while every stopped run in these tests ends with an empty caption.
const Text kInvalidPath = U"指定されたパスは正しくありません。";
const Text kConverting = U"只今変換中！　しばらくお待ちください。";
const Text kFinished = U"変換が正常に終了しました。";

// A source file: its first record, the given records, and a record of a kind outside the chain
// (a file must not end inside its title section).
std::string Boring(const std::string& id, const std::vector<std::string>& moreLines) {
  // The first record is an "A" record whose second field is the boring identifier; the
  // refused-file test shows it must be 11 characters, so "12345678001" passes and "1234567800"
  // does not.
  std::vector<std::string> lines{"\"A\",\"" + id + "\",\"\""};
  lines.insert(lines.end(), moreLines.begin(), moreLines.end());
  // The closing "Q" record is of a kind outside the chain, so no test file ends inside its title
  // section.
  lines.push_back("\"Q\",\"end\"");
  return CrLf(lines);
}

// A section C header with count 1 followed by exactly one row; converting it gives kX5.
const std::vector<std::string> kSectionC = {"\"C\",\"\",\"\",\"1\"", "\"C\",\"\",\"\",\"1.15\",\"12\",\"30\""};
// The X5.txt bytes expected from kSectionC: the layer number right-aligned in four characters, the
// depth 1.15 in seven, then 12 and 30 in their columns.
const std::string kX5 = CrLf({"   1,   1.15,12,,30,,,,,,"});

// Each test gets a fresh TempDrive with folders src, out and the pattern folder pat, a Converter
// over that drive's file system, and a scripted window pointed at src and out.
class ExecuteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folders are made before the converter is told of pat and before the window names src and
    // out, so the source and destination checks find them.
    drive_.MakeFolder("src");
    drive_.MakeFolder("out");
    drive_.MakePatternFolder("pat");
    // The pattern folder is given with a trailing backslash, which a destination may not have (see
    // DestinationEndingWithABackslashIsRefused).
    converter_.Patterns().SetFolder(U"T:\\pat\\");
    window_.source = U"T:\\src\\";
    window_.destination = U"T:\\out";
  }

  // Writes the file under src and appends it to the window's items as selected, keeping items and
  // selected the same length, index for index.
  void AddSource(const std::string& name, const std::string& bytes) {
    drive_.Write("src/" + name, bytes);
    window_.items.push_back(test::T(name));
    window_.selected.push_back(true);
  }

  // Running through the window records messages, captions, pointers, focus and consumed answers on
  // window_ for the checks that follow.
  RunOutcome Run() { return window_.Run(converter_); }

  // Asserts that exactly one message was shown; texts are compared through U8 so that a mismatch
  // prints as readable UTF-8.
  void ExpectOneMessage(const Text& text, int style, const std::optional<Text>& title) {
    ASSERT_EQ(window_.messages.size(), 1u);
    EXPECT_EQ(U8(window_.messages[0].text), U8(text));
    EXPECT_EQ(window_.messages[0].style, style);
    EXPECT_EQ(window_.messages[0].title, title);
  }

  TempDrive drive_;
  // converter_ is declared after drive_ so it is built from drive_.Files() once the drive exists;
  // swapping the two members would hand it an unconstructed drive.
  Converter converter_{drive_.Files()};
  ScriptedWindow window_;
};

// The folder for each boring is named by its 11-character identifier, not by its source file name.
TEST_F(ExecuteTest, TwoFilesConvertIntoTheirBoringFolders) {
  AddSource("12345678.001", Boring("12345678001", kSectionC));
  AddSource("12345678.002", Boring("12345678002", {}));
  EXPECT_EQ(Run(), RunOutcome::kCompleted);
  EXPECT_TRUE(window_.messages.empty());
  // On success the caption goes converting then finished and the pointer hourglass then default,
  // with no message shown.
  EXPECT_EQ(window_.captions, (std::vector<Text>{kConverting, kFinished}));
  EXPECT_EQ(window_.pointers, (std::vector<int>{kPointerHourglass, kPointerDefault}));
  EXPECT_EQ(converter_.FinishedFlag(), 1);
  EXPECT_EQ(drive_.Read("out/12345678001/X5.txt"), kX5);
  EXPECT_TRUE(drive_.Exists("out/12345678001/titl01.txt"));
  EXPECT_TRUE(drive_.Exists("out/12345678002/titl04.txt"));
  EXPECT_FALSE(drive_.Exists("out/12345678002/X5.txt")) << "no section C, no X5.txt";
}

// The asterisk fails the source check before any file is read: one style 48 message titled with
// the path, and focusCount stays 0, unlike the destination failure below, where it is 1.
TEST_F(ExecuteTest, SourceFolderFailsTheCheck) {
  window_.source = U"T:\\a*";
  EXPECT_EQ(Run(), RunOutcome::kStoppedByCheck);
  ExpectOneMessage(kInvalidPath, 48, U"T:\\a*");
  EXPECT_EQ(window_.LastCaption(), U"");
  EXPECT_EQ(window_.focusCount, 0);
}

// A source with no drive gives a style 64 message first, then the invalid-path message titled with
// the text trimmed of its spaces: "  src " becomes "src".
TEST_F(ExecuteTest, SourceWithoutDriveShowsBothMessages) {
  window_.source = U"  src ";
  EXPECT_EQ(Run(), RunOutcome::kStoppedByCheck);
  ASSERT_EQ(window_.messages.size(), 2u);
  EXPECT_EQ(window_.messages[0].style, 64);
  EXPECT_EQ(window_.messages[1].text, kInvalidPath);
  EXPECT_EQ(window_.messages[1].title, U"src") << "titled with the trimmed text";
}

// The destination check also trims: " Q:\\out " is shown as "Q:\\out", and focus is moved once.
TEST_F(ExecuteTest, DestinationFailsTheCheck) {
  window_.destination = U" Q:\\out ";
  EXPECT_EQ(Run(), RunOutcome::kStoppedByCheck);
  ExpectOneMessage(kInvalidPath, 48, U"Q:\\out");
  EXPECT_EQ(window_.focusCount, 1);
  EXPECT_EQ(window_.LastCaption(), U"");
}

TEST_F(ExecuteTest, DestinationEndingWithABackslashIsRefused) {
  // Both a folder and a bare drive root ending with a backslash are refused; messages are cleared
  // each round so that ExpectOneMessage sees only that round's message.
  for (Text destination : {U"T:\\out\\", U"T:\\"}) {
    window_.messages.clear();
    window_.destination = destination;
    EXPECT_EQ(Run(), RunOutcome::kStoppedByCheck);
    ExpectOneMessage(U"最後のフォルダに「￥」は要りません。", 48, destination);
  }
}

// A missing destination two levels deep leads to a style 36 question naming the folder, with no
// title; the scripted answer No stops the run and creates neither level.
TEST_F(ExecuteTest, DeclinedDestinationStops) {
  AddSource("12345678.001", Boring("12345678001", {}));
  window_.destination = U"T:\\new\\deeper";
  window_.answers = {kAnswerNo};
  EXPECT_EQ(Run(), RunOutcome::kStoppedByCheck);
  ExpectOneMessage(U"フォルダがありません。新規作成しますか？\n作成するフォルダ: T:\\new\\deeper", 36, std::nullopt);
  EXPECT_FALSE(drive_.Exists("new"));
  EXPECT_EQ(window_.LastCaption(), U"");
}

TEST_F(ExecuteTest, AcceptedDestinationIsCreatedAndUsed) {
  AddSource("12345678.001", Boring("12345678001", {}));
  window_.destination = U"T:\\new\\deeper";
  // With Yes, every missing level ("new" and then "deeper") is created, and the boring folder goes
  // inside the deepest one.
  window_.answers = {kAnswerYes};
  EXPECT_EQ(Run(), RunOutcome::kCompleted);
  EXPECT_TRUE(drive_.Exists("new/deeper/12345678001/titl01.txt"));
}

TEST_F(ExecuteTest, NothingSelected) {
  AddSource("12345678.001", Boring("12345678001", {}));
  // The only item is deselected, so the run stops with a style 0 message and the pointer back at
  // default.
  window_.selected = {false};
  EXPECT_EQ(Run(), RunOutcome::kStoppedByCheck);
  ExpectOneMessage(U"変換元ファイルが選択されていません。", 0, std::nullopt);
  EXPECT_EQ(window_.LastPointer(), kPointerDefault);
  EXPECT_EQ(window_.LastCaption(), U"");
}

TEST_F(ExecuteTest, RefusedFileStopsTheRunKeepingEarlierFiles) {
  AddSource("12345678.001", Boring("12345678001", {}));
  // The second file's identifier has ten characters. The outcome is kFileRefused, not
  // kConversionFailed; the first boring stays converted, the third is never started and
  // FinishedFlag stays 0.
  AddSource("12345678.002", Boring("1234567800", {}));  // ten characters
  AddSource("12345678.003", Boring("12345678003", {}));
  EXPECT_EQ(Run(), RunOutcome::kFileRefused);
  // The classic text, then which file and why.
  ExpectOneMessage(
      U"指定されたﾌｧｲﾙは正しくありません\nファイル「T:\\src\\12345678.002」のボーリング識別子「1234567800」は 10 "
      U"文字です。ボーリング識別子（最初の行の 2 番目の項目）は 11 文字でなければなりません。",
      0, std::nullopt);
  EXPECT_TRUE(drive_.Exists("out/12345678001/titl01.txt"));
  EXPECT_FALSE(drive_.Exists("out/12345678003"));
  EXPECT_EQ(window_.LastPointer(), kPointerDefault);
  EXPECT_EQ(window_.LastCaption(), U"");
  EXPECT_EQ(converter_.FinishedFlag(), 0);
}

TEST_F(ExecuteTest, MissingSelectedFileIsRefused) {
  // A selected name with no file in src is refused, and the message gives the full path, source
  // folder followed by name.
  window_.SelectAll({U"12345678.009"});
  EXPECT_EQ(Run(), RunOutcome::kFileRefused);
  ExpectOneMessage(U"指定されたﾌｧｲﾙは正しくありません\nファイル「T:\\src\\12345678.009」がありません。", 0,
                   std::nullopt);
}

TEST_F(ExecuteTest, MalformedFileStopsWithFileLineAndCause) {
  AddSource("12345678.001", Boring("12345678001", {"\"C\",\"\",\"\",\"3\"", "\"C\",\"\",\"\",\"1\",\"2\",\"3\""}));
  AddSource("12345678.002", Boring("12345678002", {}));
  EXPECT_EQ(Run(), RunOutcome::kConversionFailed);
  ASSERT_EQ(window_.messages.size(), 1u);
  const std::string text = U8(window_.messages[0].text);
  EXPECT_EQ(window_.messages[0].style, 48);
  EXPECT_NE(text.find("T:\\src\\12345678.001"), std::string::npos) << text;
  EXPECT_NE(text.find("4 行目"), std::string::npos) << text;  // the last line, taken for a row
  EXPECT_NE(text.find("途中で終わっています"), std::string::npos) << text;
  EXPECT_NE(text.find("このボーリングのファイルは一つも書き込んでいません。"), std::string::npos) << text;
  // Nothing of the boring that stopped is written, and no later file is opened.
  EXPECT_FALSE(drive_.Exists("out/12345678001")) << "nothing of the boring that stopped is written";
  EXPECT_FALSE(drive_.Exists("out/12345678002")) << "later files are not processed";
  EXPECT_EQ(window_.LastCaption(), U"");
  EXPECT_EQ(window_.LastPointer(), kPointerDefault);
  EXPECT_EQ(converter_.FinishedFlag(), 0);
}

// A boring that stops half-way leaves its folder exactly as an earlier conversion left it; the
// borings before it in the run stay converted.
TEST_F(ExecuteTest, FileThatStopsLeavesItsBoringFolderAsItWas) {
  // An earlier conversion's files plus notes.txt, which no conversion writes; the snapshot in
  // before must match byte for byte after the failure.
  drive_.Write("out/12345678002/titl01.txt", "old title\r\n");
  drive_.Write("out/12345678002/X5.txt", "old X5\r\n");
  drive_.Write("out/12345678002/notes.txt", "kept\r\n");
  const auto before = FolderFiles(drive_, "out/12345678002");
  AddSource("12345678.001", Boring("12345678001", kSectionC));
  // Section C, then an E header with count 4 and no rows, so the file stops only after section C
  // has been read.
  AddSource("12345678.002", Boring("12345678002", {kSectionC[0], kSectionC[1], "\"E\",\"\",\"\",\"4\""}));
  EXPECT_EQ(Run(), RunOutcome::kConversionFailed);
  EXPECT_EQ(FolderFiles(drive_, "out/12345678002"), before);
  EXPECT_EQ(drive_.Read("out/12345678001/X5.txt"), kX5);
  ASSERT_EQ(window_.messages.size(), 1u);
  EXPECT_NE(U8(window_.messages[0].text).find("このボーリングのファイルは一つも書き込んでいません。"),
            std::string::npos);
}

// A boring folder that is a symbolic link would take the files outside the destination folder.
TEST_F(ExecuteTest, BoringFolderThatIsASymbolicLinkIsRefused) {
  drive_.MakeFolder("elsewhere");
  std::error_code linkError;
  // out/12345678001 is made a link to elsewhere; where the system refuses to make the link, the
  // test is skipped rather than failed.
  std::filesystem::create_directory_symlink(drive_.Native("elsewhere"), drive_.Native("out/12345678001"), linkError);
  if (linkError) GTEST_SKIP() << "this system makes no symbolic links here: " << linkError.message();
  AddSource("12345678.001", Boring("12345678001", kSectionC));
  EXPECT_EQ(Run(), RunOutcome::kConversionFailed);
  ASSERT_EQ(window_.messages.size(), 1u);
  EXPECT_NE(window_.messages[0].text.find(U"「T:\\out\\12345678001」はシンボリックリンクです"), Text::npos)
      << U8(window_.messages[0].text);
  // The refusal must come before any file is written through the link.
  EXPECT_TRUE(std::filesystem::is_empty(drive_.Native("elsewhere")));
}

TEST_F(ExecuteTest, OutputThatCannotBeWrittenStopsTheRun) {
  AddSource("12345678.001", Boring("12345678001", kSectionC));
  // The hook makes every operation on a path ending in X5.txt fail.
  converter_.Files().SetFaultHook([](FileOperation, const std::string& path) { return path.ends_with("X5.txt"); });
  EXPECT_EQ(Run(), RunOutcome::kConversionFailed);
  ASSERT_EQ(window_.messages.size(), 1u);
  EXPECT_NE(U8(window_.messages[0].text).find("X5.txt"), std::string::npos);
  EXPECT_EQ(window_.LastCaption(), U"");
}

// A window that also keeps what the run reports of each file.
class ReportingWindow : public ScriptedWindow {
 public:
  // Each SourceFileDone call is kept in order, one report per boring that reached that point.
  std::vector<SourceFileReport> reports;
  void SourceFileDone(const SourceFileReport& report) override { reports.push_back(report); }
};

// While one boring goes into place the next is converted; when the first cannot be put in
// place, the run must end as if the next had never been started: not written, not reported,
// and its soil names not taught to the tables.
TEST_F(ExecuteTest, ABoringThatCannotBePutInPlaceEndsTheRunBeforeTheNextChangesAnything) {
  // An X header with count 1 and one layer row naming a soil; converting it would add rows to
  // KISHITU.TXT and XKISHITU.TXT in pat, which this test expects to remain empty.
  const std::vector<std::string> newSoilName = {R"("X","a","b","1")", R"("X","1","1","2.0","砂","")"};
  AddSource("12345678.001", Boring("12345678001", kSectionC));
  AddSource("12345678.002", Boring("12345678002", kSectionC));
  AddSource("12345678.003", Boring("12345678003", newSoilName));
  // Only the second boring's X5.txt fails, so the first goes into place and the failure happens
  // while the third may already be converting.
  converter_.Files().SetFaultHook([](FileOperation, const std::string& path) {
    return path.find("12345678002") != std::string::npos && path.ends_with("X5.txt");
  });
  // A separate window is used to capture the reports; it copies source and destination from
  // window_ and selects all three files.
  ReportingWindow window;
  window.source = window_.source;
  window.destination = window_.destination;
  window.SelectAll({U"12345678.001", U"12345678.002", U"12345678.003"});

  EXPECT_EQ(window.Run(converter_), RunOutcome::kConversionFailed);
  ASSERT_EQ(window.messages.size(), 1u);
  EXPECT_NE(window.messages[0].text.find(U"12345678.002"), Text::npos) << U8(window.messages[0].text);
  EXPECT_EQ(drive_.Read("out/12345678001/X5.txt"), kX5);
  EXPECT_FALSE(drive_.Exists("out/12345678002"));
  EXPECT_FALSE(drive_.Exists("out/12345678003"));
  EXPECT_EQ(drive_.Read("pat/KISHITU.TXT"), "") << "the third boring taught the tables";
  EXPECT_EQ(drive_.Read("pat/XKISHITU.TXT"), "") << "the third boring taught the tables";
  // Two reports only: the first lists the files it wrote, the second lists none and carries a
  // kFileStopped finding; the third is never reported.
  ASSERT_EQ(window.reports.size(), 2u);
  EXPECT_EQ(window.reports[0].written.empty(), false);
  EXPECT_EQ(window.reports[1].source, U"12345678.002");
  EXPECT_TRUE(window.reports[1].written.empty()) << "reported as written although nothing was";
  EXPECT_TRUE(std::any_of(window.reports[1].findings.begin(), window.reports[1].findings.end(),
                          [](const Finding& f) { return f.code == finding_code::kFileStopped; }));
}

// A window that, as each boring is reported, tries the soil tables' lock as another converter
// sharing the pattern folder would, without waiting.
class LockTryingWindow : public ReportingWindow {
 public:
  // Holds a reference, so the FileSystem passed in must outlive the window.
  explicit LockTryingWindow(const FileSystem& files) : files_(files) {}
  std::vector<FileLock::Result> locks;
  void SourceFileDone(const SourceFileReport& report) override {
    ReportingWindow::SourceFileDone(report);
    FileLock other;
    // A zero timeout makes Lock return at once; kLocked here means no one else held the tables'
    // lock at the moment the boring was reported.
    locks.push_back(other.Lock(files_, U"T:\\pat\\KISHITU.LCK", std::chrono::milliseconds(0)));
  }

 private:
  const FileSystem& files_;
};

// A boring that teaches the tables a name waits first for the borings before it to go into
// place, and reports them; that wait is on this converter's own disk, so the lock on the tables
// must be free meanwhile.
TEST_F(ExecuteTest, OtherConvertersDoNotWaitForThisOnesDiskBeforeTheTablesChange) {
  AddSource("12345678.001", Boring("12345678001", kSectionC));
  AddSource("12345678.002", Boring("12345678002", {R"("X","a","b","1")", R"("X","1","1","2.0","砂","")"}));
  LockTryingWindow window(converter_.Files());
  window.source = window_.source;
  window.destination = window_.destination;
  window.SelectAll({U"12345678.001", U"12345678.002"});

  EXPECT_EQ(window.Run(converter_), RunOutcome::kCompleted);
  ASSERT_EQ(window.reports.size(), 2u);
  EXPECT_EQ(window.locks, (std::vector<FileLock::Result>{FileLock::Result::kLocked, FileLock::Result::kLocked}))
      << "the first boring is reported while the second waits to teach the tables";
  // After both borings, the two tables in pat read the same bytes.
  EXPECT_EQ(drive_.Read("pat/KISHITU.TXT"), drive_.Read("pat/XKISHITU.TXT"));
}

// A boring repeated in the next file finds the files the first one put in place.
// Borings go into place while later files are converted; a file whose boring is one of those
// must still see what the earlier file wrote, however many files stand between them.
TEST_F(ExecuteTest, ARepeatedBoringSeesWhatAnEarlierFileWrote) {
  // Each case converts into its own destination outN, so no case sees the output of an earlier
  // one.
  struct Case {
    const char* name;
    int filesBetween;
  } cases[] = {{"next file", 0}, {"one file between", 1}, {"three files between", 3}};
  AddSource("12345678.001", Boring("12345678001", kSectionC));
  // Filler borings 12345678100, 12345678101 and 12345678102 with no sections, placed between the
  // two files of boring 12345678001.
  for (int k = 0; k < 3; ++k)
    AddSource("12345678.10" + std::to_string(k), Boring("1234567810" + std::to_string(k), {}));
  // 12345678.002 repeats identifier 12345678001 with no sections; it must find the first file's
  // X5.txt and report kStaleOutput, and that X5.txt stays kX5.
  AddSource("12345678.002", Boring("12345678001", {}));
  for (const Case& c : cases) {
    std::string out = "out" + std::to_string(c.filesBetween);
    drive_.MakeFolder(out);
    std::vector<Text> selected = {U"12345678.001"};
    // With filesBetween 3 the selection is .001, .100, .101, .102, .002.
    for (int k = 0; k < c.filesBetween; ++k) selected.push_back(T("12345678.10" + std::to_string(k)));
    selected.push_back(U"12345678.002");
    ReportingWindow window;
    window.source = window_.source;
    window.destination = U"T:\\" + T(out);
    window.SelectAll(selected);
    EXPECT_EQ(window.Run(converter_), RunOutcome::kCompleted) << c.name;
    ASSERT_EQ(window.reports.size(), selected.size()) << c.name;
    std::set<std::string> codes;
    for (const Finding& finding : window.reports.back().findings) codes.insert(finding.code);
    EXPECT_TRUE(codes.contains(finding_code::kStaleOutput))
        << c.name << ": the repeat did not see the first one's X5.txt";
    EXPECT_EQ(drive_.Read(out + "/12345678001/X5.txt"), kX5) << c.name;
  }
}

TEST_F(ExecuteTest, TitleFieldsDoNotCarryIntoTheNextFile) {
  // A second A record sets a title field; the next file's titl01.txt must begin with an empty
  // line, so title fields start empty for each file.
  AddSource("12345678.001", Boring("12345678001", {"\"A\",\"\",\"\",\"First site\""}));
  AddSource("12345678.002", Boring("12345678002", {}));
  ASSERT_EQ(Run(), RunOutcome::kCompleted);
  EXPECT_EQ(drive_.Read("out/12345678001/titl01.txt").substr(0, 12), "First site\r\n");
  EXPECT_EQ(drive_.Read("out/12345678002/titl01.txt").substr(0, 2), "\r\n");
}

TEST_F(ExecuteTest, RecordKindsAreNormalisedWhereverTheRunReadsThem) {
  // A lower-case kind right after a short title section, a full-width one after the title.
  AddSource("12345678.001", Boring("12345678001", {"\"c\",\"\",\"\",\"1\"", "\"C\",\"\",\"\",\"1.15\",\"12\",\"30\""}));
  // The first file has a lower-case "c" right after the title section; the second, in Shift_JIS,
  // uses full-width "Ａ" and "Ｃ" and has no closing Q record. Both must give the same kX5.
  AddSource("12345678.002", test::Sjis("\"Ａ\",\"12345678002\",\"\"\r\n") +
                                CrLf({"\"Ｃ\",\"\",\"\",\"1\"", "\"C\",\"\",\"\",\"1.15\",\"12\",\"30\""}));
  ASSERT_EQ(Run(), RunOutcome::kCompleted);
  EXPECT_EQ(drive_.Read("out/12345678001/X5.txt"), kX5);
  EXPECT_EQ(drive_.Read("out/12345678002/X5.txt"), kX5);
}

TEST_F(ExecuteTest, SectionOutOfOrderIsPassedOver) {
  // A Q record comes before the D and C sections; the run still completes, and the C section that
  // follows writes no X5.txt.
  AddSource("12345678.001",
            Boring("12345678001", {"\"Q\",\"unknown\"", "\"D\",\"\",\"\",\"0\"", kSectionC[0], kSectionC[1]}));
  ASSERT_EQ(Run(), RunOutcome::kCompleted);
  EXPECT_FALSE(drive_.Exists("out/12345678001/X5.txt"));
}

TEST_F(ExecuteTest, DestinationWithoutBackslashAfterTheColonLandsInTheCheckedFolder) {
  AddSource("12345678.001", Boring("12345678001", kSectionC));
  drive_.MakeFolder("elsewhere");
  // "T:out" and "T:src" are relative to the drive; with the current folder set to T:\elsewhere,
  // the output must still land in T:\out and not in T:\elsewhere\out.
  converter_.Files().SetCurrentFolder(U"T:\\elsewhere");
  window_.destination = U"T:out";
  window_.source = U"T:src";
  ASSERT_EQ(Run(), RunOutcome::kCompleted);
  EXPECT_EQ(drive_.Read("out/12345678001/X5.txt"), kX5);
  EXPECT_FALSE(drive_.Exists("elsewhere/out"));
}

TEST_F(ExecuteTest, ConvertingTwiceKeepsFilesOfMissingSections) {
  AddSource("12345678.001", Boring("12345678001", kSectionC));
  ASSERT_EQ(Run(), RunOutcome::kCompleted);
  // The second conversion reads a file with no section C; the X5.txt from the first conversion
  // must stay as it was.
  drive_.Write("src/12345678.001", Boring("12345678001", {}));
  ASSERT_EQ(Run(), RunOutcome::kCompleted);
  EXPECT_EQ(drive_.Read("out/12345678001/X5.txt"), kX5);
}

TEST_F(ExecuteTest, CountOutsideTheRangeStopsTheRunNamingItsLine) {
  const std::string headers[] = {
      "\"C\",\"\",\"\",\"70000\"",
      "\"X\",\"\",\"\",\"40000\"",  // the X header right after the chain
      "\"X\",\"\",\"\",\"1e39\"",   // beyond single precision
  };
  for (const std::string& header : headers) {
    // window_ is replaced each round, which clears items, messages and answers, so the same file
    // name is added once per round and its bytes are overwritten.
    window_ = ScriptedWindow();
    window_.source = U"T:\\src\\";
    window_.destination = U"T:\\out";
    AddSource("12345678.001", Boring("12345678001", {header}));
    EXPECT_EQ(Run(), RunOutcome::kConversionFailed) << header;
    ASSERT_EQ(window_.messages.size(), 1u) << header;
    EXPECT_NE(U8(window_.messages[0].text).find("2 行目"), std::string::npos) << U8(window_.messages[0].text);
  }
}

// Two converters in one process: each keeps its own current drive, write failures, pattern
// folder and finished flag.
TEST(TwoConverters, ShareNothing) {
  TempDrive failing;
  TempDrive working;
  Converter first(failing.Files());
  Converter second(working.Files());
  // Both drives get the same layout and a current drive of Z; the two converters then differ only
  // in the fault hook and the pattern folder.
  for (auto [drive, converter] : {std::pair{&failing, &first}, std::pair{&working, &second}}) {
    drive->MakeFolder("out");
    drive->MakePatternFolder("patdat");
    drive->Write("src/12345678.001", Boring("12345678001", kSectionC));
    converter->Files().SetCurrentDrive(U'Z');
  }
  second.Patterns().SetFolder(U"T:\\patdat\\");
  first.Files().SetFaultHook([](FileOperation, const std::string& path) { return path.ends_with("X5.txt"); });
  // The first converter's pattern folder is changed after the second's was set, and the second
  // must still report its own folder.
  first.Patterns().SetFolder(U"T:\\first\\");
  failing.MakePatternFolder("first");
  ScriptedWindow window;
  window.source = U"T:\\src";
  window.destination = U"T:\\out";
  window.SelectAll({U"12345678.001"});

  EXPECT_EQ(window.Run(first), RunOutcome::kConversionFailed);
  // A run moves only its own converter's current drive, to T; the second converter stays at Z.
  EXPECT_EQ(first.Files().CurrentDrive(), U'T');
  EXPECT_EQ(second.Files().CurrentDrive(), U'Z');
  EXPECT_EQ(second.Patterns().Folder(), U"T:\\patdat\\");

  EXPECT_EQ(window.Run(second), RunOutcome::kCompleted);
  EXPECT_EQ(working.Read("out/12345678001/X5.txt"), kX5);
  EXPECT_FALSE(failing.Exists("out/12345678001/X5.txt"));
  // After the failed run the first converter's flag is 0 and the second's is 1, so each flag
  // belongs to its own converter.
  EXPECT_EQ(first.FinishedFlag(), 0);
  EXPECT_EQ(second.FinishedFlag(), 1);
}

// An observer that answers nothing creates no folder and shows nothing it was not asked to.
TEST(RunObserver, AnswersOkAndNoByDefault) {
  TempDrive drive;
  drive.Write("src/12345678.001", Boring("12345678001", {}));
  Converter converter(drive.Files());
  // A default RunObserver answers OK to MsgBox; asked whether to create the missing T:\new, it
  // gives no Yes, so the run stops at the check and creates no folder.
  RunObserver silent;
  EXPECT_EQ(silent.MsgBox(U"x", kStyleOkExclamation, std::nullopt), kAnswerOk);
  EXPECT_EQ(Command1_Click(converter, {U"T:\\src", U"T:\\new", {U"12345678.001"}}, silent),
            RunOutcome::kStoppedByCheck);
  EXPECT_FALSE(drive.Exists("new"));
}

}  // namespace
}  // namespace tq
