// The index command: where the borings of a folder are, for a GIS or a spreadsheet.
#pragma once

#include "cli/command_line.h"

namespace tq {

// Exit status: 0 written, 1 a folder with no boring, 2 usage, 4 an output that cannot be written.
int RunIndex(const CommandLine& line);

}  // namespace tq
