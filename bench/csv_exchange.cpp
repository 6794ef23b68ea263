// The CSV window's work without its dialogs: export of a base whose every
// table is full, and import of 2000 goods into it (parse, check every line,
// the image written once), as the user waits for them.
#include <benchmark/benchmark.h>

#include "FullBase.h"
#include "FullTables.h"
#include "printing/TableExchange.h"

namespace {

namespace te = table_exchange;

struct FullTables {
  FullBase full;
  bool ok = true;
  FullTables() {
    for (const te::TableSpec& table : te::Tables())
      ok = ok && te::ImportInto(full.image, FullTableCsv(table)).ok();
  }
};

void BM_ExportGoods2000(benchmark::State& state) {
  FullTables base;
  if (!base.ok) return state.SkipWithError("the full base was refused");
  for (auto _ : state)
    benchmark::DoNotOptimize(te::Export(base.full.image.Bytes(), te::Table::Goods));
}
BENCHMARK(BM_ExportGoods2000)->Unit(benchmark::kMillisecond);

void BM_ExportAllSevenTables(benchmark::State& state) {
  FullTables base;
  if (!base.ok) return state.SkipWithError("the full base was refused");
  for (auto _ : state)
    for (const te::TableSpec& table : te::Tables())
      benchmark::DoNotOptimize(te::Export(base.full.image.Bytes(), table.id));
}
BENCHMARK(BM_ExportAllSevenTables)->Unit(benchmark::kMillisecond);

void BM_ImportGoods2000(benchmark::State& state) {
  FullTables base;
  if (!base.ok) return state.SkipWithError("the full base was refused");
  const QByteArray file = te::Export(base.full.image.Bytes(), te::Table::Goods);
  for (auto _ : state)
    if (!te::ImportInto(base.full.image, file).ok()) state.SkipWithError("import refused");
}
BENCHMARK(BM_ImportGoods2000)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
