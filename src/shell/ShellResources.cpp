/*
 * Registers the compiled-in shell resources once per process and builds the program icon from two
 * picture sizes.
 */
#include "shell/ShellResources.h"

#include <QtGlobal>

static void initShellQrc() {
  Q_INIT_RESOURCE(shell);
}

namespace shell {

void initResources() {
  // The function-local static runs initShellQrc only on the first call; later calls just read
  // done.
  static const bool done = (initShellQrc(), true);
  Q_UNUSED(done);
}

QIcon programIcon() {
  initResources();
  QIcon icon;
  icon.addFile(QStringLiteral(":/duna/ikona-48.png"));
  icon.addFile(QStringLiteral(":/duna/ikona-256.png"));
  return icon;
}

}  // namespace shell
