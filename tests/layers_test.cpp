// Sections B and X: reading the layer table, X1.txt, and the layer steps of a whole run.
#include "sections/layers.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/errors.h"
#include "support/test_support.h"

namespace tq {
namespace {

using test::CrLf;
using test::PatternRow;
using test::Sjis;
using test::T;
using test::U8;

// Each test gets a pattern drive whose KISHITU.TXT and XKISHITU.TXT hold fixed rows, so every
// pattern code expected in X1.txt can be traced back to one of these rows.
class LayersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The out folder must exist before WriteX1 opens it as the destination of X1.txt.
    drive.MakeFolder("out");
    // 埋土, 砂 and シルト get codes 0000, 2001 and 2002, which are the codes the X1.txt cases below
    // expect for those names.
    drive.Write("patdat/KISHITU.TXT",
                CrLf({PatternRow("0000", "埋土"), PatternRow("2001", "砂"), PatternRow("2002", "シルト")}));
    // XKISHITU.TXT starts with 粘土 at 1000 and 礫 at 4000; the learning tests compare their results
    // against these two rows.
    drive.Write("patdat/XKISHITU.TXT", CrLf({PatternRow("1000", "粘土"), PatternRow("4000", "礫")}));
  }
  // Writes X1.txt into T:\out with the pattern data of the drive.
  void WriteX1(const SectionTable& table, std::int16_t count) {
    // Each call builds a new RunContext, so within one test only the drive's files carry over from
    // one call to the next.
    BoringFiles out = drive.Folder(U"T:\\out");
    RunContext run;
    WriteX1File(out, drive.Patterns(), run, table, count);
  }

  test::PatternDrive drive;
};

// ---- Readers ----

TEST_F(LayersTest, ReadSectionBTakesFiveValuesPerRowAndStopsAtTheNextRecord) {
  // The header row's third field gives the count 2, and each B row's fields four to eight go to
  // columns 1 to 5 of its table row; the trailing C record is left for the next reader.
  SourceFile file(CrLf({"\"a\",\"b\",\"2\"", "\"B\",\"1\",\"x\",\"1.0\",\"v2\",\"砂\",\"v4\",\"暗灰\"",
                        "\"B\",\"2\",\"x\",\"2.5\",\"\",\"シルト\",\"\",\"\"", "\"C\",\"next\""}));
  // The reader returns the count from the header together with the table.
  auto [count, table] = ReadSectionB(file);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(U8(table.At(1, 1)), "1.0");
  EXPECT_EQ(U8(table.At(2, 1)), "v2");
  EXPECT_EQ(U8(table.At(3, 1)), "砂");
  EXPECT_EQ(U8(table.At(4, 1)), "v4");
  EXPECT_EQ(U8(table.At(5, 1)), "暗灰");
  // Empty fields stay empty cells, so the name of row 2 is still in column 3.
  EXPECT_EQ(U8(table.At(3, 2)), "シルト");
  // Reading "C" next shows that the reader took exactly the two B rows and left the following
  // record unread.
  EXPECT_EQ(U8(file.ReadField()), "C");
}

// X rows carry only a depth, a name and a description, so columns 2 and 4 stay empty while the
// name keeps its spaces.
TEST_F(LayersTest, ReadSectionXTakesDepthNameAndDescription) {
  SourceFile file(CrLf({"\"X\",\"1\",\"x\",\"1.0\",\" 砂 \",\"暗灰\"", "\"Z\""}));
  // The row count is passed in rather than read, because the X header is handled by the caller.
  SectionTable table = ReadSectionX(1, file).table;
  ASSERT_EQ(table.Rows(), 1);
  EXPECT_EQ(U8(table.At(1, 1)), "1.0");
  EXPECT_EQ(U8(table.At(2, 1)), "");
  EXPECT_EQ(U8(table.At(3, 1)), " 砂 ");
  EXPECT_EQ(U8(table.At(4, 1)), "");
  EXPECT_EQ(U8(table.At(5, 1)), "暗灰");
  EXPECT_EQ(U8(file.ReadField()), "Z");
}

// One malformed input: a label for the trace, the raw file bytes, and the line the error must
// report.
struct MalformedCase {
  const char* what;
  std::string bytes;
  long line;
};

