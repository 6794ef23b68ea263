/*
 * Exercises the goods programming window, its edit dialog and the tandem list against the database
 * image and the connection state that EditorFixture supplies. Each test seeds goods records,
 * drives the widgets as a user would (key presses, clicks, double clicks), and then checks the
 * widgets, the stored records, the prompts shown and how many times the base was marked modified.
 * FormShow has to run before the lists, the free-number field and the counters hold anything.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

#include "editors/EditorFixture.h"
#include "editors/GoodsTableModel.h"
#include "editors/TEdycjaTowaru.h"
#include "editors/TListaTowarowTandem.h"
#include "editors/TProgramowanieTowarow.h"
#include "image/ImageLayout.h"

namespace {

// As a key press on the focused widget: an ignored key goes on to the window.
void PressEnter(QWidget* w) {
  // sendEvent delivers the press synchronously, so the window's handler has finished by the time
  // PressEnter returns, and the test can check the result on the next line.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
}

// The window is a member built from the fixture's session, so every test starts with a fresh
// window over the same image that Put and the image helpers write to.
class EditorWindowTest : public EditorFixture {
 protected:
  // Collects column 1 of each model row in display order, which lets a test compare the visible
  // list of names, including after a search has filtered it.
  QStringList Names() const {
    QStringList out;
    for (const auto& r : window.model()->rows()) out << r.cells[1];
    return out;
  }
  TProgramowanieTowarow window{session};
};

}  // namespace

TEST_F(EditorWindowTest, ShowingAFullBaseLeavesNoNumber) {
  // Filling numbers 1 to 2000 leaves no free slot, so the counter reads 0/2000 and the number
  // field stays empty.
  for (int n = 1; n <= 2000; ++n) Put(n, "Towar " + QString::number(n));
  state = ConnectionState::Offline;
  window.FormShow();
  EXPECT_EQ(window.LabelWolne->text(), "0/2000");
  EXPECT_EQ(window.ProgressBar1->value(), 0);
  EXPECT_EQ(window.Edit2->text(), "");
  EXPECT_EQ(window.rowCount(), 2000);
}

TEST_F(EditorWindowTest, ShowingFillsDefaultListsAndTheFirstFreeNumber) {
  Put(1, "Kawa");
  // Writes packaging record 3 as its number byte followed by the name padded with NULs to 42
  // bytes; it is listed after "Brak" at index 3.
  image.WriteByte(image::kPackaging.recordOffset(3), 3);
  image.WriteTextPadded(image::kPackaging.recordOffset(3) + 1, "Skrzynka", '\0', 42);
  // "x7" reads as 0, and number 1 is already taken, so the first free number after it is 2.
  window.Edit2->setText("x7");  // ONLINE with file keeps the field; a non-number counts as 0
  window.FormShow();
  EXPECT_EQ(window.Edit2->text(), "2");
  EXPECT_EQ(window.LabelWolne->text(), "1999/2000");
  EXPECT_EQ(window.ComboBox2->itemText(0), "1. Grupa podstawowa");
  // A group with no stored name is listed by its number alone.
  EXPECT_EQ(window.ComboBox2->itemText(1), "2");
  EXPECT_EQ(window.ComboBox3->currentText(), "Brak");
  EXPECT_EQ(window.ComboBox3->itemText(3), "3. Skrzynka");
  EXPECT_EQ(window.ComboBox4->itemText(1), "1. 1,00");
  EXPECT_EQ(window.ComboBox4->count(), 10);
}

TEST_F(EditorWindowTest, EnterAddsFromTheFieldsAndSearchesFromTheSearchField) {
  state = ConnectionState::Offline;
  window.show();
  window.Edit1->setText("Chleb razowy");
  window.Edit3->setText("4,50");
  window.Edit1->setFocus();
  // Enter in the name field adds the goods; "4,50" is stored as 450 hundredths.
  PressEnter(window.Edit1);
  EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.messages().join('|').toStdString();
  EXPECT_EQ(image.ReadGoodsRecord(1).Price, 450);
  EXPECT_EQ(window.Edit1->text(), "");
  EXPECT_EQ(window.Edit3->text(), "0,00");
  // After the add the fields reset and the number moves on to the next free one, 2.
  EXPECT_EQ(window.Edit2->text(), "2");
  EXPECT_EQ(modifiedMarks, 1);

  window.Edit1->setText("Bułka");
  window.Edit3->setText("0,60");
  // Button1 adds Bułka as number 2 without a search, which is why the free count later reads 1998.
  window.Button1->click();
  window.Edit5->setText("rAZ");
  window.Edit5->setFocus();
  // Enter in the search field filters instead of adding; the match ignores case, so "rAZ" finds
  // "Chleb razowy" only.
  PressEnter(window.Edit5);
  EXPECT_EQ(Names(), QStringList{"Chleb razowy"});
  EXPECT_EQ(window.LabelWolne->text(), "1998/2000") << "the free count counts the base";
  window.Edit5->setText("kawa");
  window.Button5->click();
  EXPECT_EQ(window.rowCount(), 0);
  // An empty search lists every stored goods again, here both rows.
  window.Edit5->clear();
  window.Button5->click();
  EXPECT_EQ(window.rowCount(), 2);
}

TEST_F(EditorWindowTest, EmptyFieldsShowTheirHintsUntilFilled) {
  window.show();
  // Clearing the fields and pressing Button1 shows each empty field's hint label; typing into a
  // field hides only that field's hint.
  window.Edit2->clear();
  window.Edit3->clear();
  window.Button1->click();
  EXPECT_TRUE(window.LabelNumer->isVisible());
  EXPECT_TRUE(window.LabelNazwa->isVisible());
  EXPECT_TRUE(window.LabelCena->isVisible());
  window.Edit1->setText("K");
  EXPECT_FALSE(window.LabelNazwa->isVisible());
  EXPECT_TRUE(window.LabelCena->isVisible());
}

TEST_F(EditorWindowTest, DeleteKeepsTheRowPositionOrMovesUpFromTheLast) {
  for (int n : {2, 4, 6}) Put(n, "Towar " + QString::number(n));
  window.FormShow();
  // Row 1 is Towar 4. After it is deleted the selection stays at position 1, which now holds Towar
  // 6.
  window.selectRow(1);
  window.Button3->click();
  EXPECT_EQ(Names(), (QStringList{"Towar 2", "Towar 6"}));
  EXPECT_EQ(window.selectedNumber(), 6);
  window.Button3->click();
  EXPECT_EQ(window.selectedNumber(), 2) << "the last row went, the one above is selected";
  // Numbers 2, 4 and 6 have been deleted or were never used apart from 2, so the lowest free
  // number is 1.
  EXPECT_EQ(window.Edit2->text(), "1");
  // Deleting does not add to modifiedMarks.
  EXPECT_EQ(modifiedMarks, 0);
}

TEST_F(EditorWindowTest, DoubleClickCopiesTheRowIntoTheFields) {
  // A price of 1999 hundredths shows as "19,99"; the barcode "77" is padded with leading zeros to
  // 13 digits.
  GoodsRecord r = Goods(9, "Ser", 1999);
  r.Group = 0;
  r.Tandem = 0;
  r.PtuLetter = 'C';
  r.Unit = 2;
  r.Barcode = "77";
  ASSERT_TRUE(image.WriteGoodsRecord(r));
  window.FormShow();
  window.selectRow(0);
  window.ListView1DblClick();
  EXPECT_EQ(window.Edit2->text(), "9");
  EXPECT_EQ(window.Edit1->text(), "Ser");
  EXPECT_EQ(window.Edit3->text(), "19,99");
  EXPECT_EQ(window.Edit4->text(), "0000000000077");
  EXPECT_EQ(window.ComboBox1->currentText(), "C");
  EXPECT_EQ(window.ComboBox2->currentIndex(), -1) << "group 0 selects no group";
  // Unit 2 selects index 2 in the unit list.
  EXPECT_EQ(window.ComboBox5->currentIndex(), 2);
}

TEST_F(EditorWindowTest, EditDialogRoundTripKeepsPriceAndOwnUnit) {
  GoodsRecord r = Goods(5, "Guma", 5);
  r.Unit = 4;
  ASSERT_TRUE(image.WriteGoodsRecord(r));
  window.FormShow();
  TEdycjaTowaru& dialog = *window.edycjaTowaru();
  // The dialog formats its group entry as "1 Grupa podstawowa", with no dot, unlike the main
  // window's "1. ".
  dialog.Load(5);
  EXPECT_EQ(dialog.LabelNumer->text(), "5");
  EXPECT_EQ(dialog.Edit2->text(), "0,05");
  EXPECT_EQ(dialog.ComboBox2->currentText(), "1 Grupa podstawowa");
  EXPECT_EQ(dialog.ComboBox3->itemText(0), "brak");
  // Saving unchanged fields keeps the price at 5 hundredths ("0,05").
  dialog.Button1->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  const GoodsRecord saved = image.ReadGoodsRecord(5);
  EXPECT_EQ(saved.Price, 5);
  EXPECT_EQ(saved.Unit, 4) << "the dialog has no unit field: the record keeps its own";
  EXPECT_EQ(modifiedMarks, 1);
}

TEST_F(EditorWindowTest, ASearchStaysAppliedAfterAnEditIsSaved) {
  Put(1, "Ser żółty");
  Put(2, "Chleb");
  Put(3, "Serek wiejski");
  window.FormShow();
  // "ser" matches both "Ser żółty" and "Serek wiejski" but not "Chleb".
  window.Edit5->setText("ser");
  window.Button5->click();
  ASSERT_EQ(Names(), (QStringList{"Ser żółty", "Serek wiejski"}));
  TEdycjaTowaru& dialog = *window.edycjaTowaru();
  dialog.Load(3);
  dialog.Edit2->setText("3,20");
  dialog.Button1->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // After the dialog saves, the search text and the filtered list both stay as they were.
  EXPECT_EQ(window.Edit5->text(), "ser");
  EXPECT_EQ(Names(), (QStringList{"Ser żółty", "Serek wiejski"}));
}

TEST_F(EditorWindowTest, RefusedEditKeepsTheDialogOpen) {
  Put(5, "Guma");
  Put(6, "Gumka");
  TEdycjaTowaru& dialog = *window.edycjaTowaru();
  dialog.open();
  dialog.Load(5);
  // "GUMKA" clashes with "Gumka" under number 6, so the save is refused with a message, the dialog
  // stays open and record 5 keeps its name.
  dialog.Edit1->setText("GUMKA");
  dialog.Button1->click();
  EXPECT_EQ(prompts.messages(), QStringList{"Towar GUMKA jest już zapisany w bazie pod numerem 6"});
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(image.ReadGoodsName(5), "Guma");
  // Closes the dialog that the refusal left open.
  dialog.reject();
}

TEST_F(EditorWindowTest, TandemListNamesLinkedGoodsAndWaitsForTheAnswer) {
  // Goods 1 and 2 are linked to packaging 3; goods 3 is linked to 1, so Load(3) lists only Piwo
  // and Sok.
  GoodsRecord a = Goods(1, "Piwo");
  a.Tandem = 3;
  GoodsRecord b = Goods(2, "Sok");
  b.Tandem = 3;
  GoodsRecord c = Goods(3, "Woda");
  c.Tandem = 1;
  for (const auto& r : {a, b, c}) ASSERT_TRUE(image.WriteGoodsRecord(r));
  TListaTowarowTandem list(image);
  list.Load(3);
  ASSERT_EQ(list.ListBox1->count(), 2);
  EXPECT_EQ(list.ListBox1->item(1)->text(), "Sok");
  // No goods are linked to 7, so the list shows a two-line message instead of names.
  list.Load(7);
  EXPECT_EQ(list.ListBox1->item(0)->text(), "Z opakowaniem nie są powiązane");
  EXPECT_EQ(list.ListBox1->item(1)->text(), "żadne towary.");

  list.open();
  list.Button2->click();
  EXPECT_EQ(list.result(), QDialog::Rejected);
  // Unlink clears the link in the two goods that point at 3 and returns that count; record 3's own
  // link to 1 is left alone.
  EXPECT_EQ(tandem_goods::Unlink(image, 3), 2);
  EXPECT_EQ(image.ReadGoodsRecord(1).Tandem, 0);
  EXPECT_EQ(image.ReadGoodsRecord(3).Tandem, 1);
}
