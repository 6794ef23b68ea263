// Draws the program's pictures once; the results are committed beside this file.
// Build and run by hand:
//   g++ -std=c++20 -fPIC make_pictures.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/mp
//   QT_QPA_PLATFORM=offscreen /tmp/mp resources/
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QSaveFile>
#include <vector>

namespace {

// Shared by several pictures: navy for the register body and lettering, sand for the backdrop
// gradient, the dune and the drawer slot.
const QColor kNavy(20, 45, 95);
const QColor kSand(236, 206, 140);

// A cash register seen slightly from above: printer slot, display, keypad.
QImage drawRegister() {
  // RGB32 has no alpha, so the whole area is painted first; the picture is saved as JPEG.
  QImage img(240, 200, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, 200);
  sky.setColorAt(0, QColor(250, 244, 228));
  sky.setColorAt(1, kSand);
  p.fillRect(img.rect(), sky);

  // paper roll coming out of the printer
  p.setPen(QPen(QColor(120, 120, 120), 1));
  p.setBrush(Qt::white);
  QPainterPath paper;
  // The paper goes first so that the body and the printer slot painted later cover its lower end
  // between y 54 and 62.
  paper.moveTo(150, 58);
  paper.lineTo(150, 18);
  paper.cubicTo(160, 12, 176, 24, 186, 16);
  paper.lineTo(186, 58);
  p.drawPath(paper);
  p.setPen(QPen(QColor(160, 160, 160), 1));
  // Print lines every 6 pixels: y 26, 32, 38, 44 and 50.
  for (int y = 26; y < 56; y += 6) p.drawLine(156, y, 180, y);

  // body
  p.setPen(QPen(kNavy.darker(140), 2));
  QLinearGradient body(0, 50, 0, 185);
  body.setColorAt(0, QColor(70, 95, 150));
  body.setColorAt(1, kNavy);
  p.setBrush(body);
  QPainterPath shell;
  // A trapezoid wider at the bottom (30 to 215) than at the top (48 to 200), so the register looks
  // seen from above.
  shell.moveTo(30, 185);
  shell.lineTo(48, 60);
  shell.lineTo(200, 60);
  shell.lineTo(215, 185);
  shell.closeSubpath();
  p.drawPath(shell);
  p.setBrush(QColor(40, 40, 48));
  p.drawRoundedRect(QRectF(142, 54, 52, 8), 3, 3);

  // display
  p.setBrush(QColor(30, 60, 30));
  p.drawRoundedRect(QRectF(60, 70, 80, 26), 4, 4);
  p.setPen(QColor(140, 255, 140));
  QFont f;
  f.setFamily(QStringLiteral("DejaVu Sans Mono"));
  f.setPixelSize(16);
  f.setBold(true);
  p.setFont(f);
  p.drawText(QRectF(62, 72, 76, 22), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("12,50"));

  // keypad
  p.setPen(QPen(QColor(20, 20, 30), 1));
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 5; ++c) {
      // Each row shifts 2.2 pixels left, slanting the columns like the body's left edge; row 3,
      // column 0 lands at x 49.4, y 162. The fifth column is red.
      const qreal x = 56 + c * 27 + r * -2.2;
      const qreal y = 108 + r * 18;
      p.setBrush(c == 4 ? QColor(200, 70, 50) : QColor(225, 225, 230));
      p.drawRoundedRect(QRectF(x, y, 22, 13), 3, 3);
    }
  }
  // drawer
  p.setBrush(QColor(40, 40, 48));
  // The drawer starts at y 185, where the body ends.
  p.drawRect(QRectF(22, 185, 200, 10));
  return img;
}

// The product logo: a dune under the sun and the product name.
QImage drawLogo() {
  QImage img(220, 110, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(img.rect(), Qt::white);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(245, 170, 40));
  p.drawEllipse(QPointF(160, 38), 22, 22);
  QPainterPath dune;
  dune.moveTo(0, 80);
  // The curve and the closing lines along the bottom edge fill everything under the dune.
  dune.cubicTo(50, 30, 110, 40, 220, 78);
  dune.lineTo(220, 110);
  dune.lineTo(0, 110);
  dune.closeSubpath();
  p.setBrush(kSand.darker(110));
  p.drawPath(dune);
  QFont f;
  f.setFamily(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(30);
  f.setBold(true);
  p.setFont(f);
  p.setPen(kNavy);
  // The name sits in the lower 44 pixels, over the dune.
  p.drawText(QRectF(0, 66, 220, 44), Qt::AlignCenter, QStringLiteral("ORVI DUNA"));
  return img;
}

// Two chain links: the base file and the register are joined.
QImage drawLinkIcon() {
  // Transparent everywhere but the links, which PNG keeps.
  QImage img(24, 24, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(0, 120, 40), 3));
  // Rotated about the centre so the two rects, overlapping between x −1 and 1, lie as diagonal
  // links.
  p.translate(12, 12);
  p.rotate(-45);
  p.drawRoundedRect(QRectF(-10, -4, 11, 8), 4, 4);
  p.drawRoundedRect(QRectF(-1, -4, 11, 8), 4, 4);
  return img;
}

