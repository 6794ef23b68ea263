/*
 * Converts between the editors' QTextDocument and a rich_text::Document. ToTextDocument writes
 * each run through CharFormat, so every character is either normal or double size in the editor's
 * fixed-pitch font. FromTextDocument reads weight, italic, underline and point size back for each
 * fragment and merges equal formats through Append. ExcessLinesStart counts the same document's
 * paragraphs and in-paragraph line breaks.
 */
#include "editors/RichTextDocument.h"

#include <QFont>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace rich_text {
namespace {

Align FromQt(Qt::Alignment a) {
  if (a & Qt::AlignHCenter) return Align::Centre;
  if (a & Qt::AlignRight) return Align::Right;
  return Align::Left;
}

Qt::Alignment ToQt(Align a) {
  switch (a) {
    case Align::Centre: return Qt::AlignHCenter;
    case Align::Right: return Qt::AlignRight;
    case Align::Left: break;
  }
  return Qt::AlignLeft;
}

}  // namespace

// The letter spacing is added after each double-size character. With, say, an M advance of 8.0 at
// 10 pt and 15.6 at bold 20 pt, the spacing is 2*8.0-15.6 = 0.4, so each wide character advances
// exactly 16.0.
QTextCharFormat CharFormat(const QFont& editorFont, bool doubleSize) {
  QFont normal = editorFont;
  normal.setWeight(QFont::Normal);
  normal.setPointSizeF(kNormalHalfPoints / 2.0);
  QFont twice = editorFont;
  twice.setWeight(QFont::Bold);
  twice.setPointSizeF(kDoubleHalfPoints / 2.0);
  QTextCharFormat f;
  f.setFontFamilies(editorFont.families());
  f.setFontFixedPitch(true);
  f.setFontWeight(doubleSize ? QFont::Bold : QFont::Normal);
  f.setFontPointSize((doubleSize ? kDoubleHalfPoints : kNormalHalfPoints) / 2.0);
  const QChar m(QLatin1Char('M'));
  f.setFontLetterSpacingType(QFont::AbsoluteSpacing);
  f.setFontLetterSpacing(doubleSize ? 2 * QFontMetricsF(normal).horizontalAdvance(m) -
                                          QFontMetricsF(twice).horizontalAdvance(m)
                                    : 0.0);
  return f;
}

Document FromTextDocument(const QTextDocument& document) {
  Document out;
  for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
    Paragraph p;
    p.align = FromQt(b.blockFormat().alignment());
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      if (!f.isValid()) continue;
      const QTextCharFormat cf = f.charFormat();
      Format fmt;
      fmt.bold = cf.fontWeight() >= QFont::Bold;
      fmt.italic = cf.fontItalic();
      fmt.underline = cf.fontUnderline();
      const double pt = cf.fontPointSize();
      // An unset size reads as 0 and becomes the normal 20 half-points; 20 pt reads as 40.
      fmt.halfPoints = pt > 0 ? qRound(pt * 2) : kNormalHalfPoints;
      QString text = f.text();
      text.remove(QChar::ObjectReplacementCharacter);
      Append(p, text, fmt);
    }
    out.append(p);
  }
  return out;
}

void ToTextDocument(const Document& text, QTextDocument& document, const QFont& editorFont) {
  document.clear();
  QTextCursor c(&document);
  c.beginEditBlock();
  for (qsizetype i = 0; i < text.size(); ++i) {
    const Paragraph& p = text[i];
    QTextBlockFormat bf;
    bf.setAlignment(ToQt(p.align));
    // A cleared document still holds one empty block, so the first paragraph takes it over and no
    // empty paragraph comes before it.
    if (i == 0)
      c.setBlockFormat(bf);
    else
      c.insertBlock(bf);
    for (const Run& r : p.runs) {
      // Only doubleSize survives the trip: any half-point size collapses to 10 or 20 pt.
      QTextCharFormat cf = CharFormat(editorFont, r.format.doubleSize());
      cf.setFontItalic(r.format.italic);
      cf.setFontUnderline(r.format.underline);
      c.insertText(r.text, cf);
    }
  }
  c.endEditBlock();
}

// Each block counts as one line and each LineSeparator as one more. With maxLines 2 and three
// single-line paragraphs, the third block trips the count, and its position minus one is returned:
// the separator that ends the second paragraph.
int ExcessLinesStart(const QTextDocument& document, int maxLines) {
  int lines = 0;
  for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
    if (++lines > maxLines) return b.position() - 1;
    const QString t = b.text();
    for (qsizetype i = 0; i < t.size(); ++i)
      if (t[i] == QChar::LineSeparator && ++lines > maxLines) return b.position() + int(i);
  }
  return -1;
}

}  // namespace rich_text
