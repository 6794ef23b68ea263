/*
 * Shows a synchronisation's counts as the console's progress line, and turns Ctrl+C into the
 * link's abort flag.
 */
#include "cli/ConsoleProgress.h"

#include "cli/Console.h"
#include "cli/Interrupt.h"
#include "link/TRegisterLink.h"

namespace cli {

void ConsoleProgress::setCount(int done, int total) {
  // A zero total keeps the total from before, so the line shows "caption: done" until a total is
  // known.
  if (total > 0) total_ = total;
  console_.progress(total_ > 0 ? QStringLiteral("%1: %2/%3").arg(caption_).arg(done).arg(total_)
                               : QStringLiteral("%1: %2").arg(caption_).arg(done));
}

void ConsoleProgress::hidePanel() {
  console_.endProgress();
  total_ = 0;
}

void ConsoleProgress::processEvents() {
  if (Interrupted()) link_.UserAbort = true;
}

}  // namespace cli
