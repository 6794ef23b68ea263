#pragma once

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QPointF>
#include <QRect>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "printing/KeyboardTemplate.h"

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

// Where the template's keys, texts and arrows lie on a device with p pixels
// per millimetre, and the one drawing of a key that the page, the keyboard
// model and the editor panel share.
namespace keyboard_page {

namespace kt = keyboard_template;

inline constexpr int kMargin = 100;  // pixels from the printable corner
inline constexpr double kPitchMm = 13.0;
inline constexpr double kWideKeyMm = 31.0;
inline constexpr double kLinePadMm = 0.5;  // top and bottom lines from the key's edge
inline constexpr int kSidePoints = 6;      // top and bottom lines, regular
inline constexpr int kMiddlePoints = 16;   // middle line, bold
inline constexpr int kMinPoints = 1;
// The arrow: 0.8 of a 16-point em long (4.5 mm), its head 0.6 em wide
// (3.4 mm) and half the length long, its shaft a third of the head wide.
inline constexpr double kArrowLengthEm = 0.8;
inline constexpr double kArrowHeadEm = 0.6;

// Text measurement on one device. Fonts carry pixel sizes.
struct Metrics {
  std::function<qreal(const QFont&, const QString&)> width;
  std::function<qreal(const QFont&)> ascent;
  std::function<qreal(const QFont&)> height;  // ascent + descent
};
// The device's own font metrics (none: device-independent).
Metrics DeviceMetrics(QPaintDevice* device = nullptr);

// A line's font at so many points, "Arial" ("Liberation Sans", its metric
// twin, where Arial is not installed), in pixels of a device with p px/mm
// rounded as the printer driver rounds a point size.
QFont LineFont(kt::Line line, int points, double p);
// Pixels of a point size on a device with p px/mm, rounded.
int PointPixels(int points, double p);

// A text as laid out: the top of its text cell at `at`, so it is drawn at
// at.y() + ascent.
struct TextPlace {
  QString text;
  int points = 0;
  QFont font;
  QPointF at;
  qreal width = 0;
  qreal ascent = 0;
  qreal height = 0;
  QColor color;
};

struct KeyFace {
  int key = 0;  // 0: the editor panel with no key chosen
  QRect rect;   // x0, y0, width, height; the outline lies on x0..x0+width
  QColor background;
  std::array<TextPlace, 3> lines;
  kt::Arrow arrow = kt::Arrow::None;
  QColor arrowColor;
  QPainterPath arrowPath;  // filled; empty when the key has no arrow
};

class PageLayout {
 public:
  explicit PageLayout(double pixelsPerMm);
  // From the device's horizontal resolution.
  static PageLayout Of(const QPaintDevice& device);

  double p() const { return p_; }
  int q() const { return q_; }  // the key pitch, 13 mm
  int WideWidth() const;        // key 24, 31 mm
  int KeyWidth(int key) const;
  QRect KeyRect(int key) const;

  // The point size a line starts from and the width it must not exceed
  // (none: the line is never made smaller).
  static int StartPoints(kt::Line line);
  std::optional<int> WidthLimit(int key, kt::Line line) const;
  // Lowered by 1 pt while the text is wider than the limit, never below 1 pt.
  int FittedPoints(int key, kt::Line line, const QString& text, const Metrics& m) const;

  // The key's face at its place on the page; key 0 (the empty editor panel)
  // lies where key 1 does.
  KeyFace Face(int key, const kt::Key& k, const Metrics& m) const;
  std::vector<KeyFace> Faces(const kt::Template& t, const Metrics& m) const;

  // The arrow's outline for an arrow key, centred on its 13 mm square.
  QPainterPath ArrowPath(kt::Arrow arrow, const QRect& square) const;

 private:
  double p_;
  int q_;
};

// Background, outline (strips of `outline` pixels on the key's edges), texts
// and arrow. The painter may be scaled: the screen draws the page's faces.
void DrawKey(QPainter& painter, const KeyFace& face, qreal outline = 1.0);

// One page with the whole template, at the device's resolution; positions
// from the printable corner. The caller chooses the page (portrait). False
// when painting could not start (no page, a file not writable).
bool PrintTemplate(QPagedPaintDevice& device, const kt::Template& t);

}  // namespace keyboard_page
