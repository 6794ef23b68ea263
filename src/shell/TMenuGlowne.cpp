/*
 * Implements the main window. It builds the menus, a toolbar, three function lists filled from the
 * function tables and a status area, and it routes every user action to ShellSession. List entries
 * open their windows through forms_, a map from form class name to an opener that outside code
 * fills with registerForm; an entry whose form has no opener does nothing. An application-wide
 * event filter lets the window take Enter and Escape before its controls. The status is read again
 * from session_.state() on show, on activation and after each action, and is never cached.
 */
#include "shell/TMenuGlowne.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/Prompts.h"
#include "shell/ShellResources.h"
#include "shell/ShellSession.h"
#include "shell/TNowaBazaD.h"
#include "shell/TOProgramie.h"
#include "shell/TUstawieniaTrans.h"

namespace {

// The order matches the FunctionTab values 0 to 2 and is the order tabs are added. This is why a
// tab index cast back to FunctionTab, as FormKeyDown does, names the matching list.
const FunctionTab kTabs[] = {FunctionTab::Edycja, FunctionTab::Raporty, FunctionTab::Komunikacja};

// Builds the sunken, bold, centred value box used for the status, base name and currency fields.
QLabel* framedValue(QWidget* parent, const QString& name) {
  auto* value = new QLabel(parent);
  value->setObjectName(name);
  value->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  value->setMinimumWidth(90);
  value->setAlignment(Qt::AlignCenter);
  QFont bold = value->font();
  bold.setBold(true);
  value->setFont(bold);
  return value;
}

}  // namespace

TMenuGlowne::TMenuGlowne(ShellSession& session, Prompts& prompts, Clock& clock, QWidget* parent)
    : QMainWindow(parent), session_(session), prompts_(prompts), clock_(clock) {
  shell::initResources();
  setObjectName(QStringLiteral("TMenuGlowne"));
  setWindowTitle(QString::fromUtf8(kCaption));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

  buildMenus();
  setCentralWidget(buildCentral());

  // Each dialog is created once, parented to the window and reused on every exec.
  UstawieniaTrans_ = new TUstawieniaTrans(session_.link(), this);
  NowaBazaD_ = new TNowaBazaD(session_, this);
  OProgramie_ = new TOProgramie(this);

  // The filter is installed on qApp, so it sees key presses aimed at any widget; eventFilter then
  // keeps only those for this window. The destructor removes the filter so it is not called after
  // the window is gone.
  qApp->installEventFilter(this);

  // Not resizable: the size the layout needs, centred on the screen.
  adjustSize();
  // adjustSize first lets the layout settle; the window is then fixed at that natural size.
  setFixedSize(sizeHint());
  // The screen centre minus the window's own centre gives the top-left corner. If there is no
  // primary screen, the window is not moved.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  // The lists come before the tab bar that picks them, so Tab goes from the
  // list to the tab bar and then to the buttons.
  setTabOrder(SpeedButton3, ListBox1);
  setTabOrder(ListBox1, ListBox2);
  setTabOrder(ListBox2, ListBox3);
  // This is the third list, because buildCentral made that tab current.
  PageControl1->currentWidget()->setFocus();  // arrows and Enter work at once
  RefreshStatus();
}

TMenuGlowne::~TMenuGlowne() {
  qApp->removeEventFilter(this);
}

