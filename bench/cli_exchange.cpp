// duna-cli export and import as a user runs them, the program started anew
// each time: `export all` of a base whose every table is full, and `import`
// of a CSV file of 2000 goods into it.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include "FullBase.h"
#include "printing/TableExchange.h"

namespace {

namespace te = table_exchange;

// A line for every slot of the table, each value within its column's rule.
QByteArray FullTableCsv(const te::TableSpec& spec) {
  QString text =
      QString::fromUtf8(spec.title) + QLatin1Char('\n') + spec.Headings() + QLatin1Char('\n');
  for (int n = 1; n <= spec.lastSlot; ++n) {
    QStringList fields;
    for (const te::Column& c : spec.columns) {
      switch (c.kind) {
        case te::ColumnKind::Number: fields << QString::number(n); break;
        case te::ColumnKind::Text: fields << QStringLiteral("Rekord %1").arg(n); break;
        case te::ColumnKind::Password: fields << QString(); break;
        case te::ColumnKind::Amount: fields << QStringLiteral("1,00"); break;
        case te::ColumnKind::Integer: fields << QString::number(c.min); break;
        case te::ColumnKind::Ptu: fields << QStringLiteral("A"); break;
        case te::ColumnKind::Barcode: fields << QString::number(5900000000000LL + n); break;
        case te::ColumnKind::Rate: fields << QStringLiteral("4,1234"); break;
      }
    }
    text += fields.join(QLatin1Char(';')) + QLatin1Char('\n');
  }
  return text.toUtf8();
}

bool Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

struct Files {
  QTemporaryDir dir;
  QString base = dir.filePath(QStringLiteral("pelna.bkf"));
  QString goods = dir.filePath(QStringLiteral("towary.csv"));
  QString error;

  Files() {
    FullBase full;
    for (const te::TableSpec& spec : te::Tables()) {
      const te::ImportResult r = te::ImportInto(full.image, FullTableCsv(spec));
      if (!r.ok()) error = QString::fromUtf8(spec.entry) + QStringLiteral(": ") + r.error;
    }
    if (!Write(base, full.image.Bytes()) || !Write(goods, FullTableCsv(te::Spec(te::Table::Goods))))
      error = QStringLiteral("cannot write the files");
  }
};

int RunCli(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral(DUNA_CLI_PROGRAM), args);
  p.waitForFinished(60000);
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

void BM_ExportAllOfAFullBase(benchmark::State& state) {
  Files files;
  if (!files.error.isEmpty()) {
    state.SkipWithError(files.error.toStdString().c_str());
    return;
  }
  const QString out = files.dir.filePath(QStringLiteral("eksport"));
  for (auto _ : state)
    if (RunCli({"export", files.base, "all", "-o", out, "--yes", "-q"}) != 0)
      state.SkipWithError("export failed");
}
BENCHMARK(BM_ExportAllOfAFullBase)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Import2000Goods(benchmark::State& state) {
  Files files;
  if (!files.error.isEmpty()) {
    state.SkipWithError(files.error.toStdString().c_str());
    return;
  }
  for (auto _ : state)
    if (RunCli({"import", files.base, "towary", files.goods, "-q"}) != 0)
      state.SkipWithError("import failed");
}
BENCHMARK(BM_Import2000Goods)->Unit(benchmark::kMillisecond)->UseRealTime();

// The program's start alone, for comparison: what every command pays.
void BM_StartAndHelp(benchmark::State& state) {
  for (auto _ : state)
    if (RunCli({"--help"}) != 0) state.SkipWithError("--help failed");
}
BENCHMARK(BM_StartAndHelp)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
