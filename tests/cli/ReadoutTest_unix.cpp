/*
 * Checks the command-line info and sales commands against a simulated register on its own port.
 * Each result is compared with what the information and sales windows produce when they drive an
 * in-process register. Each test first runs the window to get the expected text, CSV bytes and
 * register journal. It then starts a simulator, runs the tool and compares exit status, stdout,
 * stderr and the simulator's journal. The sales tests also check three things: clearing happens
 * only after the file is whole, a cut-off download leaves nothing in the work folder, and a second
 * command on a busy port is refused.
 */
#include <QCheckBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QRegularExpression>

#include "cli/CliFixture.h"
#include "cli/InProcessRegister.h"
#include "readout/RegisterInfo.h"
#include "readout/TDaneInformacyjne.h"
#include "readout/TSciaganieSprzedazy.h"

// duna-cli info and sales against duna-sim, set beside the information and
// sales windows reading the same register in process.
namespace {

// The clear-sales frame as the register's journal shows it.
const QRegularExpression kClear("^RX 02 01 [0-9A-F]{2} 00 01 80 CB .*");

// Fixture helpers that produce the expected sales CSV from the window and read a file back whole.
class Readout : public CliFixture {
 protected:
  // The sales window's CSV export after its download, from a demonstration register.
  static QByteArray WindowCsv(bool nonZero, QStringList* journal = nullptr) {
    // A fresh in-process register on each call, so the expected bytes never depend on an earlier
    // call.
    InProcessRegister w;
    w.Connect();
    // The temporary folder lives until the function returns, so the file is read before it is
    // removed.
    QTemporaryDir folder;
    const QString file = folder.filePath("okno.csv");
    {
      // The window is scoped so it is destroyed before Settle runs and the journal is copied out.
      TSciaganieSprzedazy window(w.link);
      window.show();
      // The callers pair a checked CheckBox1 with the tool's --nonzero option.
      window.CheckBox1->setChecked(nonZero);
      window.Button1Click();
      // The file answer is queued after the download and before Button3Click, the export that asks
      // for it.
      w.prompts.chooseFile(file);
      window.Button3Click();
    }
    // Lets the register finish its exchange so the journal handed back is complete.
    w.Settle();
    if (journal) *journal = w.journal;
    QFile f(file);
    // A missing file gives a marker rather than empty bytes, so a comparison shows the failure
    // plainly.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no file>");
  }
  static QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no file>");
  }
};