// Koniec1 is wired to close(), so leaving through the menu still passes through closeEvent and
// mayExit.
void TMenuGlowne::buildMenus() {
  QStyle* st = style();
  NowaBaza1 =
      new QAction(st->standardIcon(QStyle::SP_FileIcon), QStringLiteral("&Nowa baza danych"), this);
  OtworzPlik1 = new QAction(st->standardIcon(QStyle::SP_DialogOpenButton),
                            QStringLiteral("&Otwórz plik bazy danych"), this);
  ZapiszPlik1 = new QAction(st->standardIcon(QStyle::SP_DialogSaveButton),
                            QStringLiteral("&Zapisz bazę danych do pliku"), this);
  Koniec1 = new QAction(QStringLiteral("&Koniec"), this);
  ParametryTransmisji1 = new QAction(QStringLiteral("&Parametry transmisji"), this);
  PolaczZKasa1 = new QAction(QStringLiteral("Połącz z &kasą używając ostatnich ustawień"), this);
  OProgramie1 = new QAction(QStringLiteral("&O programie"), this);

  connect(NowaBaza1, &QAction::triggered, this, &TMenuGlowne::NowaBazaClick);
  connect(OtworzPlik1, &QAction::triggered, this, &TMenuGlowne::OtworzClick);
  connect(ZapiszPlik1, &QAction::triggered, this, &TMenuGlowne::ZapiszClick);
  connect(Koniec1, &QAction::triggered, this, &QWidget::close);
  connect(ParametryTransmisji1, &QAction::triggered, this, &TMenuGlowne::ParametryTransmisjiClick);
  connect(PolaczZKasa1, &QAction::triggered, this, &TMenuGlowne::PolaczZKasaClick);
  connect(OProgramie1, &QAction::triggered, this, &TMenuGlowne::OProgramieClick);

  QMenu* plik = menuBar()->addMenu(QStringLiteral("&Plik"));
  plik->addAction(NowaBaza1);
  plik->addAction(OtworzPlik1);
  plik->addAction(ZapiszPlik1);
  plik->addSeparator();
  plik->addAction(Koniec1);
  QMenu* komunikacja = menuBar()->addMenu(QStringLiteral("&Komunikacja"));
  komunikacja->addAction(ParametryTransmisji1);
  komunikacja->addAction(PolaczZKasa1);
  QMenu* pomoc = menuBar()->addMenu(QStringLiteral("P&omoc"));
  pomoc->addAction(OProgramie1);

  QToolBar* tools = addToolBar(QStringLiteral("Narzędzia"));
  tools->setObjectName(QStringLiteral("ToolBar1"));
  tools->setMovable(false);
  tools->setFloatable(false);
  // Disabling the toggle action stops the context menu from hiding the toolbar.
  tools->toggleViewAction()->setEnabled(false);
  const struct {
    QToolButton** button;
    QAction* action;
    const char* hint;
  } buttons[] = {{&SpeedButton1, NowaBaza1, "Nowa baza danych"},
                 {&SpeedButton2, OtworzPlik1, "Otwórz bazę danych"},
                 {&SpeedButton3, ZapiszPlik1, "Zapisz"}};
  // Each new button is written back through its member pointer. SpeedButton3 must be set here
  // before the constructor uses it in setTabOrder.
  for (const auto& b : buttons) {
    auto* button = new QToolButton(tools);
    // A button of its own (not the menu action) so that its hint is its own text.
    auto* proxy = new QAction(b.action->icon(), QString::fromUtf8(b.hint), button);
    // The proxy only re-triggers the menu action, so the toolbar and the menu run the same slot.
    connect(proxy, &QAction::triggered, b.action, &QAction::trigger);
    button->setDefaultAction(proxy);
    button->setToolTip(QString::fromUtf8(b.hint));
    button->setAccessibleName(QString::fromUtf8(b.hint));
    tools->addWidget(button);
    *b.button = button;
  }
}

// Rows are added in table order, so a row number is the entry index that openEntry and verdict
// expect. Row 0 is preselected so Enter acts at once. remove() changes only the local copy of the
// title.
QListWidget* TMenuGlowne::buildList(FunctionTab tab) {
  auto* lb = new QListWidget;
  for (int i = 0; i < functions::entryCount(tab); ++i)
    lb->addItem(QString::fromUtf8(functions::entry(tab, i).text));
  lb->setCurrentRow(0);
  QString name = functions::tabTitle(tab);
  lb->setAccessibleName(name.remove(QLatin1Char('&')));
  connect(lb, &QListWidget::itemDoubleClicked, this,
          [this, tab, lb](QListWidgetItem* item) { openEntry(tab, lb->row(item)); });
  return lb;
}

