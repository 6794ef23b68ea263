/*
 * Packaging editor window built on RecordEditorWindow. It adds a slot combo plus name and price
 * fields, and maps them to a RecordForm, to hint markers and to clearing after a store. The number
 * is picked from the combo, so only name and price carry hints. Before a deletion, the tandem
 * goods list is loaded for the chosen number and briefly shown.
 */
#include "editors/TProgramowanieOpakowan.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "editors/TListaTowarowTandem.h"

namespace {
constexpr int kSlots = 20;
const RecordEditorWindow::Look kLook{"Edycja bazy opakowań",
                                     "Programowanie opakowań",
                                     {{"Numer", "20"}, {"Nazwa", ""}, {"Cena", "999999,99"}},
                                     "Usuń opakowanie",
                                     "Wyślij do kasy",
                                     "Potwiedzenie z klawiatury kasy",
                                     kSlots};
}  // namespace

TProgramowanieOpakowan::TProgramowanieOpakowan(const EditorSession& session, QWidget* parent)
    : RecordEditorWindow(editor_, kLook, parent), editor_(session) {
  ComboBox1 = new QComboBox(this);
  // Items are "1" to kSlots in order, so combo index i holds number i+1.
  for (int n = 1; n <= kSlots; ++n) ComboBox1->addItem(QString::number(n));
  addRow("Numer w bazie opakowań", ComboBox1);
  Edit1 =
      addTextEdit("Nazwa opakowania", PackagingRecord::kNameWidth, &LabelNazwa, " Wprowadź nazwę!");
  Edit2 = addLineEdit("Cena", 9, &LabelCena, " Wprowadź cenę!");
  Button3 = deleteButton_;
  Button5 = sendButton_;
  CheckBox2 = confirmBox_;
  ListaTowarowTandem = new TListaTowarowTandem(session.image, this);
}

RecordForm TProgramowanieOpakowan::form() const {
  RecordForm f;
  f.number = ComboBox1->currentText();
  f.name = Edit1->text();
  f.value = Edit2->text();
  return f;
}

void TProgramowanieOpakowan::prefill(std::optional<int> number) {
  // An empty number selects index 0, which is number 1; number 5 selects index 4.
  ComboBox1->setCurrentIndex(number ? *number - 1 : 0);
}

QLabel* TProgramowanieOpakowan::marker(unsigned bit) const {
  // The number has no marker because the combo always has a selection; any other bit yields null.
  return bit == kMarkName ? LabelNazwa : bit == kMarkValue ? LabelCena : nullptr;
}

void TProgramowanieOpakowan::clearAfterStore() {
  Edit1->clear();
  Edit2->clear();
}

QWidget* TProgramowanieOpakowan::nameField() const {
  return Edit1;
}

void TProgramowanieOpakowan::beforeDelete(int number) {
  ListaTowarowTandem->Load(number);
  ListaTowarowTandem->show();
  // Events other than user input are processed while the list is shown, so it gets painted before
  // it is hidden again.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  ListaTowarowTandem->hide();
}
