/*
 * Shows the register's goods-group turnover as text lines in a plain text area. The constructor
 * only lays out the heading, the area and two buttons. Button1Click does the work: it clears the
 * area, disables the whole window, and lets turnover_readout::Download hand back lines in batches
 * that are appended as they arrive. It then moves back to the top.
 */
#include "readout/TObrotGrup.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

#include "readout/HeaderTurnover.h"
#include "readout/ReadoutWidgets.h"
#include "reports/ReportWidgets.h"
#include "widgets/WindowRules.h"

TObrotGrup::TObrotGrup(TRegisterLink& link, QWidget* parent) : QDialog(parent), link_(link) {
  setWindowTitle(QStringLiteral("Obrót grup towarowych"));
  auto* top = new QVBoxLayout(this);
  Label1 = report_widgets::Title("Odczyt obrotu grup towarowych", this);
  top->addWidget(Label1);
  Memo1 = readout_widgets::TextArea("Obrót grup towarowych", 36, 22, this);
  top->addWidget(Memo1, 1);
  auto* buttons = new QHBoxLayout;
  Button1 = report_widgets::Button("&Odśwież", this);
  Button1->setDefault(true);
  Button2 = report_widgets::Button("&Anuluj", this);
  buttons->addStretch(1);
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  top->addLayout(buttons);
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  window_rules::Prepare(this, Memo1);
}

void TObrotGrup::showEvent(QShowEvent* event) {
  // Fits the window to the screen on every show, before the base class shows it.
  window_rules::FitToScreen(this);
  QDialog::showEvent(event);
}

void TObrotGrup::Button1Click() {
  Memo1->clear();
  setEnabled(false);
  // Each batch is appended and painted at once. User input is excluded while events are pumped, so
  // no click or key is handled mid-download.
  turnover_readout::Download(link_, [this](const QStringList& lines) {
    for (const QString& l : lines) Memo1->appendPlainText(l);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  });
  // The first month first.
  Memo1->moveCursor(QTextCursor::Start);
  Memo1->ensureCursorVisible();
  // Re-enabled unconditionally once Download returns.
  setEnabled(true);
  Memo1->setFocus();
}
