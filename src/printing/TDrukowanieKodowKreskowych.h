#pragma once

#include <QDialog>
#include <memory>
#include <vector>

#include "editors/EditorSession.h"
#include "editors/PrintHook.h"
#include "printing/BarcodeLabels.h"

class QLabel;
class QListWidget;
class QPrinter;
class QPushButton;
class QSlider;

// "Drukowanie kodów kreskowych": a sheet of Code 128 labels for the ticked
// goods. The list and the print are barcode_labels'; this window only ticks.
class TDrukowanieKodowKreskowych : public QDialog {
  Q_OBJECT
 public:
  static constexpr const char* kNothingTicked = "Brak zaznaczonych towarów do wydrukowania";
  static constexpr const char* kPrintFailed = "Nie udało się rozpocząć wydruku.";

  explicit TDrukowanieKodowKreskowych(const EditorSession& session, QWidget* parent = nullptr);
  ~TDrukowanieKodowKreskowych() override;

  // Prints go to this printer after the dialog hook agreed (tests: a PDF printer).
  void setPrinter(QPrinter* printer) { printer_ = printer; }
  void setPrintDialog(PrintDialogHook hook) { printDialog_ = std::move(hook); }

  int barHeight() const { return h_; }
  // PLU numbers of the ticked entries, in list order.
  std::vector<int> Ticked() const;

  QLabel* Label1;              // title
  QLabel* Label2;              // instruction
  QListWidget* CheckListBox1;  // goods
  QLabel* Label3;              // "Kod towaru: ..."
  QLabel* Label4;              // "Wysokość kodu kreskowego:"
  QSlider* TrackBar1;
  QLabel* Label5;        // "20 mm"
  QPushButton* BitBtn1;  // print
  QPushButton* BitBtn2;  // Anuluj

  void FormShow();
  void BitBtn1Click();
  void CheckListBox1Click(int row);
  void TrackBar1Change(int value);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  EditorSession session_;
  std::vector<barcode_labels::Entry> entries_;
  int h_ = barcode_labels::kDefaultHeight;
  std::unique_ptr<QPrinter> ownPrinter_;
  QPrinter* printer_ = nullptr;
  PrintDialogHook printDialog_;
};