TEST_F(LayersTest, MalformedSectionBStopsWithItsLine) {
  const std::vector<MalformedCase> cases = {
      {"negative count", CrLf({"\"a\",\"b\",\"-1\""}), 1},
      {"count beyond 16 bits", CrLf({"\"a\",\"b\",\"40000\""}), 1},
      {"file ends inside the section",
       CrLf({"\"a\",\"b\",\"2\"", "\"B\",\"1\",\"x\",\"1.0\",\"\",\"砂\",\"\",\"\"", "\"B\",\"2\",\"x\",\"2.0\""}), 3},
  };
  for (const MalformedCase& c : cases) {
    // SCOPED_TRACE labels any failure with the case it came from.
    SCOPED_TRACE(c.what);
    SourceFile file(c.bytes);
    try {
      ReadSectionB(file);
      // Reached only when the reader returns normally instead of throwing.
      ADD_FAILURE() << "no error";
    } catch (const ConversionError& error) {
      EXPECT_EQ(error.Line(), c.line);
    }
  }
}

TEST_F(LayersTest, FileEndingInsideSectionXStopsWithItsLine) {
  SourceFile file(CrLf({"\"X\",\"1\",\"x\",\"1.0\",\"砂\",\"\"", "\"X\",\"2\",\"x\",\"2.0\""}));
  // ConversionErrorOf returns the error the lambda threw, or an empty optional when nothing was
  // thrown.
  std::optional<ConversionError> error = test::ConversionErrorOf([&] { ReadSectionX(2, file); });
  ASSERT_TRUE(error) << "no error";
  EXPECT_EQ(error->Line(), 2);
}

TEST_F(LayersTest, DepthBeyondTheNumberRangeStopsSectionXWithItsLine) {
  SourceFile file(CrLf({"\"X\",\"1\",\"x\",\"1.0\",\"砂\",\"\"", "\"X\",\"2\",\"x\",\"1E999\",\"砂\",\"\""}));
  std::optional<ConversionError> error = test::ConversionErrorOf([&] {
    SectionRows layers = ReadSectionX(2, file);
    WriteX1(layers.table, layers.count);
  });
  ASSERT_TRUE(error) << "no error";
  EXPECT_EQ(error->Line(), 2);
  EXPECT_NE(error->Cause().InDriveForm().find(U"1E999"), Text::npos) << U8(error->Cause());
  EXPECT_FALSE(drive.Exists("out/X1.txt"));
}

// ---- X1.txt ----

struct LayerRow {
  // Depth and name are kept as UTF-8 texts and are turned into Text when the table is built.
  std::string depth;
  std::string name;
};

// One X1.txt case: the layer rows that go in and the lines of X1.txt expected to come out.
struct X1Case {
  const char* what;
  std::vector<LayerRow> rows;
  std::vector<std::string> x1;
};

// Builds a five-column table in which only column 1 (depth) and column 3 (name) are filled; these
// are the two columns the X1.txt writer is fed here. Table rows are numbered from 1.
SectionTable LayerTable(const std::vector<LayerRow>& rows) {
  SectionTable table(5, static_cast<int>(rows.size()));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    table.Set(1, static_cast<int>(i) + 1, T(rows[i].depth));
    table.Set(3, static_cast<int>(i) + 1, T(rows[i].name));
  }
  return table;
}

