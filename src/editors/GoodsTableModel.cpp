/*
 * Read-only flat table model over the GoodsRow lists built by GoodsEditor. The whole list is
 * replaced at once; cells come straight from the rows and headings from GoodsEditor::Headings.
 */
#include "editors/GoodsTableModel.h"

namespace {
constexpr int kPriceColumn = 3;
}  // namespace

void GoodsTableModel::setRows(std::vector<GoodsRow> rows) {
  // A full reset makes views drop all their indexes, because the new list may have any number of
  // rows.
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

int GoodsTableModel::numberAt(int row) const {
  // A row outside the list gives 0 instead of indexing the vector.
  return row >= 0 && row < int(rows_.size()) ? rows_[size_t(row)].number : 0;
}

int GoodsTableModel::rowCount(const QModelIndex& parent) const {
  // Flat table: the children of a valid index have no rows.
  return parent.isValid() ? 0 : int(rows_.size());
}

int GoodsTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : GoodsRow::kColumns;
}

QVariant GoodsTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(rows_.size()) || index.column() >= GoodsRow::kColumns)
    return {};
  // Screen readers get the same cell text as the display.
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
    return rows_[size_t(index.row())].cells[size_t(index.column())];
  // Prices line up on their decimal comma.
  if (role == Qt::TextAlignmentRole && index.column() == kPriceColumn)
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  return {};
}

QVariant GoodsTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= GoodsRow::kColumns) return {};
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
    return QString::fromUtf8(GoodsEditor::Headings()[size_t(section)]);
  return {};
}
