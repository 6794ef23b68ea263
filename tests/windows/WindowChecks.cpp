/*
 * Checks a shown top-level window for layout problems and returns one readable line per problem,
 * each starting with Where's window class, control class and spoken name. The text checks measure
 * what labels, buttons, group boxes, line edits, combo boxes and item views need against the room
 * they have. Other checks compare the window with its screen, find Alt letters used twice, align
 * ListCaption headings with their list entries, walk the Tab order, and report input controls and
 * view sizes. Only widgets whose window() is the checked window count. Parts of scroll areas,
 * combo boxes and spin boxes are left out of the field and focus checks.
 */
#include "windows/WindowChecks.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>

#include "widgets/ListCaption.h"

namespace window_checks {

namespace {

// Caps the rows measured per view, so large models keep the checks bounded.
constexpr int kMaxRowsMeasured = 2100;
// WalkTab gives up after this many Tab presses without getting back to the first control.
constexpr int kMaxTabStops = 80;
// How many Tab presses a non-view widget may keep the focus before WalkTab reports it as stuck.
constexpr int kMaxLinksInALabel = 4;
constexpr int kLimitedField = 64;   // fields up to this many characters must show them all
constexpr int kLineEditMargin = 2;  // QLineEdit's own margin on each side of the text

// The delegate's own reading of an index, the way it paints it.
class DelegateReading : public QStyledItemDelegate {
 public:
  // Builds the style option a view would paint the index with: the view's font and metrics, the
  // given rect, then the delegate's own initStyleOption, which is protected and so reached through
  // this subclass.
  QStyleOptionViewItem option(const QAbstractItemView* view, const QModelIndex& index,
                              const QRect& rect) const {
    QStyleOptionViewItem o;
    o.initFrom(view);
    o.widget = view;
    o.font = view->font();
    o.fontMetrics = QFontMetrics(o.font);
    o.rect = rect;
    initStyleOption(&o, index);
    return o;
  }
};

// isVisible holds only if every ancestor is visible too, and the window() test leaves out widgets
// of child windows.
bool Shown(const QWidget* w, const QWidget* window) {
  return w->window() == window && w->isVisible();
}

// Walks from the parent up to, but not including, the window. Any scroll area (item views
// included), combo box or spin box on the way makes the widget one of its parts; the widget itself
// is not tested.
bool InsideCompound(const QWidget* w, const QWidget* window) {
  for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
    if (qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QComboBox*>(p) ||
        qobject_cast<const QAbstractSpinBox*>(p))
      return true;
  return false;
}

// Removing at i skips the next character, so a doubled ampersand keeps one: "Save && &Exit"
// becomes "Save & Exit".
QString StripMnemonic(QString text) {
  for (int i = 0; i < text.size(); ++i)
    if (text[i] == QLatin1Char('&')) text.remove(i, 1);  // "&&" leaves one '&'
  return text;
}

// Returns the uppercased character after the first single '&': "Co&py" gives 'P'. Doubled
// ampersands are skipped, and a trailing '&' or no '&' gives a null QChar.
QChar Mnemonic(const QString& text) {
  for (int i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != QLatin1Char('&')) continue;
    if (text[i + 1] == QLatin1Char('&')) {
      ++i;
      continue;
    }
    return text[i + 1].toUpper();
  }
  return {};
}

QString Where(QWidget* window, QWidget* w) {
  return QStringLiteral("%1: %2 \"%3\"")
      .arg(QString::fromLatin1(window->metaObject()->className()),
           QString::fromLatin1(w->metaObject()->className()), SpokenName(w));
}

// Skips empty, word-wrapped and pixmap labels. The mnemonic marker is stripped only when the label
// has a buddy, matching when QLabel treats '&' as a marker.
void CheckLabel(QWidget* window, QLabel* l, QStringList& out) {
  if (l->text().isEmpty() || l->wordWrap() || !l->pixmap().isNull()) return;
  const QString text = l->buddy() ? StripMnemonic(l->text()) : l->text();
  const QFontMetrics fm(l->font());
  int widest = 0;
  int lines = 0;
  // Rich text is measured at the document's ideal width and counted as one line; plain text uses
  // its widest line and its line count.
  if (l->textFormat() == Qt::RichText ||
      (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
    QTextDocument doc;
    doc.setDefaultFont(l->font());
    doc.setHtml(text);
    doc.setDocumentMargin(0);
    widest = int(std::ceil(doc.idealWidth()));
    lines = 1;
  } else {
    const QStringList all = text.split(QLatin1Char('\n'));
    for (const QString& line : all) widest = qMax(widest, fm.horizontalAdvance(line));
    lines = int(all.size());
  }
  int indent = l->indent();
  // A negative indent means QLabel's default: half the width of 'x' when framed, else none.
  if (indent < 0) indent = l->frameWidth() > 0 ? fm.horizontalAdvance(QLatin1Char('x')) / 2 : 0;
  // Indent applies only with left or right alignment, so other alignments are measured without it.
  if (!(l->alignment() & (Qt::AlignLeft | Qt::AlignRight))) indent = 0;
  const int m = l->margin();
  const QRect room = l->contentsRect().adjusted(m, m, -m, -m);
  if (widest + indent > room.width())
    out << Where(window, l) +
               QStringLiteral(" needs %1 px, has %2").arg(widest + indent).arg(room.width());
  // First line at full height plus line spacing for each further line, e.g. 3 lines with height 13
  // and spacing 15 need 43 px.
  const int height = fm.height() + (lines - 1) * fm.lineSpacing();
  if (height > room.height())
    out << Where(window, l) +
               QStringLiteral(" needs %1 px high, has %2").arg(height).arg(room.height());
}

// Available width is the widget width minus frames, QLineEdit's margins, text margins and 1 px: a
// 100 px field with a 1 px frame has 100-2-4-0-1 = 93 px. The displayed text, with echo mode
// applied, must fit.
void CheckField(QWidget* window, QLineEdit* e, QStringList& out) {
  const QFontMetrics fm(e->font());
  const int frame =
      e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) : 0;
  const QMargins tm = e->textMargins();
  const int room = e->width() - 2 * frame - 2 * kLineEditMargin - tm.left() - tm.right() - 1;
  const int text = fm.horizontalAdvance(e->displayText());
  if (text > room)
    out << Where(window, e) + QStringLiteral(" shows part of \"%1\" (%2 of %3 px)")
                                  .arg(e->displayText())
                                  .arg(room)
                                  .arg(text);
  // Only fields limited to at most kLimitedField characters are checked, so a field left at
  // QLineEdit's default limit of 32767 skips this.
  if (e->maxLength() <= kLimitedField && fm.averageCharWidth() * e->maxLength() > room)
    out << Where(window, e) + QStringLiteral(" is narrower than its %1 characters (%2 of %3 px)")
                                  .arg(e->maxLength())
                                  .arg(room)
                                  .arg(fm.averageCharWidth() * e->maxLength());
}

// A fresh combo box with the same font, editability and items, set to adjust to its contents,
// gives the width the widest item needs.
void CheckCombo(QWidget* window, QComboBox* c, QStringList& out) {
  QComboBox probe;
  probe.setFont(c->font());
  probe.setEditable(c->isEditable());
  probe.setSizeAdjustPolicy(QComboBox::AdjustToContents);
  for (int i = 0; i < c->count(); ++i) probe.addItem(c->itemText(i));
  if (probe.sizeHint().width() > c->width())
    out << Where(window, c) + QStringLiteral(" cuts its widest item (%1 of %2 px)")
                                  .arg(c->width())
                                  .arg(probe.sizeHint().width());
}

// For each visible column, checks whether the header needs more than its section and whether any
// non-empty cell needs more width or height than the column or row gives it, with 1 px taken off
// for a shown grid. Multi-line cell text is also reported. At most one cell problem is reported
// per column.
void CheckTable(QWidget* window, QTableView* v, QStringList& out) {
  QAbstractItemModel* m = v->model();
  if (!m) return;
  DelegateReading reading;
  const int grid = v->showGrid() ? 1 : 0;
  QHeaderView* h = v->horizontalHeader();
  const int rows = qMin(m->rowCount(), kMaxRowsMeasured);
  for (int c = 0; c < m->columnCount(); ++c) {
    if (v->isColumnHidden(c)) continue;
    const QString heading = m->headerData(c, Qt::Horizontal).toString();
    if (h->isVisible() && h->sectionSizeHint(c) > h->sectionSize(c))
      out << Where(window, v) + QStringLiteral(" cuts the heading \"%1\"").arg(heading);
    for (int r = 0; r < rows; ++r) {
      const QModelIndex i = m->index(r, c);
      const QString text = i.data().toString();
      if (text.isEmpty()) continue;
      const QStyleOptionViewItem o = reading.option(v, i, v->visualRect(i));
      const QSize need = v->itemDelegate()->sizeHint(o, i);
      if (need.width() > v->columnWidth(c) - grid) {
        out << Where(window, v) + QStringLiteral(" cuts \"%1\" in column \"%2\" (%3 of %4 px)")
                                      .arg(text, heading)
                                      .arg(v->columnWidth(c) - grid)
                                      .arg(need.width());
        break;  // one line per column is enough to see it
      }
      if (need.height() > v->rowHeight(r) - grid || text.contains(QLatin1Char('\n'))) {
        out << Where(window, v) + QStringLiteral(" row %1 is not one line").arg(r + 1);
        break;
      }
    }
  }
  // The 1 px tolerance keeps a rounding gap from being reported as empty space.
  if (h->isVisible() && m->columnCount() > 1 && h->length() < v->viewport()->width() - 1)
    out << Where(window, v) + QStringLiteral(" leaves %1 px empty right of its columns")
                                  .arg(v->viewport()->width() - h->length());
  // A shown horizontal scroll bar is reported even when every column fits.
  if (v->horizontalScrollBar()->isVisible())
    out << Where(window, v) + QStringLiteral(" needs a horizontal scroll bar");
}

void CheckList(QWidget* window, QListView* v, QStringList& out) {
  QAbstractItemModel* m = v->model();
  if (!m) return;
  DelegateReading reading;
  const int rows = qMin(m->rowCount(), kMaxRowsMeasured);
  // Item spacing applies on both sides, so twice of it comes off the viewport width.
  const int room = v->viewport()->width() - 2 * v->spacing();
  for (int r = 0; r < rows; ++r) {
    const QModelIndex i = m->index(r, v->modelColumn());
    const QStyleOptionViewItem o = reading.option(v, i, v->visualRect(i));
    const QSize need = v->itemDelegate()->sizeHint(o, i);
    if (need.width() > room) {
      out << Where(window, v) + QStringLiteral(" cuts \"%1\" (%2 of %3 px)")
                                    .arg(i.data().toString())
                                    .arg(room)
                                    .arg(need.width());
      break;
    }
  }
  if (v->horizontalScrollBar()->isVisible())
    out << Where(window, v) + QStringLiteral(" needs a horizontal scroll bar");
}

template <class T>
QList<T*> ShownIn(QWidget* window) {
  QList<T*> out;
  for (T* w : window->findChildren<T*>())
    if (Shown(w, window)) out << w;
  return out;
}

}  // namespace

