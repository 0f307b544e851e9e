// Where the pattern data folder is: the setting file, and the start-up check of PatternFolder.
#pragma once

#include "common/text.h"
#include "patterns/pattern_data.h"
#include "patterns/pattern_setting_file.h"
#include "platform/message_box.h"

namespace tq {

inline const Text kNoPatternSettingMessage = U" PATDAT の設定がありません.";

// The first field of line 2 of the PatdatV5.ini in force (the user's, or without one the one for
// every user), trimmed; the empty text when there is no setting (the user's empty setting file
// is deleted).
Text ReadPatternFolderSetting(const FileSystem& files);

// The same reading, with the file it came from.
PatternSetting ReadPatternSetting(const FileSystem& files);

// Whether a file or folder exists at the pattern folder path without its last character.
bool PatternFolderExists(const FileSystem& files, const Text& folder);

// The start-up check: reads the setting into the pattern data's PatternFolder and, when there is
// none or no such folder, shows the message and returns false (the program then ends).
bool LoadPatternFolder(PatternData& patterns, MessageBoxes& boxes);

// The same check for a pattern folder given directly (the command line's --pattern-folder).
bool UsePatternFolder(PatternData& patterns, const Text& folder, MessageBoxes& boxes);

// Where the pattern-added marker PATADD.txt goes: TECRIS2QUILLO_PROGRAM_FOLDER when it is set;
// otherwise the program's folder where this user can create files in it (a zip unpacked
// anywhere, an installation of the user's own, a build tree); otherwise, for a program installed
// where users cannot write, the user's configuration folder beside their PatdatV5.ini.
Text PatternAddedMarkerFolder(const FileSystem& files);

// Creates the marker in the folder, which is created first when it is the user's configuration
// folder (a fresh account has none yet). False when the marker cannot be created.
bool CreatePatternAddedMarkerFile(const FileSystem& files, const Text& folder);

}  // namespace tq
