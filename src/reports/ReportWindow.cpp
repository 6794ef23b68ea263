/*
 * Builds one report dialog from its ReportMember. The member's options pick which builder fills
 * the options area; only that builder's controls exist, and the others stay null. ModeChanged
 * keeps the chosen mode's box enabled and makes its radio the one Tab stop. inputs() reads
 * whichever controls exist into ReportInputs, and Button1Click hands that to a ReportOrder over
 * the shared link. Controls are tested for null before use, except where the member's options
 * guarantee that they exist.
 */
#include "reports/ReportWindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "reports/ReportWidgets.h"

namespace {

// Digits allowed in a report or PLU number field, and the counts offered by the group and cashier
// lists.
constexpr int kNumberWidth = 4;
constexpr int kGroups = 20;
constexpr int kCashiers = 10;

}  // namespace

ReportWindow::ReportWindow(TRegisterLink& link, const ReportMember& member, Today today,
                           QWidget* parent)
    : QDialog(parent), link_(link), member_(member) {
  setObjectName(QString::fromLatin1(member.className));
  setWindowTitle(QString::fromUtf8(member.caption));
  // An empty Today falls back to the system date; a supplied one fixes the initial month and
  // dates.
  const QDate now = today ? today() : QDate::currentDate();

  auto* top = new QVBoxLayout(this);
  Label1 = report_widgets::Title(member.title, this);
  top->addWidget(Label1);
  auto* options = new QWidget(this);
  // Stretch 1 gives the options area the spare height and keeps the buttons at the bottom.
  top->addWidget(options, 1);
  switch (member.options) {
    case ReportMember::Options::Periodic: buildPeriodic(options, now); break;
    case ReportMember::Options::Goods: buildGoods(options); break;
    case ReportMember::Options::Cashier: buildCashier(options); break;
    case ReportMember::Options::Totals: buildTotals(options); break;
    case ReportMember::Options::None: break;
  }
  // Only the Periodic and Goods builders create radio buttons, and each creates all three, so
  // testing the first is enough here and in ModeChanged.
  if (RadioButton1) {
    // A group of their own: left to themselves, radio buttons take the Tab
    // stop from every radio button below their parent, and the zeroing
    // choices could not be reached by Tab.
    auto* modes = new QButtonGroup(this);
    for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3}) modes->addButton(r);
  }

  auto* buttons = new QHBoxLayout;
  Button1 = report_widgets::Button("Wykonaj", this);
  Button2 = report_widgets::Button("Anuluj", this);
  // Made the default so that Enter in a number field runs the order.
  Button1->setDefault(true);
  buttons->addStretch(1);
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  top->addLayout(buttons);

  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  // Each mode toggle refreshes the boxes and Tab stops. The call that follows sets them for the
  // initial choice before the first showing.
  for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3})
    if (r) connect(r, &QRadioButton::toggled, this, [this] { ModeChanged(); });
  ModeChanged();
}

void ReportWindow::buildPeriodic(QWidget* box, const QDate& today) {
  auto* grid = new QGridLayout(box);
  RadioButton1 = new QRadioButton(QStringLiteral("Miesięczny"), box);
  RadioButton2 = new QRadioButton(QStringLiteral("Okresowy"), box);
  RadioButton3 = new QRadioButton(QStringLiteral("Według numerów"), box);
  RadioButton1->setChecked(true);

  GroupBox1 = new QGroupBox(box);
  auto* monthly = new QFormLayout(GroupBox1);
  MaskEdit1 = new QLineEdit(GroupBox1);
  MaskEdit1->setInputMask(QStringLiteral("99-9999"));
  // Opens on the previous month, in the digits-dash-digits layout that ReportOrder reads by
  // position.
  MaskEdit1->setText(ReportOrder::PreviousMonth(today));
  MaskEdit1->setAccessibleName(QStringLiteral("Miesiąc mm-rrrr"));
  report_widgets::Row(monthly, "mm-rrrr", MaskEdit1);

  GroupBox2 = new QGroupBox(box);
  auto* dates = new QFormLayout(GroupBox2);
  // The period defaults to the first of the current month through today.
  DateTimePicker1 = report_widgets::DatePicker(QDate(today.year(), today.month(), 1), GroupBox2);
  DateTimePicker2 = report_widgets::DatePicker(today, GroupBox2);
  DateTimePicker1->setAccessibleName(QStringLiteral("Okresowy od"));
  DateTimePicker2->setAccessibleName(QStringLiteral("Okresowy do"));
  report_widgets::Row(dates, "Od", DateTimePicker1);
  report_widgets::Row(dates, "Do", DateTimePicker2);

  GroupBox3 = new QGroupBox(box);
  auto* numbers = new QFormLayout(GroupBox3);
  Edit1 = report_widgets::NumberField(kNumberWidth, "Numer raportu od", GroupBox3);
  Edit2 = report_widgets::NumberField(kNumberWidth, "Numer raportu do", GroupBox3);
  report_widgets::Row(numbers, "Od", Edit1);
  report_widgets::Row(numbers, "Do", Edit2);

  grid->addWidget(RadioButton1, 0, 0);
  grid->addWidget(GroupBox1, 0, 1);
  grid->addWidget(RadioButton2, 1, 0);
  grid->addWidget(GroupBox2, 1, 1);
  grid->addWidget(RadioButton3, 2, 0);
  grid->addWidget(GroupBox3, 2, 1);
  // The focus opens on the month; its mode choice comes next, not after the buttons.
  QWidget::setTabOrder(MaskEdit1, RadioButton1);
  CheckBox1 = new QCheckBox(QStringLiteral("Raport pełny"), box);
  // Periodic reports start as full reports, whereas the cashier dialog's full box starts
  // unchecked.
  CheckBox1->setChecked(true);
  grid->addWidget(CheckBox1, 3, 0, 1, 2);
}

