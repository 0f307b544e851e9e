// The setting file PatdatV5.ini itself: where it is, what it says and writing it for the user.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/text.h"
#include "patterns/table_names.h"
#include "platform/file_system.h"

namespace tq {

// The tables the converter reads from the pattern data folder.
inline const std::array<Text, 4> kPatternTableNames = {kL2TableName, kL4TableName, kSoilTableName, kExtendedTableName};

// Whose setting a setting file holds: the user's own, or the one for every user of the machine,
// which counts only while the user has none.
enum class PatternSettingScope { kUser, kMachine };

// PatdatV5.ini in the configuration folder that SysDir names.
Text PatternSettingPath(const FileSystem& files);

// PatdatV5.ini for every user: in TECRIS2QUILLO_MACHINE_SYSDIR when that is set, otherwise in the
// first of the machine's configuration folders that holds one (%ProgramData%\tecris2quillo on
// Windows; each folder of $XDG_CONFIG_DIRS, then /etc/tecris2quillo elsewhere), or in the first of
// them when none does.
Text MachinePatternSettingPath(const FileSystem& files);

Text PatternSettingPath(const FileSystem& files, PatternSettingScope scope);

// What the setting file says, read without changing it.
enum class PatternSettingState {
  kNoFile,       // there is no setting file
  kEmpty,        // the file holds no byte (start-up deletes it)
  kOneLine,      // the file ends before line 2
  kNoFolder,     // line 2 names no folder
  kFolderNamed,  // line 2 names a folder; whether it exists is not looked at
};

struct PatternSetting {
  PatternSettingState state = PatternSettingState::kNoFile;
  Text folder;  // the first field of line 2, trimmed, when a folder is named
  PatternSettingScope scope = PatternSettingScope::kUser;
  Text path;  // the setting file's path
};

PatternSetting InspectPatternSetting(const FileSystem& files, PatternSettingScope scope = PatternSettingScope::kUser);

// The setting in force: the user's file when there is one that holds anything (start-up deletes
// an empty one), otherwise the one for every user.
PatternSetting PatternSettingInForce(const FileSystem& files);

// The folder of the first field of line 2 of a setting file's bytes; nothing when the bytes
// end before line 2.
std::optional<Text> PatternFolderOfSetting(std::string bytes);

// The setting file's bytes for a folder: "[PATDAT]" and the folder with its trailing
// backslash, in code page 932 with CR LF line ends. Nothing when the folder has a character
// that code page 932 cannot hold.
std::optional<std::string> PatternSettingBytes(const Text& folder);

// Writes the setting file whole (a temporary file, then a rename), creating the configuration
// folder when it is missing. Throws ConversionError when it cannot be written.
void WritePatternSetting(const FileSystem& files, const Text& folder,
                         PatternSettingScope scope = PatternSettingScope::kUser);

// The tables of kPatternTableNames that the folder (with its trailing backslash) lacks.
std::vector<Text> MissingPatternTables(const FileSystem& files, const Text& folder);

// Creates a configuration folder with every level of it that is missing; false when it is not
// there afterwards.
bool CreateConfigurationFolder(const FileSystem& files, const Text& folder);

// The native form of a path for messages, where a drive holds it.
Text NativeForMessage(const FileSystem& files, const Text& path);

// What a setting file is called in messages: "設定ファイル「path」", with whose it is.
Text SettingFileName(const FileSystem& files, const PatternSetting& setting);

// The second line of the start-up message when the setting is missing: the two places of the
// setting file and how to set it.
Text PatternSettingHint(const FileSystem& files);

}  // namespace tq
