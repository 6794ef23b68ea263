// "Zmiana w bazie" on a full base: 2000 goods, 20 amount discounts, 10
// currencies and 20 packaging records converted, the image written whole, as
// the user waits for it.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "FullBase.h"
#include "editors/BaseCurrencyEditor.h"
#include "editors/TableRecords.h"
#include "image/ImageLayout.h"

namespace {

// Fills slots 1 to 20 of the discount and packaging tables and slots 1 to 10 of the currencies.
// Each record is encoded by its layout and fixed size and written straight into the image at that
// slot's offset.
void FillOtherTables(TDatabaseImage& image) {
  for (int n = 1; n <= 20; ++n) {
    DiscountRecord d;
    d.Number = quint8(n);
    d.Name = QStringLiteral("Rabat %1").arg(n);
    d.Type = 1;
    d.Value = 1000 + n;
    image.WriteBytes(image::kDiscounts.recordOffset(n),
                     EncodeTableRecord(kDiscountLayout, DiscountRecord::kSize, d));
    PackagingRecord p;
    p.Number = quint8(n);
    p.Name = QStringLiteral("Opakowanie %1").arg(n);
    p.Price = 50 + n;
    image.WriteBytes(image::kPackaging.recordOffset(n),
                     EncodeTableRecord(kPackagingLayout, PackagingRecord::kSize, p));
  }
  for (int n = 1; n <= 10; ++n) {
    CurrencyRecord c;
    c.Number = quint8(n);
    c.Name = QStringLiteral("Waluta %1").arg(n);
    c.Mantissa = 41567000 + n;
    c.Decimals = 7;
    // The symbol is W plus n % 10 padded to two digits, so n = 3 gives W03 and n = 10 gives W00.
    c.Symbol = QStringLiteral("W%1").arg(n % 10, 2, 10, QLatin1Char('0'));
    image.WriteBytes(image::kCurrencies.recordOffset(n),
                     EncodeTableRecord(kCurrencyLayout, CurrencyRecord::kSize, c));
  }
}

void BM_ChangeInFullBase(benchmark::State& state) {
  FullBase base;
  FillOtherTables(base.image);
  QString symbol = QStringLiteral("PLN");
  // The editor reads and sets the base currency symbol through the local string, so each change it
  // makes is seen by the next call.
  BaseCurrencyEditor editor(
      base.session, [&symbol] { return symbol; }, [&symbol](const QString& s) { symbol = s; });
  int i = 0;
  for (auto _ : state) {
    // Back and forth, so prices neither vanish nor reach the limit.
    const bool up = ++i % 2 != 0;
    const auto r = editor.ChangeInBase(up ? QStringLiteral("4") : QStringLiteral("0,25"),
                                       up ? QStringLiteral("EUR") : QStringLiteral("PLN"));
    if (!r.closes) state.SkipWithError("not converted");
    // Prompts recorded during the change are cleared each time so they do not pile up over the
    // run.
    base.prompts.clear();
  }
}
BENCHMARK(BM_ChangeInFullBase)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  // Unrecognised arguments end the program with status 1 before any benchmark runs.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
