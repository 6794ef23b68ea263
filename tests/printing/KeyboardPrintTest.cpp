#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

#include "printing/KeyboardPage.h"
#include "printing/KeyboardTemplate.h"

namespace kt = keyboard_template;
namespace kp = keyboard_page;

namespace {

constexpr int kQ = 307;  // 13 mm at 600 dpi

// The page's top-left kCrop x kCrop pixels in colour, as poppler draws them
// at `dpi` (the template lies there), or a null image.
constexpr int kCrop = 2500;
QImage Render(const QString& pdf, int dpi) {
  const QString base = pdf + QStringLiteral("-page");
  const QString crop = QString::number(kCrop);
  QProcess p;
  p.start(
      QStringLiteral("pdftoppm"),
      {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-x"), QStringLiteral("0"),
       QStringLiteral("-y"), QStringLiteral("0"), QStringLiteral("-W"), crop, QStringLiteral("-H"),
       crop, QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, base});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
  return QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

bool Dark(QRgb c) {
  return qGray(c) < 100;
}
bool Red(QRgb c) {
  return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60;
}
bool Blue(QRgb c) {
  return qBlue(c) > 200 && qRed(c) < 60 && qGreen(c) < 60;
}

// Columns (or rows) of one line of the page that hold ink.
std::vector<int> DarkAlongRow(const QImage& img, int y, int from, int to) {
  std::vector<int> out;
  for (int x = from; x < to; ++x)
    if (Dark(img.pixel(x, y))) out.push_back(x);
  return out;
}
std::vector<int> DarkAlongColumn(const QImage& img, int x, int from, int to) {
  std::vector<int> out;
  for (int y = from; y < to; ++y)
    if (Dark(img.pixel(x, y))) out.push_back(y);
  return out;
}

QRect Where(const QImage& img, const QRect& area, const std::function<bool(QRgb)>& is) {
  QRect box;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (is(img.pixel(x, y))) box |= QRect(x, y, 1, 1);
  return box;
}

int Count(const QImage& img, const QRect& area, const std::function<bool(QRgb)>& is) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += is(img.pixel(x, y));
  return n;
}

class KeyboardPrintTest : public ::testing::Test {
 protected:
  // A4 at 600 dpi with no margins: the printable corner is the page's.
  QString Print(const kt::Template& t, const char* name, int dpi = 600) {
    const QString path = dir.filePath(QString::fromUtf8(name));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setResolution(dpi);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    EXPECT_TRUE(kp::PrintTemplate(printer, t));
    const QString keep = qEnvironmentVariable("DUNA_PRINT_OUT");
    if (!keep.isEmpty()) {
      QFile::remove(keep + QLatin1Char('/') + QString::fromUtf8(name));
      QFile::copy(path, keep + QLatin1Char('/') + QString::fromUtf8(name));
    }
    return path;
  }
  QTemporaryDir dir;
};

TEST_F(KeyboardPrintTest, OutlinesLieEvery307PixelsFrom100AndKey24EndsAt1753) {
  kt::Template t = kt::Defaults();
  const QColor yellow(255, 200, 0);
  t.key(7).background = yellow;
  const QImage img = Render(Print(t, "szablon.pdf"), 600);
  ASSERT_FALSE(img.isNull()) << "pdftoppm (poppler-utils) renders the page";
  ASSERT_EQ(img.size(), QSize(kCrop, kCrop));

  const std::vector<int> grid{100, 407, 714, 1021, 1328, 1635};
  const std::vector<int> lastRow{100, 407, 714, 1021, 1753};
  // Just below each row's top outline, where no text stands.
  for (int r = 0; r < 5; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(DarkAlongRow(img, 100 + r * kQ + 4, 0, kCrop), r < 4 ? grid : lastRow);
  }
  // Down the third column (short middle lines) and down key 24.
  EXPECT_EQ(DarkAlongColumn(img, 100 + 2 * kQ + 3, 0, kCrop), grid);
  EXPECT_EQ(DarkAlongColumn(img, 1700, 0, kCrop), (std::vector<int>{1328, 1635}));
  EXPECT_EQ(Count(img, QRect(1754, 0, kCrop - 1754, kCrop), Dark), 0) << "nothing right of key 24";
  EXPECT_EQ(Count(img, QRect(0, 1636, kCrop, kCrop - 1636), Dark), 0) << "nothing below row 5";

  // Key 7 in yellow, inside its outline and nowhere else.
  const QRgb inside = img.pixel(407 + 20, 407 + kQ / 2);
  EXPECT_NEAR(qRed(inside), 255, 2);
  EXPECT_NEAR(qGreen(inside), 200, 2);
  EXPECT_NEAR(qBlue(inside), 0, 2);
  auto isYellow = [](QRgb c) {
    return qAbs(qRed(c) - 255) < 3 && qAbs(qGreen(c) - 200) < 3 && qBlue(c) < 3;
  };
  // Between its outlines at 407 and 714.
  const QRect interior(408, 408, kQ - 1, kQ - 1);
  EXPECT_GT(Count(img, interior, isYellow), interior.width() * interior.height() * 9 / 10);
  EXPECT_EQ(Where(img, QRect(0, 0, kCrop, kCrop), isYellow), interior);
}

// Each arrow in its key's middle colour: 0.8 em of 16 pt (106.7 px) long,
// its head 0.6 em (80 px) wide, centred on the 13 mm square, the tip on the
// side it points to and the shaft (26.7 px) on the other.
TEST_F(KeyboardPrintTest, ArrowsAreCentredWithTheirTipOnTheirSide) {
  kt::Template t = kt::Defaults();
  for (int n : {4, 5, 10, 15}) t.key(n).color(kt::Line::Middle) = QColor(255, 0, 0);
  const QImage img = Render(Print(t, "strzalki.pdf"), 600);
  ASSERT_FALSE(img.isNull());
  EXPECT_EQ(Count(img, QRect(0, 0, kCrop, kCrop), Red),
            Count(img, QRect(1021, 100, kQ, kQ), Red) + Count(img, QRect(1328, 100, kQ, kQ), Red) +
                Count(img, QRect(1328, 407, kQ, kQ), Red) +
                Count(img, QRect(1328, 714, kQ, kQ), Red))
      << "red only on the four arrow keys";

  const double length = 0.8 * 16 * 600 / 72.0;
  const double head = 0.6 * 16 * 600 / 72.0;
  struct Case {
    int key;
    QRect square;
    bool horizontal;
    bool forward;  // pointing right or down
  };
  for (const Case& c : {Case{4, QRect(100 + 3 * kQ, 100, kQ, kQ), true, true},
                        Case{5, QRect(100 + 4 * kQ, 100, kQ, kQ), true, false},
                        Case{10, QRect(100 + 4 * kQ, 100 + kQ, kQ, kQ), false, false},
                        Case{15, QRect(100 + 4 * kQ, 100 + 2 * kQ, kQ, kQ), false, true}}) {
    SCOPED_TRACE(c.key);
    const QRect box = Where(img, c.square, Red);
    ASSERT_FALSE(box.isEmpty());
    const QPointF centre = QRectF(c.square).center();
    EXPECT_NEAR(QRectF(box).center().x(), centre.x(), 1.5);
    EXPECT_NEAR(QRectF(box).center().y(), centre.y(), 1.5);
    const int along = c.horizontal ? box.width() : box.height();
    const int across = c.horizontal ? box.height() : box.width();
    EXPECT_NEAR(along, length, 3);
    EXPECT_NEAR(across, head, 3);
    // Ink across the arrow at its two ends: the tip's few pixels, the shaft's width.
    auto inkAt = [&](int pos) {
      const QRect line = c.horizontal ? QRect(pos, box.top(), 1, box.height())
                                      : QRect(box.left(), pos, box.width(), 1);
      return Count(img, line, Red);
    };
    const int first = c.horizontal ? box.left() : box.top();
    const int last = c.horizontal ? box.right() : box.bottom();
    const int tip = inkAt(c.forward ? last - 1 : first + 1);
    const int tail = inkAt(c.forward ? first + 1 : last - 1);
    std::printf(
        "key %d: ink %dx%d at (%d,%d), centre (%.1f,%.1f) of (%.1f,%.1f); tip %d px, tail %d px\n",
        c.key, box.width(), box.height(), box.x(), box.y(), QRectF(box).center().x(),
        QRectF(box).center().y(), centre.x(), centre.y(), tip, tail);
    EXPECT_LE(tip, 6);
    EXPECT_NEAR(tail, head / 3, 3);
  }
}

// A 10-character middle line is made smaller until it fits 13 mm on key 1,
// and may use 26 mm on key 24.
TEST_F(KeyboardPrintTest, FittedMiddleLinesStayInsideTheirKeys) {
  kt::Template t = kt::Defaults();
  for (int n : {1, 24}) {
    t.key(n).line(kt::Line::Middle) = QStringLiteral("WWWWWWWWWW");
    t.key(n).color(kt::Line::Middle) = QColor(0, 0, 255);
  }
  const QImage img = Render(Print(t, "dopasowane.pdf"), 600);
  ASSERT_FALSE(img.isNull());
  const QRect key1(100, 100, kQ, kQ);
  const QRect key24(1021, 1328, 732, kQ);
  const QRect text1 = Where(img, key1, Blue);
  const QRect text24 = Where(img, key24, Blue);
  EXPECT_EQ(Count(img, QRect(0, 0, kCrop, kCrop), Blue),
            Count(img, key1, Blue) + Count(img, key24, Blue));
  EXPECT_TRUE(key1.adjusted(1, 1, -1, -1).contains(text1));
  // As wide as the layout measured it at its fitted size (one point more
  // would not fit: KeyboardPage.FittedSizesWithThePrintersMetrics).
  QPrinter probe(QPrinter::HighResolution);
  probe.setResolution(600);
  const kp::PageLayout layout = kp::PageLayout::Of(probe);
  const kp::Metrics metrics = kp::DeviceMetrics(&probe);
  const auto faces = layout.Faces(t, metrics);
  std::printf("key 1: %d pt, %d px of ink; key 24: %d pt, %d px\n", faces[0].lines[1].points,
              text1.width(), faces[23].lines[1].points, text24.width());
  EXPECT_NEAR(text1.width(), faces[0].lines[1].width, 4);
  EXPECT_NEAR(text24.width(), faces[23].lines[1].width, 4);
  EXPECT_GT(text24.width(), kQ) << "wider than one key";
  EXPECT_LE(text24.width(), 2 * kQ);
  EXPECT_NEAR(QRectF(text1).center().x(), QRectF(key1).center().x(), 3) << "centred";
  EXPECT_NEAR(QRectF(text24).center().x(), QRectF(key24).center().x(), 3);
}

// At 300 dpi the same page scales: pitch 154 px, margin still 100 px.
TEST_F(KeyboardPrintTest, At300DpiThePitchIs154Pixels) {
  const QImage img = Render(Print(kt::Defaults(), "300.pdf", 300), 300);
  ASSERT_FALSE(img.isNull());
  EXPECT_EQ(DarkAlongRow(img, 104, 0, 1200), (std::vector<int>{100, 254, 408, 562, 716, 870}));
  // Key 24: 31 mm = 366 px from 100 + 3 * 154.
  EXPECT_EQ(DarkAlongRow(img, 100 + 4 * 154 + 4, 0, 1200),
            (std::vector<int>{100, 254, 408, 562, 562 + 366}));
}

}  // namespace
