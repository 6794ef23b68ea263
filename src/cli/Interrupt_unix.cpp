#include <csignal>

#include "cli/Interrupt.h"

namespace cli {

namespace {
volatile std::sig_atomic_t interrupted = 0;

void OnSignal(int) {
  interrupted = 1;
}
}  // namespace

void CatchInterrupt() {
  struct sigaction a {};
  a.sa_handler = OnSignal;
  sigemptyset(&a.sa_mask);
  // SA_RESETHAND: a second Ctrl+C is not caught, and ends the program.
  a.sa_flags = SA_RESETHAND;
  sigaction(SIGINT, &a, nullptr);
  sigaction(SIGTERM, &a, nullptr);
}

bool Interrupted() {
  return interrupted != 0;
}

void SetInterrupted(bool on) {
  interrupted = on ? 1 : 0;
}

}  // namespace cli
