/*
 * Lists the goods of the session image as checkable rows, shows the barcode of the current row,
 * and takes a bar height from a slider. Printing passes the ticked PLU numbers and that height to
 * barcode_labels. FormShow reloads entries_ on each showing, and list row i always corresponds to
 * entries_[i]; Ticked and CheckListBox1Click rely on that match. The printer and the print-dialog
 * hook default to an owned high-resolution QPrinter and the system dialog, and setPrinter and
 * setPrintDialog can replace either.
 */
#include "printing/TDrukowanieKodowKreskowych.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "platform/Prompts.h"
#include "widgets/ListCaption.h"
#include "widgets/WindowRules.h"

namespace bl = barcode_labels;

namespace {

// Shared by Label3's text and the width reserved for Label3.
const QString kCodeCaption = QStringLiteral("Kod towaru: ");

// 20 gives "20 mm".
QString Millimetres(int h) {
  return QStringLiteral("%1 mm").arg(h);
}

}  // namespace

TDrukowanieKodowKreskowych::TDrukowanieKodowKreskowych(const EditorSession& session,
                                                       QWidget* parent)
    : QDialog(parent), session_(session) {
  setWindowTitle(QStringLiteral("Drukowanie kodów kreskowych"));
  auto* root = new QVBoxLayout(this);
  Label1 = window_rules::Title(QStringLiteral("Drukowanie tablicy kodów kreskowych"), this);
  root->addWidget(Label1);

  Label2 = new QLabel(QStringLiteral("&Zaznacz towary, dla których chcesz ") +
                          QStringLiteral("wydrukować kody kreskowe"),
                      this);
  CheckListBox1 = new QListWidget(this);
  CheckListBox1->setAccessibleName(QStringLiteral("Towary"));
  CheckListBox1->setFont(window_rules::FixedPitchFont());
  CheckListBox1->setUniformItemSizes(true);
  // The list gets a fixed-pitch font and is sized for entries of kEntryLength characters.
  // ListCaption shows bl::Caption() above it.
  window_rules::FitListWidth(CheckListBox1, bl::kEntryLength);
  Label2->setBuddy(CheckListBox1);
  root->addWidget(Label2);
  root->addWidget(new ListCaption(bl::Caption(), CheckListBox1, this));
  root->addWidget(CheckListBox1, 1);

  Label3 = new QLabel(this);
  Label3->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Reserves room for the caption plus thirteen '8' characters, so showing a code does not widen
  // the window.
  window_rules::ReserveWidth(Label3, {kCodeCaption + QString(13, QLatin1Char('8'))});
  root->addWidget(Label3);

  auto* height = new QHBoxLayout;
  Label4 = new QLabel(QStringLiteral("&Wysokość kodu kreskowego:"), this);
  TrackBar1 = new QSlider(Qt::Horizontal, this);
  // Single step, page step and tick interval all equal kHeightStep, so arrow keys, page keys and
  // ticks move by the same amount.
  TrackBar1->setRange(bl::kMinHeight, bl::kMaxHeight);
  TrackBar1->setSingleStep(bl::kHeightStep);
  TrackBar1->setPageStep(bl::kHeightStep);
  TrackBar1->setTickPosition(QSlider::TicksBelow);
  TrackBar1->setTickInterval(bl::kHeightStep);
  TrackBar1->setAccessibleName(QStringLiteral("Wysokość kodu kreskowego"));
  Label4->setBuddy(TrackBar1);
  Label5 = new QLabel(this);
  window_rules::ReserveWidth(Label5, {Millimetres(bl::kMaxHeight)});
  height->addWidget(Label4);
  height->addWidget(TrackBar1, 1);
  height->addWidget(Label5);
  root->addLayout(height);

  auto* buttons = new QHBoxLayout;
  BitBtn1 = new QPushButton(QStringLiteral("   &Drukuj tablicę kodów kreskowych"), this);
  // Print is the default button and Cancel is not auto-default, so Enter prints.
  BitBtn1->setDefault(true);
  BitBtn2 = new QPushButton(QStringLiteral("&Anuluj"), this);
  BitBtn2->setAutoDefault(false);
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  root->addLayout(buttons);

  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(TrackBar1, &QSlider::valueChanged, this, [this](int v) { TrackBar1Change(v); });
  // When the list is cleared, currentRowChanged delivers -1, which clears Label3.
  connect(CheckListBox1, &QListWidget::currentRowChanged, this,
          [this](int row) { CheckListBox1Click(row); });
  // A double-click toggles the tick as well as making the row current.
  connect(CheckListBox1, &QListWidget::itemDoubleClicked, this, [](QListWidgetItem* item) {
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  });
  TrackBar1->setValue(bl::kDefaultHeight);
  // setValue emits valueChanged only when the value changes, so the direct call makes sure h_ and
  // Label5 are set even if the slider already holds the default.
  TrackBar1Change(bl::kDefaultHeight);

  // ownPrinter_ keeps the default printer alive even after setPrinter redirects printer_
  // elsewhere.
  ownPrinter_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer_ = ownPrinter_.get();
  printDialog_ = SystemPrintDialog(this);
  window_rules::Prepare(this, CheckListBox1);
}

