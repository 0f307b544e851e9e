// Where a boring's log comes from: a boring folder written by a conversion, or source files
// converted in memory as the check command converts them, before anything is written.
#pragma once

#include <optional>
#include <vector>

#include "boring_log/boring_log.h"
#include "run/converter.h"
#include "run/run_observer.h"

namespace tq {

// The log of a boring folder (drive form); its identifier is the folder's name.
BoringLog ReadBoringFolderLog(const FileSystem& files, const Text& folder);

// A source file looked at: its check report and, unless its conversion was refused or stopped,
// its log.
struct LookedAtFile {
  SourceFileReport report;
  std::optional<BoringLog> log;
};

// Checks the named files of the folder (see CheckSourceFiles) and reads each one's log from the
// outputs its conversion kept. Nothing is written anywhere.
std::vector<LookedAtFile> LookAtSourceFiles(Converter& converter, const Text& folder, const std::vector<Text>& names);

}  // namespace tq
