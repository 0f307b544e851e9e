// Reading a boring's log from the files its conversion writes, on the disk or kept in memory.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "boring_log/boring_log.h"
#include "platform/boring_files.h"

namespace tq {

// The bytes of one output file of a boring, by its name; none when the boring has no such file.
using BoringOutputReader = std::function<std::optional<std::string>(const Text& name)>;

// The log of a boring from titl01.txt, X1.txt, X3.txt, X12.txt, X5.txt, X100.txt and X100A.txt,
// as many as there are. identifier and source are only carried into the log.
BoringLog ReadBoringLog(const BoringOutputReader& read, Text identifier, Text source);

// The same from a boring's files (a folder on the disk, or the outputs a check kept).
BoringLog ReadBoringLog(const BoringFiles& files, Text identifier, Text source);

// Whether a folder holds what a conversion writes: titl01.txt or X1.txt.
bool IsBoringFolder(const FileSystem& files, const Text& folder);

}  // namespace tq
