#pragma once

#include <QDate>
#include <QDialog>
#include <functional>

#include "reports/ReportMember.h"
#include "reports/ReportOrder.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// One of the fifteen report dialogs: the member says which report and which
// options. Created once; the controls keep what the user left in them.
class ReportWindow : public QDialog {
  Q_OBJECT
 public:
  using Today = std::function<QDate()>;

  ReportWindow(TRegisterLink& link, const ReportMember& member, Today today = {},
               QWidget* parent = nullptr);

  const ReportMember& member() const { return member_; }
  // What the controls hold now.
  ReportInputs inputs() const;

  QLabel* Label1;                  // title
  QRadioButton* RadioButton1{};    // mode: monthly / whole base
  QRadioButton* RadioButton2{};    // mode: by dates / one group
  QRadioButton* RadioButton3{};    // mode: by numbers / PLU range
  QGroupBox* GroupBox1{};          // monthly field
  QGroupBox* GroupBox2{};          // date pickers / group list
  QGroupBox* GroupBox3{};          // "Od", "Do" numbers
  QLineEdit* MaskEdit1{};          // "mm-rrrr"
  QDateEdit* DateTimePicker1{};    // "Od"
  QDateEdit* DateTimePicker2{};    // "Do"
  QLineEdit* Edit1{};              // "Od"
  QLineEdit* Edit2{};              // "Do"
  QComboBox* ComboBox1{};          // goods group or cashier
  QRadioButton* Zeroing[2]{};      // "Raport zerujący?": Nie, Tak
  QRadioButton* ZeroRecords[2]{};  // "Drukować rekordy zerowe?": Nie, Tak
  QCheckBox* CheckBox1{};          // "Raport pełny"
  QCheckBox* CheckBox2{};          // "Raport zerujący"
  QPushButton* Button1;            // "Wykonaj"
  QPushButton* Button2;            // "Anuluj"

  void Button1Click();
  void FormShow();
  // The chosen mode's box enabled, the others greyed.
  void ModeChanged();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void buildPeriodic(QWidget* box, const QDate& today);
  void buildGoods(QWidget* box);
  void buildCashier(QWidget* box);
  void buildTotals(QWidget* box);
  QGroupBox* radioGroup(const char* caption, QRadioButton* (&items)[2], QWidget* parent);

  TRegisterLink& link_;
  const ReportMember& member_;
};
