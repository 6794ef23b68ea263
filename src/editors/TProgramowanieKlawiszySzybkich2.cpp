/*
 * Drag-and-drop editor for a cashier's quick keys. QuickKeyGoodsModel lists the goods from
 * logic_.GoodsRows(), and dragging a row carries its line under kGoodsMime. Dropping the line on a
 * key list or a key picture calls DropGoods, which passes it to logic_.Drop with the quantity text
 * and the key's closes-receipt flag, then redraws if it was stored. Entries dragged out of a key
 * carry "key row" under kEntryMime; only Trash accepts them. The Delete key does the same through
 * removeRequested, and both paths reach TrashEntry. Goods and cashiers are reloaded at every
 * showing, and choosing another cashier redraws the keys. Sends run through logic_ while
 * "Czekaj..." is shown.
 */
#include "editors/TProgramowanieKlawiszySzybkich2.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QVBoxLayout>

#include "editors/EditorResources.h"
#include "widgets/GridColumns.h"
#include "widgets/WindowRules.h"

namespace {

constexpr int kColumns = 4;
const char* const kHeadings[kColumns] = {"Numer", "Nazwa", "Cena", "PTU"};
constexpr int kEntryCharacters = 28;  // room kept for a key's entry before any is shown
// Extra pixels added to each key list's minimum width in showKeys.
constexpr int kEntryMargin = 12;

}  // namespace

// The goods list: one row per goods in use; a dragged row carries its line.
class QuickKeyGoodsModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  void setRows(std::vector<QuickKeyGoodsRow> rows) {
    // A full reset makes every attached view read the rows again.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
  }
  const std::vector<QuickKeyGoodsRow>& rows() const { return rows_; }

  int rowCount(const QModelIndex& parent = {}) const override {
    // The model is flat: only the invisible root has rows.
    return parent.isValid() ? 0 : int(rows_.size());
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : kColumns;
  }
  QVariant data(const QModelIndex& index, int role) const override {
    // Guards against an index that outlives a reset.
    if (!index.isValid() || size_t(index.row()) >= rows_.size()) return {};
    const QuickKeyGoodsRow& r = rows_[size_t(index.row())];
    // Only the name column is left-aligned; number, price and PTU are right-aligned.
    if (role == Qt::TextAlignmentRole)
      return index.column() == 1 ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                 : int(Qt::AlignRight | Qt::AlignVCenter);
    // The accessible text matches the display text, so screen readers read the cell values.
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    switch (index.column()) {
      case 0: return r.numberCell;
      // Only the display is trimmed; a dragged line comes from line(), not from this text.
      case 1: return r.name.trimmed();
      case 2: return r.price;
      default: return r.ptu;
    }
  }
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (o != Qt::Horizontal || section < 0 || section >= kColumns) return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
      return QString::fromUtf8(kHeadings[section]);
    return {};
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    // Every cell can start a drag of its row.
    return QAbstractTableModel::flags(index) | Qt::ItemIsDragEnabled;
  }
  QStringList mimeTypes() const override {
    return {QString::fromLatin1(quick_key_drag::kGoodsMime)};
  }
  QMimeData* mimeData(const QModelIndexList& indexes) const override {
    // With whole-row selection several indexes share one row, so only the first one is used.
    if (indexes.isEmpty() || size_t(indexes[0].row()) >= rows_.size()) return nullptr;
    auto* m = new QMimeData;
    const QString line = rows_[size_t(indexes[0].row())].line();
    // The line is also set as plain text, so a target that takes only text still gets it.
    m->setData(QString::fromLatin1(quick_key_drag::kGoodsMime), line.toUtf8());
    m->setText(line);
    return m;
  }
  // Copy only: the goods row stays in the list after a drop.
  Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }

 private:
  std::vector<QuickKeyGoodsRow> rows_;
};

QuickKeyList::QuickKeyList(int key, QWidget* parent) : QListWidget(parent), key_(key) {
  setDragEnabled(true);
  setAcceptDrops(true);
  setDragDropMode(QAbstractItemView::DragDrop);
  // The key number kept in key_ is 1-based and is carried in both signals and in the drag payload.
  setDefaultDropAction(Qt::CopyAction);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setContextMenuPolicy(Qt::CustomContextMenu);
}

