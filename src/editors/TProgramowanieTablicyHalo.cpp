/*
 * Dialog for the HALO table, with one right-aligned amount field per entry, numbered from 1.
 * Showing loads the amounts from HaloEditor. The store and send buttons pass the fields' texts, in
 * entry order, to Store or Send, and each button is enabled only as the editor allows.
 */
#include "editors/TProgramowanieTablicyHalo.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/WindowRules.h"

namespace {
// Room for any stored entry ("-21474836,48"): a wider one would be cut when shown.
constexpr int kShownLength = 12;
}  // namespace

TProgramowanieTablicyHalo::TProgramowanieTablicyHalo(const EditorSession& session, QWidget* parent)
    : QDialog(parent), logic_(session) {
  const QString caption = QStringLiteral("Programowanie tablicy HALO");
  setWindowTitle(caption);
  auto* top = new QVBoxLayout(this);
  auto* heading = window_rules::Heading(caption, this);
  top->addWidget(heading);
  auto* form = new QFormLayout;
  for (int i = 1; i <= HaloEditor::kEntries; ++i) {
    auto* label = new QLabel(QString::number(i), this);
    auto* edit = new QLineEdit(this);
    edit->setMaxLength(kShownLength);
    window_rules::FitToLength(edit);
    edit->setAlignment(Qt::AlignRight);
    edit->setAccessibleName(QStringLiteral("HALO %1").arg(i));
    label->setBuddy(edit);
    form->addRow(label, edit);
    Edits.append(edit);
  }
  top->addLayout(form);
  BitBtn4 = new QPushButton(QStringLiteral("     &Zapisz w bazie PC"), this);
  BitBtn2 = new QPushButton(QString::fromUtf8("Zapisz i &wyślij do kasy"), this);
  BitBtn3 = new QPushButton(QStringLiteral("&Anuluj"), this);
  auto* buttons = window_rules::ButtonRow({BitBtn4, BitBtn2, BitBtn3});
  top->addLayout(buttons);
  top->addStretch(1);
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
  window_rules::Prepare(this, Edits.first());
}

void TProgramowanieTablicyHalo::showEvent(QShowEvent* event) {
  FormShow();
  window_rules::FitToScreen(this);
  QDialog::showEvent(event);
}

void TProgramowanieTablicyHalo::FormShow() {
  const QStringList shown = logic_.Load();
  // Where Load returns fewer texts than there are fields, value(i) yields an empty string, so the
  // remaining fields are blanked.
  for (int i = 0; i < Edits.size(); ++i) Edits[i]->setText(shown.value(i));
  // Without a base the image is closed: the amounts can only be sent.
  BitBtn4->setEnabled(logic_.CanStore());
  BitBtn2->setEnabled(logic_.CanSend());
}

QStringList TProgramowanieTablicyHalo::texts() const {
  QStringList out;
  // Index 0 holds entry 1, so Store and Send get the amounts in table order.
  for (const QLineEdit* e : Edits) out << e->text();
  return out;
}

void TProgramowanieTablicyHalo::BitBtn4Click() {
  // The fields are left as typed after storing.
  logic_.Store(texts());
}

void TProgramowanieTablicyHalo::BitBtn2Click() {
  // Disabling the dialog during the send keeps its buttons from being used meanwhile; afterwards,
  // focus goes back to the send button.
  setEnabled(false);
  logic_.Send(texts());
  setEnabled(true);
  BitBtn2->setFocus();
}

void TProgramowanieTablicyHalo::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Enter stores only when storing is enabled and is swallowed otherwise; it never sends.
    if (BitBtn4->isEnabled()) BitBtn4Click();
    return;
  }
  QDialog::keyPressEvent(event);  // Esc rejects
}
