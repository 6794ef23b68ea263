#pragma once

#include <QDate>

class QComboBox;
class QDateEdit;
class QFont;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Small pieces the report and read-out windows are built of, so that every
// one of them looks, sounds and types the same.
namespace report_widgets {

// The bold title over a window's controls.
QLabel* Title(const char* utf8, QWidget* parent);
// A button that Enter in a field does not press unless it is the default.
QPushButton* Button(const char* utf8, QWidget* parent);
// A caption beside its field; the caption names the field for a screen reader.
QLabel* Row(QFormLayout* form, const char* utf8, QWidget* field);
// A field of at most width characters for a number; what is typed is checked
// when the order is made.
QLineEdit* NumberField(int width, const char* accessibleName, QWidget* parent);
// A drop-down list of 1..count.
QComboBox* NumberList(int count, const char* accessibleName, QWidget* parent);
QDateEdit* DatePicker(const QDate& date, QWidget* parent);
// The fixed-pitch font of lists whose columns line up by characters.
QFont FixedFont();

}  // namespace report_widgets
