/*
 * Tests the barcode printing window. The fixture adds three goods, points the window's printer at
 * a PDF file and replaces the print dialog with a lambda that counts its calls and returns
 * printerChosen. The tests drive the window with synthesised key and mouse events and button
 * clicks. They check the listed goods, the height slider, ticking, the refusals, and the printed
 * PDF, whose bands are rendered and read back as barcodes and whose text gives the print order.
 */
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QSlider>
#include <cmath>

#include "PrintingFixture.h"
#include "printing/TDrukowanieKodowKreskowych.h"
#include "support/PdfTools.h"

namespace {

void PressKey(QWidget* target, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  // sendEvent delivers each event at once, so no event loop is needed.
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

// A double click on the entry's text, as a mouse gives it.
void DoubleClick(QListWidget* list, int row) {
  const QRect r = list->visualItemRect(list->item(row));
  // The point lies 20 px in from the item's right edge, on its text and away from the check box,
  // so any ticking must come from the double-click handling.
  const QPointF at(r.right() - 20, r.center().y());
  const QPointF global = list->viewport()->mapToGlobal(at);
  // The same press, release, double-click, release sequence that a real mouse produces; the button
  // is held only for the press and the double click.
  for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                         QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
    const bool down = t != QEvent::MouseButtonRelease;
    QMouseEvent e(t, at, global, Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &e);
  }
}

class TDrukowanieKodowKreskowychTest : public PrintingFixture {
 protected:
  TDrukowanieKodowKreskowychTest() {
    Put(Goods(1, QStringLiteral("Chleb"), 350, QStringLiteral("5906032785516")));
    Put(Goods(2, QStringLiteral("Mleko 2%"), 299, QStringLiteral("5900000000012")));
    Put(Goods(1500, QStringLiteral("Cukier"), 499, QStringLiteral("5901234123457")));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    window.setPrinter(&printer);
    // The stub stands in for the print dialog: it counts calls, and returning false acts as a
    // cancelled dialog.
    window.setPrintDialog([this](QPrinter&) {
      ++dialogs;
      return printerChosen;
    });
  }
  // Ticks an entry by setting its check state directly, without any events.
  void Tick(int row) { window.CheckListBox1->item(row)->setCheckState(Qt::Checked); }

  TDrukowanieKodowKreskowych window{session};
  QPrinter printer{QPrinter::HighResolution};
  QString pdf = Path("kody.pdf");
  int dialogs = 0;
  bool printerChosen = true;
};

}  // namespace

TEST_F(TDrukowanieKodowKreskowychTest, ShowingListsTheGoodsAndResetsTheHeight) {
  window.show();
  ASSERT_EQ(window.CheckListBox1->count(), 3);
  // The price 499 appears as "4,99", followed by the PTU letter.
  EXPECT_EQ(window.CheckListBox1->item(2)->text(),
            QStringLiteral("1500. Cukier                     4,99 A"));
  EXPECT_EQ(window.TrackBar1->value(), 20);
  EXPECT_EQ(window.Label5->text(), QStringLiteral("20 mm"));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Drukowanie kodów kreskowych"));

  // The keyboard moves the height in steps of 5, within 5..70.
  PressKey(window.TrackBar1, Qt::Key_Right);
  // Each Right step adds 5 mm, End goes to 70 and Home to 5.
  EXPECT_EQ(window.barHeight(), 25);
  EXPECT_EQ(window.Label5->text(), QStringLiteral("25 mm"));
  PressKey(window.TrackBar1, Qt::Key_End);
  EXPECT_EQ(window.barHeight(), 70);
  PressKey(window.TrackBar1, Qt::Key_Home);
  EXPECT_EQ(window.barHeight(), 5);

  // Choosing an entry shows its code; a double click and Space tick it.
  window.CheckListBox1->setCurrentRow(1);
  EXPECT_EQ(window.Label3->text(), QStringLiteral("Kod towaru: 5900000000012"));
  DoubleClick(window.CheckListBox1, 1);
  // Ticked() gives goods numbers rather than rows: row 1 is goods 2. The second double click
  // unticks it again.
  EXPECT_EQ(window.Ticked(), std::vector<int>{2});
  DoubleClick(window.CheckListBox1, 1);
  EXPECT_TRUE(window.Ticked().empty());
  window.CheckListBox1->setFocus();
  PressKey(window.CheckListBox1, Qt::Key_Space);
  EXPECT_EQ(window.Ticked(), std::vector<int>{2});

  // The next showing reads the image again and starts from 20 mm, unticked.
  window.hide();
  // Goods are written while the window is hidden; showing it again reloads the list, clears the
  // ticks and sets the height back to 20.
  Put(Goods(3, QStringLiteral("Sól"), 150));
  window.show();
  EXPECT_EQ(window.CheckListBox1->count(), 4);
  EXPECT_TRUE(window.Ticked().empty());
  EXPECT_EQ(window.barHeight(), 20);
  // The code shown is the current entry's, if any.
  const int row = window.CheckListBox1->currentRow();
  EXPECT_EQ(window.Label3->text(),
            row < 0 ? QString() : QStringLiteral("Kod towaru: 5906032785516"));
}

