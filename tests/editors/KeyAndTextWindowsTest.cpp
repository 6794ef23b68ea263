/*
 * Drives the receipt header and footer editors and the quick-key, function-key and quick-sale-key
 * windows through synthetic key presses, clicks and drag-and-drop events. Text position is
 * measured against the 42-column ruler, both for typed text and for text loaded from RTF,
 * including double-size letters. Each window's results are read back from the bytes written to the
 * image, the frames the simulated register received and the fixture's modified marks and prompts.
 * Screenshots are saved only when a directory is set in the environment.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QTextBlock>
#include <QToolButton>

#include "editors/EditorFixture.h"
#include "editors/QuickKeyRefs.h"
#include "editors/ReceiptTextWindow.h"
#include "editors/RtfWriter.h"
#include "editors/TKlawiszeSzybkieSprzedazy.h"
#include "editors/TProgramowanieKlawiszyFunkcyjnych.h"
#include "editors/TProgramowanieKlawiszySzybkich2.h"
#include "image/ImageLayout.h"

// The header, footer and key windows driven offscreen.
namespace {

class KeyAndTextWindowsTest : public EditorFixture {
 protected:
  static void Grab(QWidget& w, const char* name) {
    const QByteArray dir = qgetenv("DUNA_SCREENSHOT_DIR");
    if (!dir.isEmpty())
      w.grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(name));
  }
  static void Type(QWidget* w, const QString& text) {
    for (const QChar c : text) {
      // Each character is sent as a key press with key code 0 and the character as its text, with
      // no release event, so only text input reaches the widget.
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(w, &press);
    }
  }
  // Sends a key code with no text, for navigation keys such as Return, Left, End and Delete.
  static void Key(QWidget* w, int key, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, m);
    QApplication::sendEvent(w, &press);
  }
  // Where a line's text starts or ends, in the window.
  static int LineEdge(ReceiptTextWindow& w, int block, bool end) {
    // This moves the editor's real cursor, so anything that follows the cursor, such as the
    // double-size toggle, changes too.
    QTextCursor c(w.RichEdit1->document()->findBlockByNumber(block));
    c.movePosition(end ? QTextCursor::EndOfBlock : QTextCursor::StartOfBlock);
    w.RichEdit1->setTextCursor(c);
    return w.RichEdit1->viewport()->mapTo(&w, w.RichEdit1->cursorRect().topLeft()).x();
  }
  // Where the ruler's column n (1..42) starts; 43 is where its last digit ends.
  static double RulerColumn(ReceiptTextWindow& w, int n) {
    const double left = w.Ruler->mapTo(&w, QPoint(w.Ruler->contentsRect().left(), 0)).x();
    // The ruler's full text advance divided by 42 is one column width; for example, n = 43 gives
    // the left edge plus the whole advance.
    return left + (n - 1) * QFontMetricsF(w.Ruler->font()).horizontalAdvance(w.Ruler->text()) / 42;
  }
  // A drag of mime data ending over the widget; true when the drop was taken.
  static bool Drop(QWidget* target, const char* mime, const QByteArray& data) {
    QMimeData m;
    m.setData(QString::fromLatin1(mime), data);
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &m, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // The drop is only sent if the enter event was accepted, as it would be in a real drag.
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &m, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
  }
};

TEST_F(KeyAndTextWindowsTest, HeaderEditorLinesRulerAndSend) {
  TProgramowanieNaglowka w{session};
  w.show();
  QApplication::processEvents();
  EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Edycja nagłówka"));
  EXPECT_EQ(w.focusWidget(), w.RichEdit1);
  // CheckBox8 is hidden in the header editor, and the header gets six per-line tall checkboxes
  // that the footer does not have.
  EXPECT_FALSE(w.CheckBox8->isVisibleTo(&w));
  ASSERT_EQ(w.TallLines.size(), 6);

  // 42 letters end under the ruler's last digit; a double-size one spans two columns.
  Type(w.RichEdit1, QString(42, 'X'));
  const QRect end = w.RichEdit1->cursorRect();
  const int lastDigit = w.Ruler->mapTo(&w, QPoint(w.Ruler->contentsRect().left(), 0)).x() +
                        w.Ruler->fontMetrics().horizontalAdvance(w.Ruler->text());
  // 42 narrow letters must end within one pixel of the ruler's last digit.
  EXPECT_NEAR(w.RichEdit1->viewport()->mapTo(&w, end.topLeft()).x(), lastDigit, 1);
  Key(w.RichEdit1, Qt::Key_Return);
  Type(w.RichEdit1, QStringLiteral("A"));
  const int beforeB = w.RichEdit1->cursorRect().x();
  // ToolButton1 toggles double size, so only the B is typed large.
  w.ToolButton1->click();
  Type(w.RichEdit1, QStringLiteral("B"));
  const int afterB = w.RichEdit1->cursorRect().x();
  w.ToolButton1->click();
  Type(w.RichEdit1, QStringLiteral("C"));
  const int afterC = w.RichEdit1->cursorRect().x();
  // Centred: each letter moves the line's start half its width to the left.
  EXPECT_NEAR(afterB - beforeB, 2 * (afterC - afterB), 2);
  Grab(w, "naglowek.png");
  // The toggle follows the cursor: back over the B it shows down.
  Key(w.RichEdit1, Qt::Key_Left);
  EXPECT_TRUE(w.ToolButton1->isChecked());
  Key(w.RichEdit1, Qt::Key_End);
  EXPECT_FALSE(w.ToolButton1->isChecked());

  // Lines 3..7: the seventh goes at once.
  for (const char* line : {"3", "4", "5", "6", "7"}) {
    Key(w.RichEdit1, Qt::Key_Return);
    Type(w.RichEdit1, QString::fromLatin1(line));
  }
  // Enter on the sixth line is taken back, so the 7 joins line 6.
  EXPECT_EQ(w.RichEdit1->document()->blockCount(), 6);
  EXPECT_EQ(w.RichEdit1->document()->lastBlock().text().toStdString(), "67");
  // Every line stays centred after the Enter on the sixth line is rejected.
  for (QTextBlock b = w.RichEdit1->document()->begin(); b.isValid(); b = b.next())
    EXPECT_EQ(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

  w.TallLines[1]->setChecked(true);
  w.BitBtn2->click();
  EXPECT_TRUE(prompts.shown().isEmpty()) << prompts.lastText().toStdString();
  const QByteArray block = image.ReadBytes(image::kHeader.offset, 259);
  EXPECT_EQ(block.mid(42, 42), QByteArray(19, ' ') +
                                   "A\x01"
                                   "BC" +
                                   QByteArray(19, ' '));
  EXPECT_EQ(int(block[252]), 6);
  EXPECT_EQ(block.mid(253, 6), QByteArray("\0\1\0\0\0\0", 6));
  // Clicking BitBtn2 both writes the block into the image and sends the same bytes to the
  // register.
  EXPECT_EQ(model.header, block);
}

// A double-size letter is a larger font, whose advance is rounded on its
// own: unless it takes exactly two columns, a line of them runs past the ruler.
TEST_F(KeyAndTextWindowsTest, DoubleSizeLettersTakeTwoRulerColumnsTypedOrLoaded) {
  TProgramowanieNaglowka w{session};
  w.show();
  QApplication::processEvents();
  const double lastDigit = RulerColumn(w, 43);
  // "X", twenty double-size D, "X": 42 columns.
  Type(w.RichEdit1, QStringLiteral("X"));
  w.ToolButton1->click();
  Type(w.RichEdit1, QString(20, 'D'));
  w.ToolButton1->click();
  Type(w.RichEdit1, QStringLiteral("X"));
  EXPECT_NEAR(LineEdge(w, 0, true), lastDigit, 1);

  const QString path = dir.filePath(QStringLiteral("podwojne.rtf"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  const rich_text::Format big{true, false, false, rich_text::kDoubleHalfPoints};
  f.write(rtf::Write(
      {{rich_text::Align::Left, {{QStringLiteral("X"), {}}, {QString(20, 'D'), big}, {"X", {}}}}}));
  f.close();
  // The file dialog is answered through the fixture, so OpenButton loads this file without user
  // input.
  prompts.chooseFile(path);
  w.OpenButton->click();
  ASSERT_EQ(w.RichEdit1->document()->firstBlock().text(), "X" + QString(20, 'D') + "X");
  // The loaded double-size run must land on the same ruler edge as the typed one.
  EXPECT_NEAR(LineEdge(w, 0, true), lastDigit, 1);
  Grab(w, "naglowek_podwojne.png");
}

TEST_F(KeyAndTextWindowsTest, FooterOpensAFileKeepingItsAlignmentAndCutsToThreeLines) {
  TProgramowanieStopki w{session};
  w.show();
  // The footer has no tall-line checkboxes and shows CheckBox8.
  EXPECT_TRUE(w.TallLines.isEmpty());
  EXPECT_TRUE(w.CheckBox8->isVisibleTo(&w));
  rich_text::Document d;
  for (const auto& [align, text] : {std::pair{rich_text::Align::Right, "Prawa"},
                                    {rich_text::Align::Left, "Lewa"},
                                    {rich_text::Align::Centre, "Srodek"},
                                    {rich_text::Align::Left, "Czwarta"}})
    d.append({align, {{QString::fromLatin1(text), {}}}});
  const QString path = dir.filePath(QStringLiteral("stopka.rtf"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(rtf::Write(d));
  f.close();
  // Text typed before opening the file must be replaced by it, not appended to.
  Type(w.RichEdit1, QStringLiteral("stary tekst"));
  prompts.chooseFile(path);
  w.OpenButton->click();
  QTextDocument* doc = w.RichEdit1->document();
  // The fourth paragraph, "Czwarta", is dropped, since a footer holds three lines.
  ASSERT_EQ(doc->blockCount(), 3);
  EXPECT_EQ(doc->firstBlock().text(), "Prawa");
  EXPECT_EQ(doc->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  EXPECT_EQ(doc->findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
            Qt::AlignLeft);
  // The lines stand over the ruler where the register prints them: "Prawa"
  // in columns 38..42, "Srodek" in 19..24.
  EXPECT_NEAR(LineEdge(w, 0, true), RulerColumn(w, 43), 1);
  EXPECT_NEAR(LineEdge(w, 1, false), RulerColumn(w, 1), 1);
  EXPECT_NEAR(LineEdge(w, 2, false), RulerColumn(w, 19), 1);

  // A broken file leaves the text as it was.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("{\\rtf1 {");
  f.close();
  prompts.chooseFile(path);
  w.OpenButton->click();
  EXPECT_EQ(prompts.messages().last(), QString::fromUtf8("Nie mogę otworzyc pliku") + path + ".");
  // The rejected file leaves the three loaded lines in place.
  EXPECT_EQ(doc->blockCount(), 3);

  w.CheckBox8->setChecked(true);
  prompts.clear();
  w.BitBtn2->click();
  const QList<QByteArray> frames = ReceivedWithCommand('D');
  ASSERT_EQ(frames.size(), 1);
  // The right-aligned "Prawa" has 37 leading spaces; "Srodek", centred on the third line at byte 7
  // + 84, has 18 spaces on each side.
  EXPECT_EQ(frames[0].mid(7, 42), QByteArray(37, ' ') + "Prawa");
  EXPECT_EQ(frames[0].mid(7 + 84, 42), QByteArray(18, ' ') + "Srodek" + QByteArray(18, ' '));
  // The byte after the three 42-byte lines holds 3, and with CheckBox8 checked the byte at 137 is
  // expected to be 1.
  EXPECT_EQ(int(frames[0][7 + 126]), 3);
  EXPECT_EQ(int(frames[0][137]), 1);
  Grab(w, "stopka.png");
}

TEST_F(KeyAndTextWindowsTest, QuickKeyEditorDropsAndTrash) {
  Put(1, QStringLiteral("Chleb"), 450);
  Put(3, QStringLiteral("Mleko"), 389);
  TProgramowanieKlawiszySzybkich2 w{session};
  w.show();
  QApplication::processEvents();
  EXPECT_EQ(w.ListBox1->model()->rowCount(), 2);
  // Column 2 shows the price as text, with 389 hundredths shown as "3,89".
  EXPECT_EQ(w.ListBox1->model()->index(1, 2).data().toString(), "3,89");
  EXPECT_EQ(w.ComboBox1->count(), 10);
  EXPECT_EQ(w.focusWidget(), w.Edit1);

  const QModelIndex mleko = w.ListBox1->model()->index(1, 0);
  const QMimeData* dragged = w.ListBox1->model()->mimeData({mleko});
  ASSERT_NE(dragged, nullptr);
  const QByteArray line = dragged->data(QString::fromLatin1(quick_key_drag::kGoodsMime));
  delete dragged;
  // The drag text starts with the number right-aligned in four characters, then ". " and the name.
  EXPECT_TRUE(line.startsWith("   3. Mleko"));

  // Onto the F3 list, and onto the F3 picture with a quantity typed with a point.
  ASSERT_TRUE(Drop(w.KeyLists[2]->viewport(), quick_key_drag::kGoodsMime, line));
  w.Edit1->setText(QStringLiteral("0.5"));
  ASSERT_TRUE(Drop(w.KeyPictures[2], quick_key_drag::kGoodsMime, line));
  // The quantity field turns the typed point into a comma, and the entry is listed with four
  // decimals.
  EXPECT_EQ(w.Edit1->text(), "0,5");
  ASSERT_EQ(w.KeyLists[2]->count(), 2);
  EXPECT_EQ(w.KeyLists[2]->item(1)->text(), "Mleko      0,5000");
  // Each accepted drop marks the base modified once.
  EXPECT_EQ(modifiedMarks, 2);
  Grab(w, "klawisze_szybkie.png");
  // A refused quantity takes the focus and changes nothing.
  w.Edit1->setText(QStringLiteral("100"));
  Drop(w.KeyLists[0]->viewport(), quick_key_drag::kGoodsMime, line);
  EXPECT_EQ(w.focusWidget(), w.Edit1);
  // A refused quantity adds nothing to the list and moves the focus back to the quantity field.
  EXPECT_EQ(w.KeyLists[0]->count(), 0);

  // An entry dragged onto another key does nothing; onto the trash it goes.
  EXPECT_FALSE(Drop(w.KeyLists[4]->viewport(), quick_key_drag::kEntryMime, "3 0"));
  EXPECT_FALSE(Drop(w.Trash, quick_key_drag::kGoodsMime, line));
  ASSERT_TRUE(Drop(w.Trash, quick_key_drag::kEntryMime, "3 0"));
  ASSERT_EQ(w.KeyLists[2]->count(), 1);
  // Removing entry 0 of key 3 leaves the 0,5 entry first, stored as 5000, that is, four decimal
  // places.
  EXPECT_EQ(quick_key_refs::Read(image, 1, 3).entries[0].quantity, 5000);
  // The keyboard's trash: Delete on the selected entry.
  w.KeyLists[2]->setCurrentRow(0);
  Key(w.KeyLists[2], Qt::Key_Delete);
  EXPECT_EQ(w.KeyLists[2]->count(), 0);

  w.ClosesReceipt[6]->click();
  // ClosesReceipt[6] belongs to key 7, and clicking it sets byte 33 of cashier 1's key 7 record.
  EXPECT_EQ(image.ReadByte(image::QuickKeyOffset(1, 7) + 33), 1);
  // Another cashier's keys are their own.
  w.ComboBox1->setCurrentIndex(1);
  // setCurrentIndex does not emit activated, so the signal is emitted by hand to make the window
  // load the other cashier's keys.
  emit w.ComboBox1->activated(1);
  EXPECT_FALSE(w.ClosesReceipt[6]->isChecked());
}

TEST_F(KeyAndTextWindowsTest, FunctionAndQuickSaleKeyForms) {
  TProgramowanieKlawiszyFunkcyjnych f{session};
  f.show();
  ASSERT_EQ(f.Functions.size(), 10);
  // Each of the 10 function keys offers 23 choices, and "Brak funkcji" is the first.
  EXPECT_EQ(f.Functions[0]->count(), 23);
  EXPECT_EQ(f.Functions[0]->currentText(), "Brak funkcji");
  f.ComboBox1->setCurrentIndex(1);
  f.Functions[3]->setCurrentIndex(16);
  f.Sends[3]->click();
  QList<QByteArray> frames = ReceivedWithCommand('O');
  ASSERT_EQ(frames.size(), 1);
  // The expected first bytes follow the choices: combo index 1 gives 02, and Functions[3] gives
  // 04.
  EXPECT_EQ(frames[0].mid(7, 4).toHex(' '), "02 04 19 00");
  // The wait panel is cleared once the reply has arrived.
  EXPECT_TRUE(f.WaitPanel->text().isEmpty());
  Grab(f, "klawisze_funkcyjne.png");

  TKlawiszeSzybkieSprzedazy q{session};
  q.show();
  EXPECT_FALSE(q.Refresh->isVisibleTo(&q));
  q.ComboBox12->setCurrentIndex(2);
  q.Functions[6]->setCurrentIndex(2);
  q.Kinds[6]->setCurrentIndex(1);
  q.Numbers[6]->setCurrentIndex(11);
  q.Sends[6]->click();
  frames = ReceivedWithCommand('X');
  ASSERT_EQ(frames.size(), 1);
  // The five bytes match the choices: combo index 2 gives 03, key slot 6 gives 07, function index
  // 2 gives 03, kind index 1 gives 01, and number index 11 gives 0c.
  EXPECT_EQ(frames[0].mid(7, 5).toHex(' '), "03 07 03 01 0c");
  received.clear();
  q.Button11->click();
  // Button11 sends all ten keys, one 'X' frame each, and the window is enabled again afterwards.
  EXPECT_EQ(ReceivedWithCommand('X').size(), 10);
  EXPECT_TRUE(q.isEnabled());
  Grab(q, "klawisze_sprzedazy.png");
  // BitBtn1 closes the quick-sale-key window.
  q.BitBtn1->click();
  EXPECT_FALSE(q.isVisible());
}

}  // namespace
