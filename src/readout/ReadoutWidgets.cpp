/*
 * Builds the read-only, fixed-pitch, non-wrapping text areas the readout windows use, with a
 * minimum size worked out from a character count and a line count.
 */
#include "readout/ReadoutWidgets.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>

#include "widgets/WindowRules.h"

namespace readout_widgets {

QPlainTextEdit* TextArea(const char* accessibleName, int characters, int lines, QWidget* parent) {
  auto* t = new QPlainTextEdit(parent);
  t->setReadOnly(true);
  t->setFont(window_rules::FixedPitchFont());
  t->setLineWrapMode(QPlainTextEdit::NoWrap);
  t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  t->setAccessibleName(QString::fromUtf8(accessibleName));
  // Tab leaves the area instead of being typed into it.
  t->setTabChangesFocus(true);
  const QFontMetrics fm(t->font());
  // The width fits characters + 2 'W' glyphs, the scroll bar, both frame edges and both document
  // margins; for example, 40 characters measures 42 W's.
  t->setMinimumWidth(fm.horizontalAdvance(QString(characters + 2, QLatin1Char('W'))) +
                     t->verticalScrollBar()->sizeHint().width() + 2 * t->frameWidth() +
                     int(2 * t->document()->documentMargin()));
  // The height is the line spacing times lines, plus both frame edges and both margins.
  t->setMinimumHeight(fm.lineSpacing() * lines + 2 * t->frameWidth() +
                      int(2 * t->document()->documentMargin()));
  return t;
}

}  // namespace readout_widgets
