// The setting file PatdatV5.ini: its bytes, writing it whole, inspecting it and the folder's tables.
#include "patterns/pattern_setting_file.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "common/errors.h"
#include "patterns/pattern_settings.h"
#include "platform/output_file.h"
#include "support/test_support.h"

namespace tq {
namespace {

using test::CrLf;
using test::Sjis;
using test::TempDrive;
using test::U8;

// Fixture that points the user's setting folder at "sys" and the machine-wide one at "machine"
// inside a temporary drive, so each test reads and writes only there.
class PatternSettingFile : public ::testing::Test {
 protected:
  // drive_ is built before SetUp runs, so its Native paths can be named here. The user folder goes
  // through UseConfigurationFolder so that configuration_ stays in step with the variable.
  void SetUp() override {
    UseConfigurationFolder("sys");
    test::SetEnvironment("TECRIS2QUILLO_MACHINE_SYSDIR", test::NativeString(drive_.Native("machine")));
  }
  // Both variables are set back to empty so a later test does not inherit paths into a drive that
  // no longer exists.
  void TearDown() override {
    test::SetEnvironment("TECRIS2QUILLO_SYSDIR", "");
    test::SetEnvironment("TECRIS2QUILLO_MACHINE_SYSDIR", "");
  }
  // configuration_ and the environment variable must change together, or SettingRelative would
  // name a file the code under test never reads.
  void UseConfigurationFolder(const std::string& relative) {
    configuration_ = relative;
    test::SetEnvironment("TECRIS2QUILLO_SYSDIR", test::NativeString(drive_.Native(relative)));
  }
  // Path relative to the drive root, for example "sys/PatdatV5.ini" after SetUp.
  std::string SettingRelative() const { return configuration_ + "/PatdatV5.ini"; }

