/*
 * Computes where each key of a keyboard template lies in device pixels, and draws it. PageLayout
 * turns pixels per millimetre into the key pitch q, key rectangles, font sizes shrunk to fit and
 * arrow outlines, and Face gathers these into a KeyFace. Metrics come in as functions, so the same
 * layout measures on a printer, on screen or without a device. DrawKey paints one face;
 * PrintTemplate paints every face on one page.
 */
#include "printing/KeyboardPage.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace keyboard_page {

namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kPointsPerInch = 72.0;

int Round(double v) {
  return int(std::lround(v));
}

}  // namespace

// Each function measures with a fresh QFontMetricsF on the captured device, so the device must
// outlive the Metrics.
Metrics DeviceMetrics(QPaintDevice* device) {
  return {
      [device](const QFont& f, const QString& text) {
        return QFontMetricsF(f, device).horizontalAdvance(text);
      },
      [device](const QFont& f) { return QFontMetricsF(f, device).ascent(); },
      [device](const QFont& f) { return QFontMetricsF(f, device).height(); },
  };
}

// Converts points, as 1/72 inch, into pixels: at 600 dpi 6 pt is 50 pixels and 16 pt is 133.3,
// rounded to 133. The result is never below 1.
int PointPixels(int points, double p) {
  return std::max(1, Round(points * kMmPerInch * p / kPointsPerInch));
}