TDrukowanieKodowKreskowych::~TDrukowanieKodowKreskowych() = default;

// The list is refilled before FitToScreen, so the window is fitted to the current content.
void TDrukowanieKodowKreskowych::showEvent(QShowEvent* event) {
  FormShow();
  window_rules::FitToScreen(this);
  QDialog::showEvent(event);
}

// Rebuilds entries_ and the rows from session_.image and resets all ticks, the code label and the
// height. Updates are switched off during the fill so the list repaints once rather than per item.
void TDrukowanieKodowKreskowych::FormShow() {
  entries_ = bl::Entries(session_.image);
  CheckListBox1->setUpdatesEnabled(false);
  CheckListBox1->clear();
  for (const bl::Entry& e : entries_) {
    auto* item = new QListWidgetItem(e.text, CheckListBox1);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  CheckListBox1->setUpdatesEnabled(true);
  Label3->clear();
  TrackBar1->setValue(bl::kDefaultHeight);
  TrackBar1Change(bl::kDefaultHeight);
}

// Rows outside entries_, including -1, clear the label.
void TDrukowanieKodowKreskowych::CheckListBox1Click(int row) {
  if (row < 0 || row >= int(entries_.size())) {
    Label3->clear();
    return;
  }
  Label3->setText(kCodeCaption + entries_[size_t(row)].barcode);
}

// h_ is the height later passed to bl::Print.
void TDrukowanieKodowKreskowych::TrackBar1Change(int value) {
  h_ = value;
  Label5->setText(Millimetres(value));
}

// Stops at the shorter of the list and entries_, and keeps list order.
std::vector<int> TDrukowanieKodowKreskowych::Ticked() const {
  std::vector<int> numbers;
  for (int i = 0; i < CheckListBox1->count() && i < int(entries_.size()); ++i)
    if (CheckListBox1->item(i)->checkState() == Qt::Checked)
      numbers.push_back(entries_[size_t(i)].number);
  return numbers;
}

// With nothing ticked, an information message appears and no print dialog opens. A missing hook or
// a refused dialog returns silently. Portrait orientation and the label resolution are set after
// the dialog, so they override what was chosen there. A result of 0 from bl::Print shows the
// failure message.
void TDrukowanieKodowKreskowych::BitBtn1Click() {
  const std::vector<int> ticked = Ticked();
  if (ticked.empty()) {
    session_.prompts.showMessage(QString::fromUtf8(kNothingTicked), {}, PromptIcon::Information);
    return;
  }
  if (!printDialog_ || !printDialog_(*printer_)) return;
  printer_->setPageOrientation(QPageLayout::Portrait);
  bl::UseLabelResolution(*printer_);
  if (bl::Print(*printer_, bl::Labels(session_.image, ticked), h_) == 0)
    session_.prompts.showMessage(QString::fromUtf8(kPrintFailed), {}, PromptIcon::Error);
}
