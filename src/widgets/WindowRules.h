#pragma once

#include <QFont>
#include <QStringList>
#include <QStyleOptionViewItem>
#include <functional>
#include <initializer_list>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QListWidget;
class QWidget;

// What every window does the same way: lists that show their entries whole,
// panels that keep their place, focus on the first field, Tab through the
// inputs and then the buttons, and a first size that shows the content.
namespace window_rules {

// The font of lists whose entries are laid out in character columns.
QFont FixedPitchFont();

// How a check list lays out one entry of `text` (what its delegate is given).
QStyleOptionViewItem CheckEntryOption(const QListWidget* list, const QString& text);

// A check list of fixed-pitch entries never narrower than an entry of
// `characters` characters with its check box, beside a vertical scroll bar.
void FitListWidth(QListWidget* list, int characters);

// A panel or status line that comes and goes keeps its place, so nothing
// around it moves when it appears.
void ReserveSpace(QWidget* widget);
// A label whose text changes is always as wide as the widest of texts.
void ReserveWidth(QLabel* label, const QStringList& texts);
// A label of changing text keeps room for so many lines of so many characters.
void ReserveText(QLabel* label, int lines, int characters);

// A window's heading: its font, bold and three points larger.
QLabel* Heading(const QString& text, QWidget* parent);
// A dialog's title above its content: bold, 1.3 times its font, centred.
QLabel* Title(const QString& text, QWidget* parent);
// Buttons side by side, none pressed by Enter in a field.
QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons);

// A field wide enough to show as many characters as it takes.
void FitToLength(QLineEdit* field);

// Called once the window's controls exist: the window can be resized and
// maximised; at every showing the focus goes to `first`; Tab walks the inputs
// from `first` in the order they were made, then the buttons; a grid or list
// is one Tab stop. `first` is asked for at the first showing, so a window may
// name a control it makes later.
void Prepare(QWidget* window, QWidget* first);
void Prepare(QWidget* window, std::function<QWidget*()> first);

// Called when the window is about to show, after its content is loaded: the
// first showing takes the size the content asks for, within the screen.
void FitToScreen(QWidget* window);

}  // namespace window_rules
