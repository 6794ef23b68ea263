#pragma once

#include <QLabel>

class QListWidget;

// Column captions over a list whose entries are laid out in character columns:
// a line in the list's own font that starts where the entries' text starts
// (past the frame and the check box) and follows the list when it scrolls
// sideways, so each caption stays over its column.
class ListCaption : public QLabel {
  Q_OBJECT
 public:
  ListCaption(const QString& line, QListWidget* list, QWidget* parent = nullptr);

  // Set to true on a list whose entries have no check box, before the caption
  // is made: its text starts at the entry's left edge.
  static constexpr const char* kPlainEntries = "dunaPlainEntries";

  QListWidget* list() const { return list_; }
  // Where the list draws an entry's first character, in its viewport.
  static int EntryTextX(const QListWidget* list);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void align();

  QListWidget* list_;
  const QObject* viewport_ = nullptr;
};
