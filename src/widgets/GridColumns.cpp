#include "widgets/GridColumns.h"

#include <QEvent>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>

namespace {
constexpr int kRowsAtLeast = 8;  // rows a grid shows in the smallest window
}  // namespace

GridColumns* GridColumns::Fit(QTableView* view, int nameColumn, const QStringList& widest) {
  return new GridColumns(view, nameColumn, widest);
}

GridColumns::GridColumns(QTableView* view, int nameColumn, const QStringList& widest)
    : QObject(view), view_(view), name_(nameColumn), widest_(widest) {
  view->setWordWrap(false);
  // The window's first size comes from the rows and columns the grid holds.
  view->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
  view->setTabKeyNavigation(false);
  QHeaderView* h = view->horizontalHeader();
  h->setStretchLastSection(false);
  h->setSectionResizeMode(QHeaderView::Fixed);
  QHeaderView* v = view->verticalHeader();
  v->setSectionResizeMode(QHeaderView::Fixed);
  const int vMargin = view->style()->pixelMetric(QStyle::PM_FocusFrameVMargin, nullptr, view);
  v->setMinimumSectionSize(0);
  v->setDefaultSectionSize(view->fontMetrics().height() + 2 * (vMargin + 1));
  const int headerHeight = h->sizeHint().height();
  view->setMinimumHeight(
      qMax(view->minimumHeight(),
           headerHeight + kRowsAtLeast * v->defaultSectionSize() + 2 * view->frameWidth()));
  viewport_ = view->viewport();
  view->viewport()->installEventFilter(this);
  // The model may be set later or replaced; follow whatever model the view has.
  auto follow = [this] {
    QAbstractItemModel* m = view_->model();
    if (!m) return;
    connect(m, &QAbstractItemModel::modelReset, this, &GridColumns::refit, Qt::UniqueConnection);
    connect(m, &QAbstractItemModel::rowsInserted, this, &GridColumns::refit, Qt::UniqueConnection);
    connect(m, &QAbstractItemModel::rowsRemoved, this, &GridColumns::refit, Qt::UniqueConnection);
    connect(m, &QAbstractItemModel::dataChanged, this, &GridColumns::refit, Qt::UniqueConnection);
    connect(m, &QAbstractItemModel::layoutChanged, this, &GridColumns::refit, Qt::UniqueConnection);
    connect(m, &QAbstractItemModel::headerDataChanged, this, &GridColumns::refit,
            Qt::UniqueConnection);
    refit();
  };
  follow();
  connect(h, &QHeaderView::sectionCountChanged, this, follow);
}

int GridColumns::contentWidth(int column) const {
  return column >= 0 && column < int(widths_.size()) ? widths_[size_t(column)] : 0;
}

bool GridColumns::viewAlive() const {
  // A table widget deletes its model among its children, which resets it:
  // by then the view is no longer a table view and must not be measured.
  return qobject_cast<const QTableView*>(view_) != nullptr;
}

void GridColumns::refit() {
  QAbstractItemModel* m = viewAlive() ? view_->model() : nullptr;
  if (!m) return;
  const int columns = m->columnCount();
  const int rows = m->rowCount();
  const QFontMetrics fm = view_->fontMetrics();
  // What the item delegate adds around a text, and the grid line of a cell.
  const int pad =
      2 * (view_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view_) + 1) +
      (view_->showGrid() ? 1 : 0) + 1;  // and the text layout rounding up
  widths_.assign(size_t(qMax(0, columns)), 0);
  QHeaderView* h = view_->horizontalHeader();
  for (int c = 0; c < columns; ++c) {
    int w = h->sectionSizeHint(c);
    if (c < widest_.size() && !widest_[c].isEmpty())
      w = qMax(w, fm.horizontalAdvance(widest_[c]) + pad);
    for (int r = 0; r < rows; ++r)
      w = qMax(w, fm.horizontalAdvance(m->index(r, c).data(Qt::DisplayRole).toString()) + pad);
    widths_[size_t(c)] = w;
  }
  int total = 0;
  for (int c = 0; c < columns; ++c) {
    total += widths_[size_t(c)];
    if (c != name_) h->resizeSection(c, widths_[size_t(c)]);
  }
  // Wide enough for every column whole; the vertical scroll bar may come.
  int width = total + 2 * view_->frameWidth() +
              view_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view_);
  if (view_->verticalHeader()->isVisible()) width += view_->verticalHeader()->width();
  view_->setMinimumWidth(width);
  spreadName();
}

void GridColumns::spreadName() {
  const int columns = int(widths_.size());
  if (name_ < 0 || name_ >= columns || !viewAlive()) return;
  int others = 0;
  for (int c = 0; c < columns; ++c)
    if (c != name_) others += widths_[size_t(c)];
  const int room = view_->viewport()->width() - others;
  view_->horizontalHeader()->resizeSection(name_, qMax(widths_[size_t(name_)], room));
}

bool GridColumns::eventFilter(QObject* watched, QEvent* event) {
  // Compared by address: while the view is being destroyed it is no longer a
  // scroll area, and its viewport must not be asked for.
  if (watched == viewport_ && event->type() == QEvent::Resize) spreadName();
  return QObject::eventFilter(watched, event);
}
