#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <cmath>

#include "printing/BarcodeLabels.h"
#include "printing/PrintingFixture.h"
#include "support/PdfTools.h"

namespace bl = barcode_labels;

namespace {

bl::Sheet Synthetic(int h, int H = 7016) {
  bl::Sheet s;
  s.W = 4960;
  s.H = H;
  s.p = 600 / 25.4;
  s.textHeight = 115;
  s.h = h;
  return s;
}

std::vector<int> PagesOf(const std::vector<bl::Place>& places) {
  std::vector<int> pages;
  for (const bl::Place& p : places) pages.push_back(p.page);
  return pages;
}

std::vector<int> Rows(const std::vector<bl::Place>& places) {
  std::vector<int> rows;
  for (const bl::Place& p : places) rows.push_back(p.row);
  return rows;
}

bool Dark(const QImage& image, int x, int y) {
  return qGray(image.pixel(x, y)) < 128;
}

int DarkIn(const QImage& image, const QRect& area) {
  int n = 0;
  const QRect r = area.intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) n += Dark(image, x, y);
  return n;
}

// Leftmost and rightmost dark columns of the image, or (-1, -1).
std::pair<int, int> InkSpan(const QImage& image) {
  int left = -1, right = -1;
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y)
      if (Dark(image, x, y)) {
        if (left < 0) left = x;
        right = x;
        break;
      }
  return {left, right};
}

class BarcodeLabelsTest : public PrintingFixture {
 protected:
  static constexpr double kMarginMm = 12.7;  // half an inch: whole pixels at 300 and 600 dpi

  void SetUpPdf(QPrinter& printer, const QString& path, int dpi) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(pageMm, QPageSize::Millimeter));
    printer.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                           QPageLayout::Millimeter);
    printer.setResolution(dpi);
    layout = printer.pageLayout();
  }
  QString Code(int i) const {
    return QStringLiteral("59%1").arg(i * 7919, 11, 10, QLatin1Char('0'));
  }
  // Goods 1..n with distinct 13-digit codes.
  void Fill(int n) {
    for (int i = 1; i <= n; ++i) Put(Goods(i, QStringLiteral("Towar %1").arg(i), 100 * i, Code(i)));
  }
  std::vector<int> Numbers(int n) const {
    std::vector<int> v;
    for (int i = 1; i <= n; ++i) v.push_back(i);
    return v;
  }

  struct Band {
    QString png;
    int left = 0;      // where the bars should start in the band
    int barsFrom = 0;  // first row of the bars in the band
    int barsHeight = 0;
    QImage Image() const { return QImage(png); }
  };
  static constexpr int kAbove = 20;
  static constexpr int kBelow = 8;
  static constexpr int kBeyond = 250;  // cut past the 100 px quiet zones
  // The band of the 13-digit label in this row, cut from the PDF at dpi by
  // pdftoppm wider than the symbol, as the PNG file `png`.
  Band Cut(const QString& path, int page, int row, int h, int dpi, const QString& png) {
    const double p = dpi / 25.4;
    // The printable area as Qt lays the page out (a page size is whole points).
    const QRect paint = layout.paintRectPixels(dpi);
    const int pageWidth = layout.fullRectPixels(dpi).width();
    const int top = int(std::lround(row * p * (h + 15) + 200));
    const int bottom = int(std::lround(row * p * (h + 15) + 200 + h * p));
    const int bars = paint.left() + paint.width() / 2 - 615;
    const int x = std::max(0, bars - kBeyond);
    Band b;
    b.png = png;
    b.left = bars - x;
    b.barsFrom = kAbove;
    b.barsHeight = bottom - top;
    const QRect area(x, paint.top() + top - kAbove, std::min(pageWidth - x, 1230 + 2 * kBeyond),
                     b.barsHeight + kAbove + kBelow);
    EXPECT_TRUE(pdf_tools::RenderTo(path, page, dpi, area, png));
    return b;
  }
  QSizeF pageMm{210, 297};
  QPageLayout layout;
};

}  // namespace

