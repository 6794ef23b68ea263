/*
 * Drives the settings windows offscreen on the EditorFixture session and checks what they store
 * into the image, send to the simulated register, and prompt. Several tests change the connection
 * state or close the image between hide and show. Each show then picks up the new state, which
 * decides the enabled buttons and the field contents. Key sends a single key press to a widget,
 * mostly Enter to trigger a window's default action.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <map>

#include "editors/EditorFixture.h"
#include "editors/TDodatkoweUstawienia.h"
#include "editors/TJednostkiTowarowe.h"
#include "editors/TProgramowanieNIP.h"
#include "editors/TProgramowanieStawekPTU.h"
#include "editors/TProgramowanieTablicyHalo.h"
#include "editors/TProgramowanieWalutyEwidencyjnej.h"
#include "editors/TProgramowanieZegara.h"
#include "image/ImageLayout.h"

// The VAT, currency, clock, HALO, units and settings windows driven offscreen.
namespace {

class SettingWindowsTest : public EditorFixture {
 protected:
  static void Key(QWidget* w, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
  }
};

TEST_F(SettingWindowsTest, VatWindowFollowsTheStateAndItsRadioButtons) {
  // BitBtn1 needs an open image and BitBtn2 needs the register, so offline only storing is on.
  // Rate 6 starts exempt, which disables its field.
  TProgramowanieStawekPTU w{session};
  state = ConnectionState::Offline;
  w.show();
  EXPECT_TRUE(w.BitBtn1->isEnabled());
  EXPECT_FALSE(w.BitBtn2->isEnabled());
  EXPECT_EQ(w.Edits[0]->text(), QStringLiteral("23.00"));
  EXPECT_TRUE(w.Edits[0]->isEnabled());
  EXPECT_TRUE(w.Exempt[6]->isChecked());
  EXPECT_FALSE(w.Edits[6]->isEnabled());
  EXPECT_EQ(w.focusWidget(), w.Edits[0]);

  // Exempt with any text; Enter stores, and 8,5 reads back as 8.50.
  w.Exempt[0]->click();
  EXPECT_FALSE(w.Edits[0]->isEnabled());
  w.Edits[1]->setText(QStringLiteral("8,5"));
  Key(&w, Qt::Key_Return);
  EXPECT_TRUE(prompts.shown().isEmpty());
  // Exempt is stored as 0xFFFF and 8,5 as 850 hundredths, and the field is rewritten with a dot
  // and two decimals.
  EXPECT_EQ(image.ReadU16(image::kPtuRates.offset + 1), 0xFFFF);
  EXPECT_EQ(image.ReadU16(image::kPtuRates.offset + 4), 850);
  EXPECT_EQ(w.Edits[1]->text(), QStringLiteral("8.50"));
  w.hide();

  state = ConnectionState::OnlineWithFile;
  w.show();
  ASSERT_TRUE(w.BitBtn2->isEnabled());
  // Rate index 4 is letter E in the register model, and 12.5 arrives there as 1250.
  w.Taxed[4]->click();
  EXPECT_TRUE(w.Edits[4]->isEnabled());
  w.Edits[4]->setText(QStringLiteral("12.5"));
  w.CheckBox1->setChecked(false);
  w.BitBtn2->click();
  EXPECT_EQ(prompts.texts(), QStringList{QString::fromUtf8(PtuRatesEditor::kStored)});
  EXPECT_EQ(model.ptuRate('E'), 1250);
  EXPECT_EQ(w.Edits[4]->text(), QStringLiteral("12.50"));
  w.hide();

  // A register without a base: a new base's rates, nothing to store into.
  state = ConnectionState::Online;
  // With the image closed BitBtn1 goes off, and the fields show a new base's rates.
  image.Close();
  w.show();
  EXPECT_FALSE(w.BitBtn1->isEnabled());
  EXPECT_TRUE(w.BitBtn2->isEnabled());
  EXPECT_TRUE(w.Inactive[4]->isChecked());
  EXPECT_EQ(w.Edits[1]->text(), QStringLiteral("8.00"));
}

TEST_F(SettingWindowsTest, BaseCurrencyWindowShowsTheRatioAndClosesAfterTheChange) {
  QString current = QStringLiteral("PLN");
  TProgramowanieWalutyEwidencyjnej w{session, [&] { return current; },
                                     [&](const QString& s) { current = s; }};
  state = ConnectionState::Offline;
  w.show();
  EXPECT_FALSE(w.Button1->isEnabled());
  EXPECT_EQ(w.DateTimePicker1->date(), QDate::currentDate());
  EXPECT_EQ(w.focusWidget(), w.Edit1);
  // Label6 shows the typed symbol over the current one and follows each edit.
  w.Edit2->setText(QStringLiteral("EU"));
  EXPECT_EQ(w.Label6->text(), QStringLiteral("(EU/PLN)"));
  w.Edit2->clear();
  // With the symbol empty, the click shows both hints and keeps the dialog open.
  w.Button3->click();
  EXPECT_TRUE(w.LabelKurs->isVisibleTo(&w));
  EXPECT_TRUE(w.LabelSymbol->isVisibleTo(&w));
  EXPECT_TRUE(w.isVisible());
  // A ratio of 0,5 converts the base: HALO entry 1, which is 100 in a new base, becomes 50, and
  // the dialog accepts and hands EUR to the setter.
  w.Edit1->setText(QStringLiteral("0,5"));
  w.Edit2->setText(QStringLiteral("EUR"));
  w.Button3->click();
  EXPECT_FALSE(w.LabelKurs->isVisibleTo(&w));
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(current, QStringLiteral("EUR"));
  EXPECT_EQ(image.ReadI32(image::HaloOffset(1)), 50);

  state = ConnectionState::OnlineWithFile;
  // The typed symbol survives reopening and the current one is now EUR, hence (EUR/EUR). Button1
  // turns on only with the register online with a file.
  w.show();
  EXPECT_TRUE(w.Button1->isEnabled());
  EXPECT_EQ(w.Label6->text(), QStringLiteral("(EUR/EUR)"));
}

TEST_F(SettingWindowsTest, HaloWindowStoresWithEnterAndSendsOnlyOnline) {
  TProgramowanieTablicyHalo w{session};
  state = ConnectionState::Offline;
  // Offline, Enter stores the fields, so 0.5 becomes 50 in entry 1, while sending stays off.
  w.show();
  EXPECT_EQ(w.Edits[8]->text(), QStringLiteral("500,00"));
  EXPECT_FALSE(w.BitBtn2->isEnabled());
  EXPECT_EQ(w.focusWidget(), w.Edits[0]);
  w.Edits[0]->setText(QStringLiteral("0.5"));
  Key(&w, Qt::Key_Return);
  EXPECT_EQ(image.ReadI32(image::HaloOffset(1)), 50);
  w.hide();
  // Online with no base, BitBtn4 is off, the fields show a new base's amounts, and BitBtn2 sends 7
  // as 700.
  state = ConnectionState::Online;
  image.Close();
  w.show();
  EXPECT_FALSE(w.BitBtn4->isEnabled());
  EXPECT_EQ(w.Edits[0]->text(), QStringLiteral("1,00"));
  w.Edits[0]->setText(QStringLiteral("7"));
  w.BitBtn2->click();
  EXPECT_EQ(model.halo[0], 700);
}

TEST_F(SettingWindowsTest, ClockNipUnitsAndSettingsWindowsSendWhatTheyShow) {
  TProgramowanieZegara clockWindow{session};
  clockWindow.show();
  EXPECT_EQ(clockWindow.DateTimePicker1->date(), QDate::currentDate());
  clockWindow.DateTimePicker1->setDate(QDate(2014, 3, 9));
  clockWindow.DateTimePicker2->setTime(QTime(8, 5, 7));
  // Enter sends the picked date and time in the same bytes the clock test expects.
  Key(&clockWindow, Qt::Key_Return);
  EXPECT_EQ(ReceivedWithCommand('C').value(0).mid(7, 8).toHex(' '),
            QByteArray("de 07 03 09 08 05 07 00"));
  EXPECT_TRUE(clockWindow.isVisible());  // the dialog stays open

  TProgramowanieNIP nip{session};
  nip.show();
  // The NIP window pads 123456 with zeros and stays enabled after sending.
  nip.Edit2->setText(QStringLiteral("123456"));
  nip.BitBtn5->click();
  EXPECT_EQ(model.nip, QByteArray("1234560000"));
  EXPECT_TRUE(nip.isEnabled());

  TJednostkiTowarowe units{session};
  units.show();
  // BitBtn6 reads the units from the register, and the edited list goes out with each unit padded
  // to three bytes.
  units.BitBtn6->click();
  EXPECT_EQ(units.Edits[1]->text(), QStringLiteral("kg"));
  units.Edits[2]->setText(QStringLiteral("m"));
  units.BitBtn2->click();
  EXPECT_EQ(model.units, QByteArray("sztkg m  "));

  TDodatkoweUstawienia s{session};
  s.show();
  EXPECT_FALSE(s.Button2->isEnabled());
  EXPECT_EQ(s.focusWidget(), s.Controls[0]);
  // The first click stops at the first numeric field, field 3, and sends nothing.
  s.Button1->click();  // every field empty at first
  EXPECT_EQ(prompts.lastText(),
            QString::fromUtf8("Błędna wartość w polu Czas wyłączenia bez zasilacza (5-60min)"));
  EXPECT_TRUE(ReceivedWithCommand(3).isEmpty());
  // With the five numeric fields filled and position 2 chosen in the first combo, the frame starts
  // 02, then 00 00 from the untouched fields 1 and 2, then 0a for 10 and 64 for 100.
  const std::map<int, const char*> numbers{{3, "10"}, {4, "100"}, {7, "0"}, {15, "50"}, {16, "50"}};
  for (const auto& [i, text] : numbers)
    qobject_cast<QLineEdit*>(s.Controls[i])->setText(QString::fromUtf8(text));
  qobject_cast<QComboBox*>(s.Controls[0])->setCurrentIndex(2);
  s.Button1->click();
  EXPECT_EQ(model.settings.left(5).toHex(' '), QByteArray("02 00 00 0a 64"));
}

}  // namespace
