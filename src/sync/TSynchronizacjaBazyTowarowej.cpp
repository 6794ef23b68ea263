/*
 * A dialog that shows the PC goods database and the register's goods database side by side as
 * checkable lists, and runs the copy, delete, refresh, tick, verify and print actions through
 * sync_. sync_ owns both entry vectors, and the list widgets only mirror them. Each action pulls
 * the ticks from both lists into the entries, calls sync_, then refills both lists with showLists.
 * While a transfer runs, setBusy disables the action buttons and filters the application's input
 * so that only "Anuluj" and Escape reach this window. The stacked area swaps the record details
 * for a progress panel, driven by showPanel, setCount, setErrors, setPrinting and hidePanel.
 */
#include "sync/TSynchronizacjaBazyTowarowej.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "editors/TEdycjaTowaru.h"
#include "editors/TProgramowanieTowarow.h"
#include "image/FormatAmount.h"
#include "image/TDatabaseImage.h"
#include "link/TRegisterLink.h"
#include "platform/Prompts.h"
#include "sync/GoodsSyncPrint.h"
#include "widgets/ListCaption.h"
#include "widgets/WindowRules.h"

namespace {

// The unsold-days field takes at most two digits, so at most 99 days.
constexpr int kDaysMaxLength = 2;
// The PLU range fields take at most four characters, room for numbers up to the 2000 shown in the
// occupancy labels.
constexpr int kNumberMaxLength = 4;
// ShowRegisterRecord's text has 13 lines and ShowPcRecord's has 10. Reserving 13 keeps the details
// area from resizing when the selection moves between the lists.
constexpr int kDetailLines = 13;  // a register record's details, heading included
const QString kTak = QStringLiteral("TAK");
const QString kNie = QStringLiteral("NIE");
// The word shown by NumberOrNone for a zero.
const QString kBrak = QStringLiteral("Brak");

// With autoDefault off, a focused button does not become the dialog's default, so Enter in an edit
// field presses no action button.
QPushButton* Button(const QString& caption, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setAutoDefault(false);
  return b;
}

// Zero means none; for example, a tandem of 0 shows the "Brak" text and a tandem of 7 shows "7".
QString NumberOrNone(int n) {
  return n == 0 ? kBrak : QString::number(n);
}

// Row i always stands for entries[i]; Pull and the record views depend on this. clear() deletes
// the old items, so item pointers never outlive a refill, and updates are off meanwhile so the
// list repaints once rather than once per item.
void Fill(QListWidget* list, const std::vector<SyncEntry>& entries) {
  list->setUpdatesEnabled(false);
  list->clear();
  for (const SyncEntry& e : entries) {
    auto* item = new QListWidgetItem(e.text, list);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(e.ticked ? Qt::Checked : Qt::Unchecked);
  }
  list->setUpdatesEnabled(true);
}

// Copies the check states back row by row. It stops at the shorter of the list and the vector, so
// a list out of step with its entries reads past neither.
void Pull(QListWidget* list, std::vector<SyncEntry>& entries) {
  for (int i = 0; i < list->count() && i < int(entries.size()); ++i)
    entries[size_t(i)].ticked = list->item(i)->checkState() == Qt::Checked;
}

}  // namespace

TSynchronizacjaBazyTowarowej::TSynchronizacjaBazyTowarowej(const EditorSession& session,
                                                           TProgramowanieTowarow& editor,
                                                           QWidget* parent)
    : QDialog(parent), session_(session), editor_(editor), sync_(session_, this) {
  setWindowTitle(QStringLiteral("Podgląd bazy towarowej"));
  buildControls();
  // The dialog owns this printer, and printer_ is the pointer PrintClick uses. printDialog_ may
  // come back empty, and PrintClick checks for that.
  ownPrinter_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer_ = ownPrinter_.get();
  printDialog_ = SystemPrintDialog(this);
}

TSynchronizacjaBazyTowarowej::~TSynchronizacjaBazyTowarowej() = default;

