#pragma once

#include <QDate>
#include <QDialog>
#include <functional>

#include "reports/ReportOrder.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Wykonywanie raportu obrotu grup towarowych": the register prints its goods
// group turnover over a range of months.
class TRaportObrotuGrup : public QDialog {
  Q_OBJECT
 public:
  using Today = std::function<QDate()>;

  explicit TRaportObrotuGrup(TRegisterLink& link, Today today = {}, QWidget* parent = nullptr);

  TurnoverReportInputs inputs() const;

  QLabel* Label1;              // title
  QComboBox* ComboBox1;        // first month
  QLineEdit* Edit1;            // first year
  QComboBox* ComboBox2;        // last month
  QLineEdit* Edit2;            // last year
  QRadioButton* RadioButton1;  // "Wydruk na kasie"
  QRadioButton* RadioButton2;  // "Przesłanie do komputera"
  QCheckBox* CheckBox1;        // "Raport pełny"
  QCheckBox* CheckBox2;        // "Drukowanie rekordów zerowych"
  QPushButton* Button1;        // "Wykonaj"

  void Button1Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TRegisterLink& link_;
};