// Runs the short and long info layouts. For each, the expected lines come from the window, one
// "name: value" per field, and are compared with the tool's plain output, its JSON and the
// simulator's journal.
TEST_F(Readout, InfoPrintsTheWindowsLinesInBothLayoutsAndAsJson) {
  // Incremented before each StartSim, so the two layouts use ports 61 and 62.
  int com = 60;
  for (const bool longLayout : {false, true}) {
    SCOPED_TRACE(longLayout ? "long" : "short");
    InProcessRegister w;
    // The in-process engine and the simulator's --info option get the same layout, so both
    // registers answer alike.
    w.engine.options().longInfo = longLayout;
    w.Connect();
    QStringList shown;
    {
      TDaneInformacyjne window(w.link);
      window.show();
      window.Button1Click();
      // Values is indexed in field order, so field names and the window's labels line up one to
      // one.
      const auto& fields = register_info::Fields();
      for (size_t i = 0; i < fields.size(); ++i)
        shown << QString::fromUtf8(fields[i].name) + ": " + window.Values[i]->text();
    }
    w.Settle();

    Sim* sim =
        StartSim(++com, {"--demo", "--info", longLayout ? QString("long") : QString("short")});
    ASSERT_NE(sim, nullptr);
    const QString port = QString::number(com);
    Result r = Cli({"info", "--port", port});
    ASSERT_EQ(r.exit, 0) << r.err.toStdString();
    // Empty parts are dropped, so a trailing newline in the output is not counted as a line.
    EXPECT_EQ(r.out.split('\n', Qt::SkipEmptyParts), shown);
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    // Waits until the simulator has journaled at least two lines before comparing with the
    // window's journal.
    EXPECT_EQ(WaitForJournal(*sim, [&](const QStringList& l) { return l.size() >= 2; }), w.journal);

    r = Cli({"info", "--json", "--port", port});
    ASSERT_EQ(r.exit, 0) << r.err.toStdString();
    QJsonParseError error{};
    const QJsonObject json = QJsonDocument::fromJson(r.out.toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << r.out.toStdString();
    EXPECT_EQ(json.size(), shown.size());
    // section(": ", 1) keeps everything after the first separator, so a value that itself holds ":
    // " stays whole.
    for (const QString& line : shown)
      EXPECT_EQ(json.value(line.section(": ", 0, 0)).toString(), line.section(": ", 1))
          << line.toStdString();
  }
}

TEST_F(Readout, SalesWritesTheWindowsCsvExportAndClearsOnlyAfterTheFileIsWhole) {
  // One simulator serves every step of this test, so later steps see the state earlier ones left,
  // the clear included.
  Sim* sim = StartSim(70, {"--demo"});
  ASSERT_NE(sim, nullptr);
  for (const bool nonZero : {false, true}) {
    SCOPED_TRACE(nonZero ? "--nonzero" : "all goods");
    QStringList windowJournal;
    const QByteArray expected = WindowCsv(nonZero, &windowJournal);
    // At least four lines, so the comparison is not between two near-empty exports.
    ASSERT_GT(expected.count('\n'), 3) << expected.toStdString();
    // Lines left by the previous pass; only lines after this count are compared.
    const qsizetype seen = Lines(sim->journal).size();
    QStringList args{"sales", "--port", "70"};
    if (nonZero) args << "--nonzero";
    // Run as a process so stdout can be read as raw bytes rather than as text.
    auto p = StartCli(args);
    ASSERT_TRUE(p->waitForFinished(60000));
    EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    EXPECT_EQ(p->readAllStandardOutput(), expected);  // bytes, Windows-1250 as the file
    const QStringList journal = WaitForJournal(
        *sim, [&](const QStringList& l) { return l.size() >= seen + windowJournal.size(); });
    // The window's exchange must follow straight after the lines seen before, with nothing in
    // between.
    EXPECT_EQ(journal.mid(seen, windowJournal.size()), windowJournal);
  }

  // To a file, then cleared: the clear frame (0xCB) comes after the last record.
  const QByteArray expected = WindowCsv(true);
  const QString file = Work("sprzedaz.csv");
  const qsizetype seen = Lines(sim->journal).size();
  // --clear asks for the sales to be cleared once the file is written; the checks below confirm
  // the order in the journal.
  Result r = Cli({"sales", "--nonzero", "-o", file, "--clear", "--port", "70"});
  ASSERT_EQ(r.exit, 0) << r.err.toStdString();
  EXPECT_EQ(ReadAll(file), expected);
  EXPECT_TRUE(r.err.contains("Sprzedaż skasowana")) << r.err.toStdString();
  const QStringList after = WaitForJournal(
      *sim, [&](const QStringList& l) { return !l.mid(seen).filter(kClear).isEmpty(); });
  const QStringList mine = after.mid(seen);
  const qsizetype clearAt = mine.indexOf(kClear);
  ASSERT_GE(clearAt, 0) << mine.join('\n').toStdString();
  // The last record line received; the clear frame must come after it.
  const qsizetype lastRecord = mine.lastIndexOf(QRegularExpression("^TX 02 01 3E .*"));
  EXPECT_GT(lastRecord, 0);
  EXPECT_GT(clearAt, lastRecord);

  // Nothing sold any more: the register's message, and a file of the heading only.
  r = Cli({"sales", "--nonzero", "-o", file, "--yes", "--port", "70"});
  // With sales already cleared, the command still exits 0. Because of --yes, it replaces the
  // existing file with one holding the heading only.
  EXPECT_EQ(r.exit, 0) << r.err.toStdString();
  EXPECT_TRUE(r.err.contains("Zerowa wartość sprzedaży.")) << r.err.toStdString();
  // One newline: the heading line alone.
  EXPECT_EQ(ReadAll(file).count('\n'), 1);
  // Without --yes the file is not replaced, and the register is not asked.
  const qsizetype before = Lines(sim->journal).size();
  r = Cli({"sales", "-o", file, "--port", "70"});
  // Status 2 when the overwrite question goes unanswered. The register is never asked, which is
  // checked below.
  EXPECT_EQ(r.exit, 2);
  EXPECT_TRUE(r.err.contains("już istnieje. Kontynuować? – bez odpowiedzi")) << r.err.toStdString();
  EXPECT_EQ(Lines(sim->journal).size(), before);
}

TEST_F(Readout, ARegisterThatStopsMidDownloadLeavesNoFileAndNoClear) {
  // --short=6 cuts the sixth answer short. The tool must fail with status 1, write no file and
  // never send the clear.
  Sim* sim = StartSim(71, {"--demo", "--short=6"});
  ASSERT_NE(sim, nullptr);
  const QString file = Work("sprzedaz.csv");
  const Result r = Cli({"sales", "-o", file, "--clear", "--port", "71"});
  EXPECT_EQ(r.exit, 1);
  EXPECT_TRUE(r.err.contains("Brak komunikacji.")) << r.err.toStdString();
  EXPECT_FALSE(QFileInfo::exists(file));
  // No file of any name is left, so a leftover temporary file would also fail here.
  EXPECT_EQ(QDir(Path("work")).entryList(QDir::Files), QStringList{});
  EXPECT_TRUE(Lines(sim->journal).filter(kClear).isEmpty());
}

// Four tools download at once from ports 81 to 84. A fifth on port 82 is refused while that
// download runs, and each file must equal the window's export.
TEST_F(Readout, FourRegistersAtOnceEachCsvRightAndABusyPortRefused) {
  // At 9600 bit/s a download lasts long enough for the fifth command to meet it.
  const QByteArray expected = WindowCsv(false);
  std::vector<std::unique_ptr<QProcess>> running;
  std::vector<Sim*> sims;
  for (int com = 81; com <= 84; ++com) {
    sims.push_back(StartSim(com, {"--demo", "--baud", "9600"}));
    ASSERT_NE(sims.back(), nullptr);
    running.push_back(StartCli({"sales", "-o", Work(QStringLiteral("kasa%1.csv").arg(com)),
                                "--port", QString::number(com), "--baud", "9600", "-q"}));
  }
  // COM82's download under way: its register has read the request.
  WaitForJournal(*sims[1], [](const QStringList& l) { return !l.isEmpty(); });
  // Run only after port 82's simulator has journaled something, so the first tool already holds
  // the port.
  const Result busy = Cli({"sales", "--port", "82", "--baud", "9600"});
  EXPECT_EQ(busy.exit, 1);
  EXPECT_EQ(busy.err.trimmed(), "Port COM82 jest zajęty: korzysta z niego inny program.");
  EXPECT_TRUE(busy.out.isEmpty());
  for (size_t i = 0; i < running.size(); ++i) {
    const Result r = Finish(*running[i]);
    EXPECT_EQ(r.exit, 0) << r.err.toStdString();
    // 81 + i recovers each tool's port, since they were started in port order.
    EXPECT_EQ(ReadAll(Work(QStringLiteral("kasa%1.csv").arg(81 + int(i)))), expected);
  }
}

}  // namespace
