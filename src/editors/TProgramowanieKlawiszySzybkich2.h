#pragma once

#include <QDialog>
#include <QLabel>
#include <QList>
#include <QListWidget>

#include "editors/QuickKeyEditor.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QuickKeyGoodsModel;

namespace quick_key_drag {
// A goods line dragged from the goods list, and a key's entry dragged to the trash.
inline constexpr char kGoodsMime[] = "application/x-duna-goods-line";
inline constexpr char kEntryMime[] = "application/x-duna-key-entry";
}  // namespace quick_key_drag

// A key's list of entries: takes goods dropped on it, gives its entries to the trash.
class QuickKeyList : public QListWidget {
  Q_OBJECT
 public:
  QuickKeyList(int key, QWidget* parent);
  int key() const { return key_; }

 signals:
  void goodsDropped(int key, const QString& goodsLine);
  void removeRequested(int key, int line);

 protected:
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int key_;
};

// A picture that takes drops of one kind: a key (goods lines) or the trash (entries).
class QuickKeyDropPicture : public QLabel {
  Q_OBJECT
 public:
  QuickKeyDropPicture(const char* mime, QWidget* parent);

 signals:
  void dropped(const QByteArray& data);

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  const char* mime_;
};

// "Programowanie klawiszy szybkich": goods dragged onto a cashier's keys F1..F10.
class TProgramowanieKlawiszySzybkich2 : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kKeys = 10;
  static constexpr int kPictures = 5;

  explicit TProgramowanieKlawiszySzybkich2(const EditorSession& session, QWidget* parent = nullptr);

  QuickKeyEditor& logic() { return logic_; }

  QTableView* ListBox1;  // "Baza towarowa PC"
  QComboBox* ComboBox1;  // "Kasjer:"
  QLineEdit* Edit1;      // "Dodawana ilość:"
  QList<QuickKeyList*> KeyLists;
  QList<QCheckBox*> ClosesReceipt;  // "Kończenie paragonu"
  QList<QuickKeyDropPicture*> KeyPictures;
  QuickKeyDropPicture* Trash;
  QPushButton* Button1;  // "&Wyślij do kasy wszystkie klawisze"
  QLabel* WaitPanel;     // "Czekaj..."

  void FormShow();
  void ComboBox1Change();
  // A goods line dropped on key (1..10).
  void DropGoods(int key, const QString& goodsLine);
  void TrashEntry(int key, int line);
  void SendKey(int key);
  void Button1Click();
  void showKeys();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  int cashier() const;
  void showWait(bool on);

  QuickKeyEditor logic_;
  QuickKeyGoodsModel* goods_;
};
