#pragma once

#include <QDialog>
#include <vector>

#include "readout/RegisterInfo.h"

class QFrame;
class QLabel;
class QPushButton;
class QWidget;
class TRegisterLink;

// "Dane informacyjne kasy": the register's identification and status block,
// one labelled value line per field. The lines keep their values until a
// whole block comes again.
class TDaneInformacyjne : public QDialog {
  Q_OBJECT
 public:
  explicit TDaneInformacyjne(TRegisterLink& link, QWidget* parent = nullptr);

  QLabel* Label1;                 // heading
  std::vector<QLabel*> Captions;  // one per field, in the field table's order
  std::vector<QLabel*> Values;
  QPushButton* Button1;  // "Pobierz dane informacyjne"
  QPushButton* Button2;  // "Anuluj"
  QFrame* Panel1;        // "Czekaj..."

  void Button1Click();
  void Show(const register_info::Info& info);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TRegisterLink& link_;
  QWidget* content_;
};
