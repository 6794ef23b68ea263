/*
 * Checks the keyboard template window: choosing keys by click or by keyboard, editing a key's
 * three lines and colours through the panel, copying colours to every key, keeping the template in
 * a file in a temporary folder, and printing it to a PDF. Each test gets a new window built on a
 * RecordingPrompts, which answers colour prompts in advance and records every prompt and message
 * shown. The window also gets a 600 dpi PDF printer, and setPrintDialog swaps the print dialog for
 * a lambda whose return value decides whether printing goes on. Input reaches widgets as synthetic
 * events sent with QApplication::sendEvent.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>

#include "printing/TWydrukKlawiatury.h"
#include "support/PdfTools.h"
#include "support/RecordingPrompts.h"

namespace kt = keyboard_template;

namespace {

// Returns the file's bytes, or the text "<missing>" when it cannot be opened, so a contains()
// check on a file that was never written simply fails.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void Click(QWidget* w, QPoint at) {
  // The global position is derived from the widget-local point, so the press and release events
  // carry matching local and global coordinates.
  const QPointF global = w->mapToGlobal(QPointF(at));
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  // sendEvent delivers at once, so whatever the click triggers has already happened when Click
  // returns.
  QApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

// A picture of the window for a person to look at: DUNA_SCREENSHOTS=folder.
void Keep(QWidget* w, const QString& what) {
  const QString folder = qEnvironmentVariable("DUNA_SCREENSHOTS");
  // With the variable unset or empty, nothing is written and the test runs unchanged.
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  // Pending repaints are handled first, so the grabbed picture shows the latest state.
  QApplication::processEvents();
  w->grab().save(QStringLiteral("%1/TWydrukKlawiatury-%2.png").arg(folder, what));
}

void Press(QWidget* w, Qt::Key key) {
  // Only a KeyPress is sent. Widgets that act on the release, such as a button taking Space, also
  // need the KeyRelease that KeysAreChosenFromTheKeyboard sends itself.
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
}

class TWydrukKlawiaturyTest : public ::testing::Test {
 protected:
  TWydrukKlawiaturyTest() {
    // The window keeps its template file in the temporary folder, so each test starts from the
    // defaults and leaves nothing behind.
    window = std::make_unique<TWydrukKlawiatury>(prompts, dir.path());
    // The window holds a pointer, so configuring the printer after this call still reaches it.
    window->setPrinter(&printer);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(Pdf());
    printer.setResolution(600);
    // Showing and processing events lets the window's show-time reset run before the test begins,
    // leaving no key chosen and an empty panel.
    window->show();
    QApplication::processEvents();
  }
  // Tests use the existence of this file to tell whether the window saved the template.
  QString Ini() const { return dir.filePath(QString::fromLatin1(kt::kFileName)); }
  QString Pdf() const { return dir.filePath(QStringLiteral("szablon.pdf")); }
  void EditLine(QPushButton* edytuj, const QString& text) {
    edytuj->click();
    // An ASSERT inside a void helper leaves only the helper. The calling test goes on after the
    // failure is recorded.
    ASSERT_TRUE(window->Edit1->isEnabled());
    window->Edit1->setText(text);
    // Return in the line field commits the text. Button4 is the other way to commit, used where
    // the tests click "Ok".
    Press(window->Edit1, Qt::Key_Return);
  }

  // Members are destroyed in reverse order, so the window, which uses prompts and the printer, is
  // destroyed before them.
  QTemporaryDir dir;
  RecordingPrompts prompts;
  QPrinter printer{QPrinter::HighResolution};
  std::unique_ptr<TWydrukKlawiatury> window;
};

TEST_F(TWydrukKlawiaturyTest, OpensWithNoKeyChosenAndAnEmptyPanel) {
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Wydruk klawiatury"));
  EXPECT_EQ(window->edited(), 0);
  EXPECT_EQ(window->panel(), kt::Key{});
  EXPECT_FALSE(window->Edit1->isEnabled());
  EXPECT_FALSE(window->Button4->isEnabled());
  EXPECT_EQ(window->focusWidget(), window->Keys[0]);
  // Keys is zero-based and key numbers are one-based, so Keys[6] is key 7. Its accessible name
  // joins the top, middle and bottom lines with " / ".
  EXPECT_EQ(window->Keys[6]->accessibleName(), QStringLiteral("Klawisz 7: SYMBOLE / 7 / WALUTA"));
  // The panel is emptied again at the next showing.
  window->Keys[11]->click();
  // Choosing a key loads that key's lines and colours into the panel.
  EXPECT_EQ(window->panel(), kt::Defaults().key(12));
  window->hide();
  window->show();
  EXPECT_EQ(window->edited(), 0);
  EXPECT_EQ(window->panel(), kt::Key{});
  EXPECT_FALSE(window->Keys[11]->isChecked());
}

// After key 12's bottom line is edited the model, the file and the printout
// show the new text; the next run reads it back.
TEST_F(TWydrukKlawiaturyTest, AnEditedLineReachesTheKeyTheFileAndThePage) {
  window->Keys[11]->click();
  EXPECT_TRUE(window->Keys[11]->isChecked());
  // The text has 12 characters, and the field keeps the first 10: "NOWY TEKST".
  EditLine(window->Button3, QStringLiteral("NOWY TEKST12"));  // the field takes 10
  EXPECT_EQ(window->keys().key(12).line(kt::Line::Bottom), QStringLiteral("NOWY TEKST"));
  EXPECT_FALSE(window->Edit1->isEnabled());
  // A committed edit disables and clears the field.
  EXPECT_TRUE(window->Edit1->text().isEmpty());
  EXPECT_EQ(window->Keys[11]->accessibleName(), QStringLiteral("Klawisz 12: GHI / 4 / NOWY TEKST"));
  // The change is saved at once, with the bottom line written under the key "Dolny".
  EXPECT_TRUE(ReadAll(Ini()).contains("Dolny=NOWY TEKST"));

  // "Ok" with an empty field empties the line.
  window->Button1->click();
  // Button1 opens the top line for editing. The label names the line being edited.
  EXPECT_EQ(window->Label4->text(), QStringLiteral("Edycja tekstu górnego:"));
  window->Button4->click();
  EXPECT_EQ(window->keys().key(12).line(kt::Line::Top), QString());

  int dialogs = 0;
  // The stub counts how often the dialog is asked for and checks the page orientation before
  // letting the print go on.
  window->setPrintDialog([&](QPrinter& p) {
    ++dialogs;
    EXPECT_EQ(p.pageLayout().orientation(), QPageLayout::Portrait);
    return true;
  });
  window->BitBtn1->click();
  EXPECT_EQ(dialogs, 1);
  const QString text = pdf_tools::Text(Pdf());
  EXPECT_TRUE(text.contains(QStringLiteral("NOWY TEKST"))) << text.toStdString();
  // "GHI" was key 12's top line, which was emptied above, so it must not reach the page.
  EXPECT_FALSE(text.contains(QStringLiteral("GHI")));
  EXPECT_TRUE(text.contains(QStringLiteral("RAZEM")));
  EXPECT_TRUE(prompts.shown().isEmpty());

  // A second window on the same folder reads back the saved template.
  TWydrukKlawiatury next(prompts, dir.path());
  EXPECT_EQ(next.keys(), window->keys());
}

TEST_F(TWydrukKlawiaturyTest, ColoursGoToTheKeyAndCopyToEveryKey) {
  window->Keys[6]->click();
  const QColor yellow(255, 200, 0), red(200, 0, 0);
  // The queued colour answers the next colour prompt.
  prompts.pickColor(yellow);
  window->Shape[3]->click();
  ASSERT_EQ(prompts.shown().size(), 1);
  EXPECT_EQ(prompts.shown()[0].kind, RecordingPrompts::Kind::Color);
  EXPECT_EQ(prompts.shown()[0].text, QStringLiteral("Kolor tła"));
  // The prompt opens on the key's current background, which is white by default.
  EXPECT_EQ(prompts.shown()[0].color, QColor(Qt::white)) << "opens on the key's colour";
  EXPECT_EQ(window->keys().key(7).background, yellow);
  // Only the chosen key changes. Key 8 keeps the default white.
  EXPECT_EQ(window->keys().key(8).background, QColor(Qt::white));
  prompts.pickColor(red);
  window->Shape[1]->click();
  EXPECT_EQ(window->keys().key(7).color(kt::Line::Middle), red);
  window->Button1->click();
  // The text is set directly and committed with Button4 instead of Return, so the screenshot shows
  // the edit still pending.
  window->Edit1->setText(QStringLiteral("SYMBOL"));
  Keep(window.get(), QStringLiteral("key7"));
  window->Button4->click();
  EXPECT_EQ(window->keys().key(7).line(kt::Line::Top), QStringLiteral("SYMBOL"));

  const kt::Template beforeCopy = window->keys();
  // Button5 copies the chosen key's colours to every key. Each key keeps its own lines, as the
  // loop below checks against the snapshot.
  window->Button5->click();
  for (int n = 1; n <= kt::kKeys; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(window->keys().key(n).background, yellow);
    EXPECT_EQ(window->keys().key(n).color(kt::Line::Middle), red) << "arrows included";
    EXPECT_EQ(window->keys().key(n).lines, beforeCopy.key(n).lines);
  }
  // The copy is saved too. Loading the folder gives the same template.
  EXPECT_EQ(kt::Load(dir.path()), window->keys());
  window->Keys[23]->click();
  Keep(window.get(), QStringLiteral("copied"));
}

TEST_F(TWydrukKlawiaturyTest, CancelledDialogsChangeNothing) {
  window->Keys[1]->click();
  const kt::Template before = window->keys();
  const kt::Key panel = window->panel();
  for (int swatch = 0; swatch < 4; ++swatch) {
    // A queued cancel makes the next colour prompt return without a colour. Each of the four
    // swatches still shows its prompt.
    prompts.cancelColor();
    window->Shape[size_t(swatch)]->click();
  }
  EXPECT_EQ(prompts.shown().size(), 4);
  EXPECT_EQ(window->keys(), before);
  EXPECT_EQ(window->panel(), panel);
  EXPECT_FALSE(QFile::exists(Ini())) << "nothing changed, nothing written";

  // A print dialog that declines must create no PDF and show no message.
  window->setPrintDialog([](QPrinter&) { return false; });
  window->BitBtn1->click();
  EXPECT_FALSE(QFile::exists(Pdf()));
  EXPECT_EQ(prompts.messages(), QStringList());
}

TEST_F(TWydrukKlawiaturyTest, APrintThatCannotStartSaysSo) {
  // The folder "brak" does not exist, so the printer cannot open its output file and the window
  // reports kPrintFailed once.
  printer.setOutputFileName(dir.filePath(QStringLiteral("brak/szablon.pdf")));
  window->setPrintDialog([](QPrinter&) { return true; });
  window->BitBtn1->click();
  EXPECT_EQ(prompts.messages(), QStringList{QString::fromUtf8(TWydrukKlawiatury::kPrintFailed)});
}

// An arrow key takes only its top line: its other lines cannot be edited.
TEST_F(TWydrukKlawiaturyTest, AnArrowKeyEditsOnlyItsTopLine) {
  window->Keys[3]->click();
  // For key 4 only the top-line button stays enabled.
  EXPECT_TRUE(window->Button1->isEnabled());
  EXPECT_FALSE(window->Button2->isEnabled());
  EXPECT_FALSE(window->Button3->isEnabled());
  EditLine(window->Button1, QStringLiteral("ILOSC"));
  EXPECT_EQ(window->keys().key(4).lines, (std::array<QString, 3>{"ILOSC", "", ""}));
  // Clicks on the panel: the middle third does nothing here, the top third edits.
  // The square key stands at the panel's left.
  const QPoint middle(10, window->PaintBox1->height() / 2);
  Click(window->PaintBox1, middle);
  EXPECT_FALSE(window->Edit1->isEnabled());
  Click(window->PaintBox1, QPoint(10, window->PaintBox1->height() / 5));
  EXPECT_TRUE(window->Edit1->isEnabled());
  EXPECT_EQ(window->Label4->text(), QStringLiteral("Edycja tekstu górnego:"));
  // Another key enables them again, and a panel click edits its middle line.
  window->Keys[6]->click();
  // Choosing another key drops the edit that was still open for key 4.
  EXPECT_FALSE(window->Edit1->isEnabled()) << "the half-made edit belonged to key 4";
  EXPECT_TRUE(window->Button2->isEnabled());
  Click(window->PaintBox1, middle);
  EXPECT_EQ(window->Label4->text(), QStringLiteral("Edycja tekstu środkowego:"));
}

// With no key chosen, edits change the panel only.
TEST_F(TWydrukKlawiaturyTest, WithNoKeyChosenTheTemplateStays) {
  // With no key chosen, Button2 edits the middle line of the panel.
  EditLine(window->Button2, QStringLiteral("X"));
  prompts.pickColor(QColor(Qt::red));
  window->Shape[0]->click();
  EXPECT_EQ(window->panel().line(kt::Line::Middle), QStringLiteral("X"));
  // Neither the line edit nor the colour pick touches the template, so nothing is saved.
  EXPECT_EQ(window->keys(), kt::Defaults());
  EXPECT_FALSE(QFile::exists(Ini()));
}

TEST_F(TWydrukKlawiaturyTest, KeysAreChosenFromTheKeyboard) {
  window->Keys[0]->setFocus();
  // Focus moves like a grid of five keys per row: Right goes from key 1 to key 2, and Down adds 5,
  // so Keys[1] goes to Keys[6].
  Press(window->Keys[0], Qt::Key_Right);
  EXPECT_EQ(window->focusWidget(), window->Keys[1]);
  Press(window->Keys[1], Qt::Key_Down);
  EXPECT_EQ(window->focusWidget(), window->Keys[6]);
  Press(window->Keys[6], Qt::Key_Return);
  // Return chooses the focused key. edited() reports the one-based number 7.
  EXPECT_EQ(window->edited(), 7);
  for (size_t from : {6, 11, 16}) {
    Press(window->Keys[from], Qt::Key_Down);
    // Down from indexes 6, 11 and 16 reaches 11, 16 and 21 in turn.
    EXPECT_EQ(window->focusWidget(), window->Keys[from + 5]);
  }
  Press(window->Keys[21], Qt::Key_Space);
  QApplication::processEvents();
  // Space is taken on its release, like any button's.
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier);
  QApplication::sendEvent(window->Keys[21], &release);
  EXPECT_EQ(window->edited(), 22);
  // Choosing key 22 clears the check on key 7, so only one key is checked at a time.
  EXPECT_TRUE(window->Keys[21]->isChecked());
  EXPECT_FALSE(window->Keys[6]->isChecked());
}

}  // namespace