// Each X1.txt line holds the layer number right-aligned in 4 characters, the depth of the group's
// last row in 7 characters with two decimals, a four-digit code, and the name. For example, 1.0 砂
// and 2.5 砂 form one layer that ends at 2.50 with code 2001.
TEST_F(LayersTest, WriteX1FileGroupsConsecutiveRowsBySoilName) {
  // The 埋土 case shows that a repeat of the 0000 name after the first layer is written with code
  // 9999 and no name. The depth case traces 12.345 to 12.34, 12345 to 2345.00, and an empty depth
  // to 0.00.
  const std::vector<X1Case> cases = {
      {"two rows of one name then another",
       {{"1.0", "砂"}, {"2.5", "砂"}, {"4.0", "シルト"}},
       {"   1,   2.50,2001,砂", "   2,   4.00,2002,シルト"}},
      {"an empty name between two named rows",
       {{"1", "砂"}, {"2", ""}, {"3", "シルト"}},
       {"   1,   1.00,2001,砂", "   2,   2.00,9999,", "   3,   3.00,2002,シルト"}},
      {"empty names before the first named row are dropped",
       {{"0.5", ""}, {"1", " "}, {"2", "砂"}},
       {"   1,   2.00,2001,砂"}},
      {"names equal after trimming are one layer, named as first read",
       {{"1", " 砂"}, {"2", "砂  "}, {"3", "砂"}},
       {"   1,   3.00,2001, 砂"}},
      {"the same name again after another is a new layer",
       {{"1", "砂"}, {"2", "シルト"}, {"3", "砂"}},
       {"   1,   1.00,2001,砂", "   2,   2.00,2002,シルト", "   3,   3.00,2001,砂"}},
      {"code 0000 stays on the first layer only",
       {{"1", "埋土"}, {"2", "砂"}, {"3", "埋土"}},
       {"   1,   1.00,0000,埋土", "   2,   2.00,2001,砂", "   3,   3.00,9999,"}},
      {"depth texts cut decimals and keep four integer digits",
       {{"12.345", "砂"}, {"12345", "シルト"}, {"", "粘土"}},
       {"   1,  12.34,2001,砂", "   2,2345.00,2002,シルト", "   3,   0.00,1000,粘土"}},
      {"no rows", {}, {}},
  };
  // Each case overwrites out/X1.txt, so the file is read straight after the write.
  for (const X1Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteX1(LayerTable(c.rows), static_cast<std::int16_t>(c.rows.size()));
    // With no rows, the file is still written, and it is empty.
    EXPECT_EQ(drive.Read("out/X1.txt"), CrLf(c.x1));
  }
}

// 礫混じり砂 is in neither table and gets 1001. 粘土 is found in XKISHITU.TXT as 1000 and is appended to
// KISHITU.TXT in the shown form. In XKISHITU.TXT the new row sits between 1000 and 4000, and
// PATADD.txt appears in prog.
TEST_F(LayersTest, WriteX1FileLearnsNewNames) {
  WriteX1(LayerTable({{"1", "礫混じり砂"}, {"2", "粘土"}}), 2);
  EXPECT_EQ(drive.Read("out/X1.txt"), CrLf({"   1,   1.00,1001,礫混じり砂", "   2,   2.00,1000,粘土"}));
  EXPECT_EQ(drive.Read("patdat/XKISHITU.TXT"),
            CrLf({PatternRow("1000", "粘土"), PatternRow("1001", "礫混じり砂"), PatternRow("4000", "礫")}));
  EXPECT_EQ(drive.Read("patdat/KISHITU.TXT"),
            CrLf({PatternRow("0000", "埋土"), PatternRow("2001", "砂"), PatternRow("2002", "シルト"),
                  PatternRow("1001", "礫混じり砂"), "1000,粘土,,,,0000"}));
  EXPECT_TRUE(drive.Exists("prog/PATADD.txt"));
}

// With XKISHITU.TXT holding 3999 and 4000, the new name 新しい土 gets no code. The write throws, and
// the X1.txt from before stays byte for byte.
TEST_F(LayersTest, WriteX1FileKeepsTheOldFileWhenAPatternCannotBeGiven) {
  drive.Write("out/X1.txt", "old");
  drive.Write("patdat/XKISHITU.TXT", CrLf({PatternRow("3999", "粘土"), PatternRow("4000", "礫")}));
  EXPECT_THROW(WriteX1(LayerTable({{"1", "砂"}, {"2", "新しい土"}}), 2), ConversionError);
  EXPECT_EQ(drive.Read("out/X1.txt"), "old");
}

// ---- Whole runs ----

class LayerRunTest : public LayersTest {
 protected:
  // Links the drive to the converter's pattern data, so the run works on the tables SetUp wrote
  // and the tests read back.
  LayerRunTest() { drive.ShareFolders(converter.Patterns()); }

  // Writes one source file, selects it and runs the window. The name 12345678002.001 gives the
  // boring folder out/12345678002 that X1() and X3() read.
  RunOutcome Convert(const std::vector<std::string>& lines) {
    drive.Write("src/12345678002.001", CrLf(lines));
    window.source = U"T:\\src";
    window.destination = U"T:\\out";
    window.SelectAll({U"12345678002.001"});
    return window.Run(converter);
  }
  std::string X1() const { return drive.Read("out/12345678002/X1.txt"); }
  std::string X3() const { return drive.Read("out/12345678002/X3.txt"); }

