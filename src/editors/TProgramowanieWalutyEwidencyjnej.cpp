/*
 * Dialog that collects an exchange rate, a new base-currency symbol, a change date and a print
 * option, and hands them to the BaseCurrencyEditor held as logic_. logic_ does the work and
 * returns which red markers to show. Each time the dialog is shown, the date goes back to today,
 * the markers are hidden and the register button is enabled only when logic_ allows it. "Zmiana w
 * kasie" runs the register change and keeps the dialog open. "Zmiana w bazie" runs the base change
 * and closes the dialog only when its result says so. The caption under the symbol field is
 * rebuilt by logic_ on every edit of the symbol.
 */
#include "editors/TProgramowanieWalutyEwidencyjnej.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "editors/FieldTextGuard.h"
#include "widgets/WindowRules.h"

namespace {
constexpr int kRateLength = 20;  // nine digits each side of the comma, and a sign

// Builds a red warning label that starts hidden; showMarkers makes it visible when the logic
// reports the matching mark.
QLabel* Marker(const char* text, QWidget* parent) {
  auto* l = new QLabel(QString::fromUtf8(text), parent);
  l->setStyleSheet(QStringLiteral("color: red;"));
  window_rules::ReserveSpace(l);
  l->hide();
  return l;
}
}  // namespace

TProgramowanieWalutyEwidencyjnej::TProgramowanieWalutyEwidencyjnej(
    const EditorSession& session, std::function<QString()> currentSymbol,
    std::function<void(const QString&)> setCurrentSymbol, QWidget* parent)
    : QDialog(parent), logic_(session, std::move(currentSymbol), std::move(setCurrentSymbol)) {
  setWindowTitle(QString::fromUtf8("Programowanie waluty ewidencyjnej"));
  auto* top = new QVBoxLayout(this);
  Heading = window_rules::Heading(QString::fromUtf8("Zmiana waluty ewidencyjnej"), this);
  top->addWidget(Heading);

  auto* form = new QFormLayout;
  // Each row puts the field next to an optional marker, and the trailing stretch keeps both at
  // their natural width. The caption becomes the field's buddy and its accessible name.
  auto addRow = [this, form](const char* caption, QWidget* field, QWidget* beside) {
    auto* label = new QLabel(QString::fromUtf8(caption), this);
    label->setBuddy(field);
    field->setAccessibleName(label->text());
    auto* row = new QHBoxLayout;
    row->addWidget(field);
    if (beside) row->addWidget(beside);
    row->addStretch(1);
    form->addRow(label, row);
  };
  Edit1 = new QLineEdit(this);
  Edit1->setMaxLength(kRateLength);
  window_rules::FitToLength(Edit1);
  LabelKurs = Marker(" Wprowadź kurs", this);
  addRow("Kurs wymiany na starą walutę ewidencyjną", Edit1, LabelKurs);
  Edit2 = new QLineEdit(this);
  // The symbol field's length and text rules come from GuardFieldText, using the editor's symbol
  // width.
  GuardFieldText(Edit2, BaseCurrencyEditor::kSymbolWidth, session.prompts);
  window_rules::FitToLength(Edit2);
  LabelSymbol = Marker(" Wprowadź symbol", this);
  addRow("Symbol nowej waluty ewidencyjnej", Edit2, LabelSymbol);
  Label6 = new QLabel(this);
  // Room for "(WWW/WWW)".
  window_rules::ReserveWidth(Label6, {QStringLiteral("(WWW/WWW)")});
  form->addRow(QString(), Label6);
  DateTimePicker1 = new QDateEdit(this);
  DateTimePicker1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  DateTimePicker1->setCalendarPopup(true);
  addRow("Data zmiany (rrrr-mm-dd)", DateTimePicker1, nullptr);
  top->addLayout(form);
  CheckBox1 = new QCheckBox(QString::fromUtf8("Drukowanie przelicznika walut"), this);
  top->addWidget(CheckBox1);
  Button1 = new QPushButton(QString::fromUtf8("Zmiana w kasie"), this);
  Button3 = new QPushButton(QString::fromUtf8("Zmiana w bazie"), this);
  Button2 = new QPushButton(QString::fromUtf8("Anuluj"), this);

  auto* buttons = window_rules::ButtonRow({Button1, Button3, Button2});
  buttons->insertStretch(2, 1);
  top->addLayout(buttons);
  top->addStretch(1);

  // The ratio caption follows every keystroke in the symbol field, not only the final text.
  connect(Edit2, &QLineEdit::textChanged, this, [this] { refreshCaption(); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  window_rules::Prepare(this, Edit1);
}

void TProgramowanieWalutyEwidencyjnej::showEvent(QShowEvent* event) {
  FormShow();
  window_rules::FitToScreen(this);
  QDialog::showEvent(event);
}

void TProgramowanieWalutyEwidencyjnej::FormShow() {
  DateTimePicker1->setDate(QDate::currentDate());
  refreshCaption();
  showMarkers(0);
  // The register's half needs a register on the line.
  Button1->setEnabled(logic_.CanChangeInRegister());
}

void TProgramowanieWalutyEwidencyjnej::refreshCaption() {
  Label6->setText(logic_.RatioCaption(Edit2->text()));
}

void TProgramowanieWalutyEwidencyjnej::showMarkers(unsigned markers) {
  LabelKurs->setVisible((markers & BaseCurrencyEditor::kMarkRate) != 0);
  LabelSymbol->setVisible((markers & BaseCurrencyEditor::kMarkSymbol) != 0);
}

void TProgramowanieWalutyEwidencyjnej::Button1Click() {
  // The whole dialog is disabled while the register exchange runs, so a second click or an Enter
  // cannot start another one. It is enabled again before the markers are shown.
  setEnabled(false);
  const auto r = logic_.ChangeInRegister(Edit1->text(), Edit2->text(), CheckBox1->isChecked(),
                                         DateTimePicker1->date());
  setEnabled(true);
  showMarkers(r.markers);
}

void TProgramowanieWalutyEwidencyjnej::Button3Click() {
  // Unlike the register change, the base change passes neither the date nor the print option.
  const auto r = logic_.ChangeInBase(Edit1->text(), Edit2->text());
  showMarkers(r.markers);
  if (r.closes) accept();
}

void TProgramowanieWalutyEwidencyjnej::keyPressEvent(QKeyEvent* event) {
  // Enter runs the register change only while its button is enabled and is swallowed otherwise, so
  // it never reaches QDialog's default-button handling.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (Button1->isEnabled()) Button1Click();
    return;
  }
  QDialog::keyPressEvent(event);  // Esc rejects
}