QStringList QuickKeyList::mimeTypes() const {
  return {QString::fromLatin1(quick_key_drag::kGoodsMime)};
}

QMimeData* QuickKeyList::mimeData(const QList<QListWidgetItem*>& items) const {
  if (items.isEmpty()) return nullptr;
  auto* m = new QMimeData;
  // The payload is "key row"; dragging the second entry of F3 gives "3 1", which the Trash handler
  // splits.
  m->setData(QString::fromLatin1(quick_key_drag::kEntryMime),
             QByteArray::number(key_) + ' ' + QByteArray::number(row(items[0])));
  return m;
}

// Only goods lines land on a key; an entry of another key does not.
void QuickKeyList::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasFormat(QString::fromLatin1(quick_key_drag::kGoodsMime)))
    event->acceptProposedAction();
  else
    event->ignore();
}

void QuickKeyList::dragMoveEvent(QDragMoveEvent* event) {
  // Qt asks again on every move, so without this check the drop would be refused once the cursor
  // moves inside the list.
  if (event->mimeData()->hasFormat(QString::fromLatin1(quick_key_drag::kGoodsMime)))
    event->acceptProposedAction();
  else
    event->ignore();
}

void QuickKeyList::dropEvent(QDropEvent* event) {
  const QByteArray line = event->mimeData()->data(QString::fromLatin1(quick_key_drag::kGoodsMime));
  // A drop without goods data changes nothing.
  if (line.isEmpty()) return;
  // Forcing Copy keeps the source view from removing the dragged goods row.
  event->setDropAction(Qt::CopyAction);
  event->accept();
  // The list itself is not changed here; DropGoods redraws it once the logic has stored the entry.
  emit goodsDropped(key_, QString::fromUtf8(line));
}

void QuickKeyList::keyPressEvent(QKeyEvent* event) {
  // The keyboard's way to the trash.
  if (event->key() == Qt::Key_Delete && currentRow() >= 0) {
    emit removeRequested(key_, currentRow());
    return;
  }
  QListWidget::keyPressEvent(event);
}

// Key pictures take goods lines and Trash takes key entries; mime_ keeps only the pointer, so the
// string must outlive the picture.
QuickKeyDropPicture::QuickKeyDropPicture(const char* mime, QWidget* parent)
    : QLabel(parent), mime_(mime) {
  setAcceptDrops(true);
}

void QuickKeyDropPicture::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasFormat(QString::fromLatin1(mime_)))
    event->acceptProposedAction();
  else
    event->ignore();
}

void QuickKeyDropPicture::dropEvent(QDropEvent* event) {
  const QByteArray payload = event->mimeData()->data(QString::fromLatin1(mime_));
  // A drop without data in this picture's format is ignored.
  if (payload.isEmpty()) return;
  event->setDropAction(Qt::CopyAction);
  event->accept();
  emit dropped(payload);
}