TEST(BarcodeLabelsLayout, RowsPagesAndBarsFollowTheSheet) {
  // h = 20 at 600 dpi: bars from 200 px, rows 35 mm apart; 8 labels fit on
  // 7016 px ((H - 200 - 20p - 15 - 2 * 115) / 35p = 7.4).
  const bl::Sheet s = Synthetic(20);
  EXPECT_EQ(s.BarsTop(0), 200);
  EXPECT_EQ(s.BarsBottom(0), 672);
  EXPECT_EQ(s.BarsTop(1), 1027);
  EXPECT_EQ(s.CodeTextTop(0), 682);
  EXPECT_EQ(s.NameTop(0), 802);
  EXPECT_EQ(Synthetic(70).BarsTop(1), 2208);  // 85 mm pitch

  struct {
    int h, H, count;
    std::vector<int> pages, rows;
  } const cases[] = {
      {20, 7016, 8, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 4, 5, 6, 7}},
      // A full page ends the job: no empty page after it.
      {20,
       7016,
       16,
       {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1},
       {0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7}},
      {20, 7016, 9, {0, 0, 0, 0, 0, 0, 0, 0, 1}, {0, 1, 2, 3, 4, 5, 6, 7, 0}},
      {70, 7016, 7, {0, 0, 0, 1, 1, 1, 2}, {0, 1, 2, 0, 1, 2, 0}},
      {5,
       7016,
       15,
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0}},
      // A page too short for one label: one per page, none lost.
      {20, 500, 3, {0, 1, 2}, {0, 0, 0}},
      {20, 7016, 0, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "h=" << c.h << " H=" << c.H << " count=" << c.count);
    const auto places = bl::Places(Synthetic(c.h, c.H), c.count);
    EXPECT_EQ(PagesOf(places), c.pages);
    EXPECT_EQ(Rows(places), c.rows);
  }

  // 5906032785516: 123 dark modules of 10 px centred on 2480, a rectangle per
  // run of dark modules (3 bars in each of 10 symbols, 4 in the stop).
  const auto bars = s.Bars(code128::Encode(QStringLiteral("5906032785516")), 1);
  ASSERT_EQ(bars.size(), 34u);
  EXPECT_EQ(bars.front(), QRect(1865, 1027, 20, 472));
  EXPECT_EQ(bars.back().right() + 1, 1865 + 1230);
  EXPECT_EQ(bars.back().width(), 20);
  EXPECT_TRUE(s.Bars(code128::Encode(QStringLiteral("ą")), 0).empty());
  // 12345: 99 modules, 2 steps each: 79 dark modules of 20 px, still centred.
  const auto wide = s.Bars(code128::Encode(QStringLiteral("12345")), 0);
  EXPECT_EQ(wide.front().left(), 2480 - 790);
  EXPECT_EQ(wide.back().right() + 1, 2480 + 790);
}

TEST(BarcodeLabelsLayout, ResolutionIs600WhenThePrinterOffersMore) {
  struct {
    int current;
    QList<int> offered;
    int chosen;
  } const cases[] = {
      {1200, {300, 600, 1200}, 600}, {2400, {1200, 2400}, 1200}, {1200, {72}, 600}, {1200, {}, 600},
      {600, {300, 600}, 600},        {300, {150, 300}, 300},     {360, {}, 360},
  };
  for (const auto& c : cases)
    EXPECT_EQ(bl::LabelResolution(c.current, c.offered), c.chosen) << c.current;
}

TEST(BarcodeLabelsLayout, NamesAreCutToTheWidthAndTheFontIsArialsTwin) {
  const QFont font = bl::LabelFont(nullptr);
  EXPECT_EQ(font.pointSize(), 12);
  if (QFontDatabase::hasFamily(QStringLiteral("Liberation Sans")) &&
      !QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif"))) {
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
  }
  const QFontMetrics m(font);
  const QString name = QStringLiteral("Ciastka kruche z nadzieniem wiśniowym 1kg");
  const int full = m.horizontalAdvance(name);
  EXPECT_EQ(bl::CutToWidth(name, m, full), name);
  const QString cut = bl::CutToWidth(name, m, full / 2);
  EXPECT_TRUE(name.startsWith(cut));
  EXPECT_LE(m.horizontalAdvance(cut), full / 2);
  EXPECT_GT(m.horizontalAdvance(name.left(cut.size() + 1)), full / 2);
  EXPECT_EQ(bl::CutToWidth(name, m, 0), QString());
}

