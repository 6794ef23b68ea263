/*
 * Drives a checklist dialog for a new register: each grid row pairs a step's caption panel, an
 * optional input, a button and a mark label. Every step button hands its work to run(), which
 * shows the wait text, disables the dialog, calls the matching NewPackage method, then calls
 * refresh() to redraw the marks and port results from what NewPackage reports. Marks are appended
 * in row order, so Marks[i] lines up with NewPackage::Step(i). Timer1 keeps the date and time
 * editors on the now_ clock while the dialog is shown, and a plain e key briefly shows the build
 * stamp.
 */
#include "editors/TProgramowanieNowegoPakietu.h"

#include <QApplication>
#include <QDateEdit>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "link/TRegisterLink.h"
#include "widgets/WindowRules.h"

namespace {

const QString kWait = QStringLiteral("Czekaj...");
const QString kMark = QString::fromUtf8("✔ Wykonano");
const QString kPortOk = QStringLiteral("OK");
// The build the service staff ask about.
const QString kBuildStamp = QStringLiteral("Data kompilacji: ") + QStringLiteral("Jun 30 2014") +
                            QStringLiteral(" ") + QStringLiteral("10:56:21");

// Puts each string on its own label in a framed box with no spacing, so a caption given as two
// strings shows on two lines.
QFrame* Panel(const QStringList& lines, QWidget* parent) {
  auto* frame = new QFrame(parent);
  frame->setFrameShape(QFrame::StyledPanel);
  auto* box = new QVBoxLayout(frame);
  box->setContentsMargins(6, 4, 6, 4);
  box->setSpacing(0);
  for (const QString& line : lines) box->addWidget(new QLabel(line, frame));
  return frame;
}

}  // namespace

