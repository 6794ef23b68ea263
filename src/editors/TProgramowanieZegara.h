#pragma once

#include <QDialog>

#include "editors/EditorSession.h"

class QDateEdit;
class QPushButton;
class QTimeEdit;

// "Programowanie zegara": the register's date and time ('C').
class TProgramowanieZegara : public QDialog {
  Q_OBJECT
 public:
  explicit TProgramowanieZegara(const EditorSession& session, QWidget* parent = nullptr);

  QDateEdit* DateTimePicker1;  // "Data (rrrr-mm-dd)"
  QTimeEdit* DateTimePicker2;  // "Godzina (gg:mm:ss) "
  QPushButton* BitBtn2;        // "&Wyślij do kasy"
  QPushButton* BitBtn3;        // "&Anuluj"

  void FormShow();
  void BitBtn2Click();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  EditorSession s_;
};
