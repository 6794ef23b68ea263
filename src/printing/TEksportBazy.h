#pragma once

#include <QDialog>

#include "printing/CsvExchange.h"

class QComboBox;
class QLabel;
class QPushButton;

// "Eksport bazy danych": one table of the image to a CSV file, and a CSV file
// back into the image. The logic is CsvExchange's.
class TEksportBazy : public QDialog {
  Q_OBJECT
 public:
  TEksportBazy(const EditorSession& session, std::function<QString()> basePath,
               QWidget* parent = nullptr);

  CsvExchange& logic() { return exchange_; }

  void Button1Click();  // "&Eksportuj bazę"
  void Button2Click();  // "&Importuj bazę"

  QLabel* Label1;  // title
  QLabel* Label2;  // "Wybierz bazę, którą chcesz wyeksportować:"
  QComboBox* ComboBox1;
  QPushButton* Button1;
  QLabel* LabelEksport;  // status under the export button
  QPushButton* Button2;
  QLabel* LabelImport;  // status under the import button

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ClearStatus();

  CsvExchange exchange_;
};