TProgramowanieKlawiszySzybkich2::TProgramowanieKlawiszySzybkich2(const EditorSession& session,
                                                                 QWidget* parent)
    : QDialog(parent), logic_(session), goods_(new QuickKeyGoodsModel(this)) {
  // Runs before any KeyPicture or TrashPicture pixmap is loaded.
  InitEditorResources();
  setWindowTitle(QString::fromUtf8("Programowanie klawiszy szybkich"));
  auto* top = new QHBoxLayout(this);

  auto* left = new QVBoxLayout;
  auto* goodsCaption = new QLabel(QString::fromUtf8("Baza towarowa PC"), this);
  QFont hf = goodsCaption->font();
  hf.setBold(true);
  goodsCaption->setFont(hf);
  ListBox1 = new QTableView(this);
  ListBox1->setModel(goods_);
  ListBox1->setAccessibleName(goodsCaption->text());
  goodsCaption->setBuddy(ListBox1);
  ListBox1->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
  ListBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListBox1->setDragEnabled(true);
  ListBox1->setDragDropMode(QAbstractItemView::DragOnly);
  ListBox1->setDefaultDropAction(Qt::CopyAction);
  ListBox1->verticalHeader()->hide();
  ListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
  GridColumns::Fit(ListBox1, 1, {QStringLiteral("2000."), {}, QStringLiteral("999999,99"), {}});
  left->addWidget(goodsCaption);
  left->addWidget(ListBox1, 1);
  for (const char* hint : {"Aby dodać towar do klawisza szybkiego przeciągnij",
                           "go z listy towarów, do wybranego klawisza."})
    left->addWidget(new QLabel(QString::fromUtf8(hint), this));
  top->addLayout(left, 2);

  auto* right = new QVBoxLayout;
  auto* fields = new QHBoxLayout;
  auto* cashierCaption = new QLabel(QString::fromUtf8("&Kasjer:"), this);
  ComboBox1 = new QComboBox(this);
  ComboBox1->setAccessibleName(QString::fromUtf8("Kasjer"));
  cashierCaption->setBuddy(ComboBox1);
  auto* quantityCaption = new QLabel(QString::fromUtf8("Dodawana &ilość:"), this);
  // The starting quantity; after each drop the field shows the text logic_.Drop returns.
  Edit1 = new QLineEdit(QStringLiteral("1,0000"), this);
  Edit1->setMaxLength(QuickKeyEditor::kQuantityChars);
  Edit1->setAccessibleName(QString::fromUtf8("Dodawana ilość"));
  // Wide enough for a sample "0000,00000" plus 16 pixels of frame.
  Edit1->setFixedWidth(Edit1->fontMetrics().horizontalAdvance(QStringLiteral("0000,00000")) + 16);
  quantityCaption->setBuddy(Edit1);
  fields->addWidget(cashierCaption);
  fields->addWidget(ComboBox1);
  fields->addSpacing(12);
  fields->addWidget(quantityCaption);
  fields->addWidget(Edit1);
  fields->addStretch(1);
  // Dropping on picture k is the same as dropping on key list k.
  for (int k = 1; k <= kPictures; ++k) {
    auto* p = new QuickKeyDropPicture(quick_key_drag::kGoodsMime, this);
    p->setPixmap(QPixmap(KeyPicture(k)));
    p->setAccessibleName(QStringLiteral("Klawisz F%1").arg(k));
    p->setToolTip(p->accessibleName());
    connect(p, &QuickKeyDropPicture::dropped, this,
            [this, k](const QByteArray& line) { DropGoods(k, QString::fromUtf8(line)); });
    fields->addWidget(p);
    KeyPictures.append(p);
  }
  Trash = new QuickKeyDropPicture(quick_key_drag::kEntryMime, this);
  Trash->setPixmap(QPixmap(TrashPicture()));
  Trash->setAccessibleName(QStringLiteral("Kosz"));
  Trash->setToolTip(Trash->accessibleName());
  connect(Trash, &QuickKeyDropPicture::dropped, this, [this](const QByteArray& entry) {
    const QList<QByteArray> parts = entry.split(' ');
    // "3 1" becomes TrashEntry(3, 1). A payload without exactly two parts is dropped, and a part
    // that fails toInt gives 0, which TrashEntry's key check refuses.
    if (parts.size() == 2) TrashEntry(parts[0].toInt(), parts[1].toInt());
  });
  fields->addSpacing(12);
  fields->addWidget(Trash);
  right->addLayout(fields);

  // One row per key: its name, "Kończenie paragonu" and its entries, which
  // take the width (a name may be 42 characters).
  auto* keys = new QGridLayout;
  keys->setColumnStretch(2, 1);
  for (int k = 1; k <= kKeys; ++k) {
    auto* caption = new QLabel(QStringLiteral("F%1").arg(k), this);
    QFont kf = caption->font();
    kf.setBold(true);
    caption->setFont(kf);
    auto* list = new QuickKeyList(k, this);
    list->setAccessibleName(QStringLiteral("Klawisz F%1").arg(k));
    caption->setBuddy(list);
    // At least two entries stay visible in each list.
    list->setMinimumHeight(list->fontMetrics().lineSpacing() * 2 + 2 * list->frameWidth() + 4);
    // No horizontal bar is needed, because showKeys widens the lists to the widest entry.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* closes = new QCheckBox(QString::fromUtf8("Kończenie paragonu"), this);
    closes->setAccessibleName(QString::fromUtf8("Kończenie paragonu F%1").arg(k));
    keys->addWidget(caption, k - 1, 0, Qt::AlignTop);
    keys->addWidget(closes, k - 1, 1, Qt::AlignTop);
    keys->addWidget(list, k - 1, 2);
    keys->setRowStretch(k - 1, 1);
    KeyLists.append(list);
    ClosesReceipt.append(closes);
    connect(list, &QuickKeyList::goodsDropped, this,
            [this](int key, const QString& line) { DropGoods(key, line); });
    connect(list, &QuickKeyList::removeRequested, this,
            [this](int key, int line) { TrashEntry(key, line); });
    // The context menu sends only this key for the chosen cashier.
    connect(list, &QWidget::customContextMenuRequested, this, [this, k, list](const QPoint& at) {
      QMenu menu(this);
      QAction* send = menu.addAction(QString::fromUtf8("Wyślij do kasy"));
      if (menu.exec(list->viewport()->mapToGlobal(at)) == send) SendKey(k);
    });
    // clicked is not emitted by setChecked, so showKeys filling the boxes does not write back to
    // the logic.
    connect(closes, &QCheckBox::clicked, this,
            [this, k](bool on) { logic_.SetClosesReceipt(cashier(), k, on); });
  }
  right->addLayout(keys, 1);

  auto* bottom = new QHBoxLayout;
  auto* trashHints = new QVBoxLayout;
  for (const char* hint : {"Aby usunąć przypisanie towaru do", "klawisza szybkiego, przeciągnij",
                           "wybrany towar na ikonę kosza"})
    trashHints->addWidget(new QLabel(QString::fromUtf8(hint), this));
  bottom->addLayout(trashHints);
  bottom->addStretch(1);
  // The panel's place is kept while it is empty, so nothing moves when it shows.
  WaitPanel = new QLabel(this);
  QFont wf = WaitPanel->font();
  wf.setBold(true);
  WaitPanel->setFont(wf);
  WaitPanel->setMinimumWidth(
      WaitPanel->fontMetrics().horizontalAdvance(QStringLiteral("Czekaj...")) + 8);
  bottom->addWidget(WaitPanel);
  Button1 = new QPushButton(QString::fromUtf8("&Wyślij do kasy wszystkie klawisze"), this);
  // Keeps Enter in the quantity field from sending every key.
  Button1->setAutoDefault(false);
  bottom->addWidget(Button1);
  right->addLayout(bottom);
  top->addLayout(right, 3);

  // Tab goes from the quantity to the goods list the keys are filled from,
  // not through the twenty key controls first.
  QWidget::setTabOrder(Edit1, ListBox1);
  window_rules::Prepare(this, Edit1);

  // activated fires only on a user choice, not on the clear and setCurrentIndex in FormShow, which
  // redraws the keys itself.
  connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(ListBox1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // A right-click on empty space falls back to the current row; with neither there is no menu.
    const QModelIndex index =
        ListBox1->indexAt(at).isValid() ? ListBox1->indexAt(at) : ListBox1->currentIndex();
    if (!index.isValid()) return;
    // The line is copied into each action, so the menu does not depend on the model changing
    // later.
    const QString line = goods_->rows()[size_t(index.row())].line();
    QMenu menu(this);
    QMenu* to = menu.addMenu(QString::fromUtf8("Dodaj do klawisza"));
    for (int k = 1; k <= kKeys; ++k) {
      QAction* a = to->addAction(QStringLiteral("F%1").arg(k));
      connect(a, &QAction::triggered, this, [this, k, line] { DropGoods(k, line); });
    }
    menu.exec(ListBox1->viewport()->mapToGlobal(at));
  });
}

