/*
 * Reads the receipt header stored in the register and shows it in a text area, one line per header
 * line. The download is a single blocking call made with the window disabled. Its result replaces
 * the area's text only when a list comes back.
 */
#include "readout/TPobieranieNaglowka.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "readout/HeaderTurnover.h"
#include "readout/ReadoutWidgets.h"
#include "reports/ReportWidgets.h"
#include "widgets/WindowRules.h"

TPobieranieNaglowka::TPobieranieNaglowka(TRegisterLink& link, QWidget* parent)
    : QDialog(parent), link_(link) {
  setWindowTitle(QStringLiteral("Pobieranie nagłówka"));
  auto* top = new QVBoxLayout(this);
  Label1 = report_widgets::Title("Pobieranie nagłówka", this);
  top->addWidget(Label1);
  // The area is kLineWidth characters wide and one line taller than the header's kLines.
  Memo1 = readout_widgets::TextArea("Nagłówek", header_readout::kLineWidth,
                                    header_readout::kLines + 1, this);
  top->addWidget(Memo1, 1);
  auto* buttons = new QHBoxLayout;
  Button1 = report_widgets::Button("Pobierz nagłówek", this);
  Button1->setDefault(true);
  buttons->addStretch(1);
  buttons->addWidget(Button1);
  top->addLayout(buttons);
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  window_rules::Prepare(this, Memo1);
}

void TPobieranieNaglowka::showEvent(QShowEvent* event) {
  window_rules::FitToScreen(this);
  QDialog::showEvent(event);
}

void TPobieranieNaglowka::Button1Click() {
  setEnabled(false);
  const std::optional<QStringList> lines = header_readout::Download(link_);
  setEnabled(true);
  // A failed read leaves what the area showed.
  if (lines) Memo1->setPlainText(lines->join(QLatin1Char('\n')));
  // Focus goes back to the area after either outcome.
  Memo1->setFocus();
}
