/*
 * Shared window helpers that size lists, labels and fields from font and style metrics, give a
 * window its first size within the screen, and set up the keyboard. Prepare installs a Keyboard
 * filter owned by the window. On the first Show event the filter gathers the Tab stops through
 * TabStops and chains them with setTabOrder; on every Show it focuses the first field. FitToScreen
 * marks the window with a property, so only its first call sizes it. CheckEntryOption describes a
 * check-list entry, both for measuring widths here and for finding the text's x position in
 * ListCaption.
 */
#include "widgets/WindowRules.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <vector>

namespace window_rules {

namespace {

// Property name that marks a window as already sized by FitToScreen.
constexpr const char* kFitted = "dunaFitted";
constexpr int kLineEditMargin = 2;   // QLineEdit's own margin beside its text
// FitToLength skips fields whose maxLength is this or more, which includes QLineEdit's unlimited
// default of 32767.
constexpr int kLongestFitted = 100;  // longer fields take what the layout gives
constexpr int kLayoutRounding = 2;   // a text laid out may come a pixel wider than measured

// Check boxes and radio buttons count as inputs, not buttons, so Tab visits them among the fields.
bool IsButton(const QWidget* w) {
  return qobject_cast<const QAbstractButton*>(w) && !qobject_cast<const QCheckBox*>(w) &&
         !qobject_cast<const QRadioButton*>(w);
}

// Parts of a compound control (a combo box's edit, a grid's editor) are not
// Tab stops of their own.
bool InsideCompound(const QWidget* w, const QWidget* window) {
  // Any ancestor below the window that is a scroll area, combo box or spin box makes the widget a
  // part. This also applies to a plain control placed inside a scroll area.
  for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
    if (qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QComboBox*>(p) ||
        qobject_cast<const QAbstractSpinBox*>(p))
      return true;
  return false;
}

// Walks the focus chain once around the window and keeps widgets that belong to it, take Tab
// focus, have no focus proxy and are not parts; buttons are collected separately.
std::vector<QWidget*> TabStops(QWidget* window, QWidget* first) {
  std::vector<QWidget*> inputs;
  std::vector<QWidget*> buttons;
  for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
    if (w->window() != window || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy() ||
        InsideCompound(w, window))
      continue;
    // Tab key navigation is turned off on item views, so Tab leaves a grid or list instead of
    // walking its cells.
    if (auto* view = qobject_cast<QAbstractItemView*>(w)) view->setTabKeyNavigation(false);
    (IsButton(w) ? buttons : inputs).push_back(w);
  }
  const auto at = std::find(inputs.begin(), inputs.end(), first);
  // For example, inputs A B C with first B become B C A, followed by the buttons. If first is null
  // or not an input, the order is left as made.
  if (at != inputs.end()) std::rotate(inputs.begin(), at, inputs.end());
  inputs.insert(inputs.end(), buttons.begin(), buttons.end());
  return inputs;
}

// Orders the Tab chain once all controls exist (at the first showing) and
// puts the focus on the first field at every showing.
class Keyboard : public QObject {
 public:
  Keyboard(QWidget* window, std::function<QWidget*()> first)
      : QObject(window), window_(window), first_(std::move(first)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Show) {
      // first is asked at every showing and may return null once the guarded control is gone.
      QWidget* first = first_ ? first_() : nullptr;
      // The chain is ordered only once, at the first showing, when all controls exist; later
      // showings only move the focus.
      if (!ordered_) {
        const std::vector<QWidget*> stops = TabStops(window_, first);
        // Links consecutive stops, so n stops take n-1 setTabOrder calls.
        for (size_t i = 1; i < stops.size(); ++i) QWidget::setTabOrder(stops[i - 1], stops[i]);
        ordered_ = true;
      }
      // A disabled first field does not get the focus; it stays where Qt put it.
      if (first && first->isEnabled()) first->setFocus(Qt::OtherFocusReason);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QWidget* window_;
  std::function<QWidget*()> first_;
  bool ordered_ = false;
};

}  // namespace

QFont FixedPitchFont() {
  return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}

QStyleOptionViewItem CheckEntryOption(const QListWidget* list, const QString& text) {
  QStyleOptionViewItem o;
  o.initFrom(list);
  o.font = list->font();
  o.fontMetrics = QFontMetrics(o.font);
  o.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
  o.checkState = Qt::Unchecked;
  o.text = text;
  o.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
  return o;
}

void FitListWidth(QListWidget* list, int characters) {
  // Measures an entry of `characters` zeros, for example "00000" for 5, since the entries use a
  // fixed-pitch font.
  const QStyleOptionViewItem o = CheckEntryOption(list, QString(characters, QLatin1Char('0')));
  QStyle* s = list->style();
  const int entry = s->sizeFromContents(QStyle::CT_ItemViewItem, &o, QSize(), list).width();
  // Adds spacing and frame on both sides and always reserves the scroll bar, so the entries stay
  // whole when the bar appears.
  list->setMinimumWidth(entry + 2 * list->spacing() + 2 * list->frameWidth() +
                        s->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list) +
                        kLayoutRounding);
}

