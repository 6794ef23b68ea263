/*
 * Builds and runs the dialog for one small table. It shows the PC list and the register list side
 * by side, the transfer buttons between them, a details panel for the selected record and, for
 * cashier members, a password row. All data and transfers belong to sync_. The window only copies
 * ticks between the list widgets and sync_'s entry lists (pullTicks before each action, Fill after
 * it) and shows the details that sync_ computes. The window is also sync_'s SyncProgress, so
 * during a transfer setBusy disables the content, shows the waiting panel and ignores keys until
 * the transfer ends.
 */
#include "sync/TableSyncWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/ListCaption.h"
#include "widgets/WindowRules.h"

namespace {

constexpr const char* kShowPassword = "Pokaż hasło";
constexpr const char* kHidePassword = "Ukryj hasło";
constexpr const char* kCheckAll = "Zaznacz/odznacz wszystko ";
constexpr int kDetailsInOneColumn = 8;
constexpr int kDetailsGap = 24;
constexpr int kDetailsLastColumn = 6;

QPushButton* Button(const char* caption, QWidget* parent) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  // With auto-default off, a focused button does not become the dialog's default button.
  b->setAutoDefault(false);
  // Said as shown: the two caption lines as one, without the accelerator mark.
  b->setAccessibleName(QString::fromUtf8(caption).remove(QLatin1Char('&')).simplified());
  return b;
}

QListWidget* List(const char* heading, int characters, QWidget* parent) {
  auto* l = new QListWidget(parent);
  l->setAccessibleName(QString::fromUtf8(heading));
  // The fixed-pitch font keeps the padded entry columns in line with the caption line above them.
  // The width fits the given number of characters.
  l->setFont(window_rules::FixedPitchFont());
  window_rules::FitListWidth(l, characters);
  return l;
}

// The widest value a detail of this kind shows.
QString Widest(SyncMember::Detail::Kind kind) {
  using K = SyncMember::Detail::Kind;
  switch (kind) {
    case K::Amount: return QStringLiteral("-21474836,48");
    case K::Count: return QStringLiteral("4294967295");
    case K::Right: return QStringLiteral("NIE");
    case K::LogTime:
    // Both time kinds print the same fields in a different order, so they share one sample.
    case K::SaleTime: return QStringLiteral("2026-12-31  23:59");
    case K::WorkTime: return QStringLiteral("65535 godzin 255 minut");
  }
  return {};
}

// Rebuilds the widget from the entries, with every item checkable and ticked as its entry is.
// Widget ticks that were not pulled first are lost.
void Fill(QListWidget* list, const std::vector<SyncEntry>& entries) {
  list->clear();
  for (const SyncEntry& e : entries) {
    auto* item = new QListWidgetItem(e.text, list);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(e.ticked ? Qt::Checked : Qt::Unchecked);
  }
}

void Pull(QListWidget* list, std::vector<SyncEntry>& entries) {
  // Copies ticks by position and stops at the shorter of the widget and the entries, so it relies
  // on the widget having been filled from these same entries.
  for (int i = 0; i < list->count() && i < int(entries.size()); ++i)
    entries[size_t(i)].ticked = list->item(i)->checkState() == Qt::Checked;
}

void Invert(QListWidgetItem* item) {
  item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

}  // namespace

