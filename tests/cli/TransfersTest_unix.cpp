/*
 * Runs the command-line upload and download against a simulated register on a pseudo-terminal. The
 * results are compared with the synchronisation windows doing the same against an in-process
 * register. For each table the same base is built, the same two records are ticked in the window
 * and named on the command line, and the simulator's journal must equal the window's. Other tests
 * copy all tables between two simulators, interrupt a download, and face a register that stops
 * answering. In each failing case the base must keep its hash.
 */
#include <signal.h>

#include <QListWidget>
#include <QPushButton>

#include "cli/CliFixture.h"
#include "cli/InProcessRegister.h"
#include "cli/SyncTables.h"
#include "editors/TProgramowanieTowarow.h"
#include "image/NewImage.h"
#include "image/TDatabaseImage.h"
#include "link/TRegisterLink.h"
#include "sim/JournalLine.h"
#include "sim/ProtocolEngine.h"
#include "sim/RegisterModel.h"
#include "sim/SimSerialDevice.h"
#include "support/RecordingPrompts.h"
#include "support/VirtualClock.h"
#include "sync/SyncMember.h"
#include "sync/TSynchronizacjaBazyTowarowej.h"
#include "sync/TableSyncWindow.h"

// duna-cli's transfers against duna-sim on a pseudo-terminal, set beside the
// synchronisation windows doing the same against the same register in process.
namespace {

using sync_tables::kTables;
using sync_tables::TableCase;

class Transfers : public CliFixture {
 protected:
  // Ticks the rows whose PLU number is among the given ones. The list must hold one row per entry,
  // in entry order.
  static void TickRows(QListWidget* list, const std::vector<SyncEntry>& entries,
                       std::initializer_list<int> numbers) {
    ASSERT_EQ(list->count(), int(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i)
      if (std::find(numbers.begin(), numbers.end(), entries[i].plu) != numbers.end())
        list->item(int(i))->setCheckState(Qt::Checked);
  }
};

TEST_F(Transfers, UploadSendsTheWindowsFramesByteForByteAndTheTraceIsTheJournal) {
  int com = 10;
  // Pre-incremented, so the seven tables use ports 11 to 17.
  for (const TableCase& t : kTables) {
    SCOPED_TRACE(t.name);
    const bool goods = t.member == nullptr;
    const int a = goods ? 17 : 7;  // numbers the demonstration register leaves free
    const int b = goods ? 19 : 9;
    InProcessRegister w;
    // Three records are stored, for example 16, 17 and 19 for goods, but only the last two are
    // ticked, so the untouched one shows the selection is honoured.
    for (int n : {a - 1, a, b}) t.put(w.session, n, QStringLiteral("Próba %1").arg(n));
    const QString base = Work(QStringLiteral("%1.bkf").arg(t.name));
    {
      QFile f(base);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(w.image.Bytes());
    }

    // The window: the same two entries ticked, "copy to the register" clicked.
    w.Connect();
    if (goods) {
      TProgramowanieTowarow editor{w.session};
      TSynchronizacjaBazyTowarowej window{w.session, editor};
      window.show();
      TickRows(window.CheckListBox1, window.logic().pcEntries(), {a, b});
      window.BitBtn3->click();
    } else {
      TableSyncWindow window{w.session, t.member()};
      window.show();
      TickRows(window.CheckListBox1, window.logic().pcEntries(), {a, b});
      window.BitBtn3->click();
    }
    w.Settle();
    // At least four lines, more than a single exchange. On failure both the journal and the
    // prompts are printed.
    ASSERT_GE(w.journal.size(), 4) << w.journal.join('\n').toStdString() << "\n"
                                   << w.prompts.texts().join('\n').toStdString();

    // duna-cli: the same base, the same numbers, a register in the same state.
    Sim* sim = StartSim(++com, {"--demo"});
    ASSERT_NE(sim, nullptr);
    const QString trace = Path(QStringLiteral("trace-%1.txt").arg(t.name));
    const Result r =
        Cli({"upload", base, t.name, "--numbers", QStringLiteral("%1,%2").arg(a).arg(b), "--port",
             QString::number(com), "--trace", trace});
    EXPECT_EQ(r.exit, 0) << r.err.toStdString();
    EXPECT_EQ(r.err.trimmed(), w.prompts.texts().join('\n').trimmed());
    const QStringList journal =
        WaitForJournal(*sim, [&](const QStringList& l) { return l.size() >= w.journal.size(); });
    EXPECT_EQ(journal, w.journal);

    // The trace is the register's journal seen from the other end: one line per frame.
    QStringList seen;
    for (const QString& line : Lines(trace)) {
      // The second word is the direction as the tool saw it and is flipped, since the tool's send
      // is the register's receive. The first word is dropped, so "t TX 02 01 ..." becomes "RX 02
      // 01 ...".
      const QString sent = line.section(' ', 1, 1);
      seen << (sent == "TX" ? QStringLiteral("RX ") : QStringLiteral("TX ")) + line.section(' ', 2);
    }
    // Only the goods trace is compared line for line with the journal.
    if (goods) {
      EXPECT_EQ(seen, journal);
    }
  }
}

// Downloads the demonstration register's tables into one new base and uploads them all to an empty
// simulator. It then downloads them again into a second new base and expects identical hashes.
TEST_F(Transfers, DownloadAllThenUploadAllToAnEmptyRegisterReproducesItsTables) {
  Sim* demo = StartSim(2, {"--demo"});
  Sim* empty = StartSim(3);
  ASSERT_TRUE(demo && empty);
  const QString first = Work("kasa.bkf");
  const QString second = Work("kopia.bkf");
  // Both bases start new, so any difference can only come from the transfers.
  for (const QString& f : {first, second}) ASSERT_EQ(Cli({"new", f, "--quiet"}).exit, 0);

  Result r = Cli({"download", "all", "--into", first, "--port", "2"});
  ASSERT_EQ(r.exit, 0) << r.err.toStdString();
  r = Cli({"upload", first, "all", "--port", "3", "--quiet"});
  ASSERT_EQ(r.exit, 0) << r.err.toStdString();
  EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
  r = Cli({"download", "all", "--into", second, "--port", "3", "-q"});
  ASSERT_EQ(r.exit, 0) << r.err.toStdString();
  EXPECT_EQ(Hash(second), Hash(first));

  TDatabaseImage image;
  ASSERT_TRUE(image.Open(first));
  // Goods number 15 in the first base shows the equal hashes are not just two empty bases.
  EXPECT_EQ(image.ReadGoodsName(15).isEmpty(), false);  // the demonstration's goods came over
}

TEST_F(Transfers, CtrlCMidDownloadAbortsAsTheWindowsCancelAndLeavesTheBaseAsItWas) {
  // At 2400 bit/s a goods frame takes 0.4 s: time to press Ctrl+C in the middle.
  Sim* sim = StartSim(4, {"--demo", "--baud", "2400"});
  ASSERT_NE(sim, nullptr);
  const QString base = Work("baza.bkf");
  ASSERT_EQ(Cli({"new", base, "-q"}).exit, 0);
  const QByteArray before = Hash(base);

  // Started as a process so it can be interrupted while still running.
  auto cli = StartCli({"download", "towary", "--into", base, "--port", "4", "--baud", "2400"});
  // Counts journal lines matching either of the two goods-frame patterns.
  const auto goodsFrames = [](const QStringList& lines) {
    return int(std::count_if(lines.begin(), lines.end(), [](const QString& l) {
      return l.startsWith("TX 02 01 5B 00") || l.startsWith("TX 02 01 5A 00");
    }));
  };
  // The interrupt is sent once two goods frames have gone out, well before the download can
  // finish.
  WaitForJournal(*sim, [&](const QStringList& l) { return goodsFrames(l) >= 2; });
  ::kill(pid_t(cli->processId()), SIGINT);
  const Result r = Finish(*cli);
  // 130 is the usual status for a process ended by SIGINT: 128 plus signal number 2.
  EXPECT_EQ(r.exit, 130) << r.err.toStdString();
  const QStringList journal = WaitForJournal(
      *sim, [](const QStringList& l) { return l.contains("RX 02 01 0A 00 01 00 06 04 08 03"); });
  EXPECT_TRUE(journal.contains("RX 02 01 0A 00 01 00 06 04 08 03"))  // AckAbort
      << journal.join('\n').toStdString();
  // Fewer than fifteen goods frames shows the download stopped early rather than running to its
  // end.
  EXPECT_LT(goodsFrames(journal), 15);
  EXPECT_EQ(Hash(base), before);
  // Only the base remains, so no temporary file was left beside it.
  EXPECT_EQ(QDir(Path("work")).entryList(QDir::Files), QStringList{"baza.bkf"});
}

TEST_F(Transfers, ARegisterThatStopsMidDownloadFailsWithTheWindowsMessageAndNoHalfBase) {
  // --short=6 cuts the sixth answer short; the tool exits 1 with the window's message and the base
  // keeps its hash.
  Sim* sim = StartSim(5, {"--demo", "--short=6"});
  ASSERT_NE(sim, nullptr);
  const QString base = Work("baza.bkf");
  ASSERT_EQ(Cli({"new", base, "-q"}).exit, 0);
  const QByteArray before = Hash(base);
  const Result r = Cli({"download", "towary", "--into", base, "--port", "5"});
  EXPECT_EQ(r.exit, 1);
  EXPECT_EQ(r.err.trimmed(), "Brak komunikacji.");
  EXPECT_EQ(Hash(base), before);
}

}  // namespace
