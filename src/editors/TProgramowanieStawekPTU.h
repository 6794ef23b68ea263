#pragma once

#include <QDialog>
#include <QList>

#include "editors/PtuRatesEditor.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Edycja stawek PTU": the seven VAT rates, stored in the base and sent ('P').
class TProgramowanieStawekPTU : public QDialog {
  Q_OBJECT
 public:
  explicit TProgramowanieStawekPTU(const EditorSession& session, QWidget* parent = nullptr);

  PtuRatesEditor& logic() { return logic_; }

  QLabel* Heading;
  QList<QLineEdit*> Edits;        // Edit1..Edit7
  QList<QRadioButton*> Taxed;     // PTU_A_O..PTU_G_O
  QList<QRadioButton*> Exempt;    // PTU_A_Z..PTU_G_Z
  QList<QRadioButton*> Inactive;  // PTU_A_N..PTU_G_N
  QPushButton* BitBtn1;           // "&Zapisz w bazie PC"
  QPushButton* BitBtn2;           // "&Wyślij do kasy"
  QPushButton* BitBtn3;           // "&Anuluj"
  QCheckBox* CheckBox1;           // "Potwiedzenie z klawiatury kasy"

  void FormShow();
  void BitBtn1Click();
  void BitBtn2Click();
  PtuRatesEditor::Rows rows() const;
  void setRows(const PtuRatesEditor::Rows& rows);

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void enableEdits();
  PtuRatesEditor logic_;
};