// The program's icon is a list of flat shapes on a 256-unit square, so that the
// same drawing gives the SVG and every PNG size.
struct IconShape {
  QColor fill;
  QColor stroke;  // invalid: no outline
  qreal strokeWidth = 0;
  QRectF rect;  // a rounded rectangle when polygon is empty
  qreal radius = 0;
  QPolygonF polygon;
};

// Both outputs are drawn in these units; drawIcon scales them by size / 256, e.g. 0.1875 for 48
// pixels.
const qreal kIconUnits = 256;

std::vector<IconShape> iconShapes() {
  const QColor outline = kNavy.darker(150);
  std::vector<IconShape> s;
  // receipt coming out of the printer, torn edge on top
  QPolygonF paper;
  paper << QPointF(146, 100);
  // Seven points from x 146 to 200 in steps of 9, at y 26 for even i and 18 for odd i, make the
  // torn top edge between the two bottom corners.
  for (int i = 0; i <= 6; ++i) paper << QPointF(146 + i * 9, i % 2 ? 18 : 26);
  paper << QPointF(200, 100);
  // Fields in order: fill, stroke, stroke width, rect, radius, polygon. An empty {} stroke is
  // invalid, so it draws no outline.
  s.push_back({Qt::white, QColor(120, 120, 120), 3, {}, 0, paper});
  for (int y : {40, 54, 68})
    s.push_back({QColor(150, 150, 150), {}, 0, QRectF(156, y, 34, 5), 2, {}});
  // body
  QPolygonF body;
  body << QPointF(46, 92) << QPointF(210, 92) << QPointF(230, 200) << QPointF(26, 200);
  // Shapes are painted in list order, so the body top at y 92 covers the receipt's lower end,
  // which reaches 100.
  s.push_back({kNavy, outline, 5, {}, 0, body});
  s.push_back({QColor(40, 40, 48), {}, 0, QRectF(138, 86, 70, 14), 5, {}});
  // display with three digits
  s.push_back({QColor(30, 60, 30), QColor(10, 20, 10), 3, QRectF(58, 106, 88, 38), 6, {}});
  for (int x : {70, 92, 114})
    s.push_back({QColor(140, 255, 140), {}, 0, QRectF(x, 114, 14, 22), 2, {}});
  // keypad and the total key
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col)
      s.push_back(
          {QColor(225, 230, 240), {}, 0, QRectF(56 + col * 24, 154 + row * 14, 18, 10), 2, {}});
  s.push_back({QColor(60, 170, 80), {}, 0, QRectF(160, 154, 42, 38), 5, {}});
  // cash drawer
  s.push_back({QColor(50, 75, 130), outline, 5, QRectF(16, 200, 224, 38), 7, {}});
  s.push_back({kSand, {}, 0, QRectF(100, 214, 56, 10), 5, {}});
  return s;
}

QImage drawIcon(int size) {
  QImage img(size, size, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // Scaling the painter scales stroke widths as well, as SVG's viewBox does.
  p.scale(size / kIconUnits, size / kIconUnits);
  for (const IconShape& s : iconShapes()) {
    // Flat caps and miter joins are SVG's default stroke-linecap and stroke-linejoin, so the PNG
    // outlines match the SVG ones.
    p.setPen(s.stroke.isValid()
                 ? QPen(s.stroke, s.strokeWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin)
                 : QPen(Qt::NoPen));
    p.setBrush(s.fill);
    if (s.polygon.isEmpty())
      p.drawRoundedRect(s.rect, s.radius, s.radius);
    else
      p.drawPolygon(s.polygon);
  }
  return img;
}

QString iconSvg() {
  // Every %1 takes 256, giving width, height and viewBox.
  QString svg = QStringLiteral(
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" "
                    "viewBox=\"0 0 %1 %1\">\n")
                    .arg(kIconUnits);
  for (const IconShape& s : iconShapes()) {
    // QColor::name gives #rrggbb without alpha; every colour here is opaque.
    QString paint = QStringLiteral("fill=\"%1\"").arg(s.fill.name());
    if (s.stroke.isValid())
      paint += QStringLiteral(" stroke=\"%1\" stroke-width=\"%2\"")
                   .arg(s.stroke.name())
                   .arg(s.strokeWidth);
    if (s.polygon.isEmpty()) {
      // Only rx is written; SVG then uses it for ry too.
      svg += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" %6/>\n")
                 .arg(s.rect.x())
                 .arg(s.rect.y())
                 .arg(s.rect.width())
                 .arg(s.rect.height())
                 .arg(s.radius)
                 .arg(paint);
    } else {
      QStringList points;
      for (const QPointF& pt : s.polygon) points << QStringLiteral("%1,%2").arg(pt.x()).arg(pt.y());
      // The two-argument arg fills %1 and %2 in one pass, so nothing inside the points is
      // substituted again.
      svg += QStringLiteral("  <polygon points=\"%1\" %2/>\n").arg(points.join(' '), paint);
    }
  }
  return svg + QStringLiteral("</svg>\n");
}

