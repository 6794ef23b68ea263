#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TRegisterLink;

// "Pobieranie nagłówka": the receipt header stored in the register, shown
// read-only as six lines.
class TPobieranieNaglowka : public QDialog {
  Q_OBJECT
 public:
  explicit TPobieranieNaglowka(TRegisterLink& link, QWidget* parent = nullptr);

  QLabel* Label1;         // heading
  QPushButton* Button1;   // "Pobierz nagłówek"
  QPlainTextEdit* Memo1;  // the header lines

  void Button1Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TRegisterLink& link_;
};