TableSyncWindow::TableSyncWindow(const EditorSession& session, const SyncMember& member,
                                 QWidget* parent)
    : QDialog(parent), session_(session), sync_(session, member, this) {
  setWindowTitle(QString::fromUtf8(member.caption));
  auto* top = new QVBoxLayout(this);
  // Everything except the waiting panel sits in content_, so disabling content_ during a transfer
  // leaves the panel enabled.
  content_ = new QWidget(this);
  top->addWidget(content_);
  auto* grid = new QGridLayout(content_);

  Label1 = new QLabel(QString::fromUtf8(member.pcHeading), content_);
  Label2 = new QLabel(QString::fromUtf8(member.registerHeading), content_);
  for (QLabel* l : {Label1, Label2}) {
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
  }
  // Both lists are sized for the widest entry text that sync_ can build.
  CheckListBox1 = List(member.pcHeading, sync_.EntryLength(), content_);
  CheckListBox2 = List(member.registerHeading, sync_.EntryLength(), content_);
  Label1->setBuddy(CheckListBox1);
  Label2->setBuddy(CheckListBox2);
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(Label2, 0, 2);
  const QString captions = sync_.CaptionLine();
  // The caption rows above the lists exist only for members that have captions.
  if (!captions.isEmpty()) {
    grid->addWidget(new ListCaption(captions, CheckListBox1, content_), 1, 0);
    grid->addWidget(new ListCaption(captions, CheckListBox2, content_), 1, 2);
  }
  grid->addWidget(CheckListBox1, 2, 0);
  grid->addWidget(CheckListBox2, 2, 2);
  grid->setRowStretch(2, 1);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(2, 1);
  BitBtn1 = Button(kCheckAll, content_);
  BitBtn2 = Button(kCheckAll, content_);
  grid->addWidget(BitBtn1, 3, 0);
  grid->addWidget(BitBtn2, 3, 2);

  auto* middle = new QVBoxLayout;
  BitBtn3 = Button(member.copyToRegister, content_);
  BitBtn4 = Button(member.copyToPc, content_);
  BitBtn7 = Button("&Odśwież", content_);
  BitBtn5 = Button(member.deleteCaption, content_);
  for (QPushButton* b : {BitBtn3, BitBtn4, BitBtn7, BitBtn5}) middle->addWidget(b);
  middle->addStretch(1);
  grid->addLayout(middle, 2, 1);

  // The details: whose record they are, then each caption with its value
  // right-aligned close beside it, in two columns when they are many.
  auto* detailsBox = new QVBoxLayout;
  DetailsTitle = new QLabel(content_);
  QFont bold = DetailsTitle->font();
  bold.setBold(true);
  DetailsTitle->setFont(bold);
  window_rules::ReserveText(DetailsTitle, 1, sync_.EntryLength());
  detailsBox->addWidget(DetailsTitle);
  auto* details = new QGridLayout;
  const int count = int(member.details.size());
  // More than eight details are split into two columns, with the first taking the extra one. For
  // example, 9 details give 5 and 4, while 6 details stay in one column.
  const int perColumn = count > kDetailsInOneColumn ? (count + 1) / 2 : count;
  // The values of a column share the width of its widest, so they end in line.
  std::vector<QStringList> widest(2);
  // i / perColumn picks the column, 0 or 1, whose widest samples the value shares.
  for (int i = 0; i < count; ++i)
    widest[size_t(i / perColumn)] << Widest(member.details[size_t(i)].kind);
  for (int i = 0; i < count; ++i) {
    const auto& d = member.details[size_t(i)];
    auto* value = new QLabel(content_);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    window_rules::ReserveWidth(value, widest[size_t(i / perColumn)]);
    window_rules::ReserveSpace(value);
    value->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* caption = new QLabel(QString::fromUtf8(d.caption), content_);
    // The caption names the value; the value's own text is what is heard.
    caption->setBuddy(value);
    // Each column takes three grid columns (caption, value and gap), so the second column starts
    // at grid column 3.
    const int column = 3 * (i / perColumn);
    details->addWidget(caption, i % perColumn, column);
    details->addWidget(value, i % perColumn, column + 1);
    Values.push_back(value);
  }
  // The gap column is widened only when a second column exists.
  if (count > perColumn) details->setColumnMinimumWidth(2, kDetailsGap);
  // Extra width goes right of the values, never between a caption and its value.
  details->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0,
                   kDetailsLastColumn);
  detailsBox->addLayout(details);
  Zalogowany = new QLabel(QStringLiteral("KASJER ZALOGOWANY!"), content_);
  Zalogowany->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
  Zalogowany->hide();
  window_rules::ReserveSpace(Zalogowany);
  Haslo = new QLineEdit(content_);
  Haslo->setReadOnly(true);
  Haslo->setMaxLength(4);
  window_rules::FitToLength(Haslo);
  Haslo->setAccessibleName(QStringLiteral("Hasło"));
  Haslo->hide();
  window_rules::ReserveSpace(Haslo);
  Button1 = Button(kHidePassword, content_);
  const int hideWidth = Button1->sizeHint().width();  // the caption changes; the row does not
  Button1->setText(QString::fromUtf8(kShowPassword));
  // The button takes the wider of its two captions' widths, so switching the text never shifts the
  // field beside it.
  Button1->setMinimumWidth(qMax(hideWidth, Button1->sizeHint().width()));
  Button1->setAccessibleName(QString());  // a screen reader says the caption it shows
  const bool cashier = member.pcClick == SyncMember::PcClick::Cashier;
  // Only cashier members get the password row. For other members the widgets exist but stay
  // hidden, so showDetails and hidePassword can work the same for every member.
  if (cashier) {
    auto* pass = new QHBoxLayout;
    pass->addWidget(Button1);
    pass->addWidget(Haslo);
    pass->addWidget(Zalogowany);
    pass->addStretch(1);
    detailsBox->addLayout(pass);
  } else {
    Button1->hide();
  }
  grid->addLayout(detailsBox, 4, 0, 1, 3);

  CheckBox1 = new QCheckBox(QString::fromUtf8(member.confirmCaption), content_);
  // For confirmHidden members the box is hidden, and confirm() returns false whatever its state.
  CheckBox1->setVisible(!member.confirmHidden);
  grid->addWidget(CheckBox1, 5, 0, 1, 3);

  // The panel is a child of the dialog, outside content_, and is visible only while busy.
  Panel1 = new QFrame(this);
  Panel1->setFrameShape(QFrame::Box);
  auto* pl = new QHBoxLayout(Panel1);
  pl->addWidget(new QLabel(QStringLiteral("Czekaj..."), Panel1));
  Panel1->hide();
  window_rules::ReserveSpace(Panel1);
  top->addWidget(Panel1);

  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
  connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(CheckListBox1, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* i) { ShowPcRecord(CheckListBox1->row(i)); });
  connect(CheckListBox2, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* i) { ShowRegisterRecord(CheckListBox2->row(i)); });
  // The details follow the current entry, also when arrows move it, and go
  // blank when the list they came from loses it (refilled).
  connect(CheckListBox1, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0)
      ShowPcRecord(row);
    else if (shown_ == Side::Pc)
      showDetails(sync_.Blank(), false);
  });
  connect(CheckListBox2, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0)
      ShowRegisterRecord(row);
    else if (shown_ == Side::Register)
      showDetails(sync_.Blank(), false);
  });
  connect(CheckListBox1, &QListWidget::itemDoubleClicked, this, &Invert);
  connect(CheckListBox2, &QListWidget::itemDoubleClicked, this, &Invert);
  // Starts with blank details, and right values are hidden because showRights is false.
  showDetails(sync_.Blank(), false);
  window_rules::Prepare(this, CheckListBox1);
}

