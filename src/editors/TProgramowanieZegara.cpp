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

namespace {
QLabel* HeadingLabel(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  QFont f = l->font();
  f.setBold(true);
  f.setPointSize(f.pointSize() + 3);
  l->setFont(f);
  return l;
}
}  // namespace

TProgramowanieZegara::TProgramowanieZegara(const EditorSession& session, QWidget* parent)
    : QDialog(parent), s_(session) {
  const QString caption = QStringLiteral("Programowanie zegara");
  setWindowTitle(caption);
  auto* top = new QVBoxLayout(this);
  top->addWidget(HeadingLabel(caption, this));
  auto* form = new QFormLayout;
  DateTimePicker1 = new QDateEdit(this);
  DateTimePicker1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  DateTimePicker1->setCalendarPopup(true);
  DateTimePicker2 = new QTimeEdit(this);
  DateTimePicker2->setDisplayFormat(QStringLiteral("HH:mm:ss"));
  auto* dateLabel = new QLabel(QStringLiteral("Data (rrrr-mm-dd)"), this);
  dateLabel->setBuddy(DateTimePicker1);
  DateTimePicker1->setAccessibleName(dateLabel->text());
  auto* timeLabel = new QLabel(QStringLiteral("Godzina (gg:mm:ss) "), this);
  timeLabel->setBuddy(DateTimePicker2);
  DateTimePicker2->setAccessibleName(timeLabel->text().trimmed());
  form->addRow(dateLabel, DateTimePicker1);
  form->addRow(timeLabel, DateTimePicker2);
  top->addLayout(form);
  auto* buttons = new QHBoxLayout;
  BitBtn2 = new QPushButton(QString::fromUtf8("&Wyślij do kasy"), this);
  BitBtn3 = new QPushButton(QStringLiteral("&Anuluj"), this);
  for (QPushButton* b : {BitBtn2, BitBtn3}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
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
  const QDateTime now = QDateTime::currentDateTime();
  DateTimePicker1->setDate(now.date());
  DateTimePicker2->setTime(now.time());
}

void TProgramowanieZegara::BitBtn2Click() {
  setEnabled(false);
  clock_and_nip::SendClockSetting(s_.link, DateTimePicker1->date(), DateTimePicker2->time());
  setEnabled(true);
  BitBtn2->setFocus();
}

void TProgramowanieZegara::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    BitBtn2Click();
    return;
  }
  QDialog::keyPressEvent(event);  // Esc rejects
}
