// The barcode label window with a full base: showing it builds the list of
// 2000 goods from the image, as the user waits for it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>

#include "FullBase.h"
#include "printing/TDrukowanieKodowKreskowych.h"

namespace {

void BM_ShowBarcodeWindowWithFullBase(benchmark::State& state) {
  FullBase base;
  TDrukowanieKodowKreskowych window(base.session);
  for (auto _ : state) {
    window.show();
    QApplication::processEvents();
    if (window.CheckListBox1->count() != GoodsRecord::kLastNumber)
      state.SkipWithError("list not full");
    window.hide();
  }
}
BENCHMARK(BM_ShowBarcodeWindowWithFullBase)->Unit(benchmark::kMillisecond);

// The list alone, without the window's layout and painting.
void BM_BarcodeListEntries(benchmark::State& state) {
  FullBase base;
  for (auto _ : state) {
    const auto entries = barcode_labels::Entries(base.image);
    if (entries.size() != size_t(GoodsRecord::kLastNumber)) state.SkipWithError("list not full");
  }
}
BENCHMARK(BM_BarcodeListEntries)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
