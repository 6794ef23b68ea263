/*
 * A Qt dialog around a RecordEditor. It has an entry form on the left and, on the right, a grid of
 * stored slots with delete and send buttons and a confirmation box. Look supplies the captions,
 * columns and row count. Fields are added through addLineEdit and addTextEdit, each with an
 * optional hidden red marker. The Add button and Enter call the logic's Add; its AddResult says
 * which markers show, whether the grid reloads, whether the fields clear and where focus goes.
 * Each showing reloads the grid when LoadsOnShow allows it and refreshes the selected row's
 * details.
 */
#include "editors/RecordEditorWindow.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "editors/FieldTextGuard.h"
#include "widgets/GridColumns.h"
#include "widgets/WindowRules.h"

namespace {
constexpr int kNameColumn = 1;
// The marker bits BitBtn4Click goes through after an add; a bit with no marker label is skipped.
constexpr int kMarkerBits[] = {kMarkNumber, kMarkName, kMarkValue, kMarkSymbol};

QPushButton* Button(const char* caption, QWidget* parent) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  // A focused button never becomes the default, so Enter reaches keyPressEvent's add.
  b->setAutoDefault(false);
  return b;
}
}  // namespace

RecordEditorWindow::RecordEditorWindow(RecordEditor& logic, const Look& look, QWidget* parent)
    : QDialog(parent), logic_(logic), rows_(look.rows) {
  setWindowTitle(QString::fromUtf8(look.caption));
  auto* top = new QVBoxLayout(this);
  Heading = window_rules::Heading(QString::fromUtf8(look.heading), this);
  top->addWidget(Heading);

  auto* columns = new QHBoxLayout;
  top->addLayout(columns);
  entryColumn_ = new QVBoxLayout;
  entry_ = new QFormLayout;
  entryColumn_->addLayout(entry_);
  columns->addLayout(entryColumn_);

  listColumn_ = new QVBoxLayout;
  columns->addLayout(listColumn_, 1);
  // Made before the grid's buttons so Tab reaches the main action first.
  BitBtn4 = Button("     &Dodaj do bazy PC", this);
  BitBtn6 = Button("&Anuluj", this);
  // The grid has a fixed rows_ rows, and reloadGrid rewrites every one of them.
  StringGrid1 = new QTableWidget(rows_, int(look.columns.size()), this);
  StringGrid1->setAccessibleName(QString::fromUtf8(look.heading));
  StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->verticalHeader()->hide();
  QStringList headings;
  QStringList widest;
  for (const Column& c : look.columns) {
    headings << QString::fromUtf8(c.heading);
    widest << QString::fromUtf8(c.widest);
  }
  StringGrid1->setHorizontalHeaderLabels(headings);
  GridColumns::Fit(StringGrid1, kNameColumn, widest);
  listColumn_->addWidget(StringGrid1, 1);

  auto* listButtons = new QHBoxLayout;
  deleteButton_ = Button(look.deleteCaption, this);
  sendButton_ = Button(look.sendCaption, this);
  listButtons->addWidget(deleteButton_);
  listButtons->addWidget(sendButton_);
  listColumn_->addLayout(listButtons);
  confirmBox_ = new QCheckBox(QString::fromUtf8(look.confirmCaption), this);
  listColumn_->addWidget(confirmBox_);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BitBtn4);
  buttons->addWidget(BitBtn6);
  entryColumn_->addStretch(1);
  entryColumn_->addLayout(buttons);
  window_rules::Prepare(this, [this] { return nameField(); });

  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  connect(BitBtn6, &QPushButton::clicked, this, &QDialog::reject);
  connect(deleteButton_, &QPushButton::clicked, this, [this] { DeleteClick(); });
  connect(sendButton_, &QPushButton::clicked, this, [this] { SendClick(); });
  connect(StringGrid1, &QTableWidget::itemSelectionChanged, this, [this] { rowSelected(); });
  // Selection, click and current-cell signals can all fire for one click, so rowSelected may run
  // more than once per change.
  connect(StringGrid1, &QTableWidget::cellClicked, this, [this] { rowSelected(); });
  // Details follow the current row, also when arrows move it.
  connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this] { rowSelected(); });
}

QLabel* RecordEditorWindow::makeMarker(const char* text) {
  auto* l = new QLabel(QString::fromUtf8(text), this);
  l->setStyleSheet(QStringLiteral("color: red;"));
  l->hide();
  return l;
}

