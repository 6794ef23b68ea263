/*
 * Builds the goods group turnover dialog: two ends of a month range, each a month list and a year
 * field, plus full and zero-record check boxes. inputs() turns the list indices into month numbers
 * and passes the year texts on unparsed. Button1Click hands them to ReportOrder::OrderTurnover,
 * which parses the years. The dialog stays open after sending and has no cancel button of its own.
 */
#include "reports/TRaportObrotuGrup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "reports/ReportWidgets.h"

namespace {

constexpr int kYearWidth = 4;
// Index 0 is Styczeń, so a list's currentIndex()+1 is the month number, 1 to 12.
const char* const kMonths[] = {"Styczeń",  "Luty",        "Marzec",   "Kwiecień",
                               "Maj",      "Czerwiec",    "Lipiec",   "Sierpień",
                               "Wrzesień", "Październik", "Listopad", "Grudzień"};

QComboBox* MonthList(const char* accessibleName, QWidget* parent) {
  auto* c = new QComboBox(parent);
  for (const char* m : kMonths) c->addItem(QString::fromUtf8(m));
  c->setAccessibleName(QString::fromUtf8(accessibleName));
  return c;
}

// "Miesiąc" and "Rok" of one end of the range.
QGroupBox* End(const char* caption, QComboBox* month, QLineEdit* year, QWidget* parent) {
  auto* box = new QGroupBox(QString::fromUtf8(caption), parent);
  auto* form = new QFormLayout(box);
  // Reparented before Row, which parents each caption to its field's parent, so the captions land
  // in this box as well.
  month->setParent(box);
  year->setParent(box);
  report_widgets::Row(form, "Miesiąc", month);
  report_widgets::Row(form, "Rok", year);
  return box;
}

}  // namespace

TRaportObrotuGrup::TRaportObrotuGrup(TRegisterLink& link, Today today, QWidget* parent)
    : QDialog(parent), link_(link) {
  setWindowTitle(QStringLiteral("Wykonywanie raportu obrotu grup towarowych"));
  const QDate now = today ? today() : QDate::currentDate();
  auto* top = new QVBoxLayout(this);
  Label1 = report_widgets::Title("Raport obrotu grup towarowych", this);
  top->addWidget(Label1);

  ComboBox1 = MonthList("Data początkowa: miesiąc", this);
  ComboBox2 = MonthList("Data końcowa: miesiąc", this);
  Edit1 = report_widgets::NumberField(kYearWidth, "Data początkowa: rok", this);
  Edit2 = report_widgets::NumberField(kYearWidth, "Data końcowa: rok", this);
  // Both years start at the current year and both month lists at their first entry, so the initial
  // range is the first month of this year.
  for (QLineEdit* e : {Edit1, Edit2}) e->setText(QString::number(now.year()));
  auto* ends = new QHBoxLayout;
  ends->addWidget(End("Data początkowa:", ComboBox1, Edit1, this));
  ends->addWidget(End("Data końcowa:", ComboBox2, Edit2, this));
  top->addLayout(ends);
  // Each end's month, then its year, as they stand.
  QWidget::setTabOrder(ComboBox1, Edit1);
  QWidget::setTabOrder(Edit1, ComboBox2);
  QWidget::setTabOrder(ComboBox2, Edit2);

  auto* kind = new QGroupBox(QStringLiteral("Rodzaj operacji"), this);
  auto* kl = new QVBoxLayout(kind);
  RadioButton1 = new QRadioButton(QStringLiteral("Wydruk na kasie"), kind);
  RadioButton2 = new QRadioButton(QStringLiteral("Przesłanie do komputera"), kind);
  // Printing on the register is the initial choice; inputs() does not read these buttons.
  RadioButton1->setChecked(true);
  kl->addWidget(RadioButton1);
  kl->addWidget(RadioButton2);
  top->addWidget(kind);

  CheckBox1 = new QCheckBox(QStringLiteral("Raport pełny"), this);
  CheckBox2 = new QCheckBox(QStringLiteral("Drukowanie rekordów zerowych"), this);
  top->addWidget(CheckBox1);
  top->addWidget(CheckBox2);

  auto* buttons = new QHBoxLayout;
  Button1 = report_widgets::Button("Wykonaj", this);
  Button1->setDefault(true);
  buttons->addStretch(1);
  buttons->addWidget(Button1);
  top->addLayout(buttons);
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

TurnoverReportInputs TRaportObrotuGrup::inputs() const {
  TurnoverReportInputs in;
  // Months are not compared here or in MakeTurnover, so a last month earlier than the first goes
  // to the register as chosen.
  in.firstMonth = ComboBox1->currentIndex() + 1;
  in.firstYear = Edit1->text();
  in.lastMonth = ComboBox2->currentIndex() + 1;
  in.lastYear = Edit2->text();
  in.full = CheckBox1->isChecked();
  in.zeroRecords = CheckBox2->isChecked();
  return in;
}

void TRaportObrotuGrup::Button1Click() {
  // The dialog is disabled while the order blocks on the link; afterwards it stays open with its
  // values.
  setEnabled(false);
  ReportOrder(link_).OrderTurnover(inputs());
  setEnabled(true);
}

void TRaportObrotuGrup::showEvent(QShowEvent* event) {
  // Focus is set after the base event, on the first month, which matches the Tab order set up in
  // the constructor.
  QDialog::showEvent(event);
  ComboBox1->setFocus();
}
