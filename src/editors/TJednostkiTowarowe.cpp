/*
 * Dialog with one line edit per programmable goods unit. BitBtn6Click reads the units over the
 * session link through units_editor::Refresh and fills the edits. BitBtn2Click collects the edits
 * in order and sends them with units_editor::Send. Both calls disable the whole dialog while the
 * exchange runs, so a second click cannot start another one.
 */
#include "editors/TJednostkiTowarowe.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "editors/FieldTextGuard.h"
#include "editors/UnitsEditor.h"
#include "widgets/WindowRules.h"

TJednostkiTowarowe::TJednostkiTowarowe(const EditorSession& session, QWidget* parent)
    : QDialog(parent), s_(session) {
  setWindowTitle(QStringLiteral("Programowalne jednostki towarowe"));
  auto* top = new QVBoxLayout(this);
  auto* heading = window_rules::Heading(QStringLiteral("Edycja jednostki programowalnej"), this);
  top->addWidget(heading);
  auto* form = new QFormLayout;
  // Labels count from 1, while Edits[i - 1] holds unit i. Refresh and Send rely on this order.
  for (int i = 1; i <= units_editor::kUnits; ++i) {
    auto* label = new QLabel(QStringLiteral("Jednostka nr %1").arg(i), this);
    auto* edit = new QLineEdit(this);
    GuardFieldText(edit, units_editor::kUnitWidth, session.prompts);
    window_rules::FitToLength(edit);
    edit->setAccessibleName(label->text());
    label->setBuddy(edit);
    form->addRow(label, edit);
    Edits.append(edit);
  }
  top->addLayout(form);
  BitBtn6 = new QPushButton(QString::fromUtf8("&Odśwież"), this);
  BitBtn2 = new QPushButton(QString::fromUtf8(" &Wyślij do kasy"), this);
  BitBtn1 = new QPushButton(QStringLiteral("&Anuluj"), this);
  auto* buttons = window_rules::ButtonRow({BitBtn6, BitBtn2, BitBtn1});
  top->addLayout(buttons);
  top->addStretch(1);
  connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
  window_rules::Prepare(this, Edits.first());
}

void TJednostkiTowarowe::showEvent(QShowEvent* event) {
  window_rules::FitToScreen(this);
  QDialog::showEvent(event);
}

void TJednostkiTowarowe::BitBtn6Click() {
  setEnabled(false);
  const auto units = units_editor::Refresh(s_.link);
  setEnabled(true);
  // If the read fails and returns an empty optional, the fields keep whatever the user typed.
  if (units)
    for (int i = 0; i < units_editor::kUnits; ++i) Edits[i]->setText((*units)[size_t(i)]);
  BitBtn6->setFocus();
}

void TJednostkiTowarowe::BitBtn2Click() {
  units_editor::Units units;
  // The edits are copied in the same order Refresh fills them, so unit i always goes back to its
  // own slot.
  for (int i = 0; i < units_editor::kUnits; ++i) units[size_t(i)] = Edits[i]->text();
  setEnabled(false);
  units_editor::Send(s_.link, units);
  setEnabled(true);
  BitBtn2->setFocus();
}