// The middle line is bold and the others regular. A pixel size is used rather than a point size,
// so the font needs no device.
QFont LineFont(kt::Line line, int points, double p) {
  QFont f;
  f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
  f.setPixelSize(PointPixels(points, p));
  f.setBold(line == kt::Line::Middle);
  // Widths then grow with the size alone, the same on screen and on paper.
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

// At 600 dpi p ≈ 23.62, so q is 307 pixels and the wide key is 732.
PageLayout::PageLayout(double pixelsPerMm)
    : p_(pixelsPerMm), q_(std::max(1, Round(kPitchMm * pixelsPerMm))) {}

PageLayout PageLayout::Of(const QPaintDevice& device) {
  return PageLayout(device.logicalDpiX() / kMmPerInch);
}

int PageLayout::WideWidth() const {
  return Round(kWideKeyMm * p_);
}

int PageLayout::KeyWidth(int key) const {
  return key == kt::kWideKey ? WideWidth() : q_;
}

// Key 0 and out-of-range numbers clamp to 1..kKeys. There are five keys to a row: key 7 lies in
// row 1, column 1, at (407, 407) with q 307, and key 24 lies in row 4, column 3.
QRect PageLayout::KeyRect(int key) const {
  const int k = std::clamp(key, 1, kt::kKeys) - 1;
  const int row = k / 5;
  const int column = k % 5;
  // Keys 21..23 fill row 5 from its first column, key 24 stands in the fourth.
  return {kMargin + column * q_, kMargin + row * q_, KeyWidth(key), q_};
}

int PageLayout::StartPoints(kt::Line line) {
  return line == kt::Line::Middle ? kMiddlePoints : kSidePoints;
}

// Ordinary keys fit every line in q. The wide key fits its middle line in 2q and never shrinks its
// top and bottom lines.
std::optional<int> PageLayout::WidthLimit(int key, kt::Line line) const {
  if (key != kt::kWideKey) return q_;
  if (line == kt::Line::Middle) return 2 * q_;
  return std::nullopt;
}

// Measures the text in the font of each size, counting down from the start, so the result depends
// on the Metrics given. At 1 pt it stops even if the text is still too wide.
int PageLayout::FittedPoints(int key, kt::Line line, const QString& text, const Metrics& m) const {
  int points = StartPoints(line);
  const std::optional<int> limit = WidthLimit(key, line);
  if (!limit || text.isEmpty()) return points;
  while (points > kMinPoints && m.width(LineFont(line, points, p_), text) > *limit) --points;
  return points;
}

QPainterPath PageLayout::ArrowPath(kt::Arrow arrow, const QRect& square) const {
  if (arrow == kt::Arrow::None) return {};
  // An em at 16 pt, not rounded the way PointPixels rounds. At 600 dpi it is 133.3 pixels, so the
  // arrow is 106.7 long, its head 80 wide and the shaft 26.7.
  const double em = kMiddlePoints * kMmPerInch * p_ / kPointsPerInch;
  const double length = kArrowLengthEm * em;
  const double head = kArrowHeadEm * em;
  const double shaft = head / 3;
  // Pointing right, centred on the origin: shaft, then the head from the middle.
  QPainterPath path;
  path.moveTo(-length / 2, -shaft / 2);
  path.lineTo(0, -shaft / 2);
  path.lineTo(0, -head / 2);
  path.lineTo(length / 2, 0);
  path.lineTo(0, head / 2);
  path.lineTo(0, shaft / 2);
  path.lineTo(-length / 2, shaft / 2);
  path.closeSubpath();
  QTransform t;
  t.translate(square.x() + square.width() / 2.0, square.y() + square.height() / 2.0);
  // With y pointing down, rotating by −90 turns the right-pointing arrow up and 90 turns it down.
  // Right and any other value keep it as drawn.
  switch (arrow) {
    case kt::Arrow::Left: t.rotate(180); break;
    case kt::Arrow::Up: t.rotate(-90); break;
    case kt::Arrow::Down: t.rotate(90); break;
    default: break;
  }
  return t.map(path);
}

KeyFace PageLayout::Face(int key, const kt::Key& k, const Metrics& m) const {
  KeyFace face;
  face.key = key;
  face.rect = KeyRect(key);
  face.background = k.background;
  face.arrow = kt::ArrowOf(key);
  face.arrowColor = k.color(kt::Line::Middle);
  const int x0 = face.rect.x();
  const int y0 = face.rect.y();
  const int w = face.rect.width();
  // At 600 dpi pad is 11.8, so the top line starts 12 pixels below the key's top.
  const double pad = kLinePadMm * p_;
  for (kt::Line line : kt::kLines) {
    TextPlace& t = face.lines[size_t(line)];
    // An arrow key's arrow is its middle line; it has no bottom line.
    t.text = face.arrow != kt::Arrow::None && line != kt::Line::Top ? QString() : k.line(line);
    t.color = k.color(line);
    // Fitted after the text is chosen, so a blanked line keeps its start size.
    t.points = FittedPoints(key, line, t.text, m);
    t.font = LineFont(line, t.points, p_);
    t.width = t.text.isEmpty() ? 0 : m.width(t.font, t.text);
    t.ascent = m.ascent(t.font);
    t.height = m.height(t.font);
    double y = y0;
    switch (line) {
      case kt::Line::Top: y = y0 + Round(pad); break;
      // The middle line is centred vertically in q; the bottom line's cell ends pad above the
      // bottom edge.
      case kt::Line::Middle: y = y0 + Round(q_ / 2.0 - t.height / 2); break;
      case kt::Line::Bottom: y = y0 + Round(q_ - pad - t.height); break;
    }
    // Centred across the key's own width, which is 732 pixels on the wide key at 600 dpi.
    t.at = QPointF(x0 + Round(w / 2.0 - t.width / 2), y);
  }
  // The arrow sits in the q × q square at the key's left, which covers the whole key unless it is
  // the wide one.
  if (face.arrow != kt::Arrow::None) face.arrowPath = ArrowPath(face.arrow, QRect(x0, y0, q_, q_));
  return face;
}

std::vector<KeyFace> PageLayout::Faces(const kt::Template& t, const Metrics& m) const {
  std::vector<KeyFace> faces;
  faces.reserve(kt::kKeys);
  // Index i holds key i + 1.
  for (int n = 1; n <= kt::kKeys; ++n) faces.push_back(Face(n, t.key(n), m));
  return faces;
}

void DrawKey(QPainter& painter, const KeyFace& face, qreal outline) {
  // Saved and restored so the caller gets its pen, font and render hints back unchanged.
  painter.save();
  const QRectF r(face.rect);
  painter.fillRect(r, face.background);
  // The outline as filled strips on the key's first and last pixel rows and
  // columns: neighbours share theirs, and a strip lands on whole pixels.
  const QColor ink(Qt::black);
  // The strips start at the key's x and y and run outline past its width and height, so the
  // corners close. The right and bottom strips fall on the next key's first column and row.
  painter.fillRect(QRectF(r.x(), r.y(), r.width() + outline, outline), ink);
  painter.fillRect(QRectF(r.x(), r.y() + r.height(), r.width() + outline, outline), ink);
  painter.fillRect(QRectF(r.x(), r.y(), outline, r.height() + outline), ink);
  painter.fillRect(QRectF(r.x() + r.width(), r.y(), outline, r.height() + outline), ink);

  // Smoothing is switched on only after the strips are filled, for the texts and the arrow.
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setBackgroundMode(Qt::TransparentMode);
  for (const TextPlace& t : face.lines) {
    if (t.text.isEmpty()) continue;
    painter.setFont(t.font);
    painter.setPen(t.color);
    // at is the top of the text cell, while drawText takes the baseline.
    painter.drawText(QPointF(t.at.x(), t.at.y() + t.ascent), t.text);
  }
  if (!face.arrowPath.isEmpty()) painter.fillPath(face.arrowPath, face.arrowColor);
  painter.restore();
}

bool PrintTemplate(QPagedPaintDevice& device, const kt::Template& t) {
  QPainter painter;
  // If the painter cannot begin, the result is false and nothing is drawn.
  if (!painter.begin(&device)) return false;
  const PageLayout layout = PageLayout::Of(device);
  const Metrics metrics = DeviceMetrics(&device);
  // All faces go on the device's current page; no new page is started.
  for (const KeyFace& face : layout.Faces(t, metrics)) DrawKey(painter, face);
  return painter.end();
}

}  // namespace keyboard_page
