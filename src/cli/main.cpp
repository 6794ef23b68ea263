// duna-cli: the program without windows, for scripts and service technicians.
#include <QApplication>
#include <QCoreApplication>
#include <cstdio>
#include <memory>

#include "cli/CliCommand.h"
#include "cli/Console.h"
#include "cli/Interrupt.h"
#include "cli/Verbs.h"

int main(int argc, char** argv) {
  QStringList args;
  for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  const cli::Command command = cli::Parse(args);
  // No display is needed: only the verbs that draw pages make a GUI
  // application, and a PDF file needs no screen either.
  const bool draws = command.error.isEmpty() && !command.help &&
                     (command.verb == cli::Verb::Labels || command.verb == cli::Verb::Overlay);
#ifndef Q_OS_WIN
  if (draws && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
  std::unique_ptr<QCoreApplication> app = draws ? std::make_unique<QApplication>(argc, argv)
                                                : std::make_unique<QCoreApplication>(argc, argv);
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
