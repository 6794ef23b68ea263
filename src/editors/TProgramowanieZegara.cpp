/*
 * Dialog that sends a date and a time, picked in two editors, to the register through
 * clock_and_nip::SendClockSetting over the session's link. Each time it is shown, both editors are
 * reset to the current local date and time. Sending leaves the dialog open; only Anuluj or Esc
 * closes it.
 */
#include "editors/TProgramowanieZegara.h"

#include <QDateEdit>
#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "editors/ClockAndNip.h"
#include "widgets/WindowRules.h"

TProgramowanieZegara::TProgramowanieZegara(const EditorSession& session, QWidget* parent)
    : QDialog(parent), s_(session) {
  const QString caption = QStringLiteral("Programowanie zegara");
  setWindowTitle(caption);
  auto* top = new QVBoxLayout(this);
  top->addWidget(window_rules::Heading(caption, this));
  auto* form = new QFormLayout;
  DateTimePicker1 = new QDateEdit(this);
  DateTimePicker1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  DateTimePicker1->setCalendarPopup(true);
  DateTimePicker2 = new QTimeEdit(this);
  DateTimePicker2->setDisplayFormat(QStringLiteral("HH:mm:ss"));
  auto* dateLabel = new QLabel(QStringLiteral("Data (rrrr-mm-dd)"), this);
  dateLabel->setBuddy(DateTimePicker1);
  DateTimePicker1->setAccessibleName(dateLabel->text());
  // The trailing space in this caption is trimmed off before it becomes the accessible name below.
  auto* timeLabel = new QLabel(QStringLiteral("Godzina (gg:mm:ss) "), this);
  timeLabel->setBuddy(DateTimePicker2);
  DateTimePicker2->setAccessibleName(timeLabel->text().trimmed());
  form->addRow(dateLabel, DateTimePicker1);
  form->addRow(timeLabel, DateTimePicker2);
  top->addLayout(form);
  BitBtn2 = new QPushButton(QString::fromUtf8("&Wyślij do kasy"), this);
  BitBtn3 = new QPushButton(QStringLiteral("&Anuluj"), this);
  auto* buttons = window_rules::ButtonRow({BitBtn2, BitBtn3});
  buttons->insertStretch(1, 1);
  top->addLayout(buttons);
  top->addStretch(1);
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
  window_rules::Prepare(this, DateTimePicker1);
}

void TProgramowanieZegara::showEvent(QShowEvent* event) {
  FormShow();
  window_rules::FitToScreen(this);
  QDialog::showEvent(event);
}

void TProgramowanieZegara::FormShow() {
  // Date and time come from one reading of the clock, so they cannot disagree around midnight.
  const QDateTime now = QDateTime::currentDateTime();
  DateTimePicker1->setDate(now.date());
  DateTimePicker2->setTime(now.time());
}

void TProgramowanieZegara::BitBtn2Click() {
  // Disabling the dialog during the send blocks repeated clicks, and focus returns to the send
  // button afterwards.
  setEnabled(false);
  clock_and_nip::SendClockSetting(s_.link, DateTimePicker1->date(), DateTimePicker2->time());
  setEnabled(true);
  BitBtn2->setFocus();
}

void TProgramowanieZegara::keyPressEvent(QKeyEvent* event) {
  // Enter always sends, whatever control has focus.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    BitBtn2Click();
    return;
  }
  QDialog::keyPressEvent(event);  // Esc rejects
}
