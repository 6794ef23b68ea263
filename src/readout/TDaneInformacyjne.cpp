/*
 * A dialog that shows the register's identification and status block, with one caption and one
 * framed value label for each entry of register_info::Fields. The constructor lays out the
 * ungrouped fields over two columns and the grouped ones in three boxes on the right. It stores
 * the labels in Captions and Values in Fields order, so Show can fill them by index. The download
 * button disables the content, shows a "Czekaj..." panel and calls register_info::Read. On success
 * it fills the labels and greys the currency-change details when no change is planned.
 */
#include "readout/TDaneInformacyjne.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "link/TRegisterLink.h"
#include "reports/ReportWidgets.h"
#include "widgets/WindowRules.h"

namespace ri = register_info;

namespace {

// The widest text a value line of the field can show.
QString Widest(const ri::Field& f) {
  using R = ri::Rule;
  // Worst-case strings, used only to reserve label width. Text reserves W times the larger of its
  // two widths, so the NIP reserves 17.
  switch (f.rule) {
    case R::Version: return QStringLiteral("655,35");
    case R::Text: return QString(qMax(f.width, f.longWidth), QLatin1Char('W'));
    case R::Number: return QStringLiteral("4294967295");
    case R::Mode: return QStringLiteral("NIEFISKALNY");
    case R::Memory: return QStringLiteral("ZAMKNIĘTA. TYLKO DO ODCZYTU");
    case R::Date: return QStringLiteral("31-12-25599");
    case R::DayTime:
    case R::DayTimeSet:
    // The 16-bit year of ChangeDate can reach 65535, so all three date-and-time rules reserve that
    // much.
    case R::ChangeDate: return QStringLiteral("23:59   31-12-65535");
    case R::Medium: return QStringLiteral("Niezainicjowany");
    case R::YesNo: return QStringLiteral("TAK");
    case R::ComPort:
    case R::UsbPort: return QStringLiteral("Komputer PC");
  }
  return {};
}

}  // namespace

