// duna-cli export and import as a user runs them, the program started anew
// each time: `export all` of a base whose every table is full, and `import`
// of a CSV file of 2000 goods into it.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include "FullBase.h"
#include "FullTables.h"
#include "printing/TableExchange.h"

namespace {

namespace te = table_exchange;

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
    for (const te::TableSpec& table : te::Tables()) {
      const te::ImportResult r = te::ImportInto(full.image, FullTableCsv(table));
      if (!r.ok()) error = QString::fromUtf8(table.entry) + QStringLiteral(": ") + r.error;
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