void ReportWindow::buildGoods(QWidget* box) {
  auto* grid = new QGridLayout(box);
  // No GroupBox1 is created here, so the whole-base mode has no fields and ModeChanged skips its
  // box.
  RadioButton1 = new QRadioButton(QStringLiteral("Raport całej bazy"), box);
  RadioButton2 = new QRadioButton(QStringLiteral("Raport grupy towarowej"), box);
  RadioButton3 = new QRadioButton(QStringLiteral("Raport według numerów PLU"), box);
  RadioButton1->setChecked(true);

  GroupBox2 = new QGroupBox(box);
  auto* group = new QHBoxLayout(GroupBox2);
  ComboBox1 = report_widgets::NumberList(kGroups, "Grupa towarowa", GroupBox2);
  group->addWidget(ComboBox1);
  group->addStretch(1);

  GroupBox3 = new QGroupBox(box);
  auto* numbers = new QFormLayout(GroupBox3);
  Edit1 = report_widgets::NumberField(kNumberWidth, "Numer PLU od", GroupBox3);
  Edit2 = report_widgets::NumberField(kNumberWidth, "Numer PLU do", GroupBox3);
  report_widgets::Row(numbers, "Od", Edit1);
  report_widgets::Row(numbers, "Do", Edit2);

  grid->addWidget(RadioButton1, 0, 0, 1, 2);
  grid->addWidget(RadioButton2, 1, 0);
  grid->addWidget(GroupBox2, 1, 1);
  grid->addWidget(RadioButton3, 2, 0);
  grid->addWidget(GroupBox3, 2, 1);
  auto* choices = new QHBoxLayout;
  // The zeroing question appears only when the member asks for it; the zero-records question
  // always appears.
  if (member_.zeroingChoice) choices->addWidget(radioGroup("Raport zerujący?", Zeroing, box));
  choices->addWidget(radioGroup(member_.zeroRecordsCaption, ZeroRecords, box));
  grid->addLayout(choices, 3, 0, 1, 2);
}

void ReportWindow::buildCashier(QWidget* box) {
  auto* form = new QFormLayout(box);
  // No accessible name is given here, because Row sets its caption as the list's buddy.
  ComboBox1 = report_widgets::NumberList(kCashiers, nullptr, box);
  report_widgets::Row(form, "Wybierz kasjera:", ComboBox1);
  CheckBox2 = new QCheckBox(QStringLiteral("Raport zerujący"), box);
  CheckBox1 = new QCheckBox(QStringLiteral("Raport pełny"), box);
  form->addRow(CheckBox2);
  form->addRow(CheckBox1);
}

// This layout has no full check box, so inputs() reports full as false.
void ReportWindow::buildTotals(QWidget* box) {
  auto* column = new QVBoxLayout(box);
  column->addWidget(radioGroup(member_.zeroRecordsCaption, ZeroRecords, box));
  CheckBox2 = new QCheckBox(QStringLiteral("Raport zerujący"), box);
  column->addWidget(CheckBox2);
}