TEST_F(BarcodeLabelsTest, EntriesAndLabelsComeFromTheImage) {
  Put(Goods(1500, QStringLiteral("Masło extra ekstra 200 g"), 1234,
            QStringLiteral("5906032785516")));
  GoodsRecord b = Goods(2, QStringLiteral("Chleb"), 99999999, QStringLiteral("123"));
  b.PtuLetter = 'G';
  Put(b);
  const auto entries = bl::Entries(image);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].number, 2);
  EXPECT_EQ(entries[0].text, QStringLiteral("   2. Chleb                 999999,99 G"));
  EXPECT_EQ(entries[0].barcode, QStringLiteral("0000000000123"));
  EXPECT_EQ(entries[1].text, QStringLiteral("1500. Masło extra ekstra 2      12,34 A"));
  EXPECT_EQ(entries[1].text.size(), bl::kEntryLength);
  // The price column ends under "Cena".
  EXPECT_EQ(bl::Caption(), QStringLiteral("Numer Nazwa                      Cena"));
  EXPECT_EQ(bl::Caption().size(), entries[1].text.indexOf(QStringLiteral("12,34")) + 5);

  const auto labels = bl::Labels(image, {1500, 7, 2});
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0].barcode, QStringLiteral("5906032785516"));
  EXPECT_EQ(labels[0].name, QStringLiteral("Masło extra ekstra 200 g"));
  EXPECT_EQ(labels[1].name, QStringLiteral("Chleb"));
}

// Every label read back by zbar from its band of the printed page, in list
// order across the pages; the bars where the sheet puts them, 1230 px wide,
// h mm high, with 10 light modules on each side. On A5, so that two pages
// hold few labels even at 5 mm.
TEST_F(BarcodeLabelsTest, PrintedLabelsReadBackInOrderAcrossPages) {
  pageMm = QSizeF(148, 210);
  struct {
    int dpi, h;
  } const cases[] = {{600, 20}, {300, 20}, {600, 5}, {300, 5}, {600, 70}, {300, 70}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dpi << " dpi, h=" << c.h);
    const QString path = dir.filePath(QStringLiteral("labels-%1-%2.pdf").arg(c.dpi).arg(c.h));
    QPrinter printer(QPrinter::HighResolution);
    SetUpPdf(printer, path, c.dpi);
    // Two full pages.
    const auto probe = bl::Places(bl::SheetOn(printer, c.h), 200);
    int perPage = 0;
    while (perPage < int(probe.size()) && probe[size_t(perPage)].page == 0) ++perPage;
    ASSERT_LT(perPage, int(probe.size()));
    ASSERT_GE(perPage, 2);
    const int n = 2 * perPage;
    ASSERT_TRUE(image.Replace(new_image::Build(1, QStringLiteral("PLN"))));
    Fill(n + 1);

    ASSERT_EQ(bl::Print(printer, bl::Labels(image, Numbers(n)), c.h), 2);
    ASSERT_EQ(pdf_tools::Pages(path), 2);
    std::vector<Band> bands;
    QStringList files;
    for (int i = 0; i < n; ++i) {
      bands.push_back(Cut(path, i / perPage + 1, i % perPage, c.h, c.dpi,
                          dir.filePath(QStringLiteral("band%1.png").arg(i))));
      files << bands.back().png;
    }
    const auto read = pdf_tools::Barcodes(files);
    for (int i = 0; i < n; ++i) EXPECT_EQ(read[size_t(i)], QStringList{Code(i + 1)}) << i;

    // The shape, on the first and last row of each page.
    const double p = c.dpi / 25.4;
    for (int i : {0, perPage - 1, perPage, n - 1}) {
      SCOPED_TRACE(i);
      const Band& b = bands[size_t(i)];
      const QImage band = b.Image();
      const auto [left, right] = InkSpan(band);
      EXPECT_EQ(right - left + 1, 1230);
      EXPECT_NEAR(left, b.left, 1);
      const int quiet = 10 * 10;  // 10 modules of 10 px
      EXPECT_GE(left - quiet, 0);
      EXPECT_LT(right + quiet, band.width());
      EXPECT_EQ(DarkIn(band, QRect(left - quiet, 0, quiet, band.height())), 0);
      EXPECT_EQ(DarkIn(band, QRect(right + 1, 0, quiet, band.height())), 0);
      // The first bar from the top of the bars to their bottom, no further.
      EXPECT_FALSE(Dark(band, left, b.barsFrom - 1));
      EXPECT_TRUE(Dark(band, left, b.barsFrom));
      EXPECT_TRUE(Dark(band, left, b.barsFrom + b.barsHeight - 1));
      EXPECT_FALSE(Dark(band, left, b.barsFrom + b.barsHeight));
      EXPECT_NEAR(b.barsHeight, c.h * p, 1);
    }

    // One more label starts a third page, at its top.
    QPrinter more(QPrinter::HighResolution);
    const QString morePath = dir.filePath(QStringLiteral("more-%1-%2.pdf").arg(c.dpi).arg(c.h));
    SetUpPdf(more, morePath, c.dpi);
    ASSERT_EQ(bl::Print(more, bl::Labels(image, Numbers(n + 1)), c.h), 3);
    EXPECT_EQ(pdf_tools::Pages(morePath), 3);
    const Band last = Cut(morePath, 3, 0, c.h, c.dpi, dir.filePath(QStringLiteral("last.png")));
    EXPECT_EQ(pdf_tools::Barcodes(QStringList{last.png}).front(), QStringList{Code(n + 1)});
  }
}

