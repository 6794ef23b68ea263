/*
 * Runs the new-package checklist end to end against a separately started simulator program,
 * reached through serial ports in a temporary port directory, then checks the register's console
 * answers and its frame journal. SetUp points DUNA_PORT_DIR at that directory and builds a fresh
 * database image holding the test goods. TearDown closes the link, kills the process if it still
 * runs and restores the variable. The fixture members are declared so that the link is built on
 * the device, prompts and clock, the session on the image and link, and the NewPackage on the
 * session. console() and Journal() turn the simulator's stderr and journal file into text that the
 * tests compare whole.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "editors/EditorSession.h"
#include "editors/NewPackage.h"
#include "image/GoodsRecord.h"
#include "image/NewImage.h"
#include "image/TDatabaseImage.h"
#include "link/TRegisterLink.h"
#include "platform/QtClock.h"
#include "platform/QtSerialDevice.h"
#include "support/RecordingPrompts.h"
#include "support/SimProcess.h"

// The whole checklist against the duna-sim program on a pseudo-terminal, as a
// service technician runs it, with the register's journal read back after.
namespace {

class NewPackageSimProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The simulator has to be built before this suite runs; an ASSERT in SetUp stops the test
    // before anything else is set up.
    ASSERT_TRUE(QFileInfo(DUNA_SIM_PROGRAM).isExecutable())
        << "build the duna-sim target first: " << DUNA_SIM_PROGRAM;
    ports = dir.filePath("ports");
    journal = dir.filePath("journal.txt");
    // qgetenv gives a null array when the variable is unset, and TearDown uses that to choose
    // between unsetting and restoring it.
    savedPortDir = qgetenv("DUNA_PORT_DIR");
    qputenv("DUNA_PORT_DIR", ports.toLocal8Bit());
    ASSERT_TRUE(image.Open(dir.filePath("BDTemp.bdt")));
    ASSERT_TRUE(image.Replace(new_image::Build(1, QStringLiteral("PLN"))));
    // Writes a known text at the start of the image so the bytes the register later receives can
    // be recognised.
    image.WriteBytes(0, QByteArray("BAZA SERWISOWA"));
    // Every goods number from 1 to kTestGoods is written, priced at 100 times its number (goods 3
    // costs 300), because ProgramTestGoods refuses when any of them is missing.
    for (int n = 1; n <= NewPackage::kTestGoods; ++n) {
      GoodsRecord r;
      r.Number = quint16(n);
      r.Name = QStringLiteral("Towar testowy %1").arg(n);
      r.PtuLetter = 'A';
      r.Price = 100 * n;
      r.Group = 1;
      r.WholePieces = 1;
      ASSERT_TRUE(image.WriteGoodsRecord(r));
    }
  }
  void TearDown() override {
    link.ClosePort();
    // Killing the process and waiting up to 5 s keeps a still-running simulator from holding the
    // port directory into the next test.
    if (sim.state() != QProcess::NotRunning) {
      sim.kill();
      sim.waitForFinished(5000);
    }
    savedPortDir.isNull() ? qunsetenv("DUNA_PORT_DIR") : qputenv("DUNA_PORT_DIR", savedPortDir);
  }
  // The start succeeds only when the text Start returns begins with "COM1 ". Any other text, or
  // none, makes the caller's ASSERT fail.
  bool start(const QStringList& extra) {
    return sim_process::Start(
               sim, QStringList{"--port-dir", ports, "--journal", journal, "--com", "1"} + extra)
        .startsWith("COM1 ");
  }
  // What the register's console says to a line typed into it.
  QString console(const QByteArray& line) {
    // Stderr is drained before the line is written, so only the answer to this line is collected.
    // Reading stops after 1000 ms with no new data, so every call takes at least a second.
    sim.setReadChannel(QProcess::StandardError);
    sim.readAll();
    sim.write(line + '\n');
    QByteArray out;
    while (sim.waitForReadyRead(1000)) out += sim.readAll();
    // The read channel goes back to stdout so that later reads on the process see its normal
    // output.
    sim.setReadChannel(QProcess::StandardOutput);
    return QString::fromUtf8(out);
  }
  // Each journal line as its direction, command byte, record-number field and
  // length.
  QStringList Journal() {
    QFile f(journal);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList out;
    for (const QByteArray& line : f.readAll().split('\n')) {
      // Skips the empty piece after the final newline and any line too short to hold the direction
      // and separator.
      if (line.size() < 3) continue;
      const QByteArray bytes = QByteArray::fromHex(line.mid(3).replace(' ', ""));
      // A frame under 9 bytes cannot hold the command byte at index 6, so it is left out rather
      // than read past its end.
      if (bytes.size() < 9) continue;
      const quint8 c = quint8(bytes[6]);
      // The record field is little-endian: bytes 01 80 give 0x8001.
      const quint16 field = quint16(quint8(bytes[4]) | quint8(bytes[5]) << 8);
      // Printable command bytes show as their character, others as a decimal number, so byte 0x06
      // appears as "6".
      const QString cmd = c >= 0x20 && c < 0x7F ? QString(QChar(c)) : QString::number(c);
      // Yields lines such as "RX 9 8001 9": direction, command, the field as four hex digits, and
      // frame length.
      out << QStringLiteral("%1 %2 %3 %4")
                 .arg(QString::fromLatin1(line.left(2)), cmd)
                 .arg(field, 4, 16, QLatin1Char('0'))
                 .arg(bytes.size());
    }
    return out;
  }

  QTemporaryDir dir;
  QString ports, journal;
  QByteArray savedPortDir;
  QProcess sim;
  TDatabaseImage image;
  RecordingPrompts prompts;
  QtClock clock;
  QtSerialDevice device;
  TRegisterLink link{device, prompts, clock};
  EditorSession session{image, link, prompts, clock, [] { return ConnectionState::OnlineWithFile; },
                        {}};
  NewPackage package{session};
};

TEST_F(NewPackageSimProgramTest, FullChecklistLeavesTheRegisterOnUsbAndJournalsEveryFrame) {
  ASSERT_TRUE(start({}));
  const QDateTime now = QDateTime::currentDateTime();
  EXPECT_TRUE(package.TestPorts());
  EXPECT_TRUE(package.ProgramClock(now));
  EXPECT_TRUE(package.ProgramHeader());
  EXPECT_TRUE(package.ProgramCurrency(QStringLiteral("PLN"), now.date()));
  EXPECT_TRUE(package.ProgramPtuRates());
  EXPECT_TRUE(package.ProgramNip(QStringLiteral("1234567890")));
  EXPECT_TRUE(package.ProgramTestGoods());
  // Read between loading and clearing the goods, the console must report all five goods and
  // service mode.
  const QString held = console("stan");
  EXPECT_TRUE(held.contains("Towary: 5")) << held.toStdString();
  EXPECT_TRUE(held.contains("Tryb serwisowy: tak")) << held.toStdString();
  EXPECT_TRUE(package.ClearTestGoods());
  for (int s = 0; s < NewPackage::kSteps; ++s)
    EXPECT_TRUE(package.Marked(NewPackage::Step(s))) << s;
  EXPECT_EQ(prompts.texts(), QStringList{QString::fromUtf8(NewPackage::kAfterGoods)});
  // The link ends on port 1, the COM number the simulator was started with.
  EXPECT_EQ(link.PortSettings.Port, 1);
  EXPECT_TRUE(link.isOpen());

  const QString state = console("stan");
  EXPECT_TRUE(state.contains("Porty kasy: USB PC, COM A -, COM B -; odpowiada przez USB"))
      << state.toStdString();
  EXPECT_TRUE(state.contains("Towary: 0")) << state.toStdString();
  EXPECT_TRUE(state.contains("NIP: 1234567890")) << state.toStdString();

  // In the goods series only the last frame has the top bit of its record field set (8005 after
  // 0001 to 0004). Single frames carry 8001.
  const QStringList expected{
      "RX 9 8001 9",  "TX 9 8001 10",  "RX 8 8001 14", "TX 6 8001 10", "RX 9 8001 9",
      "TX 9 8001 10", "RX 8 8001 14",  "TX 6 8001 10", "RX 9 8001 9",  "TX 9 8001 10",
      "RX 8 8001 14", "TX 6 8001 10",  "RX 9 8001 9",  "TX 9 8001 10", "RX C 8001 17",
      "TX 6 8001 10", "RX N 8001 268", "TX 6 8001 10", "RX E 8001 23", "TX 6 8001 10",
      "RX P 8001 31", "TX 6 8001 10",  "RX I 8001 25", "TX 6 8001 10", "RX c 8001 10",
      "TX 6 8001 10", "RX T 0001 77",  "TX 6 8001 10", "RX T 0002 77", "TX 6 8001 10",
      "RX T 0003 77", "TX 6 8001 10",  "RX T 0004 77", "TX 6 8001 10", "RX T 8005 77",
      "TX 6 8001 10", "RX s 0001 16",  "TX A 8001 10", "TX A 8001 10", "TX 6 8001 10",
      "RX T 0001 11", "TX T 0001 91",  "RX 6 0001 10", "TX T 0002 91", "RX 6 0001 10",
      "TX T 0003 91", "RX 6 0001 10",  "TX T 0004 91", "RX 6 0001 10", "TX T 8005 91",
      "RX 6 0001 10", "RX 0 0001 54",  "TX 6 8001 10", "RX 0 0002 54", "TX 6 8001 10",
      "RX 0 0003 54", "TX 6 8001 10",  "RX 0 0004 54", "TX 6 8001 10", "RX 0 8005 54",
      "TX 6 8001 10"};
  const QStringList got = Journal();
  EXPECT_EQ(got.join('\n').toStdString(), expected.join('\n').toStdString());
  // QFile::copy does not overwrite an existing file, so any earlier copy is removed first.
  const QByteArray keep = qgetenv("DUNA_JOURNAL_COPY");
  if (!keep.isEmpty()) {
    QFile::remove(QString::fromLocal8Bit(keep));
    QFile::copy(journal, QString::fromLocal8Bit(keep));
  }
}

TEST_F(NewPackageSimProgramTest, ARegisterWithoutCompletionStatusLeavesTheClockUnmarked) {
  // With --ack-zero the clock step returns false and stays unmarked, yet the NIP step still
  // succeeds and no prompt is shown. NIP "1" reaches the register right-padded with zeros to ten
  // digits.
  ASSERT_TRUE(start({"--ack-zero"}));
  const QDateTime now = QDateTime::currentDateTime();
  ASSERT_TRUE(package.TestPorts());
  EXPECT_FALSE(package.ProgramClock(now));
  EXPECT_FALSE(package.Marked(NewPackage::Step::Clock));
  EXPECT_TRUE(package.ProgramNip(QStringLiteral("1")));
  EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join('|').toStdString();
  EXPECT_TRUE(console("stan").contains("NIP: 1000000000"));
}

}  // namespace