// Uses the accessible name with whitespace simplified, or the class name when there is no
// accessible interface or its name is empty.
QString SpokenName(QWidget* w) {
  QString name;
  if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w))
    name = i->text(QAccessible::Name);
  return name.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : name.simplified();
}

// Every widget counts as input except buttons; check boxes and radio buttons still count.
bool IsInput(const QWidget* w) {
  const bool button = qobject_cast<const QAbstractButton*>(w) &&
                      !qobject_cast<const QCheckBox*>(w) && !qobject_cast<const QRadioButton*>(w);
  return !button;
}

// True as soon as one shown, enabled, Tab-focusable input widget outside any compound is found.
bool HasInput(QWidget* window) {
  for (QWidget* w : window->findChildren<QWidget*>())
    if (Shown(w, window) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && IsInput(w) &&
        !InsideCompound(w, window))
      return true;
  return false;
}

// Buttons must reach their size hint in both directions, and group boxes their minimum width.
QStringList CutTexts(QWidget* window) {
  QStringList out;
  for (QLabel* l : ShownIn<QLabel>(window)) CheckLabel(window, l, out);
  for (QAbstractButton* b : ShownIn<QAbstractButton>(window))
    if (b->width() < b->sizeHint().width() || b->height() < b->sizeHint().height())
      out << Where(window, b) + QStringLiteral(" is smaller than its caption");
  for (QGroupBox* g : ShownIn<QGroupBox>(window))
    if (g->width() < g->minimumSizeHint().width())
      out << Where(window, g) + QStringLiteral(" cuts its title");
  for (QLineEdit* e : ShownIn<QLineEdit>(window))
    if (!InsideCompound(e, window)) CheckField(window, e, out);
  for (QComboBox* c : ShownIn<QComboBox>(window)) CheckCombo(window, c, out);
  for (QTableView* v : ShownIn<QTableView>(window)) CheckTable(window, v, out);
  for (QListView* v : ShownIn<QListView>(window)) CheckList(window, v, out);
  return out;
}

