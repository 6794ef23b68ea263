/*
 * Compares duna-cli export and import with the export window working on the same base. DemoBase
 * creates an empty base and fills every table from a demonstration duna-sim. The export test
 * checks each table's file from the CLI against the file the window writes for the same combo
 * index, then checks the default name and that --yes is needed to overwrite. The import test edits
 * an exported goods file, imports it both through the window into an in-process image and through
 * the CLI into the base file, and requires identical bytes.
 */
#include <QComboBox>
#include <QFile>
#include <QLabel>

#include "cli/CliFixture.h"
#include "cli/InProcessRegister.h"
#include "printing/TEksportBazy.h"
#include "printing/TableExchange.h"

// duna-cli export and import over base files, set beside the export window
// doing the same with the same base.
namespace {

namespace te = table_exchange;

// Returns the text "<missing>" rather than empty bytes when the file cannot be opened, so a
// missing file never matches an empty export.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class Exchange : public CliFixture {
 protected:
  // A base holding the demonstration register's every table.
  QString DemoBase() {
    // EXPECT is used rather than ASSERT because gtest's ASSERT macros can only be used in
    // functions returning void.
    Sim* sim = StartSim(40, {"--demo"});
    EXPECT_NE(sim, nullptr);
    const QString base = Work("sklep.bkf");
    EXPECT_EQ(Cli({"new", base, "-q"}).exit, 0);
    const Result r = Cli({"download", "all", "--into", base, "--port", "40", "-q"});
    EXPECT_EQ(r.exit, 0) << r.err.toStdString();
    return base;
  }
};

TEST_F(Exchange, ExportAllWritesTheWindowsFilesUnderTheNamesItProposes) {
  const QString base = DemoBase();
  InProcessRegister w;
  ASSERT_TRUE(w.image.Replace(ReadAll(base)));
  TEksportBazy window(w.session, [&] { return base; });

  const QString folder = Path("eksport");
  const Result r = Cli({"export", base, "all", "-o", folder});
  ASSERT_EQ(r.exit, 0) << r.err.toStdString();
  EXPECT_TRUE(r.out.isEmpty());
  EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), te::kTableCount);
  for (int i = 0; i < te::kTableCount; ++i) {
    const te::TableSpec& spec = te::Tables()[size_t(i)];
    SCOPED_TRACE(spec.entry);
    const QString name = QFileInfo(te::ProposedName(base, spec.id)).fileName();
    // The test relies on combo index i naming the same table as te::Tables()[i].
    window.ComboBox1->setCurrentIndex(i);
    // Queues the path that the window's file prompt will return on its next ask.
    w.prompts.chooseFile(Path("okno.csv"));
    window.Button1Click();
    const QByteArray fromWindow = ReadAll(Path("okno.csv"));
    EXPECT_GT(fromWindow.count('\n'), 2);  // the demonstration fills every table
    EXPECT_EQ(ReadAll(QDir(folder).filePath(name)), fromWindow);
    EXPECT_TRUE(
        r.err.contains(QString::fromUtf8(spec.exported) + ": " + QDir(folder).filePath(name)));
    // The file is removed so that the next table's export cannot pass on a file left from this
    // one.
    QFile::remove(Path("okno.csv"));
  }

  // One table, without -o: beside the base, as the window proposes; again
  // only with --yes.
  ASSERT_EQ(Cli({"export", base, "waluty", "-q"}).exit, 0);
  const QString beside = Work("sklep_waluty.csv");
  EXPECT_EQ(ReadAll(beside), te::Export(ReadAll(base), te::Table::Currencies));
  // The file is cut to 3 bytes as a marker: exit 2 with that size kept shows that the run without
  // --yes wrote nothing.
  QFile::resize(beside, 3);
  EXPECT_EQ(Cli({"export", base, "waluty"}).exit, 2);
  EXPECT_EQ(QFileInfo(beside).size(), 3);
  EXPECT_EQ(Cli({"export", base, "waluty", "--yes", "-q"}).exit, 0);
  EXPECT_EQ(ReadAll(beside), te::Export(ReadAll(base), te::Table::Currencies));
}

TEST_F(Exchange, ImportReplacesTheBaseAsTheWindowChangesItsImage) {
  const QString base = DemoBase();
  const QString csv = Path("towary.csv");
  ASSERT_EQ(Cli({"export", base, "towary", "-o", csv, "-q"}).exit, 0);
  // Goods 1 renamed, a goods 1999 added: lines a spreadsheet would write.
  QByteArray text = ReadAll(csv);
  // first points just past the newline of goods 1's line, and nameAt just past that line's first
  // ';'. The replace swaps the second field, up to the next ';', for the new name.
  const qsizetype first = text.indexOf("\n1;") + 1;
  const qsizetype nameAt = text.indexOf(';', first) + 1;
  text.replace(nameAt, text.indexOf(';', nameAt) - nameAt, "Nowa nazwa");
  text += "1999;Dodany;1,00;A;5901234123457;1;0;0;1;0\n";
  {
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }

  InProcessRegister w;
  ASSERT_TRUE(w.image.Replace(ReadAll(base)));
  TEksportBazy window(w.session, [&] { return base; });
  w.prompts.chooseFile(csv);
  window.Button2Click();
  ASSERT_EQ(window.LabelImport->text(), "Zaimportowano bazę towarów")
      << w.prompts.texts().join('\n').toStdString();

  const Result r = Cli({"import", base, "towary", csv});
  ASSERT_EQ(r.exit, 0) << r.err.toStdString();
  EXPECT_EQ(r.err.trimmed(), "Zaimportowano bazę towarów: " + base);
  EXPECT_EQ(ReadAll(base), w.image.Bytes());
  EXPECT_EQ(w.image.ReadGoodsName(1), "Nowa nazwa");
  // Only the base is left in the work folder: the import leaves no temporary or backup file beside
  // it.
  EXPECT_EQ(QDir(Path("work")).entryList(QDir::Files), QStringList{"sklep.bkf"});
}

}  // namespace
