#include "editors/RichTextDocument.h"

#include <QFont>
#include <QTextBlock>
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
    if (i == 0)
      c.setBlockFormat(bf);
    else
      c.insertBlock(bf);
    for (const Run& r : p.runs) {
      QTextCharFormat cf;
      cf.setFontFamilies(editorFont.families());
      cf.setFontFixedPitch(true);
      const bool twice = r.format.doubleSize();
      cf.setFontWeight(twice ? QFont::Bold : QFont::Normal);
      cf.setFontPointSize((twice ? kDoubleHalfPoints : kNormalHalfPoints) / 2.0);
      cf.setFontItalic(r.format.italic);
      cf.setFontUnderline(r.format.underline);
      c.insertText(r.text, cf);
    }
  }
  c.endEditBlock();
}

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