QWidget* TMenuGlowne::buildCentral() {
  auto* central = new QWidget;

  Image1 = new QLabel(central);
  Image1->setPixmap(QPixmap(shell::kRegisterPicture));
  Image1->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  Image1->setAccessibleName(QStringLiteral("Kasa ORVI DUNA"));

  Label1 = new QLabel(QStringLiteral("Nazwa pliku bazy:"), central);
  LabelNazwa = framedValue(central, QStringLiteral("LabelNazwa"));
  LabelNazwa->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  Label1->setBuddy(LabelNazwa);

  PageControl1 = new QTabWidget(central);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  ListBox1 = buildList(FunctionTab::Edycja);
  ListBox2 = buildList(FunctionTab::Raporty);
  ListBox3 = buildList(FunctionTab::Komunikacja);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  ListBox2->setObjectName(QStringLiteral("ListBox2"));
  ListBox3->setObjectName(QStringLiteral("ListBox3"));
  for (FunctionTab tab : kTabs) PageControl1->addTab(list(tab), functions::tabTitle(tab));
  PageControl1->setCurrentIndex(int(FunctionTab::Komunikacja));
  // Wide enough for the longest entry of every list.
  int widest = 0;
  // sizeHintForColumn(0) is the width of each list's widest item. The largest of the three, plus
  // 40 pixels, sets the tab widget's minimum width, with a minimum height of 360.
  for (FunctionTab tab : kTabs) widest = qMax(widest, list(tab)->sizeHintForColumn(0));
  PageControl1->setMinimumSize(widest + 40, 360);
  // Focus moves into the newly shown list so that arrows and Enter act on it.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int i) {
    if (QWidget* w = PageControl1->widget(i)) w->setFocus();
  });

  auto* statusCaption = new QLabel(QStringLiteral("Status:"), central);
  LabelStatus = framedValue(central, QStringLiteral("LabelStatus"));
  statusCaption->setBuddy(LabelStatus);
  ImageLink = new QLabel(central);
  ImageLink->setObjectName(QStringLiteral("ImageLink"));
  ImageLink->setPixmap(QPixmap(shell::kLinkIcon));
  ImageLink->setAccessibleName(QStringLiteral("Połączenie z kasą i plikiem bazy"));
  ImageLink->setToolTip(ImageLink->accessibleName());
  ImageLink->setFixedSize(24, 24);

  auto* currencyCaption = new QLabel(QStringLiteral("Waluta ewidencyjna:"), central);
  LabelWaluta = framedValue(central, QStringLiteral("LabelWaluta"));
  currencyCaption->setBuddy(LabelWaluta);

  ButtonAuto = new QPushButton(QStringLiteral("&Automatyczne połączenie z kasą    "), central);
  ButtonAuto->setObjectName(QStringLiteral("ButtonAuto"));
  // The accessible name is set apart from the caption, so it does not carry the caption's trailing
  // spaces or its '&'.
  ButtonAuto->setAccessibleName(QStringLiteral("Automatyczne połączenie z kasą"));
  connect(ButtonAuto, &QPushButton::clicked, this, &TMenuGlowne::ButtonAutoClick);
  // Enter on a focused button presses it (the window leaves Enter to buttons).
  ButtonAuto->setAutoDefault(true);
  ButtonPakiet = new QPushButton(QStringLiteral("Programowanie nowego pakietu"), central);
  ButtonPakiet->setObjectName(QStringLiteral("ButtonPakiet"));
  ButtonPakiet->setAutoDefault(true);
  // Hidden until updateServiceButton finds a service base.
  ButtonPakiet->hide();
  connect(ButtonPakiet, &QPushButton::clicked, this, &TMenuGlowne::ButtonPakietClick);

  auto* status = new QHBoxLayout;
  status->addWidget(statusCaption);
  status->addWidget(LabelStatus);
  status->addWidget(ImageLink);
  status->addSpacing(16);
  status->addWidget(currencyCaption);
  status->addWidget(LabelWaluta);
  status->addStretch();

  auto* left = new QVBoxLayout;
  left->addWidget(Image1);
  left->addStretch();
  left->addWidget(ButtonPakiet);
  left->addWidget(ButtonAuto);

  auto* right = new QVBoxLayout;
  right->addWidget(Label1);
  right->addWidget(LabelNazwa);
  right->addWidget(PageControl1, 1);
  right->addLayout(status);

  auto* grid = new QHBoxLayout(central);
  grid->addLayout(left);
  grid->addLayout(right, 1);

  // Shown over the window while the automatic connection searches.
  PanelSzukanie = new QFrame(central);
  PanelSzukanie->setObjectName(QStringLiteral("PanelSzukanie"));
  PanelSzukanie->setFrameStyle(QFrame::Box | QFrame::Raised);
  PanelSzukanie->setLineWidth(2);
  PanelSzukanie->setAutoFillBackground(true);
  auto* searchText = new QLabel(
      QStringLiteral("Trwa wyszukiwanie kas ORVI DUNA podłączonych do tego komputera..."),
      PanelSzukanie);
  QFont bold = searchText->font();
  bold.setBold(true);
  searchText->setFont(bold);
  searchText->setAlignment(Qt::AlignCenter);
  auto* panelLayout = new QVBoxLayout(PanelSzukanie);
  panelLayout->setContentsMargins(24, 24, 24, 24);
  panelLayout->addWidget(searchText);
  PanelSzukanie->hide();

  return central;
}

