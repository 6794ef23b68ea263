/*
 * Drives the TSynchronizacjaBazyTowarowej window over SyncFixture with button clicks, list
 * signals, synthetic mouse and key events and zero-delay timers. A timer's callback runs from
 * inside a transfer, while the window is still processing events. CheckListBox1 shows the PC base
 * and CheckListBox2 the register copy. BitBtn7 downloads, BitBtn3 uploads the ticked PC entries,
 * and BitBtn1 toggles all ticks. Frames, prompts and the clock are checked as in the GoodsSync
 * tests.
 */
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "editors/TProgramowanieTowarow.h"
#include "sync/SyncFixture.h"
#include "sync/TSynchronizacjaBazyTowarowej.h"

namespace {

class SyncWindowTest : public SyncFixture {
 protected:
  QStringList Texts(QListWidget* list) const {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
  }
  // Members start in the order they are declared, so editor exists before window takes it by
  // reference.
  TProgramowanieTowarow editor{session};
  TSynchronizacjaBazyTowarowej window{session, editor};
};

}  // namespace

TEST_F(SyncWindowTest, ShowsBothSidesAndTheirOccupancy) {
  for (int n = 1; n <= 3; ++n) Put(n, "Towar " + QString::number(n));
  RegisterGoods(8, "Kawa");
  window.FormShow();
  EXPECT_EQ(Texts(window.CheckListBox1).size(), 3);
  EXPECT_EQ(window.LabelPC->text(), "3/2000");
  // The register count shows "?" until a download has filled the register list.
  EXPECT_EQ(window.LabelKasa->text(), "?/2000");
  EXPECT_EQ(window.ProgressBar2->value(), 0);

  window.BitBtn7->click();
  EXPECT_EQ(Texts(window.CheckListBox2), QStringList{"8.    Kawa                         1,00 A"});
  EXPECT_EQ(window.LabelKasa->text(), "1/2000");
  window.CheckListBox2->setCurrentRow(0);
  EXPECT_TRUE(window.Details->text().contains("Data ostatniej sprzedaży: Brak"));
  EXPECT_TRUE(window.Details->text().contains("Cena stała: NIE"));
  window.CheckListBox1->setCurrentRow(1);
  EXPECT_TRUE(window.Details->text().startsWith("Baza PC\nTowar 2"));
  // Picking a PC row switches the details to the PC record and clears the register list's
  // selection.
  EXPECT_EQ(window.CheckListBox2->currentRow(), -1);
}

TEST_F(SyncWindowTest, TicksFromTheListGoIntoTheBatch) {
  for (int n = 1; n <= 3; ++n) Put(n, "Towar " + QString::number(n));
  window.FormShow();
  window.BitBtn1->click();                                                      // all ticked
  // A double-click toggles the tick of the second entry, PLU 2, so the upload sends 1 and 3 only.
  emit window.CheckListBox1->itemDoubleClicked(window.CheckListBox1->item(1));  // 2 unticked
  window.BitBtn3->click();
  EXPECT_EQ(RecordFields('T'), (QList<quint16>{1, quint16(3 | frame::kLastFrameBit)}));
  EXPECT_EQ(prompts.messages(), QStringList{" Zaprogramowano 2 towarów."});
  EXPECT_EQ(Texts(window.CheckListBox2).size(), 2) << "the register copy was refreshed";
  window.BitBtn1->click();  // the toggle now clears
  for (int i = 0; i < window.CheckListBox1->count(); ++i)
    EXPECT_EQ(window.CheckListBox1->item(i)->checkState(), Qt::Unchecked);
}

TEST_F(SyncWindowTest, AnulujDuringABatchEndsItAndButtonsAreLockedMeanwhile) {
  for (int n = 1; n <= 6; ++n) Put(n, "Towar " + QString::number(n));
  window.show();
  window.BitBtn1->click();
  QList<bool> enabledDuring;
  // Runs at every pause of the batch, so it sees the window while the transfer is in progress:
  // BitBtn3 disabled and Panel1 shown.
  clock.setOnSleep([&](int) {
    enabledDuring << window.BitBtn3->isEnabled();
    EXPECT_TRUE(window.Panel1->isVisible());
  });
  // The zero timer can only fire once the batch is processing events between frames. Anuluj there
  // lets only the first frame go, marked last.
  QTimer::singleShot(0, window.PanelAnuluj, &QPushButton::click);
  window.BitBtn3->click();
  clock.setOnSleep({});
  EXPECT_EQ(RecordFields('T'), (QList<quint16>{quint16(1 | frame::kLastFrameBit)}));
  EXPECT_FALSE(enabledDuring.isEmpty());
  EXPECT_FALSE(enabledDuring.contains(true));
  EXPECT_TRUE(window.BitBtn3->isEnabled());
  EXPECT_FALSE(window.Panel1->isVisible());
}

