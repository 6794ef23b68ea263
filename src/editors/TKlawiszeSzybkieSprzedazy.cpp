/*
 * Dialog that assigns a sale function, a kind and a number to each of a cashier's keys F1..F10.
 * Nothing is read from the register, so every combo starts on its first item. row(key) gathers a
 * key's three combo indexes into a QuickSaleRow. A key's "Wyslij" button sends that one row with
 * SendQuickSaleKey, and Button11 sends all rows with SendQuickSaleKeys. The cashier number is the
 * cashier combo index plus one. showWait shows "Czekaj..." during each send.
 */
#include "editors/TKlawiszeSzybkieSprzedazy.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/WindowRules.h"

namespace {
// Combo indexes 0..9 stand for cashiers 1..10.
constexpr int kCashiers = 10;
const QString kWait = QStringLiteral("Czekaj...");

// Sets an accessible name because only the function combo of each row gets a label buddy.
QComboBox* Combo(const QStringList& items, const QString& name, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->addItems(items);
  box->setAccessibleName(name);
  return box;
}
}  // namespace

TKlawiszeSzybkieSprzedazy::TKlawiszeSzybkieSprzedazy(const EditorSession& session, QWidget* parent)
    : QDialog(parent), s_(session) {
  setWindowTitle(QString::fromUtf8("Klawisze szybkie funkcji sprzedaży"));
  auto* top = new QVBoxLayout(this);
  auto* head = new QHBoxLayout;
  auto* cashierCaption = new QLabel(QStringLiteral("&Numer kasjera"), this);
  ComboBox12 = new QComboBox(this);
  for (int c = 1; c <= kCashiers; ++c) ComboBox12->addItem(QString::number(c));
  cashierCaption->setBuddy(ComboBox12);
  ComboBox12->setAccessibleName(QStringLiteral("Numer kasjera"));
  head->addWidget(cashierCaption);
  head->addWidget(ComboBox12);
  head->addStretch(1);
  top->addLayout(head);

  QStringList numbers;
  // The "Numer" column is sent as its index, not its text, so the item "1" goes out as 0.
  for (int n = 1; n <= key_sends::kNumbers; ++n) numbers << QString::number(n);
  auto* grid = new QGridLayout;
  grid->setColumnStretch(1, 1);
  // The two heading rows take rows 0 and 1, so key k sits on grid row k + 1.
  grid->addWidget(new QLabel(QString::fromUtf8("Tylko dla rabatów i narzutów"), this), 0, 2);
  grid->addWidget(
      new QLabel(QString::fromUtf8("Dla rabatu, narzutu, opakowań, formy płatności"), this), 0, 3);
  grid->addWidget(new QLabel(QStringLiteral("Funkcja"), this), 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("Rodzaj"), this), 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Numer"), this), 1, 3);
  for (int k = 1; k <= key_sends::kKeys; ++k) {
    const int row = k + 1;
    auto* caption = new QLabel(QStringLiteral("F%1").arg(k), this);
    auto* function = Combo(key_sends::QuickSaleNames(), QStringLiteral("Funkcja F%1").arg(k), this);
    caption->setBuddy(function);
    auto* kind = Combo(key_sends::QuickSaleKinds(), QStringLiteral("Rodzaj F%1").arg(k), this);
    auto* number = Combo(numbers, QStringLiteral("Numer F%1").arg(k), this);
    auto* send = new QPushButton(QStringLiteral("Wyslij"), this);
    send->setAccessibleName(QStringLiteral("Wyslij F%1").arg(k));
    // Without autoDefault, a focused "Wyslij" does not become the default button, so Enter still
    // goes to Button11.
    send->setAutoDefault(false);
    grid->addWidget(caption, row, 0);
    grid->addWidget(function, row, 1);
    grid->addWidget(kind, row, 2);
    grid->addWidget(number, row, 3);
    grid->addWidget(send, row, 4);
    Functions.append(function);
    Kinds.append(kind);
    Numbers.append(number);
    Sends.append(send);
    // k is captured by value and stays 1-based; row() converts it.
    connect(send, &QPushButton::clicked, this, [this, k] { SendClick(k); });
  }
  top->addLayout(grid);

  auto* bottom = new QHBoxLayout;
  WaitPanel = new QLabel(this);
  // The width for "Czekaj..." is reserved up front, so the layout does not shift when the text
  // appears.
  window_rules::ReserveWidth(WaitPanel, {kWait});
  bottom->addWidget(WaitPanel);
  bottom->addStretch(1);
  Button11 = new QPushButton(QString::fromUtf8("Wyślij do kasy\nwszystkie klawisze"), this);
  Button11->setDefault(true);
  // Nothing reads these keys from the register, so there is nothing to refresh.
  Refresh = new QPushButton(QString::fromUtf8("&Odśwież"), this);
  // Hidden rather than omitted, so the member stays valid.
  Refresh->setVisible(false);
  BitBtn1 = new QPushButton(QStringLiteral("&Anuluj"), this);
  BitBtn1->setAutoDefault(false);
  bottom->addWidget(Button11);
  bottom->addWidget(Refresh);
  bottom->addWidget(BitBtn1);
  top->addLayout(bottom);
  top->addStretch(1);
  connect(Button11, &QPushButton::clicked, this, [this] { Button11Click(); });
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
  window_rules::Prepare(this, ComboBox12);
}

void TKlawiszeSzybkieSprzedazy::showEvent(QShowEvent* event) {
  window_rules::FitToScreen(this);
  QDialog::showEvent(event);
}

void TKlawiszeSzybkieSprzedazy::showWait(bool on) {
  WaitPanel->setText(on ? kWait : QString());
  // repaint() draws right away, because the send that follows blocks before the event loop could
  // draw.
  WaitPanel->repaint();
}

// key is 1-based: F1 reads index 0 of each list. A key outside 1..kKeys would index past the
// lists.
key_sends::QuickSaleRow TKlawiszeSzybkieSprzedazy::row(int key) const {
  return {Functions[key - 1]->currentIndex(), Kinds[key - 1]->currentIndex(),
          Numbers[key - 1]->currentIndex()};
}

bool TKlawiszeSzybkieSprzedazy::SendClick(int key) {
  showWait(true);
  // Cashier combo index 0 is sent as cashier 1.
  const bool ok =
      key_sends::SendQuickSaleKey(s_.link, ComboBox12->currentIndex() + 1, key, row(key));
  showWait(false);
  return ok;
}

void TKlawiszeSzybkieSprzedazy::Button11Click() {
  std::array<key_sends::QuickSaleRow, key_sends::kKeys> rows{};
  // All rows are read before the dialog is disabled.
  for (int k = 1; k <= key_sends::kKeys; ++k) rows[size_t(k - 1)] = row(k);
  setEnabled(false);
  showWait(true);
  // During the send, the callback lets the window repaint but drops user input, and the disabled
  // dialog blocks clicks as well; the result is ignored.
  key_sends::SendQuickSaleKeys(s_.link, ComboBox12->currentIndex() + 1, rows, [] {
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  });
  showWait(false);
  setEnabled(true);
  Button11->setFocus();
}