// An empty Now falls back to the system clock, so a caller can pass a fixed clock and normal use
// needs none.
TProgramowanieNowegoPakietu::TProgramowanieNowegoPakietu(const EditorSession& session, Now now,
                                                         QWidget* parent)
    : QDialog(parent),
      s_(session),
      now_(now ? std::move(now) : Now([] { return QDateTime::currentDateTime(); })),
      package_(session) {
  setWindowTitle(QStringLiteral("Programowanie nowego pakietu ORVI DUNA"));
  auto* top = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  grid->setColumnStretch(1, 1);
  top->addLayout(grid);

  auto button = [this](const QString& text, const QString& name) {
    auto* b = new QPushButton(text, this);
    b->setAccessibleName(name);
    return b;
  };
  // Each mark reserves the width of kMark, so setting or clearing it never shifts the grid; its
  // accessible description is the step's caption.
  auto mark = [this](const QString& step) {
    auto* m = new QLabel(this);
    // Bold before the width is reserved, so the mark is measured as it shows.
    QFont bold = m->font();
    bold.setBold(true);
    m->setFont(bold);
    m->setStyleSheet(QStringLiteral("color: #107010;"));
    window_rules::ReserveWidth(m, {kMark});
    m->setAccessibleDescription(step);
    Marks.append(m);
    return m;
  };
  int row = 0;
  // Lays out one step per grid row: the panel in column 0, the optional widget in column 1 (the
  // stretching column), the button in column 2 and the mark in column 3. Because mark() appends to
  // Marks, the order of addRow calls decides which Step index each mark shows.
  auto addRow = [&](const QStringList& panel, QWidget* extra, QPushButton* b) {
    grid->addWidget(Panel(panel, this), row, 0);
    if (extra) grid->addWidget(extra, row, 1);
    grid->addWidget(b, row, 2);
    grid->addWidget(mark(panel.join(QLatin1Char(' '))), row, 3);
    ++row;
  };

  // Port test, with the result of each register port.
  auto* ports = new QWidget(this);
  auto* portBox = new QHBoxLayout(ports);
  portBox->setContentsMargins(0, 0, 0, 0);
  // Returns the value label placed after its caption; its width is reserved for kPortOk, so a
  // result appearing does not move the row.
  auto portResult = [&](const QString& caption) {
    auto* c = new QLabel(caption, ports);
    auto* v = new QLabel(ports);
    window_rules::ReserveWidth(v, {kPortOk});
    c->setBuddy(v);
    portBox->addWidget(c);
    portBox->addWidget(v);
    return v;
  };
  LabelComA = portResult(QStringLiteral("COM A:"));
  LabelComB = portResult(QStringLiteral("COM B:"));
  LabelUsb = portResult(QStringLiteral("USB:"));
  portBox->addStretch(1);
  Button1 = button(QStringLiteral("Wykonaj"), QString::fromUtf8("Wykonaj test portów"));
  addRow({QString::fromUtf8("Test portów komunikacyjnych")}, ports, Button1);

  auto* clock = new QWidget(this);
  auto* clockBox = new QGridLayout(clock);
  clockBox->setContentsMargins(0, 0, 0, 0);
  auto* dateCaption = new QLabel(QStringLiteral("&Data (rrrr-mm-dd)"), clock);
  DateTimePicker1 = new QDateEdit(clock);
  DateTimePicker1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  DateTimePicker1->setAccessibleName(QStringLiteral("Data (rrrr-mm-dd)"));
  dateCaption->setBuddy(DateTimePicker1);
  auto* timeCaption = new QLabel(QStringLiteral("&Godzina (gg:mm:ss) "), clock);
  DateTimePicker2 = new QTimeEdit(clock);
  DateTimePicker2->setDisplayFormat(QStringLiteral("HH:mm:ss"));
  DateTimePicker2->setAccessibleName(QStringLiteral("Godzina (gg:mm:ss)"));
  timeCaption->setBuddy(DateTimePicker2);
  clockBox->addWidget(dateCaption, 0, 0);
  clockBox->addWidget(DateTimePicker1, 0, 1);
  clockBox->addWidget(timeCaption, 1, 0);
  clockBox->addWidget(DateTimePicker2, 1, 1);
  clockBox->setColumnStretch(2, 1);
  Button2 = button(QStringLiteral("Programuj"), QStringLiteral("Programuj zegar"));
  addRow({QStringLiteral("Programowanie zegara")}, clock, Button2);

  Button3 = button(QStringLiteral("Programuj"), QString::fromUtf8("Programuj domyślny nagłówek"));
  addRow({QStringLiteral("Programowanie domyślnego"), QString::fromUtf8("nagłówka")}, nullptr,
         Button3);

  auto* currency = new QWidget(this);
  auto* currencyBox = new QHBoxLayout(currency);
  currencyBox->setContentsMargins(0, 0, 0, 0);
  auto* symbolCaption = new QLabel(QStringLiteral("&Symbol waluty"), currency);
  Edit1 = new QLineEdit(QStringLiteral("PLN"), currency);
  Edit1->setMaxLength(3);
  window_rules::FitToLength(Edit1);
  symbolCaption->setBuddy(Edit1);
  currencyBox->addWidget(symbolCaption);
  currencyBox->addWidget(Edit1);
  currencyBox->addStretch(1);
  Button4 = button(QStringLiteral("Programuj"), QStringLiteral("Programuj walutę ewidencyjną"));
  addRow({QStringLiteral("Programowanie waluty"), QStringLiteral("ewidencyjnej")}, currency,
         Button4);

  // The rates appear only as text here; Button5Click passes nothing to ProgramPtuRates, so this
  // label does not feed the call.
  auto* rates = new QLabel(QStringLiteral("A:23% B:8% C:0% D:5% E:N F:N G:ZW"), this);
  Button5 = button(QStringLiteral("Programuj"), QStringLiteral("Programuj stawki PTU"));
  addRow({QStringLiteral("Programowanie stawek PTU")}, rates, Button5);

  auto* nip = new QWidget(this);
  auto* nipBox = new QHBoxLayout(nip);
  nipBox->setContentsMargins(0, 0, 0, 0);
  auto* nipCaption = new QLabel(QStringLiteral("N&IP"), nip);
  Edit2 = new QLineEdit(QStringLiteral("1234567890"), nip);
  Edit2->setMaxLength(NewPackage::kNipLength);
  window_rules::FitToLength(Edit2);
  nipCaption->setBuddy(Edit2);
  nipBox->addWidget(nipCaption);
  nipBox->addWidget(Edit2);
  nipBox->addStretch(1);
  Button6 = button(QStringLiteral("Programuj"), QStringLiteral("Programuj NIP szkoleniowo"));
  addRow({QStringLiteral("Programowanie NIP (szkoleniowo)")}, nip, Button6);

  Button7 = button(QStringLiteral("Programuj"), QString::fromUtf8("Programuj towary testowe"));
  addRow({QString::fromUtf8("Programowanie towarów")}, nullptr, Button7);

  // Clearing the test goods is the last row, so its mark is the last one appended to Marks.
  Button8 = new QPushButton(QStringLiteral("Kasuj towary"), this);
  addRow({QString::fromUtf8("Kasowanie towarów testowych")}, nullptr, Button8);

  auto* bottom = new QHBoxLayout;
  // Both keep their place while empty, so nothing moves when they show.
  PanelCzekaj = new QLabel(this);
  window_rules::ReserveWidth(PanelCzekaj, {kWait});
  LabelKompilacja = new QLabel(this);
  window_rules::ReserveWidth(LabelKompilacja, {kBuildStamp});
  bottom->addWidget(PanelCzekaj);
  bottom->addWidget(LabelKompilacja);
  bottom->addStretch(1);
  Button9 = new QPushButton(QStringLiteral("&Nowy pakiet"), this);
  bottom->addWidget(Button9);
  top->addLayout(bottom);
  top->addStretch(1);

  // Every step button is auto-default, so Enter presses whichever one has focus; Button1Click,
  // Button7Click and Button9Click move focus to guide the user to the next step.
  for (QPushButton* b :
       {Button1, Button2, Button3, Button4, Button5, Button6, Button7, Button8, Button9})
    b->setAutoDefault(true);
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
  connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
  connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
  connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
  connect(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
  connect(Button8, &QPushButton::clicked, this, [this] { Button8Click(); });
  connect(Button9, &QPushButton::clicked, this, [this] { Button9Click(); });

  // Timer1 is only set up here: showEvent starts it and hideEvent stops it, so the editors follow
  // now_ only while the dialog is visible.
  Timer1 = new QTimer(this);
  Timer1->setInterval(kRefreshMs);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  // Whenever NewPackage calls this callback, pending paint and timer events are handled while user
  // input stays queued, so the window keeps drawing during a long step and no click gets in.
  package_.setBetween([] { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
  // Fills the editors and marks once, so the dialog is complete before it is first shown.
  Timer1Timer();
  refresh();
  window_rules::Prepare(this, Button1);
}

void TProgramowanieNowegoPakietu::showEvent(QShowEvent* event) {
  // Each showing starts with no wait text and no build stamp, flushes the link's input, and sets
  // the clock right away instead of after the first 200 ms tick.
  PanelCzekaj->clear();
  LabelKompilacja->clear();
  s_.link.FlushInput();
  Timer1Timer();
  Timer1->start();
  // The marks stay from an earlier showing: only "Nowy pakiet" clears them.
  refresh();
  window_rules::FitToScreen(this);
  QDialog::showEvent(event);
}

void TProgramowanieNowegoPakietu::hideEvent(QHideEvent* event) {
  // While the dialog is shown, every tick resets both editors, so Button2Click and Button4Click
  // use whatever the clock showed at the last tick.
  Timer1->stop();
  QDialog::hideEvent(event);
}

void TProgramowanieNowegoPakietu::keyPressEvent(QKeyEvent* event) {
  // Only a plain e with no modifiers shows the stamp, and it is cleared after kBuildStampMs (2000
  // ms). The label is the timer's context, so the clear is dropped if the label is gone. All other
  // keys go to QDialog.
  if (event->key() == Qt::Key_E && event->modifiers() == Qt::NoModifier) {
    LabelKompilacja->setText(kBuildStamp);
    QTimer::singleShot(kBuildStampMs, LabelKompilacja, [this] { LabelKompilacja->clear(); });
    return;
  }
  QDialog::keyPressEvent(event);
}

// One reading of now_ feeds both editors, so the date and time come from the same instant.
void TProgramowanieNowegoPakietu::Timer1Timer() {
  const QDateTime now = now_();
  DateTimePicker1->setDate(now.date());
  DateTimePicker2->setTime(now.time());
}

// The loop stops at the shorter of kSteps and Marks.size(), so the two counts can differ without
// an out-of-range index. A mark shows kMark only while NewPackage reports its step done, and each
// port label shows OK only while that port answered; otherwise the text is cleared.
void TProgramowanieNowegoPakietu::refresh() {
  for (int i = 0; i < NewPackage::kSteps && i < Marks.size(); ++i)
    Marks[i]->setText(package_.Marked(NewPackage::Step(i)) ? kMark : QString());
  LabelUsb->setText(package_.PortAnswered(NewPackage::kUsb) ? kPortOk : QString());
  LabelComA->setText(package_.PortAnswered(NewPackage::kComA) ? kPortOk : QString());
  LabelComB->setText(package_.PortAnswered(NewPackage::kComB) ? kPortOk : QString());
}

// Keeps the focused widget before the dialog is disabled, since disabling can move focus. The wait
// text is painted by handling pending non-input events before the step blocks; afterwards the
// dialog is re-enabled, the marks are redrawn and focus is restored.
void TProgramowanieNowegoPakietu::run(const std::function<void()>& step) {
  QWidget* from = focusWidget();
  PanelCzekaj->setText(kWait);
  setEnabled(false);
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  step();
  setEnabled(true);
  PanelCzekaj->clear();
  refresh();
  if (from) from->setFocus();
}

void TProgramowanieNowegoPakietu::Button1Click() {
  bool ok = false;
  // Focus moves to the clock button only after run() returns, so run()'s own focus restore does
  // not override it.
  run([&] { ok = package_.TestPorts(); });
  if (ok) Button2->setFocus();
}

void TProgramowanieNowegoPakietu::Button2Click() {
  // Date and time are read before run() and joined into one value. The lambda captures by
  // reference, which works because run() calls it before returning.
  const QDateTime when(DateTimePicker1->date(), DateTimePicker2->time());
  run([&] { package_.ProgramClock(when); });
}

void TProgramowanieNowegoPakietu::Button3Click() {
  run([&] { package_.ProgramHeader(); });
}

void TProgramowanieNowegoPakietu::Button4Click() {
  const QString symbol = Edit1->text();
  // The currency is programmed together with the date shown in the date editor, not a separate
  // date.
  const QDate date = DateTimePicker1->date();
  run([&] { package_.ProgramCurrency(symbol, date); });
}

void TProgramowanieNowegoPakietu::Button5Click() {
  run([&] { package_.ProgramPtuRates(); });
}

void TProgramowanieNowegoPakietu::Button6Click() {
  const QString number = Edit2->text();
  run([&] { package_.ProgramNip(number); });
}

void TProgramowanieNowegoPakietu::Button7Click() {
  bool ok = false;
  run([&] { ok = package_.ProgramTestGoods(); });
  // As with the port test, a successful load sends focus on, here to the button that clears the
  // test goods.
  if (ok) Button8->setFocus();
}

void TProgramowanieNowegoPakietu::Button8Click() {
  run([&] { package_.ClearTestGoods(); });
}

// Bypasses run(), so no wait text is shown and the dialog is not disabled; afterwards refresh()
// redraws the marks and focus returns to the first step, the port test.
void TProgramowanieNowegoPakietu::Button9Click() {
  package_.NewRegister();
  refresh();
  Button1->setFocus();
}