void TProgramowanieKlawiszySzybkich2::showEvent(QShowEvent* event) {
  // The lists are filled and sized before FitToScreen measures the dialog.
  FormShow();
  window_rules::FitToScreen(this);
  QDialog::showEvent(event);
}

int TProgramowanieKlawiszySzybkich2::cashier() const {
  // Index 0 is cashier 1; with no cashiers loaded the index is -1, which gives 0.
  return ComboBox1->currentIndex() + 1;
}

void TProgramowanieKlawiszySzybkich2::FormShow() {
  goods_->setRows(logic_.GoodsRows());
  ComboBox1->clear();
  ComboBox1->addItems(logic_.CashierItems());
  ComboBox1->setCurrentIndex(0);
  // The field shows the longest cashier name whole, whichever is chosen.
  QStyleOptionComboBox o;
  o.initFrom(ComboBox1);
  int widest = 0;
  for (int i = 0; i < ComboBox1->count(); ++i)
    widest = qMax(widest, ComboBox1->fontMetrics().horizontalAdvance(ComboBox1->itemText(i)));
  // sizeFromContents adds the style's arrow and frame to the widest text width.
  ComboBox1->setMinimumWidth(
      ComboBox1->style()
          ->sizeFromContents(QStyle::CT_ComboBox, &o, QSize(widest, 0), ComboBox1)
          .width());
  showKeys();
}

