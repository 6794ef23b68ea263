#pragma once

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <functional>

#include "editors/EditorSession.h"
#include "editors/NewPackage.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;
class QTimer;

// "Programowanie nowego pakietu ORVI DUNA": the service checklist for a newly
// assembled register, one button and one mark per step.
class TProgramowanieNowegoPakietu : public QDialog {
  Q_OBJECT
 public:
  using Now = std::function<QDateTime()>;
  static constexpr int kRefreshMs = 200;
  static constexpr int kBuildStampMs = 2000;

  explicit TProgramowanieNowegoPakietu(const EditorSession& session, Now now = {},
                                       QWidget* parent = nullptr);

  QPushButton* Button1;  // "Wykonaj": port test
  QPushButton* Button2;  // clock
  QPushButton* Button3;  // header
  QPushButton* Button4;  // base currency
  QPushButton* Button5;  // VAT rates
  QPushButton* Button6;  // tax number
  QPushButton* Button7;  // test goods
  QPushButton* Button8;  // "Kasuj towary"
  QPushButton* Button9;  // "&Nowy pakiet"
  QList<QLabel*> Marks;  // one per step, in the steps' order
  QLabel* LabelUsb;
  QLabel* LabelComA;
  QLabel* LabelComB;
  QDateEdit* DateTimePicker1;  // "Data (rrrr-mm-dd)"
  QTimeEdit* DateTimePicker2;  // "Godzina (gg:mm:ss) "
  QLineEdit* Edit1;            // base currency symbol
  QLineEdit* Edit2;            // training tax number
  QLabel* PanelCzekaj;         // "Czekaj..."
  QLabel* LabelKompilacja;     // the build stamp on the key e
  QTimer* Timer1;

  NewPackage& package() { return package_; }

  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();
  void Button6Click();
  void Button7Click();
  void Button8Click();
  void Button9Click();
  void Timer1Timer();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void run(const std::function<void()>& step);
  void refresh();

  EditorSession s_;
  Now now_;
  NewPackage package_;
};
