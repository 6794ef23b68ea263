#pragma once

#include <QDate>
#include <QDialog>
#include <functional>

#include "readout/SalesTable.h"

class QCheckBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QWidget;
class TRegisterLink;

// "Ściąganie sprzedaży": the register's sales per goods, listed, exported to
// CSV, and cleared in the register. The table lives as long as the window.
class TSciaganieSprzedazy : public QDialog {
  Q_OBJECT
 public:
  using Today = std::function<QDate()>;

  explicit TSciaganieSprzedazy(TRegisterLink& link, Today today = {}, QWidget* parent = nullptr);

  SalesTable& table() { return table_; }
  bool busy() const { return busy_; }

  QLabel* Label1;         // heading
  QListWidget* ListBox1;  // one line per goods sold
  QCheckBox* CheckBox1;   // "Ściągaj tylko niezerowe rekordy"
  QPushButton* Button1;   // "Ściągnij &sprzedaż"
  QPushButton* Button2;   // "&Kasuj sprzedaż"
  QPushButton* Button3;   // "Eksportuj do CSV"
  QPushButton* Button4;   // "&Anuluj"
  QFrame* Panel1;         // progress of a download
  QLabel* Label3;         // the counter
  QPushButton* Button5;   // the panel's "Anuluj"

  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button5Click();
  // The list rebuilt from the table.
  void ShowList();

  // While a download runs, closing the window cancels the download instead.
  void reject() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  TRegisterLink& link_;
  Today today_;
  SalesTable table_;
  QWidget* content_;
  QString folder_;  // of the last export
  bool busy_ = false;
};