void TProgramowanieKlawiszySzybkich2::ComboBox1Change() {
  showKeys();
}

void TProgramowanieKlawiszySzybkich2::showKeys() {
  const auto keys = logic_.Keys(cashier());
  // Every list is as wide as the widest entry of any key, so none is cut.
  const QFontMetrics fm = KeyLists[0]->fontMetrics();
  // The starting minimum is 28 "x" widths, so keys with no entries still have room.
  int widest = fm.horizontalAdvance(QString(kEntryCharacters, QLatin1Char('x')));
  // Stops at whichever is shorter, kKeys or the keys returned; any list past that keeps its old
  // content.
  for (int k = 0; k < kKeys && size_t(k) < keys.size(); ++k) {
    KeyLists[k]->clear();
    KeyLists[k]->addItems(keys[size_t(k)].lines);
    ClosesReceipt[k]->setChecked(keys[size_t(k)].closesReceipt);
    for (const QString& line : keys[size_t(k)].lines)
      widest = qMax(widest, fm.horizontalAdvance(line));
  }
  // Adds both frames, a vertical scrollbar's width in case one appears, and kEntryMargin.
  const int frame = 2 * KeyLists[0]->frameWidth() +
                    KeyLists[0]->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + kEntryMargin;
  // Every list gets the same width, so the key rows line up.
  for (QuickKeyList* l : KeyLists) l->setMinimumWidth(widest + frame);
}

void TProgramowanieKlawiszySzybkich2::DropGoods(int key, const QString& goodsLine) {
  // key is 1-based, so F1 takes its flag from ClosesReceipt[0].
  const auto r =
      logic_.Drop(cashier(), key, goodsLine, Edit1->text(), ClosesReceipt[key - 1]->isChecked());
  // The field always takes the returned text, whether or not the entry was stored.
  Edit1->setText(r.quantityText);
  if (r.focusQuantity) Edit1->setFocus();
  // The lists are redrawn only when the entry was actually stored.
  if (r.stored) showKeys();
}

void TProgramowanieKlawiszySzybkich2::TrashEntry(int key, int line) {
  // Guards against a key taken from a drag payload that is out of range.
  if (key < 1 || key > kKeys) return;
  if (logic_.Trash(cashier(), key, line)) showKeys();
}

void TProgramowanieKlawiszySzybkich2::showWait(bool on) {
  WaitPanel->setText(on ? QStringLiteral("Czekaj...") : QString());
  WaitPanel->repaint();
}

void TProgramowanieKlawiszySzybkich2::SendKey(int key) {
  showWait(true);
  // The send's result is not checked here.
  logic_.SendKey(cashier(), key);
  showWait(false);
}

void TProgramowanieKlawiszySzybkich2::Button1Click() {
  setEnabled(false);
  showWait(true);
  // The dialog is disabled, and the callback repaints while dropping user input until every key is
  // sent.
  logic_.SendAll(cashier(),
                 [] { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
  showWait(false);
  setEnabled(true);
  Button1->setFocus();
}