bool TableSyncWindow::confirm() const {
  return !sync_.member().confirmHidden && CheckBox1->isChecked();
}

void TableSyncWindow::showEvent(QShowEvent* event) {
  // The lists are rebuilt on every showing, before the window is fitted to the screen.
  FormShow();
  window_rules::FitToScreen(this);
  QDialog::showEvent(event);
}

void TableSyncWindow::FormShow() {
  sync_.BuildPcList();
  // The cashiers window fills its register list only by a download.
  if (sync_.member().pcClick != SyncMember::PcClick::Cashier) sync_.BuildRegisterList();
  Fill(CheckListBox1, sync_.pcEntries());
  if (sync_.member().pcClick != SyncMember::PcClick::Cashier)
    Fill(CheckListBox2, sync_.registerEntries());
}

// Must run before any sync_ action that uses ticks or replaces entries, because Fill discards the
// widgets' ticks.
void TableSyncWindow::pullTicks() {
  Pull(CheckListBox1, sync_.pcEntries());
  Pull(CheckListBox2, sync_.registerEntries());
}

void TableSyncWindow::showLists() {
  Fill(CheckListBox1, sync_.pcEntries());
  Fill(CheckListBox2, sync_.registerEntries());
}

void TableSyncWindow::BitBtn1Click() {
  pullTicks();
  sync_.CheckAllPc();
  // Only the PC widget is refilled; the register widget keeps the ticks it shows.
  Fill(CheckListBox1, sync_.pcEntries());
}

void TableSyncWindow::BitBtn2Click() {
  pullTicks();
  sync_.CheckAllRegister();
  Fill(CheckListBox2, sync_.registerEntries());
}

