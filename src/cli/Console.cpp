/*
 * Writes program messages and a single progress line that rewrites itself to standard error,
 * through a writer that can be replaced. A message line first closes any open progress line, and a
 * new progress text is padded with spaces to erase a longer earlier one.
 */
#include "cli/Console.h"

#include <cstdio>

#ifdef Q_OS_WIN
#include <io.h>
#define DUNA_ISATTY _isatty
#define DUNA_FILENO _fileno
#else
#include <unistd.h>
#define DUNA_ISATTY isatty
#define DUNA_FILENO fileno
#endif

namespace cli {

Console::Console()
    : write_([](const QByteArray& b) {
        std::fwrite(b.constData(), 1, size_t(b.size()), stderr);
        std::fflush(stderr);
      }),
      terminal_(DUNA_ISATTY(DUNA_FILENO(stderr)) != 0) {}

void Console::line(const QString& text) {
  endProgress();
  write_(text.toLocal8Bit() + '\n');
}

void Console::progress(const QString& text) {
  if (quiet_ || !terminal_) return;
  const int width = int(text.size());
  // Spaces cover what a longer previous line left.
  write_('\r' + text.toLocal8Bit() + QByteArray(qMax(0, shown_ - width), ' '));
  shown_ = width;
}

void Console::endProgress() {
  // When no progress line is shown, nothing is written, so two message lines in a row get no blank
  // line between them.
  if (shown_ == 0) return;
  write_("\n");
  shown_ = 0;
}

}  // namespace cli
