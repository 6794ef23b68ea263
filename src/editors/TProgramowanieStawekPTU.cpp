/*
 * Dialog for the PTU rates, with one row per letter starting at A: a rate field and three radios
 * for taxed, exempt or inactive. Entry i of Edits, Taxed, Exempt and Inactive belong to the same
 * row, and a rate can be typed only while its row is taxed. On showing, the rows come from the
 * editor's stored block. rows() and setRows() convert between the widgets and
 * PtuRatesEditor::Rows, which Store and Send take and hand back.
 */
#include "editors/TProgramowanieStawekPTU.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "widgets/WindowRules.h"

TProgramowanieStawekPTU::TProgramowanieStawekPTU(const EditorSession& session, QWidget* parent)
    : QDialog(parent), logic_(session) {
  setWindowTitle(QStringLiteral("Edycja stawek PTU"));
  auto* top = new QVBoxLayout(this);
  Heading = window_rules::Heading(QStringLiteral("Programowanie stawek PTU"), this);
  top->addWidget(Heading);

  auto* grid = new QGridLayout;
  // Column 6 holds no widgets; its stretch takes the spare width so the rows stay packed to the
  // left.
  grid->setColumnStretch(6, 1);
  for (int i = 0; i < PtuRatesEditor::kLetters; ++i) {
    const QString letter = QStringLiteral("PTU %1").arg(QChar(u'A' + i));
    auto* caption = new QLabel(letter, this);
    auto* edit = new QLineEdit(QStringLiteral("0.00"), this);
    edit->setMaxLength(PtuRatesEditor::kTextLength);
    window_rules::FitToLength(edit);
    edit->setAccessibleName(letter);
    caption->setBuddy(edit);
    auto* percent = new QLabel(QStringLiteral("%"), this);
    // One group per row keeps a letter's three choices exclusive without tying the rows together.
    auto* group = new QButtonGroup(this);
    auto radio = [&](const char* text, QList<QRadioButton*>& list) {
      auto* r = new QRadioButton(QString::fromUtf8(text), this);
      r->setAccessibleName(letter + QLatin1Char(' ') + QString::fromUtf8(text));
      group->addButton(r);
      list.append(r);
      // Every toggle re-runs enableEdits, so a row's field follows its choice at once.
      connect(r, &QRadioButton::toggled, this, [this] { enableEdits(); });
      return r;
    };
    grid->addWidget(caption, i, 0);
    grid->addWidget(edit, i, 1);
    grid->addWidget(percent, i, 2);
    grid->addWidget(radio("Opodatkowana", Taxed), i, 3);
    grid->addWidget(radio("Zwolniona", Exempt), i, 4);
    grid->addWidget(radio("Nieaktywna", Inactive), i, 5);
    // A new row starts inactive, so its field is disabled once enableEdits runs below.
    Inactive.last()->setChecked(true);
    Edits.append(edit);
  }
  top->addLayout(grid);

  CheckBox1 = new QCheckBox(QStringLiteral("Potwiedzenie z klawiatury kasy"), this);
  top->addWidget(CheckBox1);
  BitBtn1 = new QPushButton(QStringLiteral("&Zapisz w bazie PC"), this);
  BitBtn2 = new QPushButton(QString::fromUtf8("&Wyślij do kasy"), this);
  BitBtn3 = new QPushButton(QStringLiteral("&Anuluj"), this);
  auto* buttons = window_rules::ButtonRow({BitBtn1, BitBtn2, BitBtn3});
  buttons->insertStretch(2, 1);
  top->addLayout(buttons);
  top->addStretch(1);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
  enableEdits();
  window_rules::Prepare(this, Edits.first());
}

void TProgramowanieStawekPTU::showEvent(QShowEvent* event) {
  // FormShow runs before the base showEvent, so the stored values are in place when the dialog
  // appears.
  FormShow();
  // The rows are known only now: the first rate that can be typed, else A's choice.
  QWidget* first = Taxed.first();
  for (QLineEdit* e : Edits)
    if (e->isEnabled()) {
      first = e;
      break;
    }
  first->setFocus(Qt::OtherFocusReason);
  window_rules::FitToScreen(this);
  QDialog::showEvent(event);
}

void TProgramowanieStawekPTU::FormShow() {
  setRows(PtuRatesEditor::RowsOf(logic_.StoredBlock(), rows()));
  // No base: the image is closed, so there is nothing to store into.
  BitBtn1->setEnabled(logic_.CanStore());
  BitBtn2->setEnabled(logic_.CanSend());
}

PtuRatesEditor::Rows TProgramowanieStawekPTU::rows() const {
  PtuRatesEditor::Rows r{};
  for (int i = 0; i < PtuRatesEditor::kLetters; ++i) {
    PtuRow& row = r[size_t(i)];
    row.text = Edits[i]->text();
    // A row with neither taxed nor exempt checked reads as inactive.
    row.kind = Taxed[i]->isChecked()    ? PtuRow::Kind::Taxed
               : Exempt[i]->isChecked() ? PtuRow::Kind::Exempt
                                        : PtuRow::Kind::Inactive;
  }
  return r;
}

void TProgramowanieStawekPTU::setRows(const PtuRatesEditor::Rows& r) {
  for (int i = 0; i < PtuRatesEditor::kLetters; ++i) {
    const PtuRow& row = r[size_t(i)];
    Edits[i]->setText(row.text);
    QRadioButton* chosen = row.kind == PtuRow::Kind::Taxed    ? Taxed[i]
                           : row.kind == PtuRow::Kind::Exempt ? Exempt[i]
                                                              : Inactive[i];
    chosen->setChecked(true);
  }
  // Called even when no radio changed, so the fields' enabled state always matches the rows just
  // set.
  enableEdits();
}

void TProgramowanieStawekPTU::enableEdits() {
  // A disabled field takes the style's inactive look, as the other forms' fields do.
  for (int i = 0; i < Edits.size(); ++i) Edits[i]->setEnabled(Taxed[i]->isChecked());
}

void TProgramowanieStawekPTU::BitBtn1Click() {
  // A failed store returns no rows and leaves the fields as typed; on success, the rows it returns
  // are shown.
  if (const auto stored = logic_.Store(rows())) setRows(*stored);
}

void TProgramowanieStawekPTU::BitBtn2Click() {
  PtuRatesEditor::Rows shown = rows();
  // The dialog is disabled for the send, so nothing can be clicked meanwhile. Send may rewrite
  // shown, which is then put back into the fields.
  setEnabled(false);
  logic_.Send(rows(), CheckBox1->isChecked(), &shown);
  setEnabled(true);
  setRows(shown);
  // Focus is put back on the send button once the dialog is enabled again.
  BitBtn2->setFocus();
}

void TProgramowanieStawekPTU::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Enter only stores, and only when storing is enabled; it never sends.
    if (BitBtn1->isEnabled()) BitBtn1Click();
    return;
  }
  QDialog::keyPressEvent(event);  // Esc rejects
}