void TableSyncWindow::BitBtn3Click() {
  pullTicks();
  sync_.CopyToRegister(confirm());
  // CopyToRegister ends by downloading into the register list, so that is the widget refilled.
  Fill(CheckListBox2, sync_.registerEntries());
}

void TableSyncWindow::BitBtn4Click() {
  pullTicks();
  // CopyToPc rebuilds the PC list from the image, so only the PC widget is refilled.
  sync_.CopyToPc();
  Fill(CheckListBox1, sync_.pcEntries());
}

void TableSyncWindow::BitBtn5Click() {
  pullTicks();
  sync_.DeleteOnRegister(confirm());
  Fill(CheckListBox2, sync_.registerEntries());
}

void TableSyncWindow::BitBtn7Click() {
  pullTicks();
  // The details are blanked first because the download replaces the register entries they may have
  // come from.
  showDetails(sync_.Blank(), false);
  sync_.Download();
  Fill(CheckListBox2, sync_.registerEntries());
}

void TableSyncWindow::hidePassword() {
  Haslo->hide();
  Button1->setText(QString::fromUtf8(kShowPassword));
}

void TableSyncWindow::Button1Click() {
  // Switches the field's visibility and the button caption together.
  const bool show = Haslo->isHidden();
  Haslo->setVisible(show);
  Button1->setText(QString::fromUtf8(show ? kHidePassword : kShowPassword));
}

void TableSyncWindow::showDetails(const SyncDetails& d, bool showRights, Side side, int number) {
  // Each new selection hides the password again.
  hidePassword();
  shown_ = side;
  DetailsTitle->setText(side == Side::None ? QString()
                                           : sync_.DetailsTitle(side == Side::Register, number));
  // Values are set by detail position. Right details are shown only when showRights is set, so a
  // blank panel hides them.
  for (size_t i = 0; i < Values.size() && i < d.values.size(); ++i) {
    const bool right = sync_.member().details[i].kind == SyncMember::Detail::Kind::Right;
    Values[i]->setText(d.values[i]);
    if (right) Values[i]->setVisible(showRights);
  }
  // Members other than cashiers never set loggedIn, so the mark stays hidden for them.
  Zalogowany->setVisible(d.loggedIn);
  Haslo->setText(d.password);
}

void TableSyncWindow::ShowRegisterRecord(int row) {
  const auto& entries = sync_.registerEntries();
  // Rows outside the entries are ignored. Clearing the other list's selection leaves only one
  // record looking selected.
  if (row < 0 || row >= int(entries.size())) return;
  CheckListBox1->clearSelection();
  const int n = entries[size_t(row)].plu;
  showDetails(sync_.RegisterDetails(n), true, Side::Register, n);
}

void TableSyncWindow::ShowPcRecord(int row) {
  const auto click = sync_.member().pcClick;
  const auto& entries = sync_.pcEntries();
  // Ignored members show nothing on a PC click, and Blanks members do so until the register list
  // has entries. Cashiers get PC details, and other members get blank details.
  if (click == SyncMember::PcClick::Ignored || row < 0 || row >= int(entries.size())) return;
  if (click == SyncMember::PcClick::Blanks && sync_.registerEntries().empty()) return;
  CheckListBox2->clearSelection();
  const int n = entries[size_t(row)].plu;
  if (click == SyncMember::PcClick::Cashier)
    showDetails(sync_.PcDetails(n), true, Side::Pc, n);
  else
    showDetails(sync_.Blank(), false);
}

void TableSyncWindow::setBusy(bool busy) {
  busy_ = busy;
  Panel1->setVisible(busy);
  content_->setEnabled(!busy);
  // Lets the panel and the disabled content paint before the transfer blocks. User input is
  // excluded, so no button runs in the meantime.
  if (busy) QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TableSyncWindow::processEvents() {
  // Called by sync_ between frames. Excluded user input is not discarded but held until a later
  // processEvents call without the flag.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TableSyncWindow::keyPressEvent(QKeyEvent* event) {
  // Keys are dropped while busy, so Escape cannot close the window during a transfer.
  if (busy_) return;
  QDialog::keyPressEvent(event);  // Esc closes
}