// Any value outside the first two tabs returns ListBox3, matching table() in the function lists.
QListWidget* TMenuGlowne::list(FunctionTab tab) const {
  switch (tab) {
    case FunctionTab::Edycja: return ListBox1;
    case FunctionTab::Raporty: return ListBox2;
    case FunctionTab::Komunikacja: break;
  }
  return ListBox3;
}

// A second registration under the same name replaces the first.
void TMenuGlowne::registerForm(const QString& form, std::function<void()> open) {
  forms_[form] = std::move(open);
}

// The verdict comes before the lookup, so a refused entry never reaches forms_. For example, row 0
// of the first tab in state 0 shows the no-base message, while in state 1 it runs the opener
// registered for "TProgramowanieGrupTowarowych", if one was registered.
void TMenuGlowne::openEntry(FunctionTab tab, int index) {
  switch (functions::verdict(tab, index, session_.state())) {
    case EntryVerdict::Nothing: return;
    case EntryVerdict::Message:
      prompts_.showMessage(QString::fromUtf8(functions::kNoBaseMessage));
      return;
    case EntryVerdict::Open: break;
  }
  const FunctionEntry& e = functions::entry(tab, index);
  // Form names are plain ASCII class names, so Latin-1 decoding gives the same key that
  // registerForm stored.
  const auto form = forms_.constFind(QString::fromLatin1(e.form));
  if (form == forms_.cend()) return;
  (*form)();
  if (e.refreshAfter) RefreshStatus();
}

// Redraws the status from the live session state. qBound keeps the text index within 0..3. States
// 1 and 3 count as having a base. For example, state 2 shows "ONLINE", hides the name and link
// icon, and leaves the currency text unchanged; state 3 shows all three.
void TMenuGlowne::RefreshStatus() {
  const int state = session_.state();
  static const char* const kStatusTexts[] = {"BRAK", "OFFLINE", "ONLINE", "ONLINE"};
  LabelStatus->setText(QString::fromLatin1(kStatusTexts[qBound(0, state, 3)]));
  const bool withBase = state == 1 || state == 3;
  LabelNazwa->setText(session_.baseName());
  // Hidden, not cleared, so the frame keeps its place in the layout.
  QSizePolicy keep = LabelNazwa->sizePolicy();
  // Retaining the size when hidden keeps the layout from shifting as the name and icon appear and
  // disappear. Setting it again on each call does nothing new.
  keep.setRetainSizeWhenHidden(true);
  LabelNazwa->setSizePolicy(keep);
  LabelNazwa->setVisible(withBase);
  if (withBase) LabelWaluta->setText(session_.currency());
  QSizePolicy keepIcon = ImageLink->sizePolicy();
  keepIcon.setRetainSizeWhenHidden(true);
  ImageLink->setSizePolicy(keepIcon);
  ImageLink->setVisible(state == 3);
}

void TMenuGlowne::updateServiceButton() {
  const bool service = session_.serviceBase();
  ButtonPakiet->setVisible(service);
  // Giving focus to the shown button means Enter presses it, because autoDefault is set and
  // FormKeyDown leaves focused push buttons alone.
  if (service) ButtonPakiet->setFocus();
}

