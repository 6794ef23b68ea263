/*
 * Turns the editor's rich-text document into the register's fixed-width text block. Lines splits
 * paragraphs at line separators and keeps one double-size flag per character. Bytes encodes a line
 * to Windows-1250 with the mark byte before each double-size character, Padded fills it to 42
 * bytes by its alignment, and BlockText joins the padded lines. KeepLines trims a document to a
 * line count before it is converted.
 */
#include "editors/ReceiptText.h"

#include "platform/Cp1250.h"

namespace receipt_text {

QList<Line> Lines(const rich_text::Document& document) {
  QList<Line> lines;
  for (const rich_text::Paragraph& p : document) {
    Line current;
    current.align = p.align;
    for (const rich_text::Run& r : p.runs) {
      for (const QChar c : r.text) {
        if (c == QChar::LineSeparator) {
          lines.append(current);
          current = Line{};
          current.align = p.align;
          continue;
        }
        current.text += c;
        current.doubleSize.append(r.format.doubleSize());
      }
    }
    lines.append(current);
  }
  // A single line with no text, as a blank editor gives, counts as no lines at all; two or more
  // blank lines are kept.
  if (lines.size() == 1 && lines[0].text.isEmpty()) lines.clear();
  return lines;
}

QByteArray Bytes(const Line& line) {
  QByteArray out;
  for (qsizetype i = 0; i < line.text.size(); ++i) {
    // value(i) gives false past the end of the flag list, so a character without a flag is sent at
    // normal size.
    if (line.doubleSize.value(i)) out += kDoubleSize;
    out += cp1250::encode(line.text.mid(i, 1));
  }
  return out;
}

QByteArray Padded(QByteArray bytes, rich_text::Align align) {
  bool atEnd = true;
  while (bytes.size() < kLineWidth) {
    switch (align) {
      case rich_text::Align::Right: bytes.prepend(' '); break;
      case rich_text::Align::Left: bytes.append(' '); break;
      case rich_text::Align::Centre:
        // Centring alternates end and front: a 38-byte line gets end, front, end, front (two
        // spaces on each side); a 39-byte line gets end, front, end (two at the end, one in
        // front).
        if (atEnd)
          bytes.append(' ');
        else
          bytes.prepend(' ');
        atEnd = !atEnd;
        break;
    }
  }
  return bytes;
}

QByteArray BlockText(const QList<Line>& lines) {
  QByteArray out;
  for (const Line& l : lines) out += Padded(Bytes(l), l.align);
  return out;
}

rich_text::Document KeepLines(const rich_text::Document& document, int maxLines) {
  rich_text::Document out;
  int lines = 0;
  for (const rich_text::Paragraph& p : document) {
    if (lines >= maxLines) break;
    rich_text::Paragraph kept;
    kept.align = p.align;
    ++lines;
    for (const rich_text::Run& r : p.runs) {
      QString text;
      for (const QChar c : r.text) {
        if (c == QChar::LineSeparator && ++lines > maxLines) break;
        text += c;
      }
      rich_text::Append(kept, text, r.format);
      if (lines > maxLines) break;
    }
    out.append(kept);
  }
  return out;
}

}  // namespace receipt_text
