// The preview command: a boring's log as SVG, from its boring folder or from its source file.
#pragma once

#include "cli/command_line.h"

namespace tq {

// Exit status: 0 written, 2 usage, 3 a source file that cannot be converted, 4 a source file
// whose conversion stops or an output that cannot be written.
int RunPreview(const CommandLine& line);

}  // namespace tq
