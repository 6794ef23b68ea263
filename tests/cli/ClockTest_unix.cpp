/*
 * Runs duna-cli clock against duna-sim and checks the frame it sends. With --set, the frame must
 * match, line for line, what the clock window sends to an in-process register set to the same
 * time. Without --set, the computer's time is sent and checked against a window around the run. A
 * refusal from the register and a register that never answers must each end with status 1 and the
 * window's own message.
 */
#include <QDateEdit>
#include <QDateTime>
#include <QPushButton>
#include <QTimeEdit>

#include "cli/CliFixture.h"
#include "cli/InProcessRegister.h"
#include "editors/TProgramowanieZegara.h"

// duna-cli clock against duna-sim: the clock window's frame, its answer read
// as the window reads it.
namespace {

class Clock : public CliFixture {};

// The journal's 'C' frame: "RX 02 01 11 00 01 80 43" then year, month, day,
// hour, minute, second, 0, checksum, 03.
QDateTime SentTime(const QStringList& journal) {
  // line.mid(3) drops "RX ", and fromHex skips the spaces, so b[0] is 02. The year sits low byte
  // first in b[7] and b[8]: EE 07 gives 0xEE | 0x07 << 8 = 2030. A journal with no such frame
  // yields a null QDateTime.
  for (const QString& line : journal) {
    if (!line.startsWith("RX 02 01 11 00 01 80 43 ")) continue;
    const QByteArray b = QByteArray::fromHex(line.mid(3).toLatin1());
    const int year = quint8(b[7]) | quint8(b[8]) << 8;
    return QDateTime(QDate(year, b[9], b[10]), QTime(b[11], b[12], b[13]));
  }
  return {};
}

TEST_F(Clock, SetsTheGivenOrTheComputersTime) {
  Sim* sim = StartSim(50, {"--demo"});
  ASSERT_NE(sim, nullptr);
  Result r = Cli({"clock", "--set", "2030-03-09 08:05", "--port", "50"});
  ASSERT_EQ(r.exit, 0) << r.err.toStdString();
  EXPECT_EQ(r.err.trimmed(), "Zegar kasy ustawiono na 2030-03-09 08:05:00.");
  // The clock window set to the same time, against the same register.
  InProcessRegister w;
  w.Connect();
  {
    // The window lives only for the click. Settle then gives the in-process device a bounded read,
    // so that w.journal holds the whole exchange before it is compared.
    TProgramowanieZegara window(w.session);
    window.show();
    window.DateTimePicker1->setDate(QDate(2030, 3, 9));
    window.DateTimePicker2->setTime(QTime(8, 5));
    window.BitBtn2->click();
  }
  w.Settle();
  // The simulator journals a frame only after reading it, so this waits until it has at least as
  // many lines as the in-process journal.
  QStringList journal =
      WaitForJournal(*sim, [&](const QStringList& l) { return l.size() >= w.journal.size(); });
  ASSERT_FALSE(journal.isEmpty());
  EXPECT_TRUE(journal[0].startsWith("RX 02 01 11 00 01 80 43 EE 07 03 09 08 05 00 00 "))
      << journal.join('\n').toStdString();
  EXPECT_EQ(journal, w.journal);

  // The lines already seen are counted so that SentTime looks only at the second command's frames.
  // The bounds reach a second past each side of the run.
  const qsizetype seen = Lines(sim->journal).size();
  const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
  r = Cli({"clock", "--port", "50", "-q"});
  const QDateTime after = QDateTime::currentDateTime().addSecs(1);
  ASSERT_EQ(r.exit, 0) << r.err.toStdString();
  EXPECT_TRUE(r.err.isEmpty());
  // The wait needs at least two new lines, so that the 'C' frame is already written when SentTime
  // scans them.
  journal = WaitForJournal(*sim, [&](const QStringList& l) { return l.size() > seen + 1; });
  const QDateTime sent = SentTime(journal.mid(seen));
  EXPECT_TRUE(sent >= before && sent <= after) << sent.toString().toStdString();
}

TEST_F(Clock, ARefusalOrSilenceIsTheWindowsMessageAndStatusOne) {
  Sim* refusing = StartSim(51, {"--error", "93"});
  Sim* silent = StartSim(52, {"--silent"});
  ASSERT_TRUE(refusing && silent);
  Result r = Cli({"clock", "--port", "51"});
  EXPECT_EQ(r.exit, 1);
  EXPECT_TRUE(r.err.contains("Za duża zmiana godziny")) << r.err.toStdString();
  r = Cli({"clock", "--set", "now", "--port", "52"});
  EXPECT_EQ(r.exit, 1);
  EXPECT_TRUE(r.err.contains("Błąd transmisji!")) << r.err.toStdString();
}

}  // namespace