// With no screen there is nothing to compare, so no problem is reported. Otherwise both the
// window's frame size and its minimum size must fit the screen's available size.
QStringList OffScreen(QWidget* window) {
  QStringList out;
  const QScreen* screen = window->screen();
  if (!screen) return out;
  const QSize room = screen->availableGeometry().size();
  const QSize size = window->frameGeometry().size();
  if (size.width() > room.width() || size.height() > room.height() ||
      window->minimumSize().width() > room.width() ||
      window->minimumSize().height() > room.height())
    out << QStringLiteral("%1: %2x%3 (at least %4x%5) on a screen of %6x%7")
               .arg(QString::fromLatin1(window->metaObject()->className()))
               .arg(size.width())
               .arg(size.height())
               .arg(window->minimumSize().width())
               .arg(window->minimumSize().height())
               .arg(room.width())
               .arg(room.height());
  return out;
}

// Collects owners per mnemonic letter from buttons, labels with a buddy, group box titles, tab
// texts and a main window's menu bar, and reports each letter with more than one owner.
QStringList SharedAccelerators(QWidget* window) {
  QHash<QChar, QStringList> owners;
  auto add = [&](const QString& text, const QString& owner) {
    const QChar k = Mnemonic(text);
    if (!k.isNull()) owners[k] << owner;
  };
  // Hidden controls count too: a panel that appears later must not clash.
  for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
    if (b->window() == window) add(b->text(), SpokenName(b));
  for (QLabel* l : window->findChildren<QLabel*>())
    if (l->window() == window && l->buddy()) add(l->text(), StripMnemonic(l->text()));
  for (QGroupBox* g : window->findChildren<QGroupBox*>())
    if (g->window() == window) add(g->title(), StripMnemonic(g->title()));
  for (QTabBar* t : window->findChildren<QTabBar*>())
    if (t->window() == window)
      for (int i = 0; i < t->count(); ++i) add(t->tabText(i), StripMnemonic(t->tabText(i)));
  if (auto* main = qobject_cast<QMainWindow*>(window))
    for (QAction* a : main->menuBar()->actions()) add(a->text(), StripMnemonic(a->text()));
  QStringList out;
  for (auto it = owners.begin(); it != owners.end(); ++it)
    if (it.value().size() > 1)
      out << QStringLiteral("%1: Alt+%2 on %3")
                 .arg(QString::fromLatin1(window->metaObject()->className()), it.key(),
                      it.value().join(QStringLiteral(", ")));
  // Sorted because QHash iteration order is not defined, so the output stays the same from run to
  // run.
  out.sort();
  return out;
}

