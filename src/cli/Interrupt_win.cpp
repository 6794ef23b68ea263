#include <windows.h>

#include <atomic>

#include "cli/Interrupt.h"

namespace cli {

namespace {
std::atomic<bool> interrupted{false};

BOOL WINAPI OnControl(DWORD type) {
  if (type != CTRL_C_EVENT && type != CTRL_BREAK_EVENT) return FALSE;
  // A second Ctrl+C goes to the default handler, which ends the program.
  if (interrupted.exchange(true)) return FALSE;
  return TRUE;
}
}  // namespace

void CatchInterrupt() {
  SetConsoleCtrlHandler(OnControl, TRUE);
}

bool Interrupted() {
  return interrupted;
}

void SetInterrupted(bool on) {
  interrupted = on;
}

}  // namespace cli