bool saveText(const QString& path, const QString& text) {
  QSaveFile f(path);
  // QSaveFile replaces the target only on commit; if open or write fails, commit is skipped and
  // the old file stays.
  return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) >= 0 && f.commit();
}

// A function key of the register's keyboard, as the quick key editor shows
// the keys that take dropped goods.
QImage drawKey(int n) {
  QImage img(44, 40, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(90, 90, 100), 1.5));
  p.setBrush(QColor(60, 60, 70));
  p.drawRoundedRect(QRectF(2, 4, 40, 34), 6, 6);
  QLinearGradient cap(0, 3, 0, 31);
  cap.setColorAt(0, QColor(250, 250, 252));
  cap.setColorAt(1, QColor(205, 208, 215));
  p.setBrush(cap);
  p.setPen(QPen(QColor(140, 140, 150), 1));
  // The cap is drawn over the base, which shows below it from y 31 to 38 as the key's side.
  p.drawRoundedRect(QRectF(5, 2, 34, 29), 5, 5);
  QFont f;
  f.setFamily(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(14);
  f.setBold(true);
  p.setFont(f);
  p.setPen(kNavy);
  p.drawText(QRectF(5, 2, 34, 29), Qt::AlignCenter, QStringLiteral("F%1").arg(n));
  return img;
}

// A waste bin: entries dragged onto it leave their key.
QImage drawTrash() {
  QImage img(40, 40, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(70, 70, 80), 1.5));
  QLinearGradient body(8, 0, 32, 0);
  body.setColorAt(0, QColor(150, 155, 165));
  body.setColorAt(0.5, QColor(220, 223, 230));
  body.setColorAt(1, QColor(140, 145, 155));
  p.setBrush(body);
  QPainterPath bin;
  bin.moveTo(9, 12);
  bin.lineTo(31, 12);
  bin.lineTo(28, 37);
  bin.lineTo(12, 37);
  bin.closeSubpath();
  p.drawPath(bin);
  // Three ribs on the bin's front.
  for (int x : {15, 20, 25}) p.drawLine(QPointF(x, 16), QPointF(x, 33));
  p.setBrush(QColor(120, 125, 135));
  // The lid, then its handle above it.
  p.drawRoundedRect(QRectF(6, 7, 28, 5), 2, 2);
  p.drawRoundedRect(QRectF(16, 3, 8, 4), 1.5, 1.5);
  return img;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  // With a folder argument the files go there; without one they go into the working directory.
  const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) + '/' : QString();
  bool ok = drawRegister().save(dir + "kasa.jpg", "JPG", 90);
  // Each save runs before && ok, so every file is still attempted after a failure, and any failure
  // makes the exit status 1.
  ok = drawLogo().save(dir + "logo.jpg", "JPG", 90) && ok;
  ok = drawLinkIcon().save(dir + "polaczenie.png", "PNG") && ok;
  for (int k = 1; k <= 5; ++k)
    ok = drawKey(k).save(dir + QStringLiteral("klawisz_f%1.png").arg(k), "PNG") && ok;
  ok = drawTrash().save(dir + "kosz.png", "PNG") && ok;
  // The icon at 48, 128 and 256 pixels, all from the same shapes.
  for (int size : {48, 128, 256})
    ok = drawIcon(size).save(dir + QStringLiteral("ikona-%1.png").arg(size), "PNG") && ok;
  ok = saveText(dir + "ikona.svg", iconSvg()) && ok;
  return ok ? 0 : 1;
}
