#pragma once

#include <QDialog>
#include <QList>

#include "editors/EditorSession.h"
#include "editors/KeySends.h"

class QComboBox;
class QLabel;
class QPushButton;

// "Klawisze szybkie funkcji sprzedaży": a sale function on each of a
// cashier's keys F1..F10, sent straight to the register ('X').
class TKlawiszeSzybkieSprzedazy : public QDialog {
  Q_OBJECT
 public:
  explicit TKlawiszeSzybkieSprzedazy(const EditorSession& session, QWidget* parent = nullptr);

  QComboBox* ComboBox12;        // "Numer kasjera"
  QList<QComboBox*> Functions;  // "Funkcja" of F1..F10
  QList<QComboBox*> Kinds;      // "Rodzaj"
  QList<QComboBox*> Numbers;    // "Numer"
  QList<QPushButton*> Sends;    // "Wyslij"
  QPushButton* Button11;        // "Wyślij do kasy" / "wszystkie klawisze"
  QPushButton* Refresh;         // "&Odśwież": nothing reads these keys back
  QPushButton* BitBtn1;         // "&Anuluj"
  QLabel* WaitPanel;            // "Czekaj..."

  bool SendClick(int key);
  void Button11Click();
  key_sends::QuickSaleRow row(int key) const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void showWait(bool on);
  EditorSession s_;
};
