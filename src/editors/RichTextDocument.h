#pragma once

#include "editors/RichText.h"

class QFont;
class QTextCharFormat;
class QTextDocument;

// The header and footer editors' text widget holds a QTextDocument; these
// turn it into the plain form the logic works on, and back.
namespace rich_text {

Document FromTextDocument(const QTextDocument& document);
// A character of the editor's font, normal (10 pt) or double size (bold at
// 20 pt). The larger font's advance is rounded on its own and is not quite
// twice the normal one, so it is spaced to take exactly two columns: a line
// of double-size letters then ends under the ruler's digit as the register
// prints it.
QTextCharFormat CharFormat(const QFont& editorFont, bool doubleSize);
// Replaces the document's content. Every character takes the editor's font
// (so the ruler stays true): double size as bold at 20 pt, the rest at 10 pt.
void ToTextDocument(const Document& text, QTextDocument& document, const QFont& editorFont);
// Where the lines beyond maxLines start (a paragraph end or a line break
// inside one); -1 when there are no more lines than that.
int ExcessLinesStart(const QTextDocument& document, int maxLines);

}  // namespace rich_text
