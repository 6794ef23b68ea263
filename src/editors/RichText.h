#pragma once

#include <QList>
#include <QString>

// Formatted text as the header and footer editors keep it, apart from any
// widget: paragraphs of runs. A line break inside a paragraph is
// QChar::LineSeparator in the run text, as in a QTextDocument.
namespace rich_text {

enum class Align { Left, Centre, Right };

inline constexpr int kNormalHalfPoints = 20;  // 10 pt
inline constexpr int kDoubleHalfPoints = 40;  // 20 pt: a double-size character
// A loaded character from this size on counts as double size.
inline constexpr int kDoubleFromHalfPoints = 30;

struct Format {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  int halfPoints = kNormalHalfPoints;
  bool operator==(const Format&) const = default;
  // Printed double size: bold or large.
  bool doubleSize() const { return bold || halfPoints >= kDoubleFromHalfPoints; }
};

struct Run {
  QString text;
  Format format;
  bool operator==(const Run&) const = default;
};

struct Paragraph {
  Align align = Align::Left;
  QList<Run> runs;
  bool operator==(const Paragraph&) const = default;
  QString text() const {
    QString t;
    for (const Run& r : runs) t += r.text;
    return t;
  }
};

using Document = QList<Paragraph>;

// Appends text with a format, joining it to the last run when it has the same.
inline void Append(Paragraph& p, const QString& text, const Format& f) {
  if (text.isEmpty()) return;
  if (!p.runs.isEmpty() && p.runs.last().format == f)
    p.runs.last().text += text;
  else
    p.runs.append(Run{text, f});
}

}  // namespace rich_text
