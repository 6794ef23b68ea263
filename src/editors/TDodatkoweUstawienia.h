#pragma once

#include <QDialog>
#include <QList>

#include "editors/AdditionalSettingsEditor.h"
#include "editors/EditorSession.h"

class QPushButton;

// "Dodatkowe ustawienia": the register's configuration (command 3).
class TDodatkoweUstawienia : public QDialog {
  Q_OBJECT
 public:
  explicit TDodatkoweUstawienia(const EditorSession& session, QWidget* parent = nullptr);

  // One control per field of additional_settings::Fields(): a QComboBox for a
  // list, a QLineEdit for a typed integer.
  QList<QWidget*> Controls;
  QPushButton* Button1;  // "Wyślij"
  QPushButton* Button2;  // "Odśwież"
  QPushButton* BitBtn3;  // "&Anuluj"

  additional_settings::Values values() const;
  void Button1Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  EditorSession s_;
};
