// The quick key editor with a full base: showing it (the 2000 goods listed,
// the cashiers and ten keys read from the image) and one drop of a goods on a
// key (checks, the record written, the ten keys shown again), as the user
// waits for them. Targets: 50 ms to show, 5 ms a drop.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableView>

#include "FullBase.h"
#include "editors/TProgramowanieKlawiszySzybkich2.h"

namespace {

void BM_ShowQuickKeyEditorWithFullBase(benchmark::State& state) {
  FullBase base;
  TProgramowanieKlawiszySzybkich2 window(base.session);
  for (auto _ : state) {
    window.FormShow();
    if (window.ListBox1->model()->rowCount() != GoodsRecord::kLastNumber)
      state.SkipWithError("list not full");
  }
}
BENCHMARK(BM_ShowQuickKeyEditorWithFullBase)->Unit(benchmark::kMillisecond);

void BM_DropOnKey(benchmark::State& state) {
  FullBase base;
  TProgramowanieKlawiszySzybkich2 window(base.session);
  window.FormShow();
  const QString line = window.logic().GoodsRows().back().line();
  int key = 0;
  for (auto _ : state) {
    // A full key takes the new goods in its fifth entry, so every drop writes.
    window.DropGoods(key % 10 + 1, line);
    ++key;
  }
  if (window.KeyLists[0]->count() == 0) state.SkipWithError("nothing dropped");
}
BENCHMARK(BM_DropOnKey)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
