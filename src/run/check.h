// The check command: source files read exactly as a conversion reads them, with nothing written.
#pragma once

#include <functional>
#include <vector>

#include "common/text.h"
#include "platform/boring_files.h"
#include "run/converter.h"
#include "run/run_observer.h"

namespace tq {

// Reads each named file of the folder (a drive-form path) as the Execute command would convert
// it, and reports its findings; written lists the files its conversion would write. Nothing is
// written anywhere, not even to the soil pattern tables, and a file that would stop a
// conversion does not stop the check of the files after it.
//
// checked, when given, is called for each file once its report is complete, with the outputs
// its conversion kept in memory, or with none when the file was refused or stopped.
using CheckedFile = std::function<void(const SourceFileReport& report, const BoringFiles* outputs)>;
std::vector<SourceFileReport> CheckSourceFiles(Converter& converter, const Text& folder, const std::vector<Text>& names,
                                               const CheckedFile& checked = {});

}  // namespace tq
