// What the commands that read source files share: their folder arguments and the pattern folder.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/text.h"
#include "patterns/pattern_data.h"
#include "platform/file_system.h"

namespace tq {

// The drive form of a folder argument; says on stderr when no drive holds it.
std::optional<Text> FolderArgument(const FileSystem& files, const std::string& argument);

// The folder the run reads its files from: a drive-form text completed as the run's check
// completes it ("C:src" is C:\src), so that the files listed are the files the run reads.
// The run shows its own messages about the text.
Text FolderAsTheRunReadsIt(const FileSystem& files, const Text& folder);

// The pattern data folder from --pattern-folder, else from the setting file; false (said on
// stderr) when there is none.
bool SetUpPatternFolder(PatternData& patterns, const std::optional<std::string>& option);

// The same for the commands that only look (check, preview, index, report): without a setting,
// or when the folder it names lacks KISHITU.TXT or XKISHITU.TXT, they read the source files
// without the tables and say once on stderr why and what is left out. False (said on stderr)
// only when --pattern-folder names no folder, or one without those tables.
bool SetUpPatternFolderToLook(PatternData& patterns, const std::optional<std::string>& option);
// What a look without a setting leaves out, in one sentence.
extern const std::string kLookWithoutTablesNote;

// The source files a command reads: a folder with the names given (all convertible files when
// none are), or one source file given by its path.
struct SourceTarget {
  Text folder;
  std::vector<Text> names;
  std::optional<Text> givenFile;  // the path of a single source file as typed
};
// args: the folder or file, then any names. status: the exit status when there is no target.
std::optional<SourceTarget> SourceTargetOf(const FileSystem& files, const std::vector<std::string>& args, int& status);

// Writes a command's output file (-o) whole or not at all; false, said on stderr, when it cannot.
bool WriteOutputFile(const FileSystem& files, const std::string& argument, const std::string& bytes);

}  // namespace tq
