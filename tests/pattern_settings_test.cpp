// The pattern data folder setting and the start-up check.
#include "patterns/pattern_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "support/test_support.h"

namespace tq {
namespace {

using test::CrLf;
using test::ScriptedWindow;
using test::TempDrive;
using test::U8;

// Fixture that fixes the user's setting folder at "sys" and the machine-wide one at "machine"
// inside the temporary drive.
class PatternSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    test::SetEnvironment("TECRIS2QUILLO_SYSDIR", test::NativeString(drive_.Native("sys")));
    test::SetEnvironment("TECRIS2QUILLO_MACHINE_SYSDIR", test::NativeString(drive_.Native("machine")));
  }
  void TearDown() override {
    test::SetEnvironment("TECRIS2QUILLO_SYSDIR", "");
    test::SetEnvironment("TECRIS2QUILLO_MACHINE_SYSDIR", "");
  }
  // Writes the user's setting directly, without WritePatternSetting, so the bytes can be anything.
  void WriteSetting(const std::string& bytes) { drive_.Write("sys/PatdatV5.ini", bytes); }
  void WriteMachineSetting(const std::string& bytes) { drive_.Write("machine/PatdatV5.ini", bytes); }

  TempDrive drive_;
  // Declared after drive_ because members are built in declaration order, so drive_.Files() is
  // valid here. The empty Text gives no program folder.
  PatternData patterns_{drive_.Files(), Text()};
};

// Only the second line counts, and its first line may be anything. The folder is trimmed, unquoted
// and cut at the first comma, and a one-line file gives an empty folder.
TEST_F(PatternSettings, SecondLineFirstFieldTrimmed) {
  struct Case {
    std::string bytes;
    Text folder;
  } cases[] = {
      {CrLf({"[anything, at all]", "  T:\\PATDAT\\  "}), U"T:\\PATDAT\\"},
      {CrLf({"", "\"T:\\PAT DAT\\\""}), U"T:\\PAT DAT\\"},
      {CrLf({"x", "T:\\PATDAT\\,more,fields", "line 3"}), U"T:\\PATDAT\\"},
      {CrLf({"only one line"}), U""},
  };
  for (const Case& c : cases) {
    WriteSetting(c.bytes);
    EXPECT_EQ(U8(ReadPatternFolderSetting(drive_.Files())), U8(c.folder)) << c.bytes;
  }
}

// Reading a missing setting creates nothing, and reading an empty user setting deletes it.
TEST_F(PatternSettings, MissingOrEmptySettingFile) {
  EXPECT_EQ(ReadPatternFolderSetting(drive_.Files()), U"");
  EXPECT_FALSE(drive_.Exists("sys/PatdatV5.ini")) << "no setting file is left behind";
  WriteSetting("");
  EXPECT_EQ(ReadPatternFolderSetting(drive_.Files()), U"");
  EXPECT_FALSE(drive_.Exists("sys/PatdatV5.ini")) << "an empty setting file is deleted";
}