// Fills the caller's two-slot array with Nie at 0 and Tak at 1. Nie starts checked, and inputs()
// takes a checked Tak as yes. With the caption "Raport zerujący?", the Tak button is named "Raport
// zerujący? Tak".
QGroupBox* ReportWindow::radioGroup(const char* caption, QRadioButton* (&items)[2],
                                    QWidget* parent) {
  auto* g = new QGroupBox(QString::fromUtf8(caption), parent);
  auto* l = new QVBoxLayout(g);
  items[0] = new QRadioButton(QStringLiteral("Nie"), g);
  items[1] = new QRadioButton(QStringLiteral("Tak"), g);
  items[0]->setChecked(true);
  for (QRadioButton* r : items) {
    // Heard with the question it answers.
    r->setAccessibleName(QString::fromUtf8(caption).trimmed() + QLatin1Char(' ') + r->text());
    l->addWidget(r);
  }
  return g;
}

void ReportWindow::ModeChanged() {
  // Cashier, Totals and option-less dialogs have no modes.
  if (!RadioButton1) return;
  QRadioButton* modes[] = {RadioButton1, RadioButton2, RadioButton3};
  QGroupBox* boxes[] = {GroupBox1, GroupBox2, GroupBox3};
  for (int i = 0; i < 3; ++i) {
    // GroupBox1 is null in the goods layout, so there the first radio only changes its focus
    // policy.
    if (boxes[i]) boxes[i]->setEnabled(modes[i]->isChecked());
    // The chosen mode is the one Tab stop of the modes, also when it was
    // chosen without taking the focus (a screen reader's press).
    modes[i]->setFocusPolicy(modes[i]->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
  }
}

ReportInputs ReportWindow::inputs() const {
  ReportInputs in;
  // The same three radios mean different modes depending on the layout: the first is monthly or
  // whole base, the second dates or group, the third numbers or PLU range. Without radios, the
  // mode stays at its default, Single.
  const bool periodic = member_.options == ReportMember::Options::Periodic;
  if (RadioButton1) {
    if (RadioButton1->isChecked())
      in.mode = periodic ? ReportMode::Monthly : ReportMode::WholeBase;
    else if (RadioButton2->isChecked())
      in.mode = periodic ? ReportMode::Dates : ReportMode::Group;
    else
      in.mode = periodic ? ReportMode::Numbers : ReportMode::PluRange;
  }
  if (MaskEdit1) in.month = MaskEdit1->text();
  if (DateTimePicker1) in.from = DateTimePicker1->date();
  if (DateTimePicker2) in.to = DateTimePicker2->date();
  if (Edit1) in.first = Edit1->text();
  if (Edit2) in.last = Edit2->text();
  // One list serves as either group or cashier. Its index plus one fills both fields, and Make
  // reads the one the mode needs.
  if (ComboBox1) {
    in.group = ComboBox1->currentIndex() + 1;
    in.cashier = ComboBox1->currentIndex() + 1;
  }
  in.full = CheckBox1 && CheckBox1->isChecked();
  // Zeroing comes from the check box or from the Tak button, whichever the layout has.
  in.zeroing = (CheckBox2 && CheckBox2->isChecked()) || (Zeroing[1] && Zeroing[1]->isChecked());
  in.zeroRecords = ZeroRecords[1] && ZeroRecords[1]->isChecked();
  return in;
}

void ReportWindow::Button1Click() {
  // The dialog is disabled while Order blocks on the link, so no second click or edit can start
  // another order.
  setEnabled(false);
  ReportOrder(link_).Order(member_.report, inputs());
  setEnabled(true);
  // Members that close after sending close on any outcome, refusals included; other dialogs stay
  // open with their values.
  if (member_.closesAfterSending) accept();
}

void ReportWindow::showEvent(QShowEvent* event) {
  // Runs before the base event so that focus and box states are already set when the window
  // appears.
  FormShow();
  QDialog::showEvent(event);
}

void ReportWindow::FormShow() {
  // The cashier list returns to the first cashier each time the dialog is shown, unlike the other
  // controls.
  if (member_.options == ReportMember::Options::Cashier) ComboBox1->setCurrentIndex(0);
  ModeChanged();
  // The first thing to type or choose: the monthly field while its mode is on,
  // else the chosen mode, else the first option, else "Wykonaj".
  QWidget* first = Button1;
  // Later assignments win. A periodic dialog on dates focuses RadioButton2, the cashier dialog
  // focuses its list, and a totals dialog focuses its Nie button. MaskEdit1 exists only alongside
  // the periodic radios, so RadioButton1 is present for the last test.
  if (ZeroRecords[0]) first = ZeroRecords[0];
  if (ComboBox1 && !RadioButton1) first = ComboBox1;
  for (QRadioButton* r : {RadioButton3, RadioButton2, RadioButton1})
    if (r && r->isChecked()) first = r;
  if (MaskEdit1 && RadioButton1->isChecked()) first = MaskEdit1;
  first->setFocus();
}
