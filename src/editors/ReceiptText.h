#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "editors/RichText.h"

// Receipt header and footer text: the editor's lines in the register's
// 42-column line format. A double-size character is the byte 0x01 before it
// and takes two columns.
namespace receipt_text {

inline constexpr int kLineWidth = 42;
inline constexpr char kDoubleSize = '\x01';

struct Line {
  QString text;
  QList<bool> doubleSize;  // one per character of text
  rich_text::Align align = rich_text::Align::Left;
};

// Paragraphs split at their line breaks; an empty document has no lines.
QList<Line> Lines(const rich_text::Document& document);
// The line's bytes (Windows-1250, marks included), not padded.
QByteArray Bytes(const Line& line);
// Padded with spaces to 42 bytes as its alignment says: centred takes a space
// at the end first, then one in front, alternately. Longer lines stay as they are.
QByteArray Padded(QByteArray bytes, rich_text::Align align);
// Every line padded, one after the other.
QByteArray BlockText(const QList<Line>& lines);
// The document without lines beyond maxLines.
rich_text::Document KeepLines(const rich_text::Document& document, int maxLines);

}  // namespace receipt_text