  // This member is declared after the base class, so drive already exists when drive.Files() is
  // called here.
  Converter converter{drive.Files()};
  test::ScriptedWindow window;
};

// The title record that opens every source file of these runs.
const std::string kTitle = "\"A\",\"12345678002\",\"\"";
// The count stands in the fourth field and at characters 26 to 28.
const std::string kXHeader3 = "\"X\",\"001\",\"12345678002\",\"  3\"";
// Rows 1 and 2 share 砂 and form one layer ending at 2.50, and row 3 gives シルト at 4.00; this is
// exactly kX1.
const std::vector<std::string> kXRows = {"\"X\",\"1\",\"\",\"1.0\",\"砂\",\"暗灰\"",
                                         "\"X\",\"2\",\"\",\"2.5\",\"砂\",\"暗灰\"",
                                         "\"X\",\"3\",\"\",\"4.0\",\"シルト\",\"\""};
const std::vector<std::string> kX1 = {"   1,   2.50,2001,砂", "   2,   4.00,2002,シルト"};

// head is taken by value, so the caller's vector is left unchanged by the insert.
std::vector<std::string> Lines(std::vector<std::string> head, const std::vector<std::string>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// Only the X rows shape X1.txt. X3.txt has one line because rows 1 and 2 share the description 暗灰
// and row 3 has none. Its code slots are blank because this drive holds no L4.TXT.
TEST_F(LayerRunTest, SectionXAfterSectionBReplacesTheLayers) {
  ASSERT_EQ(
      Convert(Lines({kTitle, "\"B\",\"001\",\"12345678002\",\"2\"", "\"B\",\"1\",\"\",\"9\",\"\",\"礫\",\"\",\"黒\"",
                     "\"B\",\"2\",\"\",\"9\",\"\",\"粘土\",\"\",\"\"", kXHeader3},
                    kXRows)),
      RunOutcome::kCompleted);
  EXPECT_EQ(X1(), CrLf(kX1));
  EXPECT_EQ(X3(), CrLf({"  1,   2.50,      ,暗灰,      ,,"}));
  EXPECT_EQ(drive.Read("patdat/XKISHITU.TXT"), CrLf({PatternRow("1000", "粘土"), PatternRow("4000", "礫")}))
      << "section B names are never looked up";
}

// A C section between B and X still produces X5.txt, and the X rows after it still produce X1.txt.
TEST_F(LayerRunTest, SectionCAfterSectionBIsStillConverted) {
  ASSERT_EQ(
      Convert(Lines({kTitle, "\"B\",\"001\",\"12345678002\",\"1\"", "\"B\",\"1\",\"\",\"9\",\"\",\"礫\",\"\",\"\"",
                     "\"C\",\"001\",\"12345678002\",\"1\"", "\"C\",\"1\",\"\",\"1.15\",\"12\",\"30\"", kXHeader3},
                    kXRows)),
      RunOutcome::kCompleted);
  EXPECT_TRUE(drive.Exists("out/12345678002/X5.txt"));
  EXPECT_EQ(X1(), CrLf(kX1));
}

// The Q record breaks the chain of known records, so the X header is reached by the line scan.
TEST_F(LayerRunTest, SectionXFoundByTheLineScanTakesItsCountFromCharacters26To28) {
  ASSERT_EQ(Convert(Lines({kTitle, "\"Q\",\"a record of a kind outside the chain\"", kXHeader3}, kXRows)),
            RunOutcome::kCompleted);
  EXPECT_EQ(X1(), CrLf(kX1));
}

TEST_F(LayerRunTest, TheLineScanReadsTheCountAtItsCharactersNotInTheFourthField) {
  // Field 4 holds 3 here, but characters 26 to 28 are `"  `: the count is 0.
  const std::string shifted = "\"X\",\"0001\",\"12345678002\",\"  3\"";
  // With a count of 0, X1.txt and X3.txt are still written, but empty.
  ASSERT_EQ(Convert(Lines({kTitle, "\"Q\",\"\"", shifted}, kXRows)), RunOutcome::kCompleted);
  EXPECT_EQ(X1(), "");
  EXPECT_EQ(X3(), "");
}

// Right after the chain, the fourth field "  3" is read as the count 3, even though the second
// field is shifted.
TEST_F(LayerRunTest, SectionXRightAfterTheChainTakesItsCountFromTheFourthField) {
  const std::string shifted = "\"X\",\"0001\",\"12345678002\",\"  3\"";
  ASSERT_EQ(Convert(Lines({kTitle, shifted}, kXRows)), RunOutcome::kCompleted);
  EXPECT_EQ(X1(), CrLf(kX1));
}

// A header with no lines after it produces no layer files at all, unlike the count of 0 above,
// which writes empty ones.
TEST_F(LayerRunTest, XHeaderOnTheLastLineWritesNoLayerFiles) {
  ASSERT_EQ(Convert({kTitle, "\"Q\",\"\"", kXHeader3}), RunOutcome::kCompleted);
  EXPECT_FALSE(drive.Exists("out/12345678002/X1.txt"));
  EXPECT_FALSE(drive.Exists("out/12345678002/X3.txt"));
}

TEST_F(LayerRunTest, FileEndingInsideSectionXStopsTheRunWithFileAndLine) {
  ASSERT_EQ(Convert({kTitle, kXHeader3, kXRows[0], kXRows[1]}), RunOutcome::kConversionFailed);
  ASSERT_FALSE(window.messages.empty());
  const test::ShownMessage& message = window.messages.back();
  EXPECT_EQ(message.style, kStyleOkExclamation);
  EXPECT_NE(message.text.find(U"12345678002.001"), Text::npos) << U8(message.text);
  EXPECT_NE(message.text.find(U"の 4 行目"), Text::npos) << U8(message.text);
  EXPECT_FALSE(drive.Exists("out/12345678002/X1.txt"));
}

TEST_F(LayerRunTest, NegativeLayerCountStopsTheRunWithItsLine) {
  ASSERT_EQ(Convert({kTitle, "\"X\",\"001\",\"12345678002\",\" -1\"", kXRows[0]}), RunOutcome::kConversionFailed);
  ASSERT_FALSE(window.messages.empty());
  EXPECT_NE(window.messages.back().text.find(U"の 2 行目"), Text::npos) << U8(window.messages.back().text);
  EXPECT_FALSE(drive.Exists("out/12345678002/X1.txt"));
}

// The third row's new name finds no free code; the message quotes that name in 「」 and no X1.txt is
// written.
TEST_F(LayerRunTest, FullPatternRangeStopsTheRunNamingTheSoil) {
  drive.Write("patdat/XKISHITU.TXT", CrLf({PatternRow("3999", "粘土"), PatternRow("4000", "礫")}));
  ASSERT_EQ(Convert({kTitle, kXHeader3, kXRows[0], kXRows[1], "\"X\",\"3\",\"\",\"4.0\",\"新しい土\",\"\""}),
            RunOutcome::kConversionFailed);
  ASSERT_FALSE(window.messages.empty());
  EXPECT_EQ(window.messages.back().style, kStyleOkExclamation);
  EXPECT_NE(window.messages.back().text.find(U"「新しい土」"), Text::npos) << U8(window.messages.back().text);
  EXPECT_FALSE(drive.Exists("out/12345678002/X1.txt"));
}

std::string Repeat(const std::string& utf8, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += utf8;
  return repeated;
}

// cause is a piece of text that the error message must contain.
struct RefusedNameCase {
  const char* what;
  std::string nameBytes;  // the soil name field as it stands in the file, quotes included
  const char* cause;
};

// A name that cannot be one row of the shared tables, or one field of X1.txt, stops the file at
// the line of its row, before any table is touched; the longest name allowed is still learned.
TEST_F(LayerRunTest, SoilNameTheTablesCannotHoldStopsAtItsLine) {
  const std::vector<RefusedNameCase> cases = {
      {"CR LF and digits inside the quotes", "\"" + Sjis("泥") + "\r\n4500" + Sjis("岩") + "\"", "改行"},
      {"a lone LF", "\"" + Sjis("泥") + "\n" + Sjis("岩") + "\"", "改行"},
      {"257 characters", "\"" + Sjis(Repeat("砂", 257)) + "\"", "257 文字"},
      {"saved as UTF-8", "\"\xE7\xA0\x82\xE8\xB3\xAA\"", "UTF-8"},
      {"a lone lead byte at the end", "\"" + Sjis("砂") + "\x81\"", "Shift-JIS で保存されていない"},
      // The tables would quote it, but X1.txt would give its line a fifth field.
      {"a comma inside the quotes", "\"" + Sjis("シルト混じり,砂") + "\"", "「シルト混じり,砂」にコンマ"},
      {"a comma ending the quotes", "\"" + Sjis("砂,") + "\"", "「砂,」にコンマ"},
  };
  for (const RefusedNameCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The tables are read before each case so the test can show that a refused name changes
    // neither of them.
    std::string soil = drive.Read("patdat/KISHITU.TXT");
    std::string extended = drive.Read("patdat/XKISHITU.TXT");
    // The name bytes are spliced in raw, outside CrLf, so embedded line breaks and bytes that are
    // not Shift-JIS reach the reader exactly as written.
    drive.Write("src/12345678002.001", CrLf({kTitle, kXHeader3, kXRows[0]}) + "\"X\",\"2\",\"\",\"2.5\"," +
                                           c.nameBytes + ",\"\"\r\n" + CrLf({kXRows[2]}));
    // A fresh window for each case makes its message list hold only this run's messages.
    window = test::ScriptedWindow();
    window.source = U"T:\\src";
    window.destination = U"T:\\out";
    window.SelectAll({U"12345678002.001"});
    ASSERT_EQ(window.Run(converter), RunOutcome::kConversionFailed);
    ASSERT_EQ(window.messages.size(), 1u);
    const std::string message = U8(window.messages[0].text);
    EXPECT_NE(message.find("の 4 行目"), std::string::npos) << message;
    EXPECT_NE(message.find(c.cause), std::string::npos) << message;
    EXPECT_EQ(drive.Read("patdat/KISHITU.TXT"), soil);
    EXPECT_EQ(drive.Read("patdat/XKISHITU.TXT"), extended);
    // No lock file may remain after the refusal.
    EXPECT_FALSE(drive.Exists("patdat/KISHITU.LCK"));
  }
  // The 256-character name, padded with a space on each side, still converts, and its characters
  // are added to KISHITU.TXT.
  const std::string longest = Repeat("砂", 256);
  ASSERT_EQ(Convert({kTitle, kXHeader3, kXRows[0], "\"X\",\"2\",\"\",\"2.5\",\" " + longest + " \",\"\"", kXRows[2]}),
            RunOutcome::kCompleted);
  EXPECT_NE(drive.Read("patdat/KISHITU.TXT").find(Sjis(longest)), std::string::npos);
}

// A window that keeps the warnings the run gives it.
class WarnedWindow : public test::ScriptedWindow {
 public:
  // Records the drive form of each warning instead of showing it.
  void Warning(const Message& text) override { warnings.push_back(text.InDriveForm()); }
  std::vector<Text> warnings;
};

// The program folder does not exist, so PATADD.txt cannot be written. Three new names give exactly
// one warning, yet codes 1001 to 1003 are still assigned and the run completes.
TEST_F(LayersTest, MarkerFailureIsWarnedOncePerRunAndTheRunCompletes) {
  Converter converter(drive.Files());
  drive.ShareFolders(converter.Patterns());
  converter.Patterns().SetProgramFolder(U"T:\\no-such-folder");
  drive.Write("src/12345678002.001",
              CrLf({kTitle, kXHeader3, "\"X\",\"1\",\"\",\"1\",\"新土1\",\"\"", "\"X\",\"2\",\"\",\"2\",\"新土2\",\"\"",
                    "\"X\",\"3\",\"\",\"3\",\"新土3\",\"\""}));
  WarnedWindow window;
  window.source = U"T:\\src";
  window.destination = U"T:\\out";
  window.SelectAll({U"12345678002.001"});
  ASSERT_EQ(window.Run(converter), RunOutcome::kCompleted);
  ASSERT_EQ(window.warnings.size(), 1u);
  EXPECT_NE(window.warnings[0].find(U"PATADD.txt"), Text::npos);
  EXPECT_EQ(drive.Read("out/12345678002/X1.txt"),
            CrLf({"   1,   1.00,1001,新土1", "   2,   2.00,1002,新土2", "   3,   3.00,1003,新土3"}));
}

// ---- The example boring ----

const std::filesystem::path kExamples = TECRIS2QUILLO_EXAMPLES;

// Converts the example boring with a scratch copy of the example pattern data.
RunOutcome ConvertExample(test::TempDrive& drive) {
  // Copying only when missing lets the second conversion start from the tables the first
  // conversion extended.
  if (!drive.Exists("patdat")) std::filesystem::copy(kExamples / "patdat", drive.Native("patdat"));
  if (!drive.Exists("src")) {
    drive.MakeFolder("src");
    std::filesystem::copy_file(kExamples / "borings" / "12345678.002", drive.Native("src/12345678.002"));
  }
  drive.MakeFolder("prog");
  Converter converter(drive.Files());
  // The pattern folder is given with a trailing backslash.
  converter.Patterns().SetFolder(U"T:\\patdat\\");
  converter.Patterns().SetProgramFolder(U"T:\\prog");
  test::ScriptedWindow window;
  window.source = U"T:\\src";
  window.destination = U"T:\\out";
  // kAnswerYes answers a question the run may ask.
  window.answers = {kAnswerYes};
  window.SelectAll({U"12345678.002"});
  return window.Run(converter);
}

// シルト is found in XKISHITU.TXT as 4004 and keeps that code. Layer 5 of X3.txt has two colour
// halves joined by the two separator bytes.
TEST(LayersExampleTest, ConvertWritesTheLayerFilesAndExtendsThePatternTables) {
  test::TempDrive drive;
  ASSERT_EQ(ConvertExample(drive), RunOutcome::kCompleted);

  EXPECT_EQ(drive.Read("out/12345678002/X1.txt"),
            CrLf({"   1,   0.60,1001,表土", "   2,   3.20,1002,ローム", "   3,   5.90,1003,凝灰質粘土",
                  "   4,   9.80,4004,シルト", "   5,  16.40,1004,砂礫", "   6,  25.00,1005,泥岩"}));
  EXPECT_EQ(drive.Read("out/12345678002/X3.txt"),
            "  1,   0.60,0104  ," + Sjis("暗褐") + ",      ,,\r\n" +      //
                "  2,   3.20,04    ," + Sjis("褐") + ",      ,,\r\n" +    //
                "  3,   5.90,0310  ," + Sjis("灰白") + ",      ,,\r\n" +  //
                "  4,   9.80,0103  ," + Sjis("暗灰") + ",      ,,\r\n" +  //
                "  5,  16.40,03    ," + Sjis("灰") + ",04    ," + Sjis("褐") + ",\x81\x60\r\n" + "  6,  25.00,0103  ," +
                Sjis("暗灰") + ",      ,,\r\n");
  // シルト was only in XKISHITU.TXT and is copied as read; the other names were in neither table.
  EXPECT_EQ(drive.Read("patdat/KISHITU.TXT"),
            CrLf({PatternRow("4001", "砂"), PatternRow("4002", "粘土"), PatternRow("4003", "礫"),
                  PatternRow("1000", "砂質シルト"), PatternRow("1001", "表土"), PatternRow("1002", "ローム"),
                  PatternRow("1003", "凝灰質粘土"), "4004,シルト,,,,0012", PatternRow("1004", "砂礫"),
                  PatternRow("1005", "泥岩")}));
  EXPECT_EQ(drive.Read("patdat/XKISHITU.TXT"),
            CrLf({PatternRow("1000", "砂質シルト"), PatternRow("1001", "表土"), PatternRow("1002", "ローム"),
                  PatternRow("1003", "凝灰質粘土"), PatternRow("1004", "砂礫"), PatternRow("1005", "泥岩"),
                  "4001,砂,    ,    ,    ,0010", "4002,粘土,    ,    ,    ,0011", "4003,礫,    ,    ,    ,0013",
                  "4004,シルト,    ,    ,    ,0012", "4005,礫混じり粘土,    ,    ,    ,0014"}));
  EXPECT_TRUE(drive.Exists("prog/PATADD.txt"));

  // A second conversion finds every name in KISHITU.TXT and changes no table.
  std::string soil = drive.Read("patdat/KISHITU.TXT");
  // Kept so the second run can be compared with it byte for byte.
  std::string extended = drive.Read("patdat/XKISHITU.TXT");
  // The source file and patdat already exist, so only the conversion is repeated.
  ASSERT_EQ(ConvertExample(drive), RunOutcome::kCompleted);
  EXPECT_EQ(drive.Read("patdat/KISHITU.TXT"), soil);
  EXPECT_EQ(drive.Read("patdat/XKISHITU.TXT"), extended);
}

}  // namespace
}  // namespace tq
