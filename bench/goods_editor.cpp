// The goods editor with a full base: showing it (list and default lists built
// from the image) and one add with all its checks (the duplicate-name walk over
// 2000 names included), as the user waits for them.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "FullBase.h"
#include "editors/GoodsEditor.h"
#include "editors/TProgramowanieTowarow.h"

namespace {

void BM_ShowEditorWithFullBase(benchmark::State& state) {
  FullBase base;
  TProgramowanieTowarow window(base.session);
  for (auto _ : state) {
    window.FormShow();
    if (window.rowCount() != GoodsRecord::kLastNumber) state.SkipWithError("list not full");
  }
}
BENCHMARK(BM_ShowEditorWithFullBase)->Unit(benchmark::kMillisecond);

void BM_AddToFullBase(benchmark::State& state) {
  FullBase base;
  GoodsEditor editor(base.session);
  GoodsForm form;
  form.number = QStringLiteral("1000");
  form.price = QStringLiteral("12,50");
  int i = 0;
  for (auto _ : state) {
    form.name = QStringLiteral("Nowa nazwa %1").arg(++i);
    if (editor.Add(form).status != GoodsEditor::AddResult::Status::Stored)
      state.SkipWithError("not stored");
  }
}
BENCHMARK(BM_AddToFullBase)->Unit(benchmark::kMillisecond);

// The add as the window runs it: the check, the write and the refilled list.
void BM_AddInWindowWithFullBase(benchmark::State& state) {
  FullBase base;
  TProgramowanieTowarow window(base.session);
  window.FormShow();
  int i = 0;
  for (auto _ : state) {
    GoodsForm form = window.form();
    form.number = QStringLiteral("1000");
    form.name = QStringLiteral("Nowa nazwa %1").arg(++i);
    form.price = QStringLiteral("12,50");
    if (!window.storeFromEdit(form)) state.SkipWithError("not stored");
  }
}
BENCHMARK(BM_AddInWindowWithFullBase)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
