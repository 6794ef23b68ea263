// The sales read-out at its largest: 2000 goods sold, downloaded from the
// simulated register in the same process (the link, the readers and the
// table; the register's own work included), then listed and written as CSV.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "link/TRegisterLink.h"
#include "readout/SalesTable.h"
#include "sim/ProtocolEngine.h"
#include "sim/RecordLayout.h"
#include "sim/RegisterModel.h"
#include "sim/SimSerialDevice.h"
#include "support/RecordingPrompts.h"
#include "support/VirtualClock.h"

namespace {

constexpr int kGoods = 2000;

// Every goods sold, with a 42-character name.
void FillSales(sim::RegisterModel& model) {
  using namespace sim;
  using enum FieldId;
  const Layout& gl = layouts::GoodsRegister();
  // Names are padded with dots to 42 characters. Ptu cycles through 'A' + n % 7, so n = 7 gives A
  // and n = 1 gives B. Quantity is 12345 × n, reaching 24690000 at n = 2000.
  for (int n = 1; n <= kGoods; ++n) {
    quint8* r = model.slot(TableId::Goods, n);
    SetField(gl, r, Number, n);
    SetText(
        gl, r, Name,
        QByteArray("Towar sprzedawany nr ").append(QByteArray::number(n)).leftJustified(42, '.'));
    SetField(gl, r, Ptu, 'A' + n % 7);
    SetField(gl, r, SoldQuantity, 12345 * n);
    SetField(gl, r, SoldValue, 98765 + n);
  }
}

// Wires model, engine, simulated device on port 1 with the virtual clock, and link, in declaration
// order, since each is built from those above it. The model is filled before the port is opened.
struct Register {
  sim::RegisterModel model;
  sim::ProtocolEngine engine{model};
  VirtualClock clock;
  sim::SimSerialDevice device{engine, 1, &clock};
  RecordingPrompts prompts;
  TRegisterLink link{device, prompts, clock};
  Register() {
    FillSales(model);
    link.PortSettings.Port = 1;
    link.OpenPort(false);
  }
};

void BM_SalesDownload2000(benchmark::State& state) {
  Register r;
  SalesTable table;
  qint64 records = 0;
  for (auto _ : state) {
    // Each iteration downloads every record again into the same table.
    const SalesDownload d = sales::Download(r.link, table, true);
    // Any shortfall or failed read skips the benchmark and leaves the loop at once.
    if (d.stored != kGoods || d.failed) {
      state.SkipWithError("the download did not bring every record");
      return;
    }
    records += d.stored;
  }
  state.SetItemsProcessed(records);
  // Inverting the rate turns records per second into seconds per record.
  state.counters["per_record"] = benchmark::Counter(
      double(records), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SalesDownload2000)->Unit(benchmark::kMillisecond);

SalesTable& Filled() {
  // A function-local static: the download runs once, on the first call, and the list and CSV
  // benchmarks share its table. The register is destroyed when the lambda returns.
  static SalesTable table = [] {
    Register r;
    SalesTable t;
    sales::Download(r.link, t, true);
    return t;
  }();
  return table;
}

void BM_SalesList2000(benchmark::State& state) {
  const SalesTable& table = Filled();
  for (auto _ : state) {
    const QStringList lines = table.ListLines();
    if (lines.size() != kGoods) {
      state.SkipWithError("not every line");
      return;
    }
    // Keeps the built list from being discarded as unused.
    benchmark::DoNotOptimize(lines.constData());
  }
}
BENCHMARK(BM_SalesList2000)->Unit(benchmark::kMillisecond);

void BM_SalesCsv2000(benchmark::State& state) {
  const SalesTable& table = Filled();
  for (auto _ : state) {
    const QByteArray csv = table.Csv();
    // The heading line plus one line per goods: 2001 newlines.
    if (csv.count('\n') != kGoods + 1) {
      state.SkipWithError("not every line");
      return;
    }
    benchmark::DoNotOptimize(csv.constData());
  }
}
BENCHMARK(BM_SalesCsv2000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
