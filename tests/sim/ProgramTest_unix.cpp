/*
 * Runs the built duna-sim executable as a child process and checks it from outside: its ready
 * line, the COMn symlink it makes in a port directory, a raw query sent over that link, the
 * journal it writes, a clean exit on SIGTERM, how it picks a port number when links already exist,
 * and its command-line errors and Polish help. The SimProgram fixture gives each test a fresh
 * temporary directory for ports and journal, and kills any program still running at teardown. One
 * test drives the port with the application's own TRegisterLink, pointed at the port directory
 * through DUNA_PORT_DIR.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "link/Frame.h"
#include "link/Replies.h"
#include "link/TRegisterLink.h"
#include "platform/QtSerialDevice.h"
#include "support/RecordingPrompts.h"
#include "support/SimProcess.h"
#include "support/VirtualClock.h"

// The duna-sim program itself on a pseudo-terminal, as ./duna.sh starts it.
namespace {

// Collects up to count bytes from fd and returns fewer when timeoutMs runs out, poll times out or
// fails, or read returns zero or an error. Each poll waits only for the time still left, so the
// whole call stays within timeoutMs; the loop condition keeps that time above zero.
QByteArray ReadFrom(int fd, int count, int timeoutMs) {
  QByteArray out;
  QElapsedTimer t;
  t.start();
  while (out.size() < count && t.elapsed() < timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, int(timeoutMs - t.elapsed())) <= 0) break;
    char b[256];
    // Reading no more than is still missing keeps out from growing past count.
    const ssize_t n = read(fd, b, size_t(qMin<qsizetype>(sizeof b, count - out.size())));
    if (n <= 0) break;
    out.append(b, int(n));
  }
  return out;
}

class SimProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    // Nothing else can run without the binary, so a missing build stops the test here with a hint.
    ASSERT_TRUE(QFileInfo(DUNA_SIM_PROGRAM).isExecutable())
        << "build the duna-sim target first: " << DUNA_SIM_PROGRAM;
    // Only paths are set; the program creates the port directory itself unless a test makes it
    // first.
    ports = dir.filePath("ports");
    journal = dir.filePath("journal.txt");
  }
  void TearDown() override {
    // A test that stops on a failed assertion may leave the program running; killing it here
    // leaves no process behind, with the wait capped at 5 s.
    if (sim.state() != QProcess::NotRunning) {
      sim.kill();
      sim.waitForFinished(5000);
    }
  }
  QString start(const QStringList& extra = {}) {
    // The port-dir and journal options always come first, and the tests treat the returned text as
    // the ready line, for example "COM7 /dev/...".
    return sim_process::Start(sim, QStringList{"--port-dir", ports, "--journal", journal} + extra);
  }

  QTemporaryDir dir;
  QString ports, journal;
  QProcess sim;
};

TEST_F(SimProgram, PrintsItsReadyLineAnswersAQueryJournalsAndRemovesItsLinkOnSigterm) {
  const QString ready = start({"--com", "7", "--demo"});
  const QString link = ports + "/COM7";
  ASSERT_TRUE(ready.startsWith("COM7 /dev/")) << ready.toStdString();
  // The link must point at the device named by the second space-separated word of the ready line.
  EXPECT_EQ(QFileInfo(link).symLinkTarget(), ready.section(' ', 1));

  // O_NOCTTY keeps the pseudo-terminal from becoming the test's controlling terminal.
  const int fd = ::open(QFile::encodeName(link).constData(), O_RDWR | O_NOCTTY);
  ASSERT_GE(fd, 0);
  termios t{};
  tcgetattr(fd, &t);
  // Raw mode turns off echo and line editing, so the binary frame passes both ways byte for byte.
  cfmakeraw(&t);
  tcsetattr(fd, TCSANOW, &t);
  const QByteArray query = MakeFrame(1, 10, frame::kSingleFrame, 'Q', QByteArray(1, '\0'));
  ASSERT_EQ(::write(fd, query.constData(), size_t(query.size())), query.size());
  // 10 is the length of the expected answer below; 5 s bounds the wait if nothing comes.
  const QByteArray answer = ReadFrom(fd, 10, 5000);
  ::close(fd);
  EXPECT_EQ(answer.toHex(' '), QByteArray("02 01 0a 00 01 80 41 00 cb 03"));

  // After SIGTERM the test requires a normal exit with code 0, the symlink removed and no more
  // standard output.
  sim.terminate();  // SIGTERM
  ASSERT_TRUE(sim.waitForFinished(5000));
  EXPECT_EQ(sim.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(sim.exitCode(), 0);
  EXPECT_FALSE(QFileInfo(link).isSymLink());
  EXPECT_TRUE(sim.readAllStandardOutput().isEmpty());  // the ready line was the only one

  QFile j(journal);
  ASSERT_TRUE(j.open(QIODevice::ReadOnly));
  // The incoming query is journalled as an RX line and the answer as a TX line, in upper-case hex,
  // in that order.
  EXPECT_EQ(j.readAll(), QByteArray("RX 02 01 0A 00 01 80 51 00 DB 03\n"
                                    "TX 02 01 0A 00 01 80 41 00 CB 03\n"));
}

TEST_F(SimProgram, ProgramsSerialDeviceOpensItsPortAndDownloadsTheDemoGoods) {
  const QString ready = start({"--com", "5", "--demo", "--baud", "115200"});
  ASSERT_TRUE(ready.startsWith("COM5 "));
  // The variable is saved here and restored below, so later tests see the environment unchanged; a
  // null value means it was unset.
  const QByteArray saved = qgetenv("DUNA_PORT_DIR");
  qputenv("DUNA_PORT_DIR", ports.toLocal8Bit());
  QtSerialDevice device;
  RecordingPrompts prompts;
  VirtualClock clock;
  TRegisterLink link(device, prompts, clock);
  // Port 5 matches the --com 5 given to the program.
  link.PortSettings.Port = 5;
  // On failure the message shows every prompt text the link raised.
  ASSERT_EQ(link.OpenPort(true), 0) << prompts.texts().join('|').toStdString();
  link.FlushInput();
  ASSERT_EQ(link.SendFrame(MakeFrame(1, 11, 1, 'T', QByteArray(2, '\0'))), 0);
  QList<int> numbers;
  const DownloadOutcome out =
      ReadRecords(link, 91, 0, [&](const quint8* f, int) { numbers << (f[7] | f[8] << 8); });
  EXPECT_EQ(out.last, RecvLast);
  EXPECT_EQ(numbers.size(), 15);
  EXPECT_EQ(numbers.value(14), 15);
  link.ClosePort();
  saved.isNull() ? qunsetenv("DUNA_PORT_DIR") : qputenv("DUNA_PORT_DIR", saved);
  EXPECT_TRUE(prompts.shown().isEmpty()) << prompts.texts().join('|').toStdString();
}

TEST_F(SimProgram, TakesTheFirstFreeNumberAndALinkLeftByARegisterThatIsGone) {
  ASSERT_TRUE(QDir().mkpath(ports));
  // /dev/null exists, so COM1 counts as taken, while COM2 points nowhere and its stale link is
  // reused.
  QFile::link("/dev/null", ports + "/COM1");            // a live device: taken
  QFile::link("/nonexistent/pts/99", ports + "/COM2");  // dangling: reused
  EXPECT_TRUE(start().startsWith("COM2 "));
}

TEST_F(SimProgram, RefusesABadCommandLineAndHelpsInPolish) {
  // --com 100 must be refused with exit code 2 and an error naming the option.
  sim.start(DUNA_SIM_PROGRAM, {"--com", "100"});
  ASSERT_TRUE(sim.waitForFinished(5000));
  EXPECT_EQ(sim.exitCode(), 2);
  EXPECT_TRUE(QString::fromUtf8(sim.readAllStandardError()).contains("--com"));

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("LANG", "pl_PL.UTF-8");
  // LC_ALL and LC_MESSAGES take precedence over LANG for message language, so both are removed to
  // let pl_PL decide the help text.
  env.remove("LC_ALL");
  env.remove("LC_MESSAGES");
  sim.setProcessEnvironment(env);
  sim.start(DUNA_SIM_PROGRAM, {"--help"});
  ASSERT_TRUE(sim.waitForFinished(5000));
  EXPECT_EQ(sim.exitCode(), 0);
  EXPECT_TRUE(QString::fromUtf8(sim.readAllStandardOutput()).contains("Użycie: duna-sim"));
}

}  // namespace