void TSynchronizacjaBazyTowarowej::buildControls() {
  auto* root = new QVBoxLayout(this);
  auto* lists = new QHBoxLayout;
  // Builds one list column (title, caption line, list, toggle-all button) and writes the new
  // widgets into the member pointers passed by reference.
  auto side = [&](const QString& heading, const QString& caption, int characters, QLabel*& title,
                  QListWidget*& list, QPushButton*& all) {
    auto* box = new QVBoxLayout;
    title = new QLabel(heading, this);
    list = new QListWidget(this);
    list->setAccessibleName(heading);
    list->setFont(window_rules::FixedPitchFont());
    window_rules::FitListWidth(list, characters);
    title->setBuddy(list);
    all = Button(QStringLiteral("Zaznacz/odznacz wszystko    "), this);
    box->addWidget(title);
    box->addWidget(new ListCaption(caption, list, this));
    box->addWidget(list, 1);
    box->addWidget(all);
    lists->addLayout(box, 1);
  };
  side(QStringLiteral("Baza towarowa PC"), GoodsSync::PcCaption(), GoodsSync::kPcEntryLength,
       Label1, CheckListBox1, BitBtn1);

  // The action buttons stand in a column between the two lists.
  auto* middle = new QVBoxLayout;
  BitBtn3 = Button(QStringLiteral("Skopiuj zaznaczone\nrekordy do kasy"), this);
  BitBtn4 = Button(QStringLiteral("Skopiuj zaznaczone\nrekordy do PC"), this);
  BitBtn5 = Button(QStringLiteral("Usuń zaznaczone\nrekordy z kasy"), this);
  BitBtn6 = Button(QStringLiteral("Usuń zaznaczone rekordy z PC"), this);
  BitBtn7 = Button(QStringLiteral("&Odśwież"), this);
  BitBtn8 = Button(QStringLiteral("&Edytuj towar"), this);
  BitBtn11 = Button(QStringLiteral("Weryfikuj kody kreskowe"), this);
  for (QPushButton* b : {BitBtn3, BitBtn4, BitBtn5, BitBtn6, BitBtn7, BitBtn8, BitBtn11})
    middle->addWidget(b);
  middle->addStretch();
  lists->addLayout(middle);
  side(QStringLiteral("Baza towarowa kasy Orvi Duna"), GoodsSync::RegisterCaption(),
       GoodsSync::kRegisterEntryLength, Label2, CheckListBox2, BitBtn2);
  root->addLayout(lists, 1);

  auto* bottom = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  auto* ticking = new QGridLayout;
  // The day field stands in the gap of "Zaznacz towary niesprzedawane od ... dni".
  auto* daysLabel = new QLabel(QStringLiteral("Zaznacz towary niesprzedawane od"), this);
  Edit1 = new QLineEdit(QString::number(GoodsSync::kDefaultUnsoldDays), this);
  Edit1->setMaxLength(kDaysMaxLength);
  window_rules::FitToLength(Edit1);
  Edit1->setAccessibleName(QStringLiteral("Liczba dni bez sprzedaży"));
  daysLabel->setBuddy(Edit1);
  BitBtn9 = Button(QStringLiteral("Zaznacz nieużywane towary"), this);
  auto* numbersLabel = new QLabel(QStringLiteral("Numery PLU"), this);
  auto* fromLabel = new QLabel(QStringLiteral("od"), this);
  auto* toLabel = new QLabel(QStringLiteral("do"), this);
  Edit2 = new QLineEdit(this);
  Edit3 = new QLineEdit(this);
  for (QLineEdit* e : {Edit2, Edit3}) {
    e->setMaxLength(kNumberMaxLength);
    window_rules::FitToLength(e);
  }
  // Pins each field at its minimum width so the grid never stretches it.
  for (QLineEdit* e : {Edit1, Edit2, Edit3}) e->setFixedWidth(e->minimumWidth());
  Edit2->setAccessibleName(QStringLiteral("Numery PLU od"));
  Edit3->setAccessibleName(QStringLiteral("Numery PLU do"));
  fromLabel->setBuddy(Edit2);
  toLabel->setBuddy(Edit3);
  BitBtn10 = Button(QStringLiteral("Zaznacz wg numerów"), this);
  auto* days = new QHBoxLayout;
  days->addWidget(Edit1);
  days->addWidget(new QLabel(QStringLiteral("dni"), this));
  days->addStretch();
  auto* range = new QHBoxLayout;
  range->addWidget(fromLabel);
  range->addWidget(Edit2);
  range->addWidget(toLabel);
  range->addWidget(Edit3);
  range->addStretch();
  ticking->addWidget(daysLabel, 0, 0);
  ticking->addLayout(days, 0, 1);
  ticking->addWidget(BitBtn9, 0, 2);
  ticking->addWidget(numbersLabel, 1, 0);
  ticking->addLayout(range, 1, 1);
  ticking->addWidget(BitBtn10, 1, 2);
  left->addLayout(ticking);
  CheckBox1 =
      new QCheckBox(QStringLiteral("Potwierdzaj wprowadzanie towarów z klawiatury kasy"), this);
  left->addWidget(CheckBox1);

  auto* memory = new QGridLayout;
  memory->addWidget(new QLabel(QStringLiteral("Zajęta pamięć:"), this), 0, 0, 1, 3);
  ProgressBar1 = new QProgressBar(this);
  ProgressBar2 = new QProgressBar(this);
  LabelPC = new QLabel(this);
  LabelKasa = new QLabel(this);
  for (QProgressBar* b : {ProgressBar1, ProgressBar2}) {
    // With the range 0 to kLastNumber, a value of n fills n parts of the register's capacity.
    b->setRange(0, GoodsRecord::kLastNumber);
    b->setTextVisible(false);
  }
  // Reserving the widest texts keeps the labels from changing width as the counts change.
  for (QLabel* l : {LabelPC, LabelKasa})
    window_rules::ReserveWidth(l, {QStringLiteral("2000/2000"), QStringLiteral("?/2000")});
  ProgressBar1->setAccessibleName(QStringLiteral("Zajęta pamięć PC"));
  ProgressBar2->setAccessibleName(QStringLiteral("Zajęta pamięć kasy"));
  memory->addWidget(new QLabel(QStringLiteral("PC"), this), 1, 0);
  memory->addWidget(ProgressBar1, 1, 1);
  memory->addWidget(LabelPC, 1, 2);
  memory->addWidget(new QLabel(QStringLiteral("DUNA"), this), 2, 0);
  memory->addWidget(ProgressBar2, 2, 1);
  memory->addWidget(LabelKasa, 2, 2);
  left->addLayout(memory);
  left->addStretch();
  bottom->addLayout(left, 1);

  // The record's details and, in their place while a transfer runs, its
  // progress: neither moves anything when it appears.
  auto* detailsPage = new QWidget(this);
  auto* detailsBox = new QVBoxLayout(detailsPage);
  detailsBox->setContentsMargins(0, 0, 0, 0);
  Details = new QLabel(detailsPage);
  Details->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  Details->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  window_rules::ReserveText(Details, kDetailLines, GoodsRecord::kNameWidth);
  // InstantPopup opens the print menu on the first click; PrintClick(false) prints in PLU order
  // and PrintClick(true) in name order.
  LabelJednostka = new QToolButton(detailsPage);
  LabelJednostka->setText(QStringLiteral("Numer jednostki towarowej"));
  LabelJednostka->setAutoRaise(true);
  LabelJednostka->setPopupMode(QToolButton::InstantPopup);
  PopupMenu1 = new QMenu(this);
  PopupMenu1->addAction(QStringLiteral("Drukuj według numerów PLU"), this,
                        [this] { PrintClick(false); });
  PopupMenu1->addAction(QStringLiteral("Drukuj według nazw"), this, [this] { PrintClick(true); });
  LabelJednostka->setMenu(PopupMenu1);
  detailsBox->addWidget(Details, 1);
  detailsBox->addWidget(LabelJednostka, 0, Qt::AlignLeft);

  Panel1 = new QFrame(this);
  Panel1->setFrameShape(QFrame::Panel);
  auto* panel = new QGridLayout(Panel1);
  PanelTitle = new QLabel(Panel1);
  PanelCaption = new QLabel(Panel1);
  PanelCount = new QLabel(Panel1);
  PanelErrors = new QLabel(Panel1);
  PanelPrinting = new QLabel(QStringLiteral("Drukuję..."), Panel1);
  PanelAnuluj = Button(QStringLiteral("Anuluj"), Panel1);
  window_rules::ReserveWidth(PanelTitle, {QStringLiteral("Trwa importowanie bazy towarowej..."),
                                          QStringLiteral("Trwa wysyłanie bazy towarowej..."),
                                          QStringLiteral("Trwa kasowanie bazy towarowej...")});
  window_rules::ReserveWidth(PanelCaption, {QStringLiteral("Liczba zaimportowanych towarów:"),
                                            QStringLiteral("Liczba wysłanych towarów:"),
                                            QStringLiteral("Liczba skasowanych towarów:")});
  window_rules::ReserveWidth(PanelCount, {QStringLiteral("2000/2000")});
  window_rules::ReserveWidth(PanelErrors, {QStringLiteral("Błędy: 2000")});
  for (QWidget* w : {static_cast<QWidget*>(PanelErrors), static_cast<QWidget*>(PanelPrinting)})
    window_rules::ReserveSpace(w);
  panel->addWidget(PanelTitle, 0, 0, 1, 2);
  panel->addWidget(PanelCaption, 1, 0);
  panel->addWidget(PanelCount, 1, 1);
  panel->addWidget(PanelErrors, 2, 0);
  panel->addWidget(PanelPrinting, 2, 1);
  panel->addWidget(PanelAnuluj, 3, 1);
  panel->setRowStretch(4, 1);

  // The details page must stay at index 0 and the panel at index 1, because hidePanel switches
  // back by index.
  auto* place = new QWidget(this);
  PanelPlace = new QStackedLayout(place);
  PanelPlace->addWidget(detailsPage);
  PanelPlace->addWidget(Panel1);
  bottom->addWidget(place, 1);
  root->addLayout(bottom);

  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
  connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
  connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
  connect(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
  connect(BitBtn9, &QPushButton::clicked, this, [this] { BitBtn9Click(); });
  connect(BitBtn10, &QPushButton::clicked, this, [this] { BitBtn10Click(); });
  connect(BitBtn11, &QPushButton::clicked, this, [this] { BitBtn11Click(); });
  connect(PanelAnuluj, &QPushButton::clicked, this, [this] { AnulujClick(); });
  // showLists blocks these signals, so refilling a list never calls the record views.
  connect(CheckListBox1, &QListWidget::currentRowChanged, this,
          [this](int row) { ShowPcRecord(row); });
  connect(CheckListBox2, &QListWidget::currentRowChanged, this,
          [this](int row) { ShowRegisterRecord(row); });
  for (QListWidget* l : {CheckListBox1, CheckListBox2})
    connect(l, &QListWidget::itemDoubleClicked, this, [](QListWidgetItem* item) {
      item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
  window_rules::Prepare(this, CheckListBox1);
}

// FormShow refills everything each time the dialog is shown, before FitToScreen sizes the window
// to its contents.
void TSynchronizacjaBazyTowarowej::showEvent(QShowEvent* event) {
  FormShow();
  window_rules::FitToScreen(this);
  QDialog::showEvent(event);
}

void TSynchronizacjaBazyTowarowej::FormShow() {
  // Clears any busy state left behind and removes the event filter.
  setBusy(false);
  Details->clear();
  // Resets both toggles, so the first toggle-all click on either list passes true to TickAll.
  toggle1_ = true;
  toggle2_ = true;
  sync_.BuildPcList();
  sync_.BuildRegisterList();
  showLists();
  // Leaves no PC row current, so the cleared details stay empty.
  CheckListBox1->setCurrentRow(-1);
}

// When the count is unknown, the bar shows 0 and the label shows "?/2000", but the chunk colour is
// still taken from n.
void TSynchronizacjaBazyTowarowej::showOccupancy(QProgressBar* bar, QLabel* label, int n,
                                                 bool known) {
  bar->setValue(known ? n : 0);
  label->setText(known ? GoodsSync::CountText(n) : QStringLiteral("?/2000"));
  const QColor c = GoodsSync::OccupancyColour(n);
  bar->setStyleSheet(QStringLiteral("QProgressBar::chunk { background-color: %1; }").arg(c.name()));
}

// The blockers keep Fill's clear and refill from emitting currentRowChanged, which would rewrite
// the details mid-rebuild.
void TSynchronizacjaBazyTowarowej::showLists() {
  QSignalBlocker b1(CheckListBox1);
  QSignalBlocker b2(CheckListBox2);
  Fill(CheckListBox1, sync_.pcEntries());
  Fill(CheckListBox2, sync_.registerEntries());
  showOccupancy(ProgressBar1, LabelPC, int(sync_.pcEntries().size()), true);
  // The register's occupancy counts as known only after a download has filled its entries.
  showOccupancy(ProgressBar2, LabelKasa, int(sync_.registerEntries().size()), sync_.downloaded());
}

void TSynchronizacjaBazyTowarowej::pullTicks() {
  Pull(CheckListBox1, sync_.pcEntries());
  Pull(CheckListBox2, sync_.registerEntries());
}

// Both lists are pulled, not only the PC one, because showLists refills both from the entries and
// would otherwise undo hand ticks on the register side.
void TSynchronizacjaBazyTowarowej::BitBtn1Click() {
  pullTicks();
  GoodsSync::TickAll(sync_.pcEntries(), toggle1_);
  toggle1_ = !toggle1_;
  showLists();
}

void TSynchronizacjaBazyTowarowej::BitBtn2Click() {
  pullTicks();
  GoodsSync::TickAll(sync_.registerEntries(), toggle2_);
  toggle2_ = !toggle2_;
  showLists();
}

void TSynchronizacjaBazyTowarowej::BitBtn3Click() {
  pullTicks();
  // The checkbox's state is passed as the confirm flag of the upload.
  sync_.CopyToRegister(CheckBox1->isChecked());
  showLists();
}

void TSynchronizacjaBazyTowarowej::BitBtn4Click() {
  pullTicks();
  sync_.CopyToPc();
  showLists();
}

void TSynchronizacjaBazyTowarowej::BitBtn5Click() {
  pullTicks();
  sync_.DeleteOnRegister(CheckBox1->isChecked());
  showLists();
}

// Keeps the current row near where it was. For example, row 5 of a list that shrinks to 3 rows
// becomes row 2; no current row (-1) stays -1, and an empty list gives -1.
void TSynchronizacjaBazyTowarowej::BitBtn6Click() {
  pullTicks();
  const int selected = CheckListBox1->currentRow();
  sync_.DeleteOnPc();
  showLists();
  CheckListBox1->setCurrentRow(qMin(selected, CheckListBox1->count() - 1));
}

void TSynchronizacjaBazyTowarowej::BitBtn7Click() {
  pullTicks();
  sync_.Download();
  showLists();
}

void TSynchronizacjaBazyTowarowej::BitBtn8Click() {
  // The row is checked before the ticks are pulled, so an invalid row changes nothing.
  const int row = CheckListBox1->currentRow();
  if (row < 0 || row >= int(sync_.pcEntries().size())) return;
  pullTicks();
  editor_.edycjaTowaru()->Edit(sync_.pcEntries()[size_t(row)].plu);
  // The edit may change the PC record, so the PC list is rebuilt from the image. The register list
  // is refilled unchanged from its pulled entries.
  sync_.BuildPcList();
  showLists();
}

// No ticks are pulled here: TickUnsold works on the entries as last pulled, and only the register
// list is refilled, so unpulled ticks on the PC list stay in its widget.
void TSynchronizacjaBazyTowarowej::BitBtn9Click() {
  sync_.TickUnsold(Edit1->text(), QDate::currentDate());
  QSignalBlocker b(CheckListBox2);
  Fill(CheckListBox2, sync_.registerEntries());
}

void TSynchronizacjaBazyTowarowej::BitBtn10Click() {
  pullTicks();
  // The lists are refilled only when TickByNumbers returns true; otherwise both keep their current
  // ticks.
  if (sync_.TickByNumbers(Edit2->text(), Edit3->text())) showLists();
}

void TSynchronizacjaBazyTowarowej::BitBtn11Click() {
  pullTicks();
  sync_.VerifyBarcodes();
  showLists();
}

void TSynchronizacjaBazyTowarowej::AnulujClick() {
  // Only raises the flag on the link; the transfer stops when its own loop next reads it.
  session_.link.UserAbort = true;
}

void TSynchronizacjaBazyTowarowej::ShowPcRecord(int row) {
  if (row < 0 || row >= int(sync_.pcEntries().size())) return;
  // Clearing the other list emits its currentRowChanged(-1), which its handler ignores by the row
  // < 0 guard, so only one record is highlighted at a time.
  CheckListBox2->setCurrentRow(-1, QItemSelectionModel::Clear);
  const GoodsRecord r = session_.image.ReadGoodsRecord(sync_.pcEntries()[size_t(row)].plu);
  Details->setText(QStringLiteral("Baza PC\n%1\nPTU: %2\nNumer grupy towarowej: %3\nKod: %4\n"
                                  "Numer opakowania: %5\nCena stała: %6\nSprzedaż na sztuki: %7\n"
                                  "Indeks tablicy HALO: %8\nNumer jednostki towarowej: %9")
                       .arg(r.Name, QString(QLatin1Char(r.PtuLetter)), QString::number(r.Group),
                            r.Barcode, NumberOrNone(r.Tandem), r.FixedPrice ? kTak : kNie,
                            r.WholePieces ? kTak : kNie, NumberOrNone(r.HaloIndex),
                            NumberOrNone(r.Unit)));
}

void TSynchronizacjaBazyTowarowej::ShowRegisterRecord(int row) {
  if (row < 0 || row >= int(sync_.registerEntries().size())) return;
  CheckListBox1->setCurrentRow(-1, QItemSelectionModel::Clear);
  const int n = sync_.registerEntries()[size_t(row)].plu;
  const RegisterGoodsRecord r = sync_.RegisterRecord(n);
  // The register keeps no unit; the PC record's is the one a copy would keep.
  const int unit = session_.image.IsGoodsSlotUsed(n) ? session_.image.ReadGoodsRecord(n).Unit : 0;
  Details->setText(
      QStringLiteral("Baza kasy\n%1\nPTU: %2\nIlość sprzedanych sztuk: %3\nWartość sprzedaży: %4\n"
                     "Kod: %5\nNumer grupy towarowej: %6\nNumer opakowania: %7\nCena stała: %8\n"
                     "Sprzedaż na sztuki: %9\n")
          .arg(r.name, QString(QLatin1Char(r.ptu)),
               QString::number(r.quantity / RegisterGoodsRecord::kQuantityUnit),
               FormatAmount(r.value), r.barcodeDigits(), QString::number(r.group),
               NumberOrNone(r.tandem), r.fixedPrice ? kTak : kNie, r.wholePieces ? kTak : kNie) +
      QStringLiteral("Indeks tablicy HALO: %1\nData ostatniej sprzedaży: %2\n"
                     "Numer jednostki towarowej (PC): %3")
          .arg(NumberOrNone(r.halo), r.lastSaleText(), NumberOrNone(unit)));
}

void TSynchronizacjaBazyTowarowej::PrintClick(bool byName) {
  const std::vector<QString> lines = sync_.PrintLines(byName);
  // Portrait is set before the dialog opens, so each print starts from it; a cancelled dialog
  // prints nothing.
  printer_->setPageOrientation(QPageLayout::Portrait);
  if (!printDialog_ || !printDialog_(*printer_)) return;
  goods_sync_print::Print(*printer_, lines);
}

void TSynchronizacjaBazyTowarowej::keyPressEvent(QKeyEvent* event) {
  // During a transfer, Escape cancels the transfer instead of reaching QDialog, which would reject
  // the dialog.
  if (event->key() == Qt::Key_Escape && running_) {
    AnulujClick();
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TSynchronizacjaBazyTowarowej::closeEvent(QCloseEvent* event) {
  if (!running_) {
    QDialog::closeEvent(event);
    return;
  }
  // Closing mid-batch would leave the transfer running under the main window.
  event->ignore();
  // A second close attempt while the cancel is pending does not ask again.
  if (closeAfter_) return;
  if (session_.prompts.askYesNo(QString::fromUtf8(kStopQuestion), windowTitle(),
                                PromptIcon::Question)) {
    // setBusy(false) sees this flag when the transfer ends and closes the dialog then.
    closeAfter_ = true;
    AnulujClick();
  }
}

// Installed on qApp only while running_. Returning true swallows the event: keys other than Escape
// and every mouse, wheel, menu and shortcut event aimed at this window are dropped.
bool TSynchronizacjaBazyTowarowej::eventFilter(QObject* watched, QEvent* event) {
  if (!running_ || !watched->isWidgetType()) return false;
  auto* w = static_cast<QWidget*>(watched);
  // A question asked meanwhile is a window of its own and keeps its input.
  if (w->window() != this || w == PanelAnuluj) return false;
  switch (event->type()) {
    case QEvent::KeyPress:
    // Escape is let through so keyPressEvent can turn it into a cancel.
    case QEvent::KeyRelease: return static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride: return true;
    default: return false;
  }
}

void TSynchronizacjaBazyTowarowej::setBusy(bool busy) {
  running_ = busy;
  // The buttons are switched off before any events are processed, so no second action can start
  // mid-transfer.
  for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4, BitBtn5, BitBtn6, BitBtn7, BitBtn8,
                         BitBtn9, BitBtn10, BitBtn11})
    b->setEnabled(!busy);
  if (busy) {
    qApp->installEventFilter(this);
    return;
  }
  qApp->removeEventFilter(this);
  // Rejects the dialog once, only if a close was asked for during the transfer; exchange clears
  // the flag at the same time.
  if (std::exchange(closeAfter_, false)) reject();
}

// panelTotal_ keeps the total for later counts. The import view shows a bare "0", since it has no
// known total, while sending and deleting show "0/total".
void TSynchronizacjaBazyTowarowej::showPanel(Panel panel, int total) {
  panelTotal_ = total;
  switch (panel) {
    case Panel::Import:
      PanelTitle->setText(QStringLiteral("Trwa importowanie bazy towarowej..."));
      PanelCaption->setText(QStringLiteral("Liczba zaimportowanych towarów:"));
      PanelCount->setText(QStringLiteral("0"));
      break;
    case Panel::Send:
      PanelTitle->setText(QStringLiteral("Trwa wysyłanie bazy towarowej..."));
      PanelCaption->setText(QStringLiteral("Liczba wysłanych towarów:"));
      PanelCount->setText(QStringLiteral("0/") + QString::number(total));
      break;
    case Panel::Delete:
      PanelTitle->setText(QStringLiteral("Trwa kasowanie bazy towarowej..."));
      PanelCaption->setText(QStringLiteral("Liczba skasowanych towarów:"));
      PanelCount->setText(QStringLiteral("0/") + QString::number(total));
      break;
  }
  PanelErrors->setVisible(false);
  PanelPrinting->setVisible(false);
  PanelPlace->setCurrentWidget(Panel1);
  // Focus goes to "Anuluj", the only panel widget the event filter lets through.
  PanelAnuluj->setFocus();
}

// For example, (3, 10) gives "3/10" and (3, 0) gives "3".
void TSynchronizacjaBazyTowarowej::setCount(int done, int total) {
  PanelCount->setText(total > 0 ? QString::number(done) + QLatin1Char('/') + QString::number(total)
                                : QString::number(done));
}

void TSynchronizacjaBazyTowarowej::setErrors(int errors) {
  PanelErrors->setText(QStringLiteral("Błędy: ") + QString::number(errors));
  // The error line stays hidden while the count is zero.
  PanelErrors->setVisible(errors > 0);
}

void TSynchronizacjaBazyTowarowej::setPrinting(bool printing) {
  PanelPrinting->setVisible(printing);
}

void TSynchronizacjaBazyTowarowej::hidePanel() {
  // Index 0 is the details page.
  PanelPlace->setCurrentIndex(0);
}

void TSynchronizacjaBazyTowarowej::processEvents() {
  // Only "Anuluj" and painting may act meanwhile: the action buttons are disabled.
  QApplication::processEvents();
}