// Every shown ListCaption's list must use a fixed-pitch font, and the caption must share its
// family and pixel size. Where the list has entries, the caption's text start must match the first
// entry's text start in window coordinates. An empty list gets only the font checks.
QStringList MisplacedCaptions(QWidget* window) {
  QStringList out;
  DelegateReading reading;
  for (ListCaption* c : ShownIn<ListCaption>(window)) {
    QListWidget* l = c->list();
    if (!QFontInfo(l->font()).fixedPitch())
      out << Where(window, l) + QStringLiteral(" is not in a fixed-pitch font");
    if (QFontInfo(c->font()).family() != QFontInfo(l->font()).family() ||
        QFontInfo(c->font()).pixelSize() != QFontInfo(l->font()).pixelSize())
      out << Where(window, c) + QStringLiteral(" is not in its list's font");
    if (l->count() == 0) continue;
    const QModelIndex i = l->model()->index(0, 0);
    const QStyleOptionViewItem o = reading.option(l, i, l->visualRect(i));
    // The item text rect's left edge plus the focus frame margin and 1 px gives where the entry's
    // text is drawn.
    const int margin = l->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, l) + 1;
    const int textX =
        l->style()->subElementRect(QStyle::SE_ItemViewItemText, &o, l).left() + margin;
    const int entryX = l->viewport()->mapTo(window, QPoint(textX, 0)).x();
    const int captionX = c->mapTo(window, QPoint(c->contentsRect().left() + c->indent(), 0)).x();
    if (entryX != captionX)
      out << Where(window, c) +
                 QStringLiteral(" starts at %1 px, its entries at %2 px").arg(captionX).arg(entryX);
  }
  return out;
}

