#pragma once

#include <QDialog>
#include <QList>

#include "editors/EditorSession.h"

class QComboBox;
class QLabel;
class QPushButton;

// "Programowanie klawiszy funkcyjnych": a report on each of a cashier's keys
// F1..F10, sent straight to the register ('O').
class TProgramowanieKlawiszyFunkcyjnych : public QDialog {
  Q_OBJECT
 public:
  explicit TProgramowanieKlawiszyFunkcyjnych(const EditorSession& session,
                                             QWidget* parent = nullptr);

  QComboBox* ComboBox1;         // "Numer kasjera"
  QList<QComboBox*> Functions;  // F1..F10
  QList<QPushButton*> Sends;    // "Wyslij" of F1..F10
  QPushButton* Button11;        // "Wyślij do kasy" / "wszystkie klawisze"
  QLabel* WaitPanel;            // "Czekaj..."

  bool SendClick(int key);
  void Button11Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void showWait(bool on);
  EditorSession s_;
};
