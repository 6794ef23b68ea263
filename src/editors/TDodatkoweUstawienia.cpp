/*
 * Builds one form control for each additional_settings field, in the order Fields lists them, and
 * sends their values with additional_settings::Send over the session's link. Controls keeps that
 * order, which values() relies on to match each control to its field index. The refresh button is
 * created disabled and has no click handler connected.
 */
#include "editors/TDodatkoweUstawienia.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/WindowRules.h"

namespace {
constexpr int kNumberLength = 10;  // 2147483647
constexpr int kFirstColumn = 10;   // fields of the left column
}  // namespace

// Fields with no items become line edits for numbers, and the rest become combo boxes holding
// those items. The first kFirstColumn fields go in the left column and the rest in the right.
TDodatkoweUstawienia::TDodatkoweUstawienia(const EditorSession& session, QWidget* parent)
    : QDialog(parent), s_(session) {
  setWindowTitle(QStringLiteral("Dodatkowe ustawienia"));
  auto* top = new QVBoxLayout(this);
  auto* columns = new QHBoxLayout;
  auto* left = new QFormLayout;
  auto* right = new QFormLayout;
  columns->addLayout(left);
  columns->addSpacing(24);
  columns->addLayout(right);
  top->addLayout(columns);
  const auto& fields = additional_settings::Fields();
  for (int i = 0; i < additional_settings::kFields; ++i) {
    const additional_settings::Field& field = fields[size_t(i)];
    auto* label = new QLabel(QString::fromUtf8(field.label), this);
    QWidget* control = nullptr;
    if (field.items.isEmpty()) {
      auto* edit = new QLineEdit(this);
      edit->setMaxLength(kNumberLength);
      window_rules::FitToLength(edit);
      control = edit;
    } else {
      auto* box = new QComboBox(this);
      box->addItems(field.items);
      control = box;
    }
    control->setAccessibleName(label->text());
    label->setBuddy(control);
    (i < kFirstColumn ? left : right)->addRow(label, control);
    Controls.append(control);
  }
  Button1 = new QPushButton(QString::fromUtf8("Wyślij"), this);
  Button2 = new QPushButton(QString::fromUtf8("Odśwież"), this);
  BitBtn3 = new QPushButton(QStringLiteral("&Anuluj"), this);
  // The register answers 21 bytes where 22 settings were sent: no layout of
  // them can be trusted to fill the form, so nothing is read back.
  Button2->setEnabled(false);
  Button2->setToolTip(QString::fromUtf8("Odczyt ustawień z kasy jest niedostępny."));
  auto* buttons = window_rules::ButtonRow({Button1, Button2, BitBtn3});
  buttons->insertStretch(2, 1);
  top->addLayout(buttons);
  top->addStretch(1);
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
  window_rules::Prepare(this, Controls.first());
}

// The window is fitted to the screen before the base class shows it.
void TDodatkoweUstawienia::showEvent(QShowEvent* event) {
  window_rules::FitToScreen(this);
  QDialog::showEvent(event);
}

// A combo box fills only position and a line edit only text; the other member of each value keeps
// its default.
additional_settings::Values TDodatkoweUstawienia::values() const {
  additional_settings::Values v;
  for (int i = 0; i < additional_settings::kFields; ++i) {
    if (auto* box = qobject_cast<QComboBox*>(Controls[i]))
      v[size_t(i)].position = box->currentIndex();
    if (auto* edit = qobject_cast<QLineEdit*>(Controls[i])) v[size_t(i)].text = edit->text();
  }
  return v;
}

// The whole dialog is disabled while Send runs, so no second click can start another send. Focus
// returns to the send button afterwards.
void TDodatkoweUstawienia::Button1Click() {
  setEnabled(false);
  additional_settings::Send(s_.link, values());
  setEnabled(true);
  Button1->setFocus();
}
