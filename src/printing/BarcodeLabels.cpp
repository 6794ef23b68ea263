/*
 * Builds the lines of the goods list and the printed sheets of Code 128 labels from a database
 * image. Entries and Labels read the used goods slots. SheetOn measures the device into a Sheet,
 * and Places gives each label a page and a row by asking Sheet::Fits about the row after it. Print
 * then walks the labels in order, starting a device page whenever a label's page changes, filling
 * the bars and centring the code and the cut name under them, all in printer pixels derived from
 * p.
 */
#include "printing/BarcodeLabels.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

#include "image/FormatAmount.h"
#include "image/TDatabaseImage.h"

namespace barcode_labels {
namespace {

// 6 + 20 + 1 + 10 + 1 + 1 letter: the 39 characters of kEntryLength.
constexpr int kNumberWidth = 6;
constexpr int kNameWidth = 20;
constexpr int kPriceWidth = 10;
constexpr int kFontPoints = 12;
constexpr int kLabelGap = 15;  // mm between the bars and the next label's row
constexpr int kCodeGap = 10;   // pixels between the bars and the code
constexpr int kNameGap = 15;   // pixels between the bars and the name's line

// std::lround sends halves away from zero, so 672.5 gives 673.
int Round(double v) {
  return int(std::lround(v));
}

}  // namespace

// Number 12 becomes "  12. ". The name is padded or cut at 20, but a price text longer than 10
// characters is not cut and lengthens the line.
QString EntryText(const GoodsRecord& r) {
  return QStringLiteral("%1. ").arg(r.Number).rightJustified(kNumberWidth) +
         r.Name.leftJustified(kNameWidth, QLatin1Char(' '), true) + QLatin1Char(' ') +
         FormatAmount(r.Price).rightJustified(kPriceWidth) + QLatin1Char(' ') +
         QLatin1Char(r.PtuLetter);
}

QString Caption() {
  return QStringLiteral("Numer").leftJustified(kNumberWidth) +
         QStringLiteral("Nazwa").leftJustified(kNameWidth) + QLatin1Char(' ') +
         QStringLiteral("Cena").rightJustified(kPriceWidth);
}

// Keeps the slot number beside the text so that a chosen line leads back to its goods.
std::vector<Entry> Entries(TDatabaseImage& image) {
  std::vector<Entry> entries;
  for (int n = GoodsRecord::kFirstNumber; n <= GoodsRecord::kLastNumber; ++n) {
    if (!image.IsGoodsSlotUsed(n)) continue;
    const GoodsRecord r = image.ReadGoodsRecord(n);
    entries.push_back({n, EntryText(r), r.Barcode});
  }
  return entries;
}

// Duplicate numbers give duplicate labels.
std::vector<Label> Labels(TDatabaseImage& image, const std::vector<int>& numbers) {
  std::vector<Label> labels;
  for (int n : numbers) {
    if (!IsGoodsNumber(n) || !image.IsGoodsSlotUsed(n)) continue;
    const GoodsRecord r = image.ReadGoodsRecord(n);
    labels.push_back({r.Barcode, r.Name});
  }
  return labels;
}

// Given a device, the font is resolved for its resolution, so metrics taken from it are in that
// device's pixels.
QFont LabelFont(QPaintDevice* device) {
  // Liberation Sans stands in for Arial; a family the system lacks would
  // otherwise be matched to any sans font, of other widths.
  const QString family = QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif"))
                             ? QStringLiteral("MS Sans Serif")
                             : QStringLiteral("Arial");
  QFont f(family, kFontPoints);
  f.setStyleHint(QFont::SansSerif);
  return device ? QFont(f, device) : f;
}

int Sheet::BarsTop(int row) const {
  return Round(RowTop(row));
}
int Sheet::BarsBottom(int row) const {
  return Round(RowTop(row) + h * p);
}
int Sheet::CodeTextTop(int row) const {
  return Round(RowTop(row) + h * p + kCodeGap);
}
int Sheet::NameTop(int row) const {
  return Round(RowTop(row) + h * p + kNameGap + textHeight);
}
// Needs room for the bars, the 15-pixel gap and two text heights. At 600 dpi (p ≈ 23.62) and h 20,
// row 1 starts near 1027 and needs H ≥ about 1514 + 2·textHeight.
bool Sheet::Fits(int row) const {
  return H >= RowTop(row) + h * p + kNameGap + 2 * textHeight;
}

// A module is kStepPixels × moduleSteps pixels. With moduleSteps 1, a dark span of 123 modules is
// 1230 pixels wide and starts at W/2 − 615, with the quiet zones left out.
std::vector<QRect> Sheet::Bars(const code128::Symbol& symbol, int row) const {
  std::vector<QRect> bars;
  if (!symbol.HasBars()) return bars;
  const int step = code128::kStepPixels * symbol.moduleSteps;  // pixels in a module
  const int left = W / 2 - code128::DarkModules(symbol.modules) * step / 2;
  const int top = BarsTop(row);
  const int height = BarsBottom(row) - top;
  for (const code128::Run& run : code128::DarkRuns(symbol.modules))
    bars.emplace_back(left + run.start * step, top, run.length * step, height);
  return bars;
}

Sheet SheetOn(QPagedPaintDevice& device, int h) {
  Sheet s;
  s.W = device.width();
  s.H = device.height();
  // p comes from the horizontal resolution and serves heights as well.
  s.p = device.logicalDpiX() / 25.4;
  s.textHeight = QFontMetrics(LabelFont(&device), &device).height();
  // Heights outside 5..70 mm are clamped, not refused.
  s.h = std::clamp(h, kMinHeight, kMaxHeight);
  return s;
}

// Row 0 of a page is never checked, so each page takes at least one label. With Fits(3) false, 5
// labels go to (0,0), (0,1), (0,2), (1,0) and (1,1).
std::vector<Place> Places(const Sheet& sheet, int count) {
  std::vector<Place> places;
  Place at;
  for (int j = 1; j <= count; ++j) {
    places.push_back(at);
    ++at.row;
    if (!sheet.Fits(at.row) && j < count) {
      ++at.page;
      at.row = 0;
    }
  }
  return places;
}

// Drops one character at a time from the end, measuring each beginning. A first character wider
// than width gives an empty text.
QString CutToWidth(const QString& text, const QFontMetrics& metrics, int width) {
  qsizetype n = text.size();
  while (n > 0 && metrics.horizontalAdvance(text.left(n)) > width) --n;
  return text.left(n);
}

// At or below 600 the current resolution stays. Above it, the smallest offered resolution of at
// least 600 wins: 1200 with {300, 600, 1200} gives 600, and with {300, 1200} gives 1200.
int LabelResolution(int current, const QList<int>& offered) {
  if (current <= kPreferredDpi) return current;
  int best = 0;
  for (int r : offered)
    if (r >= kPreferredDpi && (best == 0 || r < best)) best = r;
  // A list with nothing at 600 or above names no real choice (PDF output
  // takes any resolution).
  return best == 0 ? kPreferredDpi : best;
}

// Call before Print, because Print measures the sheet from the resolution the device has at that
// moment.
void UseLabelResolution(QPrinter& printer) {
  printer.setResolution(LabelResolution(printer.resolution(), printer.supportedResolutions()));
}

int Print(QPagedPaintDevice& device, const std::vector<Label>& labels, int h) {
  // With no labels the painter is never begun, so no page is started.
  if (labels.empty()) return 0;
  const Sheet sheet = SheetOn(device, h);
  const std::vector<Place> places = Places(sheet, int(labels.size()));
  QPainter painter;
  if (!painter.begin(&device)) return 0;
  painter.setFont(LabelFont(&device));
  const QFontMetrics metrics = painter.fontMetrics();
  // drawText takes the baseline, hence top + ascent; the left edge lies half the text's advance
  // left of the page's centre.
  auto centred = [&](const QString& text, int top) {
    painter.drawText(sheet.W / 2 - metrics.horizontalAdvance(text) / 2, top + metrics.ascent(),
                     text);
  };
  // The device's current page counts as page 0. A page is added only when a label's place moves
  // on, and page + 1 is the count returned.
  int page = 0;
  for (size_t i = 0; i < labels.size(); ++i) {
    const Place at = places[i];
    if (at.page != page) {
      device.newPage();
      page = at.page;
    }
    // A barcode that Encode rejects gives no bars, but its code and name still print.
    for (const QRect& bar : sheet.Bars(code128::Encode(labels[i].barcode), at.row))
      painter.fillRect(bar, Qt::black);
    centred(labels[i].barcode, sheet.CodeTextTop(at.row));
    // The name is cut to the page width; the code text is not.
    centred(CutToWidth(labels[i].name, metrics, sheet.W), sheet.NameTop(at.row));
  }
  painter.end();
  return page + 1;
}

}  // namespace barcode_labels