// Mid-batch the window takes no input but "Anuluj" and Escape, and a close
// (title bar, Alt+F4) asks before it stops the batch; the window closes when
// the batch has ended, never under it.
TEST_F(SyncWindowTest, DuringABatchOnlyAnulujActsAndClosingAsksToStopFirst) {
  for (int n = 1; n <= 6; ++n) Put(n, "Towar " + QString::number(n));
  window.show();
  window.BitBtn1->click();
  window.Edit2->setText("1");
  // Sends press and release straight to the widget, as a real click would reach it.
  const auto click = [](QWidget* w) {
    const QPointF at = QRectF(w->rect()).center();
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent e(t, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(w, &e);
    }
  };
  bool visibleAfterNo = false;
  // Answers are used in order: the first close gets "Nie", the second "Tak".
  prompts.answerNo();
  prompts.answerYes();
  QTimer::singleShot(0, &window, [&] {
    click(window.CheckBox1);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, "5");
    QApplication::sendEvent(window.Edit2, &key);
    window.close();  // "Nie": the batch goes on
    visibleAfterNo = window.isVisible();
    window.close();  // "Tak": stopped, then closed
  });
  window.BitBtn3->click();

  // The click and the key sent during the batch changed neither the check box nor the edit field.
  EXPECT_FALSE(window.CheckBox1->isChecked());
  EXPECT_EQ(window.Edit2->text(), "1");
  EXPECT_TRUE(visibleAfterNo);
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(window.transferRunning());
  const auto texts = prompts.texts();
  EXPECT_EQ(texts.count(TSynchronizacjaBazyTowarowej::kStopQuestion), 2);
  const QList<quint16> sent = RecordFields('T');
  ASSERT_FALSE(sent.isEmpty());
  EXPECT_LT(sent.size(), 6) << "the batch was stopped";
  EXPECT_TRUE(sent.last() & frame::kLastFrameBit);

  prompts.clear();
  window.show();
  window.close();  // nothing running: closes at once
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(prompts.shown().isEmpty());
}

TEST_F(SyncWindowTest, EscapeCancelsARunningDownload) {
  for (int n = 1; n <= 40; ++n) RegisterGoods(n, "Towar " + QByteArray::number(n));
  window.show();
  // Escape is delivered from inside the download, which stops it part-way; the window stays open.
  QTimer::singleShot(0, &window, [this] {
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&window, &esc);
  });
  window.BitBtn7->click();
  EXPECT_LT(window.CheckListBox2->count(), 40);
  EXPECT_GT(window.CheckListBox2->count(), 0);
  EXPECT_TRUE(window.isVisible()) << "Escape during a transfer does not close the window";
}

TEST_F(SyncWindowTest, PrintsInBothOrders) {
  Put(1, "Pomarańcze");
  Put(2, "Ananas");
  GoodsRecord fixed = Goods(12, "Banan", 499);
  fixed.FixedPrice = 1;
  ASSERT_TRUE(image.WriteGoodsRecord(fixed));
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  window.setPrinter(&printer);
  // The print dialog is replaced by one that accepts at once, so printing needs no user.
  window.setPrintDialog([](QPrinter&) { return true; });
  auto textOf = [&](bool byName) {
    const QString path = dir.filePath(byName ? "names.pdf" : "plu.pdf");
    printer.setOutputFileName(path);
    window.PrintClick(byName);
    // A copy for looking at, when the environment asks for one.
    if (const QString out = qEnvironmentVariable("DUNA_PRINT_OUT"); byName && !out.isEmpty()) {
      QFile::remove(out);
      QFile::copy(path, out);
    }
    QProcess p;
    // Needs pdftotext on the path; "-" makes it write the text to standard output.
    p.start("pdftotext", {"-layout", path, "-"});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
  };
  const QString byPlu = textOf(false);
  EXPECT_LT(byPlu.indexOf("Pomarańcze"), byPlu.indexOf("Ananas"));
  EXPECT_TRUE(byPlu.contains("Strona: 1/1"));
  EXPECT_TRUE(byPlu.contains("PLU")) << byPlu.left(300).toStdString();
  const QString byName = textOf(true);
  EXPECT_LT(byName.indexOf("Ananas"), byName.indexOf("Banan"));
  EXPECT_LT(byName.indexOf("Banan"), byName.indexOf("Pomarańcze"));

  const auto lines = sync.PrintLines(false);
  ASSERT_EQ(lines.size(), 3u);
  // Ordered by PLU, so Banan (12) comes last. FixedPrice 1 prints as "sztywna", and the empty
  // barcode prints as thirteen zeros.
  EXPECT_EQ(lines[2].toStdString(),
            "  12 Banan                      4,99 A       sztywna   0000000000000  ");
}
