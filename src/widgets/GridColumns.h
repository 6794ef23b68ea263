#pragma once

#include <QObject>
#include <QStringList>
#include <vector>

class QTableView;

// A grid that shows what it holds: every column is as wide as its heading, its
// widest possible value and its widest cell; the name column takes the rest of
// the width, and never less than its widest cell (a scroll bar then, not a cut
// name). One line per row, and Tab leaves the grid instead of walking its cells.
// The grid is never narrower than its columns, so its window cannot cut them.
class GridColumns : public QObject {
  Q_OBJECT
 public:
  // widest[c]: the widest value column c can ever show ("999999,99", a 13-digit
  // barcode), empty where only the cells count. Owned by the view.
  static GridColumns* Fit(QTableView* view, int nameColumn, const QStringList& widest = {});

  // Measures the cells again; called by itself whenever the model changes.
  void refit();

  int contentWidth(int column) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  GridColumns(QTableView* view, int nameColumn, const QStringList& widest);
  void spreadName();
  bool viewAlive() const;

  QTableView* view_;
  const QObject* viewport_ = nullptr;
  int name_;
  QStringList widest_;
  std::vector<int> widths_;
};
