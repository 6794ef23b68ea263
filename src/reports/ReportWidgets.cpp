/*
 * Factory functions, each of which creates and configures one Qt control and parents it to the
 * given widget, leaving its placement in a layout to the caller.
 */
#include "reports/ReportWidgets.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFont>
#include <QFontDatabase>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace report_widgets {

QLabel* Title(const char* utf8, QWidget* parent) {
  auto* l = new QLabel(QString::fromUtf8(utf8), parent);
  QFont f = l->font();
  f.setBold(true);
  // Scales the inherited size by 1.2, so a 10-point default becomes 12 points.
  f.setPointSizeF(f.pointSizeF() * 1.2);
  l->setFont(f);
  return l;
}

QPushButton* Button(const char* utf8, QWidget* parent) {
  auto* b = new QPushButton(QString::fromUtf8(utf8), parent);
  // Turned off so that the button does not become the default when it takes the focus.
  b->setAutoDefault(false);
  return b;
}

QLabel* Row(QFormLayout* form, const char* utf8, QWidget* field) {
  // The caption shares the field's parent, so the field should already have its parent when the
  // row is added.
  auto* caption = new QLabel(QString::fromUtf8(utf8), field->parentWidget());
  caption->setBuddy(field);
  form->addRow(caption, field);
  return caption;
}

QLineEdit* NumberField(int width, const char* accessibleName, QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setMaxLength(width);
  if (accessibleName) e->setAccessibleName(QString::fromUtf8(accessibleName));
  const int chars = width + 2;
  // Allows room for width zeros, two more, and 16 pixels of frame; width 4 gives six zero widths
  // plus 16.
  e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('0')) * chars + 16);
  return e;
}

QComboBox* NumberList(int count, const char* accessibleName, QWidget* parent) {
  auto* c = new QComboBox(parent);
  // Item i-1 reads i, so a caller gets the chosen number as currentIndex()+1.
  for (int i = 1; i <= count; ++i) c->addItem(QString::number(i));
  if (accessibleName) c->setAccessibleName(QString::fromUtf8(accessibleName));
  return c;
}

QDateEdit* DatePicker(const QDate& date, QWidget* parent) {
  auto* d = new QDateEdit(date, parent);
  d->setCalendarPopup(true);
  d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  return d;
}

QFont FixedFont() {
  return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}

}  // namespace report_widgets
