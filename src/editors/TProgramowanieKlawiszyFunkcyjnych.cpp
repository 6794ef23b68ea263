/*
 * Dialog that assigns a report to each of a cashier's keys F1..F10 and sends it straight to the
 * register. Each key's "Wyslij" button sends that key's list index through SendFunctionKey.
 * Button11 collects all indexes and sends them with SendFunctionKeys. The cashier number is the
 * cashier combo index plus one.
 */
#include "editors/TProgramowanieKlawiszyFunkcyjnych.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "editors/KeySends.h"
#include "widgets/WindowRules.h"

namespace {
constexpr int kCashiers = 10;
const QString kWait = QStringLiteral("Czekaj...");
}  // namespace

TProgramowanieKlawiszyFunkcyjnych::TProgramowanieKlawiszyFunkcyjnych(const EditorSession& session,
                                                                     QWidget* parent)
    : QDialog(parent), s_(session) {
  setWindowTitle(QString::fromUtf8("Programowanie klawiszy funkcyjnych"));
  auto* top = new QVBoxLayout(this);
  auto* head = new QHBoxLayout;
  auto* cashierCaption = new QLabel(QStringLiteral("&Numer kasjera"), this);
  ComboBox1 = new QComboBox(this);
  // Combo indexes 0..9 stand for cashiers 1..10.
  for (int c = 1; c <= kCashiers; ++c) ComboBox1->addItem(QString::number(c));
  cashierCaption->setBuddy(ComboBox1);
  ComboBox1->setAccessibleName(QStringLiteral("Numer kasjera"));
  head->addWidget(cashierCaption);
  head->addWidget(ComboBox1);
  head->addStretch(1);
  top->addLayout(head);

  auto* grid = new QGridLayout;
  grid->setColumnStretch(1, 1);
  for (int k = 1; k <= key_sends::kKeys; ++k) {
    auto* caption = new QLabel(QStringLiteral("F%1").arg(k), this);
    auto* box = new QComboBox(this);
    // Every key offers the same list, and the chosen index is what is sent.
    box->addItems(key_sends::FunctionKeyNames());
    box->setAccessibleName(QStringLiteral("Funkcja F%1").arg(k));
    caption->setBuddy(box);
    auto* send = new QPushButton(QStringLiteral("Wyslij"), this);
    send->setAccessibleName(QStringLiteral("Wyslij F%1").arg(k));
    // Keeps Enter on Button11 even when a "Wyslij" button has focus.
    send->setAutoDefault(false);
    grid->addWidget(caption, k - 1, 0);
    grid->addWidget(box, k - 1, 1);
    grid->addWidget(send, k - 1, 2);
    Functions.append(box);
    Sends.append(send);
    connect(send, &QPushButton::clicked, this, [this, k] { SendClick(k); });
  }
  top->addLayout(grid);

  auto* bottom = new QHBoxLayout;
  // The panel keeps its place while empty, so nothing moves when it shows.
  WaitPanel = new QLabel(this);
  window_rules::ReserveWidth(WaitPanel, {kWait});
  bottom->addWidget(WaitPanel);
  bottom->addStretch(1);
  Button11 = new QPushButton(QString::fromUtf8("Wyślij do kasy\nwszystkie klawisze"), this);
  Button11->setDefault(true);
  bottom->addWidget(Button11);
  top->addLayout(bottom);
  top->addStretch(1);
  connect(Button11, &QPushButton::clicked, this, [this] { Button11Click(); });
  window_rules::Prepare(this, ComboBox1);
}

void TProgramowanieKlawiszyFunkcyjnych::showEvent(QShowEvent* event) {
  window_rules::FitToScreen(this);
  QDialog::showEvent(event);
}

void TProgramowanieKlawiszyFunkcyjnych::showWait(bool on) {
  WaitPanel->setText(on ? kWait : QString());
  // Paints right away, because the blocking send would keep the event loop from drawing.
  WaitPanel->repaint();
}

// key is 1-based: F1 reads Functions[0]. The result is returned, but the button's lambda ignores
// it.
bool TProgramowanieKlawiszyFunkcyjnych::SendClick(int key) {
  showWait(true);
  const bool ok = key_sends::SendFunctionKey(s_.link, ComboBox1->currentIndex() + 1, key,
                                             Functions[key - 1]->currentIndex());
  showWait(false);
  return ok;
}

void TProgramowanieKlawiszyFunkcyjnych::Button11Click() {
  std::array<int, key_sends::kKeys> positions{};
  // positions[k] holds key F(k + 1).
  for (int k = 0; k < key_sends::kKeys; ++k) positions[size_t(k)] = Functions[k]->currentIndex();
  // Disabled while sending. The callback repaints but drops user input, and the outcome of the
  // batch send is not checked.
  setEnabled(false);
  showWait(true);
  key_sends::SendFunctionKeys(s_.link, ComboBox1->currentIndex() + 1, positions, [] {
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  });
  showWait(false);
  setEnabled(true);
  Button11->setFocus();
}
