// The section chain of a source file, run through whole Execute commands: how it reaches
// sections D to H and Z, and the example borings against their reference outputs.
#include "run/source_conversion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "run/execute.h"
#include "support/test_support.h"

namespace tq {
namespace {

using test::CrLf;
using test::ScriptedWindow;
using test::T;
using test::TempDrive;
using test::U8;

// The bytes of a file outside the test drive.
std::string ReadNative(const std::filesystem::path& path) {
  // A path that cannot be opened leaves the stream with nothing to give, so the result is an empty
  // string rather than an exception; callers assert on emptiness for that reason.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// ---- How the section chain reaches sections D to H and Z ----

namespace chain {

// A header whose count stands at characters 26 to 28 and is also its fourth field.
std::string HeaderLine(const std::string& kind, int count) {
  // The quoted kind, number and code take characters 1 to 25 with their commas, and the count is
  // right-aligned in three characters, so it must have at most three digits. Example:
  // HeaderLine("Z", 2) gives "Z","12345678901","1234", followed by two spaces and 2.
  std::string digits = std::to_string(count);
  return "\"" + kind + "\",\"12345678901\",\"1234\"," + std::string(3 - digits.size(), ' ') + digits;
}

// Builds a D row: kind, two fields of "1", then 23 quoted values. Value 2 is upper, value 3 is
// "9", value 22 is value22, and every other value is its own index, so DRow("1.5") runs
// "1","1.5","9","4",...
std::string DRow(const std::string& upper, const std::string& value22 = "") {
  std::string row = R"("D","1","1")";
  for (int v = 1; v <= 23; ++v) {
    // value22 lets a test put an out-of-range number into one field of an otherwise valid row.
    std::string value = v == 2 ? upper : v == 3 ? "9" : v == 22 ? value22 : std::to_string(v);
    row += ",\"" + value + "\"";
  }
  return row;
}

// Each header carries its row count as the fourth field, and exactly that many rows follow it. X
// and Z headers are built with HeaderLine because their count is also read by position.
const std::vector<std::string> kSectionC = {R"("C","a","b","1")", R"("C","1","1","1.15","12","30")"};
const std::vector<std::string> kSectionD = {R"("D","a","b","2")", DRow("1.5"), DRow("6")};
const std::vector<std::string> kSectionE = {R"("E","a","b","1")", R"("E","1","1","3.5","10","20","30")"};
const std::vector<std::string> kSectionF = {R"("F","a","b","1","8")", R"("F","1","1","1.00","2.50","2.5E-3")"};
const std::vector<std::string> kSectionG = {R"("G","a","b","2")", R"("G","1","1","0","1","5")",
                                            R"("G","1","2","1","2","6")"};
const std::vector<std::string> kSectionH = {R"("H","a","b","1")", R"("H","1","1","1","3","7")"};
const std::vector<std::string> kSectionX = {HeaderLine("X", 0)};
const std::vector<std::string> kSectionZ = {HeaderLine("Z", 2), R"("Z","1","1","1.2","表土")",
                                            R"("Z","1","2","3.5","粘土")"};
// The X12 lines expected from kSectionZ. Each row starts at the previous row's depth and the first
// starts at 0, so depths 1.2 and 3.5 become starts 0.00 and 1.20.
const std::string kX12 = CrLf({"   1,   0.00,\"表土\"", "   2,   1.20,\"粘土\""});

// Concatenates the sections in the order given, so the order of the braces is the order of the
// lines in the source file.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> sections) {
  std::vector<std::string> lines;
  for (const auto& section : sections) lines.insert(lines.end(), section.begin(), section.end());
  return lines;
}

class SectionChainRunTest : public ::testing::Test {
 protected:
  // Each test gets empty src and out folders plus pattern data, with the converter and window
  // pointed at them through the T: paths.
  SectionChainRunTest() {
    drive.MakeFolder("src");
    drive.MakeFolder("out");
    drive.MakePatternFolder("patdat");
    converter.Patterns().SetFolder(U"T:\\patdat\\");
    window.source = U"T:\\src";
    window.destination = U"T:\\out";
  }

  // Converts source files named 12345678.00n, each given by its lines after the first record.
  RunOutcome ConvertFiles(const std::vector<std::vector<std::string>>& files) {
    std::vector<Text> names;
    for (std::size_t n = 0; n < files.size(); ++n) {
      // File n is named 12345678.00(n+3), so a single file is 12345678.003. Its leading A record
      // repeats that number without the dot, which is the output folder that Folder(3) names.
      std::string name = "12345678.00" + std::to_string(n + 3);
      std::vector<std::string> lines = {"\"A\",\"12345678" + std::string("00") + std::to_string(n + 3) + "\",\"x\""};
      lines.insert(lines.end(), files[n].begin(), files[n].end());
      drive.Write("src/" + name, CrLf(lines));
      names.push_back(T(name));
    }
    // Every file written above is selected, so one run converts them all in a single Execute
    // command.
    window.SelectAll(names);
    return window.Run(converter);
  }

  RunOutcome Convert(const std::vector<std::string>& lines) { return ConvertFiles({lines}); }

  // The default of 3 matches the single file that Convert writes.
  std::string Out(const std::string& name, int file = 3) { return drive.Read(Folder(file) + name); }
  bool Has(const std::string& name, int file = 3) { return drive.Exists(Folder(file) + name); }
  static std::string Folder(int file) { return "out/12345678" + std::string("00") + std::to_string(file) + "/"; }

  // drive must be declared before converter, because members are initialized in declaration order
  // and converter is built from drive.Files().
  TempDrive drive;
  Converter converter{drive.Files()};
  ScriptedWindow window;
};

TEST_F(SectionChainRunTest, EverySectionOfTheChainIsConverted) {
  ASSERT_EQ(Convert(Join({kSectionC, kSectionD, kSectionE, kSectionF, kSectionG, kSectionH, kSectionX, kSectionZ})),
            RunOutcome::kCompleted);
  // The E row values 3.5, 10, 20 and 30 appear as 3.50 in the third field, 30 in the fifth, then
  // 10 and 20.
  EXPECT_EQ(Out("L209.txt"), CrLf({"   1,,   3.50,,30,,10,20,,,,,,,"}));
  // From the F row 1.00, 2.50, 2.5E-3: the thickness is 2.50 - 1.00 = 1.50, the top is 1.00, and
  // the third value is printed as 0.0025.
  EXPECT_EQ(Out("L204.txt"), CrLf({"   1,   1.50,   1.00,0.0025,,,,,,,,,,,"}));
  // The H row, which also starts at depth 1, adds its 7 to the second G line instead of forming a
  // line of its own.
  EXPECT_EQ(Out("L201.txt"), CrLf({"   1,   1.00,   0.00,,,5,,,,,,,,,", "   2,   1.00,   1.00,,,6,,,,7,,,,,"}));
  EXPECT_EQ(Out("X12.txt"), kX12);
  // Fields 15, 20 and 21 of each D row, an empty field for the empty 22nd value, and then 23.
  EXPECT_EQ(Out("X100A.txt"), CrLf({"   1,1,15,20,21,,23", "   2,1,15,20,21,,23"}));
  EXPECT_TRUE(Has("X100.txt"));
  EXPECT_TRUE(Has("X5.txt"));
}

TEST_F(SectionChainRunTest, AFileWithoutSectionXKeepsItsSectionZ) {
  ASSERT_EQ(Convert(Join({kSectionC, kSectionD, kSectionE, kSectionF, kSectionG, kSectionH, kSectionZ})),
            RunOutcome::kCompleted);
  EXPECT_EQ(Out("X12.txt"), kX12);
}

TEST_F(SectionChainRunTest, ASectionZRightAfterTheChainIsFoundWithoutSectionX) {
  // The chain has read the Z header's record kind, so the X scan begins inside that line.
  ASSERT_EQ(Convert(Join({kSectionC, kSectionZ})), RunOutcome::kCompleted);
  EXPECT_EQ(Out("X12.txt"), kX12);
}

// Once the chain has passed the Z header, the scan for X only goes forward, so this Z yields no
// X12.txt.
TEST_F(SectionChainRunTest, ASectionZBeforeSectionXIsStillPassedOver) {
  ASSERT_EQ(Convert(Join({kSectionC, kSectionZ, kSectionX})), RunOutcome::kCompleted);
  EXPECT_FALSE(Has("X12.txt"));
}

TEST_F(SectionChainRunTest, AHeaderOfFourFieldsWithNoRowsLeavesTheNextSection) {
  ASSERT_EQ(Convert(Join({{R"("E","a","b","0")"}, kSectionF, {R"("G","a","b","0")"}, kSectionH, kSectionZ})),
            RunOutcome::kCompleted);
  // A zero-count E header still writes L209.txt, but it is empty.
  EXPECT_EQ(Out("L209.txt"), "");
  EXPECT_EQ(Out("L204.txt"), CrLf({"   1,   1.50,   1.00,0.0025,,,,,,,,,,,"}));
  // With no G rows, the H row becomes a line itself: thickness 3 - 1 = 2.00, top 1.00, and its 7.
  EXPECT_EQ(Out("L201.txt"), CrLf({"   1,   2.00,   1.00,,,,,,,7,,,,,"}));
  EXPECT_EQ(Out("X12.txt"), kX12);
}

TEST_F(SectionChainRunTest, RowLettersInLowerCaseOrFullWidthShiftNoField) {
  ASSERT_EQ(Convert(Join({{R"("F","a","b","2")", R"("f","1","1","1.00","2.50","1")", R"("Ｆ","1","2","2.5","3","2")"},
                          kSectionG})),
            RunOutcome::kCompleted);
  // Both rows are read as F rows with their fields in place. The thicknesses are 2.50 - 1.00 =
  // 1.50 and 3 - 2.5 = 0.50.
  EXPECT_EQ(Out("L204.txt"), CrLf({"   1,   1.50,   1.00,,,1,,,,,,,,,", "   2,   0.50,   2.50,,,2,,,,,,,,,"}));
  EXPECT_TRUE(Has("L201.txt"));
}

TEST_F(SectionChainRunTest, SectionDFilesUseTheLayersInTheBoringFolder) {
  // A layers file already in the boring's output folder stands in for section X here. Its names
  // are searched for as the bytes test::Sjis gives.
  drive.Write(Folder(3) + "X1.txt", CrLf({"   1,   2.00,0101,砂", "   2,   9.00,0202,粘土"}));
  ASSERT_EQ(Convert(Join({kSectionD, kSectionZ})), RunOutcome::kCompleted);
  std::string x100 = Out("X100.txt");
  EXPECT_NE(x100.find(test::Sjis(",0101,砂,")), std::string::npos) << x100;
  EXPECT_NE(x100.find(test::Sjis(",0202,粘土,")), std::string::npos) << x100;
  EXPECT_TRUE(Has("X100A.txt"));
}

TEST_F(SectionChainRunTest, SectionDFilesTakeTheLayersOfTheSameFilesSectionX) {
  converter.Patterns().SetProgramFolder(U"T:\\");
  // The stale layer at 99.00 must not survive, because the file's own section X writes X1.txt anew
  // before X100.txt is built.
  drive.Write(Folder(3) + "X1.txt", CrLf({"   1,  99.00,0909,stale layer of an earlier run"}));
  std::vector<std::string> sectionX = {HeaderLine("X", 2), R"("X","1","","2.0","砂","")",
                                       R"("X","2","","9.0","粘土","")"};
  ASSERT_EQ(Convert(Join({kSectionD, sectionX})), RunOutcome::kCompleted);
  std::string x100 = Out("X100.txt");
  // The layers from section X come out with codes 1000 and 1001 rather than anything from the
  // stale file.
  EXPECT_NE(x100.find(test::Sjis(",1000,砂,")), std::string::npos) << x100;
  EXPECT_NE(x100.find(test::Sjis(",1001,粘土,")), std::string::npos) << x100;
  EXPECT_EQ(x100.find("stale"), std::string::npos) << x100;
}

TEST_F(SectionChainRunTest, SectionDFilesWaitForTheXStep) {
  // A malformed X header stops the file before the layers are written, and so before X100.txt;
  // the boring's files are written together, so L209.txt is not written either.
  std::vector<std::string> badX = {R"("X","12345678901","1234", -5)"};
  EXPECT_EQ(Convert(Join({kSectionD, kSectionE, badX})), RunOutcome::kConversionFailed);
  EXPECT_FALSE(Has("L209.txt"));
  EXPECT_FALSE(Has("X100.txt"));
  EXPECT_FALSE(Has("X100A.txt"));
}

TEST_F(SectionChainRunTest, OnlyFilesWithTheirOwnSectionsGetTheirFiles) {
  // The second file has only section C, so none of the D or G outputs may appear in its folder
  // 12345678004.
  ASSERT_EQ(ConvertFiles({Join({kSectionD, kSectionG}), Join({kSectionC})}), RunOutcome::kCompleted);
  EXPECT_TRUE(Has("X100.txt", 3));
  EXPECT_TRUE(Has("L201.txt", 3));
  EXPECT_FALSE(Has("X100.txt", 4));
  EXPECT_FALSE(Has("X100A.txt", 4));
  EXPECT_FALSE(Has("L201.txt", 4));
}

// 1E39 exceeds the largest single-precision value, about 3.4E38.
TEST_F(SectionChainRunTest, AValueBeyondSinglePrecisionStopsTheFileNamingItsLine) {
  EXPECT_EQ(Convert(Join({kSectionC, {R"("D","a","b","2")", DRow("1"), DRow("2", "1E39")}})),
            RunOutcome::kConversionFailed);
  ASSERT_EQ(window.messages.size(), 1u);
  std::string message = U8(window.messages[0].text);
  EXPECT_NE(message.find("12345678.003"), std::string::npos) << message;
  EXPECT_NE(message.find("の 6 行目"), std::string::npos) << message;
  EXPECT_NE(message.find("1E39"), std::string::npos) << message;
  EXPECT_FALSE(Has("X100.txt"));
}

TEST_F(SectionChainRunTest, AValueNoWriterCouldHoldStopsTheFileAndWritesNothingOfItsBoring) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    const char* line;
    std::vector<const char*> notWritten;  // files the sections before the value would have written
  };
  const Case cases[] = {
      {"section D, whose files wait for the X step",
       Join({kSectionC, {R"("D","a","b","1")", DRow("1.5", "1E39")}, kSectionE, kSectionZ}),
       "の 5 行目",
       {"X5.txt", "X100.txt", "X100A.txt", "L209.txt", "X12.txt"}},
      {"section G, written together with H",
       Join({kSectionF, {R"("G","a","b","1")", R"("G","1","1","1e39","2","5")"}, kSectionH, kSectionZ}),
       "の 5 行目",
       {"L204.txt", "L201.txt", "X12.txt"}},
      {"section H",
       Join({kSectionG, {R"("H","a","b","1")", R"("H","1","1","1","1e999","7")"}, kSectionZ}),
       "の 6 行目",
       {"L201.txt", "X12.txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The out folder and the window are reset for each case, so files and messages from an earlier
    // case cannot satisfy or spoil this one. The fresh window has no folders, so they are set
    // again.
    std::filesystem::remove_all(drive.Native("out"));
    drive.MakeFolder("out");
    window = ScriptedWindow();
    window.source = U"T:\\src";
    window.destination = U"T:\\out";
    EXPECT_EQ(Convert(c.lines), RunOutcome::kConversionFailed);
    ASSERT_EQ(window.messages.size(), 1u);
    std::string message = U8(window.messages[0].text);
    EXPECT_NE(message.find(c.line), std::string::npos) << message;
    for (const char* name : c.notWritten) EXPECT_FALSE(Has(name)) << name;
  }
}

// Reads from the example borings shipped with the sources rather than from the temp drive.
std::string ReadExample(const std::string& name) {
  return ReadNative(std::filesystem::path(TQ_EXAMPLES_DIR) / "borings" / name);
}

TEST_F(SectionChainRunTest, TheExampleBoringsConvertToTheSameBytesTwice) {
  const char* files[] = {"titl01.txt", "titl02.txt", "titl04.txt", "X5.txt",   "X100.txt",
                         "X100A.txt",  "L209.txt",   "L204.txt",   "L201.txt", "X12.txt"};
  // Both example files are copied byte for byte into src, and an empty read fails here rather than
  // later.
  for (const char* example : {"12345678.003", "12345678.004"}) {
    std::string bytes = ReadExample(example);
    ASSERT_FALSE(bytes.empty()) << example;
    drive.Write(std::string("src/") + example, bytes);
  }
  window.SelectAll({U"12345678.003", U"12345678.004"});
  ASSERT_EQ(window.Run(converter), RunOutcome::kCompleted);
  // first is filled boring 3 then boring 4, in table order, then X1 and X3 of boring 3. The
  // comparison after the second run walks k through that same order.
  std::vector<std::string> first;
  for (int boring : {3, 4}) {
    for (const char* name : files) {
      ASSERT_TRUE(Has(name, boring)) << boring << " " << name;
      first.push_back(Out(name, boring));
    }
  }
  // Only the boring with section X has its layers.
  EXPECT_TRUE(Has("X1.txt", 3) && Has("X3.txt", 3));
  EXPECT_FALSE(Has("X1.txt", 4) || Has("X3.txt", 4));
  first.push_back(Out("X1.txt", 3));
  first.push_back(Out("X3.txt", 3));
  // Without section X the second boring's remarks are found all the same.
  EXPECT_EQ(Out("X12.txt", 4), Out("X12.txt", 3));
  // The second run converts into the same output folders over the first run's files, and each file
  // must come out byte for byte the same.
  ASSERT_EQ(window.Run(converter), RunOutcome::kCompleted);
  std::size_t k = 0;
  for (int boring : {3, 4}) {
    for (const char* name : files) EXPECT_EQ(Out(name, boring), first[k++]) << boring << " " << name;
  }
  EXPECT_EQ(Out("X1.txt", 3), first[k++]);
  EXPECT_EQ(Out("X3.txt", 3), first[k++]);
}

}  // namespace chain

// ---- The example borings against their reference outputs ----

// Every file the four example borings convert to, as kept under tests/fixtures/cli.
struct GoldenFile {
  // The boring is the output folder name, that is, the source name without its dot.
  const char* boring;
  const char* file;
};
// Borings 001 and 002 write no L files, and 004 writes no X1 or X3. WritesNoOtherFile uses this
// table as the complete list of outputs.
const GoldenFile kGoldenFiles[] = {
    {"12345678001", "titl01.txt"}, {"12345678001", "titl02.txt"}, {"12345678001", "titl04.txt"},
    {"12345678001", "X5.txt"},     {"12345678001", "X100.txt"},   {"12345678001", "X100A.txt"},
    {"12345678001", "X1.txt"},     {"12345678001", "X3.txt"},     {"12345678001", "X12.txt"},

    {"12345678002", "titl01.txt"}, {"12345678002", "titl02.txt"}, {"12345678002", "titl04.txt"},
    {"12345678002", "X5.txt"},     {"12345678002", "X100.txt"},   {"12345678002", "X100A.txt"},
    {"12345678002", "X1.txt"},     {"12345678002", "X3.txt"},     {"12345678002", "X12.txt"},

    {"12345678003", "titl01.txt"}, {"12345678003", "titl02.txt"}, {"12345678003", "titl04.txt"},
    {"12345678003", "X5.txt"},     {"12345678003", "X100.txt"},   {"12345678003", "X100A.txt"},
    {"12345678003", "L209.txt"},   {"12345678003", "L204.txt"},   {"12345678003", "L201.txt"},
    {"12345678003", "X1.txt"},     {"12345678003", "X3.txt"},     {"12345678003", "X12.txt"},

    {"12345678004", "titl01.txt"}, {"12345678004", "titl02.txt"}, {"12345678004", "titl04.txt"},
    {"12345678004", "X5.txt"},     {"12345678004", "X100.txt"},   {"12345678004", "X100A.txt"},
    {"12345678004", "L209.txt"},   {"12345678004", "L204.txt"},   {"12345678004", "L201.txt"},
    {"12345678004", "X12.txt"},
};

// googletest calls this to print the parameter in failure messages, as boring/file.
void PrintTo(const GoldenFile& golden, std::ostream* out) { *out << golden.boring << "/" << golden.file; }

// The four example borings converted once, with a scratch copy of the example pattern data,
// for all the rows of the table.
class ExampleBoringsTest : public ::testing::TestWithParam<GoldenFile> {
 protected:
  // googletest runs this once before the suite, so all four borings are converted a single time
  // and every row of the table only reads the result. Copies into the temp drive keep the example
  // folders untouched.
  static void SetUpTestSuite() {
    drive_ = new TempDrive;
    const std::filesystem::path examples = TQ_EXAMPLES_DIR;
    std::filesystem::copy(examples / "patdat", drive_->Native("patdat"));
    std::filesystem::copy(examples / "borings", drive_->Native("src"));
    drive_->MakeFolder("prog");
    Converter converter(drive_->Files());
    converter.Patterns().SetFolder(U"T:\\patdat\\");
    converter.Patterns().SetProgramFolder(U"T:\\prog");
    ScriptedWindow window;
    window.source = U"T:\\src";
    window.destination = U"T:\\out";
    // A single scripted answer of kAnswerYes is given for the run.
    window.answers = {kAnswerYes};
    window.SelectAll({U"12345678.001", U"12345678.002", U"12345678.003", U"12345678.004"});
    outcome_ = window.Run(converter);
  }
  // The drive is deleted once, after the suite's last test.
  static void TearDownTestSuite() {
    delete drive_;
    drive_ = nullptr;
  }

