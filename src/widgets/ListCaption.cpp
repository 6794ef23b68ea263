/*
 * Keeps a plain-text label's left indent equal to the point where a list draws its entries' first
 * character, so its runs of spaces land over the list's character columns. The positions are
 * compared through the top-level window, so the label and the list may sit in different parents.
 * Resize, move and layout events of the list or its viewport, the horizontal scroll bar, and the
 * label's own move and show all lead to align. align recomputes the position through EntryTextX. A
 * font change on the list is copied to the label, so both measure characters alike.
 */
#include "widgets/ListCaption.h"

#include <QEvent>
#include <QListWidget>
#include <QScrollBar>
#include <QStyle>

#include "widgets/WindowRules.h"

ListCaption::ListCaption(const QString& line, QListWidget* list, QWidget* parent)
    : QLabel(parent), list_(list) {
  setTextFormat(Qt::PlainText);  // runs of spaces are the column offsets
  setText(line);
  setFont(list->font());
  viewport_ = list->viewport();
  list->installEventFilter(this);
  list->viewport()->installEventFilter(this);
  connect(list->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { align(); });
  align();
}

int ListCaption::EntryTextX(const QListWidget* list) {
  // Builds the same option the delegate gets, then drops the check indicator for lists marked with
  // kPlainEntries, so the style puts the text at the entry's left edge.
  QStyleOptionViewItem o = window_rules::CheckEntryOption(list, QStringLiteral("0"));
  if (list->property(kPlainEntries).toBool()) {
    o.features.setFlag(QStyleOptionViewItem::HasCheckIndicator, false);
    o.checkState = Qt::Unchecked;
  }
  // The first entry's real height is used when there is one; an empty list falls back to one line
  // of its font.
  const int row =
      list->count() > 0 ? list->visualItemRect(list->item(0)).height() : o.fontMetrics.height();
  // With no entries, the left edge is taken from the spacing minus the scroll offset, so the
  // caption still follows sideways scrolling.
  const int left = list->count() > 0 ? list->visualItemRect(list->item(0)).left()
                                     : list->spacing() - list->horizontalScrollBar()->value();
  // The width is kept at least 1 so the style is never given an empty rectangle, even while the
  // viewport has no width yet.
  o.rect = QRect(left, 0, qMax(1, list->viewport()->width() - left), row);
  QStyle* s = list->style();
  // The delegate draws its text this far inside the text rectangle.
  const int margin = s->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
  return s->subElementRect(QStyle::SE_ItemViewItemText, &o, list).left() + margin;
}

void ListCaption::align() {
  QWidget* top = window();
  const int textX = list_->viewport()->mapTo(top, QPoint(EntryTextX(list_), 0)).x();
  const int ownX = mapTo(top, QPoint(0, 0)).x();
  // A caption already right of the text cannot be pulled left, so the indent is clamped at 0.
  const int indent = qMax(0, textX - ownX);
  // The indent is set only when it changes, so calls that produce the same result do not ask the
  // label for a new layout.
  if (indent != this->indent()) setIndent(indent);
}

void ListCaption::moveEvent(QMoveEvent* event) {
  QLabel::moveEvent(event);
  align();
}

void ListCaption::showEvent(QShowEvent* event) {
  QLabel::showEvent(event);
  align();
}

bool ListCaption::eventFilter(QObject* watched, QEvent* event) {
  // The viewport by address: a list being destroyed is no longer a scroll area.
  if ((event->type() == QEvent::Resize || event->type() == QEvent::Move ||
       event->type() == QEvent::LayoutRequest) &&
      (watched == list_ || watched == viewport_) && qobject_cast<const QListWidget*>(list_))
    align();
  if (watched == list_ && event->type() == QEvent::FontChange) setFont(list_->font());
  return QLabel::eventFilter(watched, event);
}