void RecordEditorWindow::addRow(const char* label, QWidget* field, QLabel* markerLabel) {
  auto* row = new QHBoxLayout;
  row->addWidget(field, 1);
  if (markerLabel) row->addWidget(markerLabel);
  auto* caption = new QLabel(QString::fromUtf8(label), this);
  caption->setBuddy(field);
  // The field's accessible name is the caption without surrounding spaces.
  field->setAccessibleName(caption->text().trimmed());
  entry_->addRow(caption, row);
}

QLineEdit* RecordEditorWindow::addLineEdit(const char* label, int maxLength, QLabel** markerOut,
                                           const char* markerText) {
  auto* e = new QLineEdit(this);
  e->setMaxLength(maxLength);
  window_rules::FitToLength(e);
  // Without markerText there is no marker, and markerOut receives null.
  QLabel* m = markerText ? makeMarker(markerText) : nullptr;
  if (markerOut) *markerOut = m;
  addRow(label, e, m);
  return e;
}

QLineEdit* RecordEditorWindow::addTextEdit(const char* label, int widthBytes, QLabel** markerOut,
                                           const char* markerText) {
  QLineEdit* e = addLineEdit(label, widthBytes, markerOut, markerText);
  // The text field gets the same length limit as a line edit, plus the GuardFieldText check over
  // widthBytes.
  GuardFieldText(e, widthBytes, logic_.session().prompts);
  return e;
}

void RecordEditorWindow::showEvent(QShowEvent* event) {
  FormShow();
  window_rules::FitToScreen(this);
  QDialog::showEvent(event);
}

void RecordEditorWindow::FormShow() {
  if (logic_.LoadsOnShow()) reloadGrid();
  rowSelected();
}

void RecordEditorWindow::reloadGrid() {
  const auto rows = logic_.Rows();
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < StringGrid1->columnCount(); ++c) {
      // Cells past the loaded rows, or past a row's own cells, are set empty, so rows from a
      // previous load do not linger.
      const QString text = r < int(rows.size()) && c < rows[size_t(r)].cells.size()
                               ? rows[size_t(r)].cells[c]
                               : QString();
      StringGrid1->setItem(r, c, new QTableWidgetItem(text));
    }
  // nullopt is passed on when every slot from freeFirst to freeLast is used.
  prefill(logic_.FirstFree());
}

QString RecordEditorWindow::cell(int row, int column) const {
  const QTableWidgetItem* item = StringGrid1->item(row, column);
  return item ? item->text() : QString();
}

QString RecordEditorWindow::selectedNumberCell() const {
  const int row = StringGrid1->currentRow();
  // currentRow is -1 when no row is current, which gives an empty cell.
  return row < 0 ? QString() : cell(row, 0);
}

void RecordEditorWindow::selectRow(int row) {
  StringGrid1->setCurrentCell(row, 0);
  rowSelected();
}

void RecordEditorWindow::BitBtn4Click() {
  const auto r = logic_.Add(form());
  for (int bit : kMarkerBits)
    if (QLabel* m = marker(unsigned(bit))) m->setVisible((r.markers & unsigned(bit)) != 0);
  if (r.valueText) setValueText(*r.valueText);
  // The reload comes before the clear and the focus change, so the prefilled free number comes
  // from the grid after the write.
  if (r.reload) reloadGrid();
  if (r.status == RecordEditor::AddResult::Status::Stored) clearAfterStore();
  if (r.focus == RecordEditor::Focus::Name && nameField()) nameField()->setFocus();
  if (r.focus == RecordEditor::Focus::Symbol && symbolField()) symbolField()->setFocus();
}

void RecordEditorWindow::DeleteClick() {
  // A blank row's cell is not an integer, so delete and send do nothing on it.
  const auto n = RecordEditor::RowNumber(selectedNumberCell());
  if (!n) return;
  beforeDelete(*n);
  if (logic_.Delete(*n)) reloadGrid();
  // afterDelete runs whether or not a slot was cleared.
  afterDelete();
}

void RecordEditorWindow::SendClick() {
  const auto n = RecordEditor::RowNumber(selectedNumberCell());
  if (!n) return;
  logic_.Send(*n, confirmBox_->isChecked());
}

void RecordEditorWindow::keyPressEvent(QKeyEvent* event) {
  // Return and Enter add the form from anywhere in the dialog, the grid included; other keys, Esc
  // among them, go to QDialog.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    BitBtn4Click();
    return;
  }
  QDialog::keyPressEvent(event);  // Esc rejects
}
