/*
 * Drives the checklist window offscreen against the in-process register, clicking its buttons and
 * reading its labels, pickers and fields. The fixture puts the test goods into the image and gives
 * the window a "now" read through a lambda, so the test can move the clock and call the timer
 * handler directly. Grab saves screenshots only when DUNA_SCREENSHOT_DIR is set. MarkTexts
 * collects the step marks in order so they can be compared as one list.
 */
#include <QApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

#include "editors/EditorFixture.h"
#include "editors/TProgramowanieNowegoPakietu.h"

// The checklist window driven offscreen over the register in the same process.
namespace {

class NewPackageWindowTest : public EditorFixture {
 protected:
  NewPackageWindowTest() {
    for (int n = 1; n <= NewPackage::kTestGoods; ++n)
      Put(n, QStringLiteral("Towar testowy %1").arg(n));
  }
  static void Grab(QWidget& w, const char* name) {
    const QByteArray dir = qgetenv("DUNA_SCREENSHOT_DIR");
    if (!dir.isEmpty())
      w.grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(name));
  }
  QStringList MarkTexts(const TProgramowanieNowegoPakietu& w) const {
    QStringList out;
    for (const QLabel* m : w.Marks) out << m->text();
    return out;
  }

  QDateTime now{QDate(2031, 5, 6), QTime(7, 8, 9)};
};

TEST_F(NewPackageWindowTest, FullRunShowsEveryMarkUntilNewPackage) {
  // The lambda captures this, so a later change to now reaches the window.
  TProgramowanieNowegoPakietu w{session, [this] { return now; }};
  w.show();
  EXPECT_EQ(w.windowTitle(), "Programowanie nowego pakietu ORVI DUNA");
  EXPECT_EQ(w.focusWidget(), w.Button1);
  EXPECT_EQ(w.DateTimePicker1->date(), now.date());
  EXPECT_EQ(w.DateTimePicker2->time(), now.time());
  EXPECT_EQ(w.Edit1->text(), "PLN");
  EXPECT_EQ(w.Edit2->text(), "1234567890");
  ASSERT_EQ(w.Marks.size(), NewPackage::kSteps);
  EXPECT_EQ(MarkTexts(w), QStringList(NewPackage::kSteps, QString()));

  // The pickers follow the PC's clock.
  now = now.addSecs(61);
  // The timer handler is called directly. Adding 61 s to 07:08:09 gives the 07:09:10 checked next.
  w.Timer1Timer();
  EXPECT_EQ(w.DateTimePicker2->time(), QTime(7, 9, 10));

  // After the port test, each port label reads "OK" and focus moves to the next button.
  w.Button1->click();
  EXPECT_EQ(w.LabelUsb->text(), "OK");
  EXPECT_EQ(w.LabelComA->text(), "OK");
  EXPECT_EQ(w.LabelComB->text(), "OK");
  EXPECT_EQ(w.focusWidget(), w.Button2);
  // Buttons 2 to 7 run the remaining steps in order, leaving focus on Button8, which clears the
  // goods.
  for (QPushButton* b : {w.Button2, w.Button3, w.Button4, w.Button5, w.Button6, w.Button7})
    b->click();
  EXPECT_EQ(w.focusWidget(), w.Button8);
  w.Button8->click();
  EXPECT_EQ(MarkTexts(w), QStringList(NewPackage::kSteps, QString::fromUtf8("✔ Wykonano")));
  EXPECT_EQ(prompts.messages(), QStringList{QString::fromUtf8(NewPackage::kAfterGoods)});
  EXPECT_TRUE(w.PanelCzekaj->text().isEmpty());
  EXPECT_EQ(model.now().date(), now.date());
  EXPECT_EQ(model.nip, "1234567890");
  EXPECT_EQ(model.count(sim::TableId::Goods), 0);
  EXPECT_EQ(model.usbDevice, 1);
  Grab(w, "new-package-after-full-run.png");

  // Closing and opening again keeps the marks.
  w.hide();
  w.show();
  EXPECT_EQ(MarkTexts(w), QStringList(NewPackage::kSteps, QString::fromUtf8("✔ Wykonano")));

  // The key e shows the build for a moment.
  QKeyEvent e(QEvent::KeyPress, Qt::Key_E, Qt::NoModifier, QStringLiteral("e"));
  // The e key on a button shows the build stamp.
  QApplication::sendEvent(w.Button8, &e);
  EXPECT_EQ(w.LabelKompilacja->text(), "Data kompilacji: Jun 30 2014 10:56:21");

  // Button9 clears every mark and port label and returns focus to Button1.
  w.Button9->click();
  EXPECT_EQ(MarkTexts(w), QStringList(NewPackage::kSteps, QString()));
  EXPECT_TRUE(w.LabelUsb->text().isEmpty());
  EXPECT_TRUE(w.LabelComA->text().isEmpty());
  EXPECT_TRUE(w.LabelComB->text().isEmpty());
  EXPECT_EQ(w.focusWidget(), w.Button1);
}

TEST_F(NewPackageWindowTest, FieldsReachTheRegisterAsTyped) {
  TProgramowanieNowegoPakietu w{session, [this] { return now; }};
  w.show();
  w.Edit1->setText(QStringLiteral("EUR"));
  w.Edit2->setText(QStringLiteral("98765"));
  w.Button4->click();
  w.Button6->click();
  EXPECT_EQ(model.newBaseCurrency, "EUR");  // on the pickers' day, a later one
  // "98765" reaches the register padded with zeros to ten digits.
  EXPECT_EQ(model.nip, "9876500000");
  // Marks 3 and 5 are the marks of the steps run by Button4 and Button6.
  EXPECT_EQ(MarkTexts(w).value(3), QString::fromUtf8("✔ Wykonano"));
  EXPECT_EQ(MarkTexts(w).value(5), QString::fromUtf8("✔ Wykonano"));
  // The key e typed into a field is a letter, not the build stamp.
  QKeyEvent e(QEvent::KeyPress, Qt::Key_E, Qt::NoModifier, QStringLiteral("e"));
  w.Edit1->clear();
  QApplication::sendEvent(w.Edit1, &e);
  EXPECT_EQ(w.Edit1->text(), "e");
  EXPECT_TRUE(w.LabelKompilacja->text().isEmpty());
}

}  // namespace