TEST_F(PatternSettings, StartUpRefusesWithoutAUsableFolder) {
  struct Case {
    const char* name;
    std::optional<std::string> setting;
    bool ok;
  } cases[] = {
      {"no setting file", std::nullopt, false},
      {"folder does not exist", CrLf({"", "T:\\missing\\"}), false},
      {"folder exists", CrLf({"", "T:\\patdat\\"}), true},
      {"without its backslash the last character is cut", CrLf({"", "T:\\patdatX"}), true},
  };
  // T:\patdat is the only folder. The last case only succeeds because cutting the final character
  // of "T:\patdatX" leaves "T:\patdat".
  drive_.MakeFolder("patdat");
  for (const Case& c : cases) {
    // Each case starts from no user setting.
    std::filesystem::remove(drive_.Native("sys/PatdatV5.ini"));
    if (c.setting) WriteSetting(*c.setting);
    ScriptedWindow window;
    EXPECT_EQ(LoadPatternFolder(patterns_, window), c.ok) << c.name;
    if (c.ok) {
      EXPECT_TRUE(window.messages.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(window.messages.size(), 1u) << c.name;
    // Every refusal starts with the same header line and uses message style 0.
    EXPECT_TRUE(StartsWith(window.messages[0].text, U" PATDAT の設定がありません.\n")) << c.name;
    EXPECT_EQ(window.messages[0].style, 0);
  }
}

// The stored folder is the setting's text exactly, trailing backslash included.
TEST_F(PatternSettings, StartUpSetsPatternFolder) {
  drive_.MakeFolder("patdat");
  WriteSetting(CrLf({"", "T:\\patdat\\"}));
  ScriptedWindow window;
  ASSERT_TRUE(LoadPatternFolder(patterns_, window));
  EXPECT_EQ(patterns_.Folder(), U"T:\\patdat\\");
}

// A user file that exists and is not empty decides the result even when it names no folder. With
// no usable user file the scope is kMachine, including when neither file exists.
TEST_F(PatternSettings, TheUsersOwnSettingWinsOverTheMachines) {
  struct Case {
    const char* name;
    std::optional<std::string> user;
    std::optional<std::string> machine;
    Text folder;
    PatternSettingScope scope;
  } cases[] = {
      {"the machine's alone", std::nullopt, CrLf({"", "T:\\shared\\"}), U"T:\\shared\\", PatternSettingScope::kMachine},
      {"the user's over the machine's", CrLf({"", "T:\\mine\\"}), CrLf({"", "T:\\shared\\"}), U"T:\\mine\\",
       PatternSettingScope::kUser},
      {"the user's alone", CrLf({"", "T:\\mine\\"}), std::nullopt, U"T:\\mine\\", PatternSettingScope::kUser},
      {"an empty file of the user's is none", "", CrLf({"", "T:\\shared\\"}), U"T:\\shared\\",
       PatternSettingScope::kMachine},
      // The user is told of their own file rather than given another folder than it says.
      {"a user's file naming no folder still wins", CrLf({"only one line"}), CrLf({"", "T:\\shared\\"}), U"",
       PatternSettingScope::kUser},
      {"neither", std::nullopt, std::nullopt, U"", PatternSettingScope::kMachine},
  };
  // Both files are removed so each case sees only the files it lists.
  for (const Case& c : cases) {
    std::filesystem::remove(drive_.Native("sys/PatdatV5.ini"));
    std::filesystem::remove(drive_.Native("machine/PatdatV5.ini"));
    if (c.user) WriteSetting(*c.user);
    if (c.machine) WriteMachineSetting(*c.machine);
    PatternSetting setting = ReadPatternSetting(drive_.Files());
    EXPECT_EQ(U8(setting.folder), U8(c.folder)) << c.name;
    EXPECT_EQ(setting.scope, c.scope) << c.name;
    // Reading never creates or deletes the machine-wide file.
    EXPECT_EQ(drive_.Exists("machine/PatdatV5.ini"), c.machine.has_value())
        << c.name << ": the machine's is left alone";
  }
  // The last case left no user file, so this empty machine-wide file is the only setting read.
  WriteMachineSetting("");
  EXPECT_EQ(ReadPatternFolderSetting(drive_.Files()), U"");
  EXPECT_TRUE(drive_.Exists("machine/PatdatV5.ini")) << "an empty setting for every user is not the user's to delete";
}

// Without any setting, the message names both files, each with its scope label.
TEST_F(PatternSettings, StartUpMessagesNameTheFileReadAndBothPlaces) {
  const std::string user = test::NativeString(drive_.Native("sys/PatdatV5.ini"));
  const std::string machine = test::NativeString(drive_.Native("machine/PatdatV5.ini"));
  ScriptedWindow none;
  ASSERT_FALSE(LoadPatternFolder(patterns_, none));
  std::string missing = U8(none.messages.at(0).text);
  EXPECT_NE(missing.find("「" + user + "」（このユーザーの設定）"), std::string::npos) << missing;
  EXPECT_NE(missing.find("「" + machine + "」（すべてのユーザーの設定）"), std::string::npos) << missing;

  // With only a machine-wide setting naming a missing folder, the refusal names the machine file
  // and the folder it gives.
  WriteMachineSetting(CrLf({"[PATDAT]", "T:\\gone\\"}));
  ScriptedWindow refused;
  ASSERT_FALSE(LoadPatternFolder(patterns_, refused));
  std::string gone = U8(refused.messages.at(0).text);
  EXPECT_NE(gone.find("\n設定ファイル「" + machine +
                      "」（すべてのユーザーの設定）に書かれたパターンデータフォルダ「T:\\gone\\」がありません。\n"),
            std::string::npos)
      << gone;
}

// kMachine writes only the machine file, with the trailing backslash added, and leaves the user's
// folder without a setting.
TEST_F(PatternSettings, SettingForEveryUserIsWrittenInItsOwnPlace) {
  drive_.MakeFolder("shared");
  WritePatternSetting(drive_.Files(), U"T:\\shared", PatternSettingScope::kMachine);
  EXPECT_EQ(drive_.Read("machine/PatdatV5.ini"), "[PATDAT]\r\nT:\\shared\\\r\n");
  EXPECT_FALSE(drive_.Exists("sys/PatdatV5.ini"));
}

TEST_F(PatternSettings, MarkerGoesToTheProgramFolderNamedOrElseBesideTheUsersSetting) {
  // A folder named through the variable is returned in its T: form, then the variable is cleared
  // for the next step.
  test::SetEnvironment("TECRIS2QUILLO_PROGRAM_FOLDER", test::NativeString(drive_.Native("prog")));
  EXPECT_EQ(PatternAddedMarkerFolder(drive_.Files()), U"T:\\prog") << "the folder named wins";
  test::SetEnvironment("TECRIS2QUILLO_PROGRAM_FOLDER", "");

  // A fresh account has no configuration folder yet: the marker makes it, every level of it.
  test::SetEnvironment("TECRIS2QUILLO_SYSDIR", test::NativeString(drive_.Native("home/.config/tecris2quillo")));
  // Creating the marker in the user's configuration folder makes every missing level and writes an
  // empty PATADD.txt.
  EXPECT_TRUE(CreatePatternAddedMarkerFile(drive_.Files(), U"T:\\home\\.config\\tecris2quillo"));
  EXPECT_EQ(drive_.Read("home/.config/tecris2quillo/PATADD.txt"), "");
  // For any other folder the call returns false and creates no folder.
  EXPECT_FALSE(CreatePatternAddedMarkerFile(drive_.Files(), U"T:\\elsewhere")) << "no other folder is made for it";
  EXPECT_FALSE(drive_.Exists("elsewhere"));
}

}  // namespace
}  // namespace tq
