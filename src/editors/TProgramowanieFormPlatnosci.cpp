/*
 * Payment-form editor on top of RecordEditorWindow. kLook supplies the titles, column headings,
 * button and checkbox texts and the record limit. The constructor adds number, name and type
 * controls, and the base reads and resets them through form(), prefill(), marker(),
 * clearAfterStore() and nameField().
 */
#include "editors/TProgramowanieFormPlatnosci.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {
const RecordEditorWindow::Look kLook{"Edycja bazy form płatności",
                                     "Edycja bazy form płatności",
                                     {{"Numer", "10"}, {"Nazwa", ""}, {"Typ", ""}},
                                     "Usuń z bazy",
                                     "Wyślij do kasy",
                                     "Potwierdzenie z klawiatury kasy",
                                     PaymentFormEditor::kLast};
}  // namespace

TProgramowanieFormPlatnosci::TProgramowanieFormPlatnosci(const EditorSession& session,
                                                         QWidget* parent)
    : RecordEditorWindow(editor_, kLook, parent), editor_(session) {
  Edit1 = addLineEdit("Numer formy płatnosci", 2, &Label5, "Podaj numer!");
  Edit2 =
      addTextEdit("Nazwa formy platnosci", PaymentFormRecord::kNameWidth, &Label6, "Podaj nazwę!");
  ComboBox1 = new QComboBox(this);
  // Types count from 1 while form() sends the list index, so type 1 is index 0.
  for (int t = 1; t <= PaymentFormRecord::kTypes; ++t) ComboBox1->addItem(PaymentTypeText(t));
  ComboBox1->setCurrentIndex(0);
  addRow("Typ formy płatnosci", ComboBox1);
  Button3 = deleteButton_;
  Button4 = sendButton_;
  CheckBox1 = confirmBox_;
}

RecordForm TProgramowanieFormPlatnosci::form() const {
  RecordForm f;
  f.number = Edit1->text();
  f.name = Edit2->text();
  f.type = ComboBox1->currentIndex();
  return f;
}

void TProgramowanieFormPlatnosci::prefill(std::optional<int> number) {
  // With no number, the number field is cleared rather than keeping the last one.
  Edit1->setText(number ? QString::number(*number) : QString());
}

QLabel* TProgramowanieFormPlatnosci::marker(unsigned bit) const {
  // Only the number and name have warning labels; the type list always has a selection, so any
  // other bit gets no label.
  return bit == kMarkNumber ? Label5 : bit == kMarkName ? Label6 : nullptr;
}

void TProgramowanieFormPlatnosci::clearAfterStore() {
  // Only the name is cleared, so the number and type stay ready for the next record.
  Edit2->clear();
}

QWidget* TProgramowanieFormPlatnosci::nameField() const {
  return Edit2;
}