TEST_F(TDrukowanieKodowKreskowychTest, NothingTickedNoPrinterOrAFailedJobPrintsNothing) {
  window.show();
  window.BitBtn1->click();
  // With nothing ticked, the message comes before any printer dialog.
  EXPECT_EQ(prompts.messages(),
            QStringList{QString::fromUtf8(TDrukowanieKodowKreskowych::kNothingTicked)});
  EXPECT_EQ(dialogs, 0);

  prompts.clear();
  Tick(0);
  printerChosen = false;
  window.BitBtn1->click();
  EXPECT_EQ(dialogs, 1);
  EXPECT_TRUE(prompts.shown().isEmpty());
  EXPECT_FALSE(QFile::exists(pdf));

  // A printer that cannot start the job says so.
  printerChosen = true;
  // A file in a missing folder stops the print job from starting.
  printer.setOutputFileName(Path("no-such-folder/kody.pdf"));
  window.BitBtn1->click();
  EXPECT_EQ(prompts.messages(),
            QStringList{QString::fromUtf8(TDrukowanieKodowKreskowych::kPrintFailed)});
}

TEST_F(TDrukowanieKodowKreskowychTest, PrintsTheTickedGoodsInListOrderAt600Dpi) {
  window.show();
  // Rows are ticked out of order, but printing follows list order, so goods 2 comes before 1500.
  Tick(2);                                    // 1500
  Tick(1);                                    // 2
  PressKey(window.TrackBar1, Qt::Key_Right);  // 25 mm
  window.BitBtn1->click();
  EXPECT_TRUE(prompts.shown().isEmpty());
  EXPECT_EQ(printer.resolution(), 600);
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
  ASSERT_EQ(pdf_tools::Pages(pdf), 1);

  // Whole page at 600 dpi: the two bands where 25 mm bars of rows 0 and 1 lie.
  const double p = 600 / 25.4;
  const QRect full = printer.pageLayout().fullRectPixels(600);
  const QRect paint = printer.pageLayout().paintRectPixels(600);
  QStringList read;
  for (int row : {0, 1}) {
    // Each row's bars start 200 px plus row × 40 mm below the paint area's top; row 1 gives 944.9
    // + 200, which rounds to 1145 px. The band spans the full width and starts 10 px above, with
    // 10 px spare at each end around the 25 mm (591 px) of bars.
    const int top = paint.top() + int(std::lround(row * p * 40 + 200));
    read << pdf_tools::Barcodes(pdf_tools::Render(
        pdf, 1, 600, QRect(0, top - 10, full.width(), int(std::lround(25 * p)) + 20)));
  }
  EXPECT_EQ(read, (QStringList{QStringLiteral("5900000000012"), QStringLiteral("5901234123457")}));
  // A copy for looking at, when the environment asks for one.
  if (const QString out = qEnvironmentVariable("DUNA_PRINT_OUT"); !out.isEmpty()) {
    QFile::remove(out);
    QFile::copy(pdf, out);
  }
  const QString text = pdf_tools::Text(pdf);
  EXPECT_LT(text.indexOf(QStringLiteral("Mleko 2%")), text.indexOf(QStringLiteral("Cukier")));
  // Goods 1 was never ticked, so its name must not be printed.
  EXPECT_FALSE(text.contains(QStringLiteral("Chleb")));
}