void ReserveSpace(QWidget* widget) {
  QSizePolicy p = widget->sizePolicy();
  p.setRetainSizeWhenHidden(true);
  widget->setSizePolicy(p);
}

void ReserveWidth(QLabel* label, const QStringList& texts) {
  int widest = 0;
  for (const QString& t : texts)
    for (const QString& line : t.split(QLatin1Char('\n')))
      widest = qMax(widest, label->fontMetrics().horizontalAdvance(line));
  const QMargins m = label->contentsMargins();
  // QLabel's automatic indent of -1 counts as 0; the margin counts on both sides.
  label->setMinimumWidth(widest + m.left() + m.right() + 2 * label->margin() +
                         qMax(0, label->indent()));
}

void ReserveText(QLabel* label, int lines, int characters) {
  const QFontMetrics fm(label->font());
  const QMargins m = label->contentsMargins();
  // Height is one full line plus lineSpacing for each further line; for example, 3 lines give
  // fm.height() + 2 * fm.lineSpacing().
  label->setMinimumSize(
      fm.averageCharWidth() * characters + m.left() + m.right() + 2 * label->margin(),
      fm.height() + (lines - 1) * fm.lineSpacing() + m.top() + m.bottom() + 2 * label->margin());
}

void FitToLength(QLineEdit* field) {
  if (field->maxLength() >= kLongestFitted) return;
  const QFontMetrics fm(field->font());
  // Digits are wider than the average character; a number field must show them.
  const int character = qMax(fm.averageCharWidth(), fm.horizontalAdvance(QLatin1Char('0')));
  const QMargins tm = field->textMargins();
  const int frame = field->hasFrame()
                        ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field)
                        : 0;
  // For example, maxLength 10, an 8-pixel digit and a 2-pixel frame give 80 + 4 + 4 + text margins
  // + 1 = 89 pixels.
  field->setMinimumWidth(character * field->maxLength() + 2 * frame + 2 * kLineEditMargin +
                         tm.left() + tm.right() + 1);
}

void Prepare(QWidget* window, QWidget* first) {
  // QPointer makes a control deleted before the showing come back as null rather than as a
  // dangling pointer.
  QPointer<QWidget> guarded(first);
  Prepare(window, [guarded] { return guarded.data(); });
}

void Prepare(QWidget* window, std::function<QWidget*()> first) {
  window->setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  window->installEventFilter(new Keyboard(window, std::move(first)));
}

void FitToScreen(QWidget* window) {
  // The mark is set before sizing, so any later call leaves the window's size, including one the
  // user chose, alone.
  if (window->property(kFitted).toBool()) return;
  window->setProperty(kFitted, true);
  // Activating the layout first makes sizeHint reflect the content just loaded.
  if (QLayout* l = window->layout()) l->activate();
  // The screen is taken from the parent when there is one, otherwise from the window itself.
  const QWidget* anchor = window->parentWidget() ? window->parentWidget() : window;
  QSize size = window->sizeHint();
  if (const QScreen* screen = anchor->screen()) {
    // Lists may ask for all their rows: they get at most three quarters of
    // the screen's height to begin with, never less than the window needs.
    const QSize room = screen->availableGeometry().size();
    size.setHeight(qMin(size.height(), room.height() * 3 / 4));
    // For example, with 1080 pixels available, a 1200-pixel hint is cut to 810, then raised to the
    // minimum size hint and kept within the available area.
    size = size.expandedTo(window->minimumSizeHint()).boundedTo(room);
  }
  // The minimum size wins over the screen: a window whose minimum exceeds the available area still
  // gets its minimum.
  window->resize(size.expandedTo(window->minimumSizeHint()));
}

QLabel* Heading(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont f = label->font();
  f.setBold(true);
  f.setPointSize(f.pointSize() + 3);
  label->setFont(f);
  return label;
}

QLabel* Title(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont f = label->font();
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() * 1.3);
  label->setFont(f);
  label->setAlignment(Qt::AlignHCenter);
  return label;
}

QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons) {
  auto* row = new QHBoxLayout;
  for (QPushButton* b : buttons) {
    // With autoDefault off, Enter in a field presses none of these buttons.
    b->setAutoDefault(false);
    row->addWidget(b);
  }
  return row;
}

}  // namespace window_rules
