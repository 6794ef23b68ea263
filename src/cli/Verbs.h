#pragma once

#include "cli/CliCommand.h"

namespace cli {

class Console;

// Runs a checked command line: every file and argument is checked before the
// port is opened, then the windows' own logic runs. Returns the exit status;
// what went wrong was said on the console.
int Run(const Command& command, Console& console);

}  // namespace cli
