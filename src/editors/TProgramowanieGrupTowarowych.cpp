/*
 * Goods-group editor on top of RecordEditorWindow. The group number is picked from a list of
 * 1..kSlots instead of being typed, so only the name can be missing. The base reads the controls
 * through form() and resets them through prefill() and clearAfterStore().
 */
#include "editors/TProgramowanieGrupTowarowych.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {
// Sets both the number of list entries and the record limit passed in kLook.
constexpr int kSlots = 20;
const RecordEditorWindow::Look kLook{"Edycja grup towarowych",
                                     "Edycja bazy grup towarowych PC",
                                     {{"Numer", "20"}, {"Nazwa", ""}},
                                     "Usuń grupę towarową",
                                     "Wyślij do kasy",
                                     "Potwiedzenie z klawiatury kasy",
                                     kSlots};
}  // namespace

TProgramowanieGrupTowarowych::TProgramowanieGrupTowarowych(const EditorSession& session,
                                                           QWidget* parent)
    : RecordEditorWindow(editor_, kLook, parent), editor_(session) {
  ComboBox1 = new QComboBox(this);
  for (int n = 1; n <= kSlots; ++n) ComboBox1->addItem(QString::number(n));
  addRow("Numer grupy towarowej", ComboBox1);
  Edit1 = addTextEdit("Nazwa grupy towarowej", GoodsGroupRecord::kNameWidth, &LabelNazwa,
                      "Wprowadź nazwę!");
  Button3 = deleteButton_;
  Button5 = sendButton_;
  CheckBox2 = confirmBox_;
}

RecordForm TProgramowanieGrupTowarowych::form() const {
  RecordForm f;
  // The item text is the group number itself, "1".."20".
  f.number = ComboBox1->currentText();
  f.name = Edit1->text();
  return f;
}

void TProgramowanieGrupTowarowych::prefill(std::optional<int> number) {
  // Group n selects index n - 1; with no number, group 1 is shown.
  ComboBox1->setCurrentIndex(number ? *number - 1 : 0);
}

QLabel* TProgramowanieGrupTowarowych::marker(unsigned bit) const {
  // The number list always has a selection, so it needs no warning label.
  return bit == kMarkName ? LabelNazwa : nullptr;
}

void TProgramowanieGrupTowarowych::clearAfterStore() {
  Edit1->clear();
}

QWidget* TProgramowanieGrupTowarowych::nameField() const {
  return Edit1;
}