TEST_F(BarcodeLabelsTest, LabelsWithoutBarsStillPrintTheirTexts) {
  const QString path = Path("texts.pdf");
  QPrinter printer(QPrinter::HighResolution);
  SetUpPdf(printer, path, 600);
  const std::vector<bl::Label> labels = {
      {QStringLiteral("ą"), QStringLiteral("Znak spoza kodu")},
      {QStringLiteral("ABCDEFGHIJKLMNOPQRSTU"), QStringLiteral("Dwadzieścia jeden znaków")},
      {QStringLiteral("5906032785516"), QStringLiteral("Zwykły kod")},
  };
  ASSERT_EQ(bl::Print(printer, labels, 20), 1);
  for (int row : {0, 1}) {
    const QImage band = Cut(path, 1, row, 20, 600, Path("bare.png")).Image();
    ASSERT_FALSE(band.isNull());
    EXPECT_EQ(DarkIn(band, band.rect()), 0) << row;
  }
  const Band code = Cut(path, 1, 2, 20, 600, Path("code.png"));
  EXPECT_EQ(pdf_tools::Barcodes(QStringList{code.png}).front(),
            QStringList{QStringLiteral("5906032785516")});
  const QString text = pdf_tools::Text(path);
  for (const bl::Label& l : labels) {
    EXPECT_TRUE(text.contains(l.barcode)) << l.barcode.toStdString();
    EXPECT_TRUE(text.contains(l.name)) << l.name.toStdString();
  }
}

TEST_F(BarcodeLabelsTest, ANameWiderThanThePageIsCutToIt) {
  const QString path = Path("narrow.pdf");
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  printer.setPageSize(QPageSize(QSizeF(70, 100), QPageSize::Millimeter));
  printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  printer.setResolution(600);
  const QString name = QStringLiteral("Ciastka kruche z nadzieniem wiśniowym 1kg");
  ASSERT_EQ(bl::Print(printer, {{QStringLiteral("5906032785516"), name}}, 20), 1);
  const QString expected =
      bl::CutToWidth(name, QFontMetrics(bl::LabelFont(&printer), &printer), printer.width());
  ASSERT_LT(expected.size(), name.size());
  ASSERT_GT(expected.size(), 10);
  const QString text = pdf_tools::Text(path);
  EXPECT_TRUE(text.contains(expected)) << text.toStdString();
  EXPECT_FALSE(text.contains(name));
}

TEST_F(BarcodeLabelsTest, NoLabelsStartNoJob) {
  QPrinter printer(QPrinter::HighResolution);
  SetUpPdf(printer, Path("none.pdf"), 600);
  EXPECT_EQ(bl::Print(printer, {}, 20), 0);
  EXPECT_FALSE(QFile::exists(Path("none.pdf")));
}
