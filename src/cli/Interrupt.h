#pragma once

// Ctrl+C (and a stop request from the system) during a command. The first
// only raises a flag, which a running transfer reads the way the window reads
// its cancel button; a second ends the program at once.
namespace cli {

void CatchInterrupt();
bool Interrupted();
// Tests raise and clear it without a signal.
void SetInterrupted(bool interrupted);

}  // namespace cli
