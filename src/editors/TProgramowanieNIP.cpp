/*
 * Lets the user type a tax number and send it to the register in training mode over the session's
 * link. The constructor builds the field, limited to clock_and_nip::kNipLength, and two buttons:
 * "Programuj" calls BitBtn5Click, which sends the number and leaves the dialog open for another
 * one, while "Anuluj" rejects the dialog.
 */
#include "editors/TProgramowanieNIP.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "editors/ClockAndNip.h"
#include "editors/FieldTextGuard.h"
#include "widgets/WindowRules.h"

TProgramowanieNIP::TProgramowanieNIP(const EditorSession& session, QWidget* parent)
    : QDialog(parent), s_(session) {
  const QString caption = QStringLiteral("Programowanie NIP (szkoleniowo)");
  setWindowTitle(caption);
  auto* top = new QVBoxLayout(this);
  auto* heading = window_rules::Heading(caption, this);
  top->addWidget(heading);
  auto* form = new QFormLayout;
  Edit2 = new QLineEdit(this);
  GuardFieldText(Edit2, clock_and_nip::kNipLength, session.prompts);
  window_rules::FitToLength(Edit2);
  auto* label = new QLabel(QStringLiteral("NIP:"), this);
  label->setBuddy(Edit2);
  Edit2->setAccessibleName(QStringLiteral("NIP"));
  form->addRow(label, Edit2);
  top->addLayout(form);
  auto* buttons = new QHBoxLayout;
  BitBtn5 = new QPushButton(QStringLiteral("Programuj"), this);
  BitBtn3 = new QPushButton(QStringLiteral("&Anuluj"), this);
  BitBtn5->setDefault(true);
  BitBtn3->setAutoDefault(false);
  buttons->addWidget(BitBtn5);
  buttons->addStretch(1);
  buttons->addWidget(BitBtn3);
  top->addLayout(buttons);
  top->addStretch(1);
  connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
  window_rules::Prepare(this, Edit2);
}

void TProgramowanieNIP::showEvent(QShowEvent* event) {
  window_rules::FitToScreen(this);
  QDialog::showEvent(event);
}

void TProgramowanieNIP::BitBtn5Click() {
  // The whole dialog is disabled while the send runs, so no second click or edit can start during
  // it; focus then returns to the field so the next number can be typed.
  setEnabled(false);
  clock_and_nip::SendTrainingNip(s_.link, Edit2->text());
  setEnabled(true);
  Edit2->setFocus();
}