TDaneInformacyjne::TDaneInformacyjne(TRegisterLink& link, QWidget* parent)
    : QDialog(parent), link_(link) {
  setWindowTitle(QStringLiteral("Dane informacyjne kasy"));
  auto* top = new QVBoxLayout(this);
  content_ = new QWidget(this);
  auto* body = new QVBoxLayout(content_);
  body->setContentsMargins(0, 0, 0, 0);
  top->addWidget(content_);
  Label1 = report_widgets::Title("Dane informacyjne kasy", content_);
  body->addWidget(Label1);

  // Plain fields in the left column, the three groups on the right.
  auto* columns = new QHBoxLayout;
  auto* left = new QGridLayout;
  auto* right = new QVBoxLayout;
  columns->addLayout(left, 1);
  columns->addLayout(right, 1);
  body->addLayout(columns);

  struct Box {
    ri::Group group;
    const char* title;
    QGridLayout* grid = nullptr;
  };
  // Each grid is created by the loop below and later found by matching a field's group.
  Box boxes[] = {{ri::Group::DailyReport, "Dane ostatniego raportu dobowego"},
                 {ri::Group::CurrencyChange, "Zmiana waluty ewidencyjnej"},
                 {ri::Group::Ports, "Porty wyjścia"}};
  for (Box& b : boxes) {
    auto* g = new QGroupBox(QString::fromUtf8(b.title), content_);
    b.grid = new QGridLayout(g);
    b.grid->setColumnStretch(1, 1);
    right->addWidget(g);
  }
  right->addStretch(1);
  left->setColumnStretch(1, 1);

  const auto& fields = ri::Fields();
  // Half of the plain fields stay in the left column, the rest go right.
  int plain = 0;
  for (const ri::Field& f : fields) plain += f.group == ri::Group::None ? 1 : 0;
  auto* rightPlain = new QGridLayout;
  rightPlain->setColumnStretch(1, 1);
  // Inserted at position 0 so these fields sit above the three boxes added earlier.
  right->insertLayout(0, rightPlain);
  int seen = 0;
  for (const ri::Field& f : fields) {
    auto* caption = new QLabel(QString::fromUtf8(f.caption), content_);
    auto* value = new QLabel(content_);
    value->setFrameShape(QFrame::StyledPanel);
    value->setFrameShadow(QFrame::Sunken);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    window_rules::ReserveWidth(value, {Widest(f)});
    window_rules::ReserveSpace(value);
    caption->setBuddy(value);
    QGridLayout* grid = nullptr;
    if (f.group == ri::Group::None) {
      // There are 21 ungrouped fields: the first (21 + 1) / 2 + 2 = 13 go left and the other 8 go
      // right.
      grid = seen < (plain + 1) / 2 + 2 ? left : rightPlain;
      ++seen;
    } else {
      // Every group other than None has a box here, so grid is set for each grouped field.
      for (Box& b : boxes)
        if (b.group == f.group) grid = b.grid;
    }
    const int row = grid->rowCount();
    grid->addWidget(caption, row, 0);
    grid->addWidget(value, row, 1);
    // Both lists grow in Fields order, so index i matches Info::values[i] and ChangePlannedField.
    Captions.push_back(caption);
    Values.push_back(value);
  }

  // Lines keep their height; extra height goes below them.
  for (QGridLayout* g : {left, rightPlain}) g->setRowStretch(g->rowCount(), 1);

  auto* buttons = new QHBoxLayout;
  Button1 = report_widgets::Button("Pobierz dane informacyjne", content_);
  Button1->setDefault(true);
  Button2 = report_widgets::Button("Anuluj", content_);
  buttons->addStretch(1);
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  body->addLayout(buttons);

  // The panel sits in the top layout, outside content_, so disabling content_ leaves it enabled;
  // it stays hidden except during a read.
  Panel1 = new QFrame(this);
  Panel1->setFrameShape(QFrame::Box);
  auto* pl = new QHBoxLayout(Panel1);
  pl->addWidget(new QLabel(QStringLiteral("Czekaj..."), Panel1));
  Panel1->hide();
  window_rules::ReserveSpace(Panel1);
  top->addWidget(Panel1);

  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  window_rules::Prepare(this, Button1);
}

// The dialog is fitted to the screen on every show, before the base handling.
void TDaneInformacyjne::showEvent(QShowEvent* event) {
  window_rules::FitToScreen(this);
  QDialog::showEvent(event);
}

void TDaneInformacyjne::Show(const ri::Info& info) {
  // values.value(i) yields an empty string past the end, so a short Info blanks the remaining
  // labels.
  for (size_t i = 0; i < Values.size(); ++i) Values[i]->setText(info.values.value(int(i)));
  // "NIE" greys the new symbol and the date of the change; their values stay.
  const int planned = ri::ChangePlannedField();
  // Disabled labels grey out but keep their text; the bound on Values.size() keeps the indices
  // inside the label list.
  for (int i = planned + 1; i <= planned + 2 && i < int(Values.size()); ++i) {
    Captions[size_t(i)]->setEnabled(info.changePlanned);
    Values[size_t(i)]->setEnabled(info.changePlanned);
  }
}

void TDaneInformacyjne::Button1Click() {
  // Disabling content_ blocks clicks on the fields and buttons while the read runs.
  content_->setEnabled(false);
  Panel1->show();
  // Lets the panel paint before the blocking read, without handling user input that could start a
  // second click.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  // Read shows its own message on failure; a failed read leaves the labels as they were.
  const std::optional<ri::Info> info = ri::Read(link_);
  Panel1->hide();
  content_->setEnabled(true);
  if (info) Show(*info);
  // Focus goes back to the button, since disabling content_ may have moved it elsewhere.
  Button1->setFocus();
}
