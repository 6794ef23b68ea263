#pragma once

#include <QDialog>
#include <QList>

#include "editors/HaloEditor.h"

class QLineEdit;
class QPushButton;

// "Programowanie tablicy HALO": amounts 1..9, stored in the base and sent ('L').
class TProgramowanieTablicyHalo : public QDialog {
  Q_OBJECT
 public:
  explicit TProgramowanieTablicyHalo(const EditorSession& session, QWidget* parent = nullptr);

  HaloEditor& logic() { return logic_; }

  QList<QLineEdit*> Edits;  // "1".."9"
  QPushButton* BitBtn4;     // "     &Zapisz w bazie PC"
  QPushButton* BitBtn2;     // "Zapisz i &wyślij do kasy"
  QPushButton* BitBtn3;     // "&Anuluj"

  void FormShow();
  void BitBtn4Click();
  void BitBtn2Click();
  QStringList texts() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  HaloEditor logic_;
};
