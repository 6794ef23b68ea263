#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include "cli/CliFixture.h"

// The progress line of a long transfer: one line updated in place when
// standard error is a terminal, nothing with --quiet, and no carriage
// returns in a log file.
namespace {

class ProgressLine : public CliFixture {
 protected:
  // Runs duna-cli with standard error on a pseudo-terminal; what it wrote there.
  QByteArray OnATerminal(const QStringList& args, int* exit) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_GE(master, 0);
    EXPECT_EQ(grantpt(master), 0);
    EXPECT_EQ(unlockpt(master), 0);
    const QString slave = QString::fromLocal8Bit(ptsname(master));
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    QByteArray seen;
    const auto drain = [&] {
      char buf[4096];
      for (ssize_t n; (n = ::read(master, buf, sizeof buf)) > 0;) seen.append(buf, qsizetype(n));
    };
    QProcess p;
    p.setProcessEnvironment(Env());
    p.setWorkingDirectory(Path("work"));
    p.setStandardErrorFile(slave);
    p.start(DUNA_CLI_PROGRAM, args);
    // Drained while it runs, so a full terminal buffer never holds it up.
    while (!p.waitForFinished(50)) {
      drain();
      if (p.state() == QProcess::NotRunning) break;
    }
    drain();
    ::close(master);
    *exit = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return seen;
  }
};

TEST_F(ProgressLine, UpdatesInPlaceOnATerminalAndIsAbsentQuietOrInALog) {
  ASSERT_NE(StartSim(50, {"--demo"}), nullptr);
  const QString base = Work("baza.bkf");
  ASSERT_EQ(Cli({"new", base, "-q"}).exit, 0);

  int exit = -1;
  const QByteArray shown =
      OnATerminal({"download", "towary", "--into", base, "--port", "50", "--yes"}, &exit);
  EXPECT_EQ(exit, 0) << shown.toStdString();
  // The demonstration register's 15 goods counted on one line, which a
  // message then closes.
  for (int n : {1, 8, 15})
    EXPECT_TRUE(shown.contains(QStringLiteral("\rTowary: %1").arg(n).toUtf8()))
        << n << ": " << shown.toStdString();
  EXPECT_FALSE(shown.contains(QByteArray("Towary: 16")));
  const qsizetype last = shown.lastIndexOf('\r');
  ASSERT_GE(last, 0);
  const QByteArray afterLast = shown.mid(last);
  EXPECT_TRUE(afterLast.contains('\n')) << "a message starts on a line of its own";
  EXPECT_TRUE(shown.contains("Towary: pobrano z kasy 15.")) << shown.toStdString();

  const QByteArray quiet =
      OnATerminal({"download", "towary", "--into", base, "--port", "50", "-q"}, &exit);
  EXPECT_EQ(exit, 0);
  EXPECT_TRUE(quiet.isEmpty()) << quiet.toStdString();

  const Result log = Cli({"download", "towary", "--into", base, "--port", "50"});
  EXPECT_EQ(log.exit, 0);
  EXPECT_FALSE(log.err.contains('\r')) << log.err.toStdString();
  EXPECT_TRUE(log.err.contains("Towary: pobrano z kasy 15.")) << log.err.toStdString();
}

}  // namespace
