#pragma once

#include <QDialog>

#include "editors/EditorSession.h"

class QLineEdit;
class QPushButton;

// "Programowanie NIP (szkoleniowo)": a training tax number for the register ('I').
class TProgramowanieNIP : public QDialog {
  Q_OBJECT
 public:
  explicit TProgramowanieNIP(const EditorSession& session, QWidget* parent = nullptr);

  QLineEdit* Edit2;      // "NIP:"
  QPushButton* BitBtn5;  // "Programuj"
  QPushButton* BitBtn3;  // "&Anuluj"

  void BitBtn5Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  EditorSession s_;
};