  static TempDrive* drive_;
  static RunOutcome outcome_;
};
TempDrive* ExampleBoringsTest::drive_ = nullptr;
// The outcome starts as failed, so if SetUpTestSuite never records a result, every test fails on
// its first assertion.
RunOutcome ExampleBoringsTest::outcome_ = RunOutcome::kConversionFailed;

TEST_P(ExampleBoringsTest, WritesTheReferenceBytes) {
  ASSERT_EQ(outcome_, RunOutcome::kCompleted);
  const GoldenFile& golden = GetParam();
  std::string relative = std::string(golden.boring) + "/" + golden.file;
  std::string expected = ReadNative(std::filesystem::path(TQ_FIXTURES_DIR) / relative);
  // An empty fixture means it was not found, and comparing against it would say nothing.
  ASSERT_FALSE(expected.empty()) << relative;
  EXPECT_EQ(drive_->Read("out/" + relative), expected) << relative;
}

// googletest names may hold only letters, digits and underscores, so the dots are replaced; for
// example 12345678003_L209_txt.
INSTANTIATE_TEST_SUITE_P(Examples, ExampleBoringsTest, ::testing::ValuesIn(kGoldenFiles),
                         [](const ::testing::TestParamInfo<GoldenFile>& info) {
                           std::string name = std::string(info.param.boring) + "_" + info.param.file;
                           std::replace(name.begin(), name.end(), '.', '_');
                           return name;
                         });

TEST_F(ExampleBoringsTest, WritesNoOtherFile) {
  ASSERT_EQ(outcome_, RunOutcome::kCompleted);
  std::set<std::string> written;
  // Every regular file under out is gathered as a path relative to out with forward slashes, the
  // same form as the table's boring/file entries.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(drive_->Native("out"))) {
    if (entry.is_regular_file())
      written.insert(std::filesystem::relative(entry.path(), drive_->Native("out")).generic_string());
  }
  std::set<std::string> expected;
  for (const GoldenFile& golden : kGoldenFiles) expected.insert(std::string(golden.boring) + "/" + golden.file);
  // Set equality fails on an extra file as well as on a missing one.
  EXPECT_EQ(written, expected);
}

}  // namespace
}  // namespace tq
