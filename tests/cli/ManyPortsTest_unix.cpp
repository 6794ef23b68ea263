#include "cli/CliFixture.h"

// Four registers on four ports, four duna-cli at once: each base gets its own
// register's tables, each register sees only frames to its own address, and a
// fifth command on a port in use is refused without a byte sent.
namespace {

class ManyPorts : public CliFixture {};

TEST_F(ManyPorts, FourDownloadsAtOnceEachGetTheirRegisterAndABusyPortIsRefused) {
  // The tables as one fast register gives them, for comparison.
  ASSERT_NE(StartSim(20, {"--demo"}), nullptr);
  const QString reference = Work("wzor.bkf");
  ASSERT_EQ(Cli({"new", reference, "-q"}).exit, 0);
  const Result ref = Cli({"download", "all", "--into", reference, "--port", "20", "-q"});
  ASSERT_EQ(ref.exit, 0) << ref.err.toStdString();

  // Slow lines (2400 bit/s), so the four overlap and the fifth meets one busy.
  std::vector<Sim*> sims;
  for (int i = 1; i <= 4; ++i) {
    sims.push_back(StartSim(20 + i, {"--demo", "--baud", "2400", "--address", QString::number(i)}));
    ASSERT_NE(sims.back(), nullptr);
  }
  std::vector<std::unique_ptr<QProcess>> runs;
  for (int i = 1; i <= 4; ++i) {
    const QString base = Work(QStringLiteral("kasa%1.bkf").arg(i));
    ASSERT_EQ(Cli({"new", base, "-q"}).exit, 0);
    runs.push_back(StartCli({"download", "all", "--into", base, "--port", QString::number(20 + i),
                             "--address", QString::number(i), "--baud", "2400", "-q"}));
  }

  WaitForJournal(*sims[2], [](const QStringList& l) { return l.size() >= 4; });
  const QString busyBase = Work("kasa3.bkf");
  const QByteArray busyBefore = Hash(busyBase);
  const Result busy = Cli({"upload", reference, "towary", "--port", "23", "--address", "3"});
  ASSERT_EQ(runs[2]->state(), QProcess::Running) << "the third download ended too soon to meet";
  EXPECT_EQ(busy.exit, 1);
  EXPECT_EQ(busy.err.trimmed(), "Port COM23 jest zajęty: korzysta z niego inny program.");
  EXPECT_EQ(Hash(busyBase), busyBefore);

  for (int i = 1; i <= 4; ++i) {
    SCOPED_TRACE(i);
    const Result r = Finish(*runs[size_t(i - 1)]);
    EXPECT_EQ(r.exit, 0) << r.err.toStdString();
    EXPECT_EQ(Hash(Work(QStringLiteral("kasa%1.bkf").arg(i))), Hash(reference));
    // Every frame either way carries this register's address: none strayed.
    // The register journals the last acknowledgement when it has read it,
    // a moment after duna-cli wrote it and ended.
    const QString lastAck =
        QStringLiteral("RX 02 %1 0A 00 01 00 06 03 ").arg(i, 2, 10, QLatin1Char('0'));
    const QStringList journal = WaitForJournal(*sims[size_t(i - 1)], [&](const QStringList& l) {
      return !l.isEmpty() && l.last().startsWith(lastAck);
    });
    EXPECT_GT(journal.size(), 20);
    const QString address = QStringLiteral(" 02 %1 ").arg(i, 2, 10, QLatin1Char('0'));
    for (const QString& line : journal) ASSERT_EQ(line.mid(2, 7), address) << line.toStdString();
  }
  // The refused upload sent nothing: the third register saw only a download,
  // frame for frame as long as the second one's (their addresses and so their
  // checksums differ).
  const auto shape = [](const QStringList& journal) {
    QList<qsizetype> sizes;
    for (const QString& line : journal) sizes << line.size();
    return sizes;
  };
  const QStringList third = Lines(sims[2]->journal);
  const QStringList second = Lines(sims[1]->journal);
  EXPECT_EQ(shape(third), shape(second));
}

}  // namespace