void TMenuGlowne::NowaBazaClick() {
  // A false result means the unsaved-changes question was cancelled, so the new-base dialog is not
  // shown.
  if (!session_.askSaveChanges()) return;
  NowaBazaD_->exec();
  // The button and the status are updated whether the dialog was accepted or cancelled.
  updateServiceButton();
  RefreshStatus();
}

void TMenuGlowne::OtworzClick() {
  session_.openBase();
  updateServiceButton();
  RefreshStatus();
}

void TMenuGlowne::ZapiszClick() {
  session_.saveBase();
  RefreshStatus();
}

void TMenuGlowne::ParametryTransmisjiClick() {
  UstawieniaTrans_->exec();
  RefreshStatus();
}

void TMenuGlowne::PolaczZKasaClick() {
  session_.connectLast();
  RefreshStatus();
}

// The panel is centred over the central widget. Events are processed without user input, so the
// panel paints while clicks and keys wait until the blocking search is over.
void TMenuGlowne::showSearchPanel(bool visible) {
  if (visible) {
    QWidget* c = centralWidget();
    PanelSzukanie->adjustSize();
    PanelSzukanie->move((c->width() - PanelSzukanie->width()) / 2,
                        (c->height() - PanelSzukanie->height()) / 2);
    PanelSzukanie->raise();
    PanelSzukanie->show();
    PanelSzukanie->repaint();
    // Painted now: the search blocks the window until it ends.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  } else {
    PanelSzukanie->hide();
  }
}

void TMenuGlowne::ButtonAutoClick() {
  showSearchPanel(true);
  // The result is not used here: a failure has already shown its message, and RefreshStatus shows
  // the outcome.
  session_.autoConnect();
  showSearchPanel(false);
  RefreshStatus();
}

void TMenuGlowne::OProgramieClick() {
  OProgramie_->exec();
}

void TMenuGlowne::ButtonPakietClick() {
  // This name is in none of the function tables, so only a registerForm call with this exact name
  // makes the button do anything.
  const auto form = forms_.constFind(QStringLiteral("TProgramowanieNowegoPakietu"));
  if (form != forms_.cend()) (*form)();
  RefreshStatus();
}

// Only unmodified or keypad-only presses are offered to FormKeyDown, so for example Shift+Enter
// goes straight to the control. A key left unhandled also continues as normal.
bool TMenuGlowne::eventFilter(QObject* watched, QEvent* event) {
  // The window sees keys before its controls, as long as the key is meant for it
  // and not for one of its modal dialogs.
  if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->window() == this &&
      QApplication::activeModalWidget() == nullptr) {
    auto* key = static_cast<QKeyEvent*>(event);
    bool handled = false;
    if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier)
      FormKeyDown(key->key(), &handled);
    if (handled) return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

// currentRow is -1 when the list has no current item; verdict turns that into Nothing.
void TMenuGlowne::FormKeyDown(int key, bool* handled) {
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    // Enter on a focused push button presses that button instead.
    if (qobject_cast<QPushButton*>(QApplication::focusWidget()) != nullptr) return;
    // This cast depends on the tab order in kTabs matching the FunctionTab values.
    const auto tab = static_cast<FunctionTab>(PageControl1->currentIndex());
    *handled = true;
    openEntry(tab, list(tab)->currentRow());
  } else if (key == Qt::Key_Escape) {
    *handled = true;
    if (prompts_.askYesNo(QString::fromUtf8(kExitQuestion), windowTitle(), PromptIcon::Question))
      close();
  }
}

// closing_ makes a second close after finish accept at once, without asking again or writing
// settings twice.
void TMenuGlowne::closeEvent(QCloseEvent* event) {
  if (closing_) {
    event->accept();
    return;
  }
  if (!session_.mayExit()) {
    event->ignore();
    return;
  }
  closing_ = true;
  session_.finish();
  event->accept();
}

void TMenuGlowne::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  RefreshStatus();
}

bool TMenuGlowne::event(QEvent* event) {
  // Activation includes returning from another window, so a port that closed meanwhile shows up at
  // once.
  if (event->type() == QEvent::WindowActivate) RefreshStatus();
  return QMainWindow::event(event);
}