  TempDrive drive_;
  std::string configuration_;
};

// Each folder ends with exactly one backslash whether or not it came with one; a folder that
// cannot be encoded gives no bytes at all.
TEST_F(PatternSettingFile, BytesAreTheSectionLineAndTheFolderWithItsBackslash) {
  struct Case {
    Text folder;
    std::optional<std::string> bytes;
  } cases[] = {
      {U"Z:\\home\\me\\patdat", "[PATDAT]\r\nZ:\\home\\me\\patdat\\\r\n"},
      {U"Z:\\home\\me\\patdat\\", "[PATDAT]\r\nZ:\\home\\me\\patdat\\\r\n"},
      // ソ is 0x83 0x5C in code page 932: its trail byte is a backslash, the folder's end is not.
      {U"T:\\パターン\\ソ", "[PATDAT]\r\n" + Sjis("T:\\パターン\\ソ\\") + "\r\n"},
      {U"T:\\caf\u00e9", std::nullopt},  // é has no code page 932 form
  };
  // Printing the folder as UTF-8 names the failing case.
  for (const Case& c : cases) EXPECT_EQ(PatternSettingBytes(c.folder), c.bytes) << U8(c.folder);
}

TEST_F(PatternSettingFile, WrittenSettingIsReadBackByStartUp) {
  UseConfigurationFolder("home/.config/tecris2quillo");  // several levels missing
  drive_.MakeFolder("パターン");
  // The folder is given without its trailing backslash, and the expected bytes show one added.
  WritePatternSetting(drive_.Files(), U"T:\\パターン");

  EXPECT_EQ(drive_.Read(SettingRelative()), "[PATDAT]\r\n" + Sjis("T:\\パターン\\") + "\r\n");
  EXPECT_EQ(U8(ReadPatternFolderSetting(drive_.Files())), "T:\\パターン\\");
  // The configuration folder had every level created for it, so exactly one entry, the setting
  // itself, means the write left nothing else there.
  auto entries = std::distance(std::filesystem::directory_iterator(drive_.Native(configuration_)),
                               std::filesystem::directory_iterator());
  EXPECT_EQ(entries, 1) << "no temporary file is left beside the setting";
}

TEST_F(PatternSettingFile, WritingReplacesTheWholeFileOrNothing) {
  // The old file is longer and has a third line, so an exact match afterwards shows the write
  // truncated the file rather than overwriting it in place.
  drive_.Write(SettingRelative(), CrLf({"[PATDAT]", "T:\\a very long old folder name\\", "old line 3"}));
  WritePatternSetting(drive_.Files(), U"T:\\new\\");
  EXPECT_EQ(drive_.Read(SettingRelative()), "[PATDAT]\r\nT:\\new\\\r\n");

  // The hook answers true for every operation and path, and the test expects this to make the
  // write fail with ConversionError while the previous content stays as it was.
  drive_.Files().SetFaultHook([](FileOperation, const std::string&) { return true; });
  EXPECT_THROW(WritePatternSetting(drive_.Files(), U"T:\\other\\"), ConversionError);
  EXPECT_EQ(drive_.Read(SettingRelative()), "[PATDAT]\r\nT:\\new\\\r\n");
  // The hook is still installed here, so this throw does not by itself tell the encoding failure
  // apart from the file failure.
  EXPECT_THROW(WritePatternSetting(drive_.Files(), U"T:\\caf\u00e9\\"), ConversionError);
}

TEST_F(PatternSettingFile, InspectionSaysWhyThereIsNoFolder) {
  struct Case {
    const char* name;
    std::optional<std::string> bytes;
    PatternSettingState state;
    Text folder;
  } cases[] = {
      {"no file", std::nullopt, PatternSettingState::kNoFile, U""},
      {"empty file", "", PatternSettingState::kEmpty, U""},
      {"one line", "[PATDAT]\r\n", PatternSettingState::kOneLine, U""},
      {"one line without its line end", "[PATDAT]", PatternSettingState::kOneLine, U""},
      {"empty second line", "[PATDAT]\r\n\r\n", PatternSettingState::kNoFolder, U""},
      {"folder", "[PATDAT]\r\n  T:\\p\\ ,x\r\n", PatternSettingState::kFolderNamed, U"T:\\p\\"},
  };
  for (const Case& c : cases) {
    // Removing the file first keeps the cases independent; removing a file that is missing is not
    // an error.
    std::filesystem::remove(drive_.Native(SettingRelative()));
    if (c.bytes) drive_.Write(SettingRelative(), *c.bytes);
    PatternSetting setting = InspectPatternSetting(drive_.Files());
    EXPECT_EQ(setting.state, c.state) << c.name;
    EXPECT_EQ(U8(setting.folder), U8(c.folder)) << c.name;
    // Even the empty file is still there afterwards, unlike ReadPatternFolderSetting, which
    // deletes an empty user setting.
    EXPECT_EQ(drive_.Exists(SettingRelative()), c.bytes.has_value()) << c.name << ": inspecting changes nothing";
  }
}

// Only tables not found come back, in the expected order. Names match regardless of case, so
// "l4.txt" counts as L4, and a folder named KISHITU.TXT is reported as missing.
TEST_F(PatternSettingFile, MissingTablesAreNamed) {
  drive_.Write("patdat/L2.txt", "");
  drive_.Write("patdat/l4.txt", "");        // copied from Windows in lower case: still found
  drive_.MakeFolder("patdat/KISHITU.TXT");  // a folder is no table
  std::vector<Text> expected = {U"KISHITU.TXT", U"XKISHITU.TXT"};
  EXPECT_EQ(MissingPatternTables(drive_.Files(), U"T:\\patdat\\"), expected);
}

// There is no setting file, so loading must refuse with a single message.
TEST_F(PatternSettingFile, StartUpMessageSaysHowToSetTheFolder) {
  PatternData patterns(drive_.Files(), U"T:\\prog");
  test::ScriptedWindow window;
  ASSERT_FALSE(LoadPatternFolder(patterns, window));
  ASSERT_EQ(window.messages.size(), 1u);
  std::string message = U8(window.messages[0].text);
  // If the message had no newline, find would give npos and npos + 1 wraps to 0, so secondLine
  // would be the whole message.
  std::string firstLine = message.substr(0, message.find('\n'));
  std::string secondLine = message.substr(message.find('\n') + 1);
  EXPECT_EQ(firstLine, " PATDAT の設定がありません.");
  EXPECT_NE(secondLine.find(test::NativeString(drive_.Native(SettingRelative()))), std::string::npos) << secondLine;
  EXPECT_NE(secondLine.find("tecris2quillo setup --pattern-folder フォルダ"), std::string::npos) << secondLine;

  test::ScriptedWindow direct;
  // A folder passed in directly is checked only for existence; the message names that folder and
  // no setting file.
  ASSERT_FALSE(UsePatternFolder(patterns, U"T:\\missing\\", direct));
  EXPECT_EQ(U8(direct.messages.at(0).text),
            " PATDAT の設定がありません.\n指定されたパターンデータフォルダ「T:\\missing\\」がありません。")
      << "a folder given directly needs no setting, only its name";

  // The user's setting names a folder that does not exist. The expected text names that file with
  // its scope, and the trailing 「 shows another setting file is named after it.
  drive_.Write(SettingRelative(), CrLf({"[PATDAT]", "T:\\gone\\"}));
  test::ScriptedWindow named;
  ASSERT_FALSE(LoadPatternFolder(patterns, named));
  std::string refused = U8(named.messages.at(0).text);
  EXPECT_NE(refused.find(
                "\n設定ファイル「" + test::NativeString(drive_.Native(SettingRelative())) +
                "」（このユーザーの設定）に書かれたパターンデータフォルダ「T:\\gone\\」がありません。\n設定ファイル「"),
            std::string::npos)
      << refused;
}

}  // namespace
}  // namespace tq
