// duna-cli: the program without windows, for scripts and service technicians.
#include <QCoreApplication>
#include <cstdio>

#include "cli/CliCommand.h"
#include "cli/Console.h"
#include "cli/Interrupt.h"
#include "cli/Verbs.h"

int main(int argc, char** argv) {
  // No display is needed: only the verbs that print on paper make a GUI application.
  QCoreApplication app(argc, argv);
  QStringList args = QCoreApplication::arguments();
  args.removeFirst();
  const cli::Command command = cli::Parse(args);
  cli::Console console;
  if (command.help) {
    const QByteArray help = cli::HelpText(command.english).toLocal8Bit();
    std::fwrite(help.constData(), 1, size_t(help.size()), stdout);
    return cli::kDone;
  }
  if (!command.error.isEmpty()) {
    console.line(QStringLiteral("duna-cli: %1 (zobacz --help)").arg(command.error));
    return command.exit;
  }
  cli::CatchInterrupt();
  return cli::Run(command, console);
}
