#pragma once

#include <QFont>
#include <QList>
#include <QRect>
#include <QString>
#include <vector>

#include "printing/Code128.h"

class QFontMetrics;
class QPagedPaintDevice;
class QPaintDevice;
class QPrinter;
class TDatabaseImage;
struct GoodsRecord;

// The sheet of barcode labels ("Drukowanie kodów kreskowych") without its
// window: the goods list, the layout of the labels on the pages and the print.
namespace barcode_labels {

// Bar height in millimetres.
inline constexpr int kMinHeight = 5;
inline constexpr int kMaxHeight = 70;
inline constexpr int kDefaultHeight = 20;
inline constexpr int kHeightStep = 5;
// Labels print at this resolution when the printer offers more: a module is
// then 10 pixels = 0,42 mm and a 13-digit code's bars 52 mm wide.
inline constexpr int kPreferredDpi = 600;

// One goods of the list: "  12. " + name in 20 + " " + price in 10 + " " + VAT letter.
struct Entry {
  int number = 0;
  QString text;
  QString barcode;
};
QString EntryText(const GoodsRecord& record);
// "Numer", "Nazwa" and "Cena" over their columns.
QString Caption();
inline constexpr int kEntryLength = 39;
// Every used goods slot of the image, 1..2000 in order.
std::vector<Entry> Entries(TDatabaseImage& image);

// What one label prints.
struct Label {
  QString barcode;
  QString name;
};
// The labels of these goods in this order; a number with no goods is left out.
std::vector<Label> Labels(TDatabaseImage& image, const std::vector<int>& numbers);

// The font of the label texts: "MS Sans Serif" 12 pt, Arial where it is missing.
QFont LabelFont(QPaintDevice* device);

// The page in printer pixels and the rows on it. Each row is a label: bars h mm
// high starting 200 pixels below the top, the code under them, the name under
// that; rows lie h + 15 mm apart.
struct Sheet {
  int W = 0;           // printable width
  int H = 0;           // printable height
  double p = 0;        // pixels per millimetre
  int textHeight = 0;  // of the label font
  int h = kDefaultHeight;

  double RowTop(int row) const { return row * p * (h + 15) + 200; }
  int BarsTop(int row) const;
  int BarsBottom(int row) const;
  int CodeTextTop(int row) const;
  int NameTop(int row) const;
  // A label in this row ends within the page.
  bool Fits(int row) const;

  // The bars of a symbol in this row, one rectangle per run of dark modules,
  // centred across the page; none when the symbol has no bars.
  std::vector<QRect> Bars(const code128::Symbol& symbol, int row) const;
};
Sheet SheetOn(QPagedPaintDevice& device, int h);

struct Place {
  int page = 0;  // from 0
  int row = 0;   // on its page, from 0
};
// Where each of count labels goes: after a label whose next row would not fit
// a new page starts, but only when labels remain.
std::vector<Place> Places(const Sheet& sheet, int count);

// The longest beginning of text no wider than width.
QString CutToWidth(const QString& text, const QFontMetrics& metrics, int width);

// The resolution to print labels at, given the printer's current (its best)
// one and those it names.
int LabelResolution(int current, const QList<int>& offered);
void UseLabelResolution(QPrinter& printer);

// Prints the labels on the device from its current page; returns the pages
// printed (0 for no labels: nothing is started).
int Print(QPagedPaintDevice& device, const std::vector<Label>& labels, int h);

}  // namespace barcode_labels