// Counts the Tab stops first. With no focus widget, it reports a problem only if there are stops;
// with one stop or fewer, the walk is just the focused control.
TabWalk WalkTab(QWidget* window) {
  TabWalk walk;
  int stops = 0;
  for (QWidget* w : window->findChildren<QWidget*>())
    if (Shown(w, window) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
        !InsideCompound(w, window))
      ++stops;
  walk.first = window->focusWidget();
  if (!walk.first) {
    if (stops > 0) walk.problem = QStringLiteral("no focus");
    return walk;
  }
  walk.stops << SpokenName(walk.first);
  if (stops <= 1) return walk;
  int stayed = 0;
  for (int i = 0; i < kMaxTabStops; ++i) {
    QWidget* before = window->focusWidget();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // The press goes to the current focus and the release to whatever has the focus after it, as a
    // real keystroke would.
    QApplication::sendEvent(before, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(window->focusWidget(), &release);
    QWidget* after = window->focusWidget();
    // A label moves between its links before Tab leaves it; a grid must not
    // keep Tab for its cells.
    if (after == before &&
        (qobject_cast<QAbstractItemView*>(before) || ++stayed > kMaxLinksInALabel)) {
      walk.problem = QStringLiteral("Tab stays on \"%1\"").arg(SpokenName(before));
      return walk;
    }
    if (after == before) continue;
    stayed = 0;
    if (after == walk.first) return walk;
    walk.stops << SpokenName(after);
  }
  walk.problem = QStringLiteral("Tab never comes back to the first control");
  return walk;
}

// QHeaderView is itself an item view, so headers are left out and only the views proper are
// recorded.
QHash<QWidget*, QSize> ViewSizes(QWidget* window) {
  QHash<QWidget*, QSize> out;
  for (QAbstractItemView* v : ShownIn<QAbstractItemView>(window))
    if (!qobject_cast<QHeaderView*>(v)) out.insert(v, v->size());
  return out;
}

}  // namespace window_checks
