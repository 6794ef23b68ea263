#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TRegisterLink;

// "Obrót grup towarowych": the turnover of the 20 goods groups month by month
// as the register keeps it.
class TObrotGrup : public QDialog {
  Q_OBJECT
 public:
  explicit TObrotGrup(TRegisterLink& link, QWidget* parent = nullptr);

  QLabel* Label1;         // heading
  QPlainTextEdit* Memo1;  // the turnover lines
  QPushButton* Button1;   // "&Odśwież"
  QPushButton* Button2;   // "&Anuluj"

  void Button1Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TRegisterLink& link_;
};
