// The report command: one HTML file that shows a delivery, to send to a colleague.
#pragma once

#include "cli/command_line.h"

namespace tq {

// Exit status: 0 written, 2 usage, 4 the report cannot be written.
int RunReport(const CommandLine& line);

}  // namespace tq
