/*
 * Downloads the register's per-goods sales into table_, lists them, exports them to CSV and clears
 * them in the register. A download runs synchronously inside Button1Click. While it runs, content_
 * holds the main controls and is disabled, and a progress panel with its own cancel button is
 * shown. The progress callback updates the counter and pumps events, so that cancel can still be
 * pressed. busy_ marks a running download: the three main button handlers return early while it is
 * set, and Escape and closing the window turn into a cancel.
 */
#include "readout/TSciaganieSprzedazy.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "link/TRegisterLink.h"
#include "reports/ReportWidgets.h"
#include "widgets/ListCaption.h"
#include "widgets/WindowRules.h"

namespace {

// Width reserved for the counter label, as four zero digits, so the label keeps its width while
// the count grows up to four digits.
constexpr int kCounterDigits = 4;

}  // namespace

TSciaganieSprzedazy::TSciaganieSprzedazy(TRegisterLink& link, Today today, QWidget* parent)
    : QDialog(parent), link_(link), today_(std::move(today)) {
  setWindowTitle(QStringLiteral("Ściąganie sprzedaży"));
  auto* top = new QVBoxLayout(this);
  // content_ holds every control a download must lock. Panel1 is added to top outside it, so the
  // panel stays enabled while content_ is disabled.
  content_ = new QWidget(this);
  content_->setContentsMargins(0, 0, 0, 0);
  auto* body = new QVBoxLayout(content_);
  body->setContentsMargins(0, 0, 0, 0);
  top->addWidget(content_);

  Label1 = report_widgets::Title("Ściąganie sprzedaży", content_);
  body->addWidget(Label1);

  ListBox1 = new QListWidget(content_);
  ListBox1->setFont(window_rules::FixedPitchFont());
  ListBox1->setAccessibleName(QStringLiteral("Sprzedaż"));
  ListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  ListBox1->setProperty(ListCaption::kPlainEntries, true);
  const QString caption = SalesTable::CaptionLine();
  // As wide as a whole line beside the scroll bar.
  const QFontMetrics fm(ListBox1->font());
  // Minimum width is the caption line plus two spaces in the list's fixed-pitch font, the
  // always-shown vertical scroll bar, both frame edges and 8 pixels.
  ListBox1->setMinimumWidth(fm.horizontalAdvance(caption + QStringLiteral("  ")) +
                            ListBox1->verticalScrollBar()->sizeHint().width() +
                            2 * ListBox1->frameWidth() + 8);
  ListBox1->setMinimumHeight(fm.lineSpacing() * 16);
  body->addWidget(new ListCaption(caption, ListBox1, content_));
  body->addWidget(ListBox1, 1);

  CheckBox1 = new QCheckBox(QStringLiteral("Ściągaj tylko niezerowe rekordy"), content_);
  // Checked by default. Its state is read once when a download starts and passed to
  // sales::Download.
  CheckBox1->setChecked(true);
  body->addWidget(CheckBox1);

  auto* buttons = new QHBoxLayout;
  Button1 = report_widgets::Button("Ściągnij &sprzedaż", content_);
  Button2 = report_widgets::Button("&Kasuj sprzedaż", content_);
  Button3 = report_widgets::Button("Eksportuj do CSV", content_);
  Button4 = report_widgets::Button("&Anuluj", content_);
  Button1->setDefault(true);
  for (QPushButton* b : {Button1, Button2, Button3}) buttons->addWidget(b);
  buttons->addStretch(1);
  buttons->addWidget(Button4);
  body->addLayout(buttons);

  Panel1 = new QFrame(this);
  Panel1->setFrameShape(QFrame::Box);
  auto* pl = new QHBoxLayout(Panel1);
  pl->addWidget(new QLabel(QStringLiteral("Trwa wysyłanie sprzedaży bazy towarowej..."), Panel1));
  pl->addStretch(1);
  auto* countCaption = new QLabel(QStringLiteral("Liczba wysłanych towarów:"), Panel1);
  Label3 = new QLabel(QStringLiteral("0"), Panel1);
  window_rules::ReserveWidth(Label3, {QString(kCounterDigits, QLatin1Char('0'))});
  countCaption->setBuddy(Label3);
  pl->addWidget(countCaption);
  pl->addWidget(Label3);
  Button5 = report_widgets::Button("Anuluj", Panel1);
  Button5->setAccessibleName(QStringLiteral("Anuluj ściąganie"));
  pl->addWidget(Button5);
  Panel1->hide();
  window_rules::ReserveSpace(Panel1);
  top->addWidget(Panel1);

  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
  connect(Button4, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
  window_rules::Prepare(this, ListBox1);
}

void TSciaganieSprzedazy::showEvent(QShowEvent* event) {
  window_rules::FitToScreen(this);
  QDialog::showEvent(event);
}

void TSciaganieSprzedazy::ShowList() {
  ListBox1->clear();
  ListBox1->addItems(table_.ListLines());
}

void TSciaganieSprzedazy::Button1Click() {
  // Guards against re-entry through the event pumping below.
  if (busy_) return;
  busy_ = true;
  // Resets the counter and list, locks content_, shows the panel with focus on its cancel, then
  // pumps events once so the panel is painted before the blocking download starts.
  Label3->setText(QStringLiteral("0"));
  ListBox1->clear();
  content_->setEnabled(false);
  Panel1->show();
  Button5->setFocus();
  QApplication::processEvents();
  sales::Download(link_, table_, CheckBox1->isChecked(), [this](int stored) {
    Label3->setText(QString::number(stored));
    // The panel's cancel is the one control that takes input meanwhile.
    QApplication::processEvents();
  });
  // The list is rebuilt from table_ whenever Download returns, cancelled or not. busy_ is cleared
  // only after the panel is hidden and content_ re-enabled.
  ShowList();
  Panel1->hide();
  content_->setEnabled(true);
  busy_ = false;
  ListBox1->setFocus();
}

void TSciaganieSprzedazy::Button2Click() {
  if (busy_) return;
  // Clearing shows no panel and does not set busy_. content_ is disabled only for the duration of
  // the call.
  content_->setEnabled(false);
  sales::Clear(link_);
  content_->setEnabled(true);
}

void TSciaganieSprzedazy::Button3Click() {
  if (busy_) return;
  // The injected Today function, when set, decides the date passed to the export; otherwise the
  // system date is used.
  const QDate today = today_ ? today_() : QDate::currentDate();
  const QString written = sales::Export(link_.prompts(), table_, today, folder_);
  // An empty result leaves folder_ unchanged. Otherwise the next export starts from the directory
  // of the file just written.
  if (!written.isEmpty()) folder_ = QFileInfo(written).absolutePath();
}

void TSciaganieSprzedazy::Button5Click() {
  // Only raises the link's UserAbort flag. Button1Click restores the panel, content_ and busy_
  // once sales::Download returns.
  link_.UserAbort = true;
}

void TSciaganieSprzedazy::keyPressEvent(QKeyEvent* event) {
  if (busy_) {
    // Escape during a download cancels it; nothing else closes the window then.
    if (event->key() == Qt::Key_Escape) Button5Click();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TSciaganieSprzedazy::reject() {
  // QDialog routes closing the window through reject, so while busy the window stays open and a
  // cancel is sent instead.
  if (busy_) {
    Button5Click();
    return;
  }
  QDialog::reject();
}
