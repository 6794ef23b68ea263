#pragma once

#include <QHash>
#include <QSize>
#include <QStringList>

class QWidget;

// What a user of a shown window would see go wrong, measured on the widgets
// with their own fonts and styles. Each check returns one line per fault,
// naming the control as a screen reader says it.
namespace window_checks {

// The control's accessible name, or its class when it has none.
QString SpokenName(QWidget* w);

// Texts that do not fit their widget: labels, buttons, group titles, field
// contents (and fields narrower than the characters they take), combo box
// items, grid cells and headings, list entries; grids with room left empty
// or rows of more than one line.
QStringList CutTexts(QWidget* window);

// A window larger than the screen's free area.
QStringList OffScreen(QWidget* window);

// Alt+letter used by two controls of the window.
QStringList SharedAccelerators(QWidget* window);

// Column captions over fixed-pitch lists that do not start where the
// entries' text starts, or not in the entries' font.
QStringList MisplacedCaptions(QWidget* window);

// The first focus and every Tab stop after it, by spoken name, until the walk
// comes back to the first; `problem` says where Tab stuck or never returned.
struct TabWalk {
  QWidget* first = nullptr;
  QStringList stops;  // the first one included
  QString problem;
};
TabWalk WalkTab(QWidget* window);

// A control a user types into or chooses in (not a push or tool button).
bool IsInput(const QWidget* w);
// Whether the window has an enabled, shown input that takes Tab focus.
bool HasInput(QWidget* window);

// Sizes of the window's shown item views, to tell whether they grow with it.
QHash<QWidget*, QSize> ViewSizes(QWidget* window);

}  // namespace window_checks
