#pragma once

#include <QDialog>

#include "editors/BaseCurrencyEditor.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

// "Programowanie waluty ewidencyjnej": the base currency changed on the
// register ('E') or in the PC base (every amount converted).
class TProgramowanieWalutyEwidencyjnej : public QDialog {
  Q_OBJECT
 public:
  TProgramowanieWalutyEwidencyjnej(const EditorSession& session,
                                   std::function<QString()> currentSymbol,
                                   std::function<void(const QString&)> setCurrentSymbol,
                                   QWidget* parent = nullptr);

  BaseCurrencyEditor& logic() { return logic_; }

  QLabel* Heading;
  QLineEdit* Edit1;  // "Kurs wymiany na starą walutę ewidencyjną"
  QLabel* LabelKurs;
  QLineEdit* Edit2;  // "Symbol nowej waluty ewidencyjnej"
  QLabel* LabelSymbol;
  QLabel* Label6;  // "(" + new + "/" + current + ")"
  QDateEdit* DateTimePicker1;
  QCheckBox* CheckBox1;  // "Drukowanie przelicznika walut"
  QPushButton* Button1;  // "Zmiana w kasie"
  QPushButton* Button3;  // "Zmiana w bazie"
  QPushButton* Button2;  // "Anuluj"

  void FormShow();
  void Button1Click();
  void Button3Click();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void showMarkers(unsigned markers);
  void refreshCaption();
  BaseCurrencyEditor logic_;
};
