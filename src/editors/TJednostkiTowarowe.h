#pragma once

#include <QDialog>
#include <QList>

#include "editors/EditorSession.h"

class QLineEdit;
class QPushButton;

// "Programowalne jednostki towarowe": the register's three units, read ('J')
// and written ('q').
class TJednostkiTowarowe : public QDialog {
  Q_OBJECT
 public:
  explicit TJednostkiTowarowe(const EditorSession& session, QWidget* parent = nullptr);

  QList<QLineEdit*> Edits;  // Edit1..Edit3
  QPushButton* BitBtn6;     // "&Odśwież"
  QPushButton* BitBtn2;     // " &Wyślij do kasy"
  QPushButton* BitBtn1;     // "&Anuluj"

  void BitBtn6Click();
  void BitBtn2Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  EditorSession s_;
};
