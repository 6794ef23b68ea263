/*
 * Checks four readout windows against the demo register of ReadoutFixture: sales download,
 * register information, header and group turnover. Tests click their buttons and read back the
 * lists, labels and text areas. commands() shows what the PC sent, and RecordingPrompts answers
 * file dialogs and questions in advance. Screenshots are saved only when DUNA_SCREENSHOTS names a
 * folder.
 */
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "ReadoutFixture.h"
#include "readout/TDaneInformacyjne.h"
#include "readout/TObrotGrup.h"
#include "readout/TPobieranieNaglowka.h"
#include "readout/TSciaganieSprzedazy.h"

namespace {

// Pictures of the windows for a person to look at: DUNA_SCREENSHOTS=folder.
void Keep(QWidget* w, const QString& what) {
  const QString folder = qEnvironmentVariable("DUNA_SCREENSHOTS");
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  // Files are named after the window's class and the given word, so the windows' pictures do not
  // overwrite one another.
  w->grab().save(QStringLiteral("%1/%2-%3.png")
                     .arg(folder, QString::fromLatin1(w->metaObject()->className()), what));
}

class ReadoutWindows : public ReadoutFixture {
 protected:
  void show(QWidget* w) {
    w->show();
    QApplication::processEvents();
  }
};

// Values and Captions follow the order of Fields(), so this index addresses both. It is -1 when no
// field has the name.
int IndexOf(const char* name) {
  const auto& f = register_info::Fields();
  for (size_t i = 0; i < f.size(); ++i)
    if (QString::fromUtf8(f[i].name) == QString::fromUtf8(name)) return int(i);
  return -1;
}

TEST_F(ReadoutWindows, SalesWindowListsExportsAndKeepsItsTable) {
  QTemporaryDir dir;
  // A fixed date makes the proposed export name predictable.
  TSciaganieSprzedazy w(link, [] { return QDate(2026, 12, 13); });
  show(&w);
  EXPECT_TRUE(w.CheckBox1->isChecked());
  EXPECT_EQ(w.ListBox1->count(), 0);
  w.Button1->click();
  // In the hex text each byte takes three characters, so mid(18, 2) is byte 6 of the first
  // command.
  EXPECT_EQ(commands().value(0).mid(18, 2), "58");  // 'X'
  ASSERT_EQ(w.ListBox1->count(), 10);
  EXPECT_EQ(w.ListBox1->item(0)->text(), SalesTable::ListLine(w.table().Slot(0)));
  EXPECT_EQ(w.Label3->text(), "10");
  EXPECT_TRUE(w.Panel1->isHidden());
  Keep(&w, "demo");

  // The queued file answers the next save dialog. The export must then hold exactly the table's
  // Csv().
  prompts.chooseFile(dir.filePath("a.csv"));
  w.Button3->click();
  QFile f(dir.filePath("a.csv"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), w.table().Csv());
  // The next export starts in the folder of the last one.
  prompts.cancelDialog();
  w.Button3->click();
  EXPECT_EQ(prompts.shown().last().file.folder, QFileInfo(dir.filePath("a.csv")).absolutePath());
  EXPECT_EQ(prompts.shown().last().file.proposedName, "sprzedaz_2026-12-13.csv");

  // Closed and opened again: the list is still there.
  w.hide();
  // Hiding and showing again keeps the downloaded table.
  show(&w);
  EXPECT_EQ(w.ListBox1->count(), 10);

  received.clear();
  // After the "no" answer, Button2 sends no command.
  prompts.answerNo();
  w.Button2->click();
  EXPECT_TRUE(commands().isEmpty());

  // With the box cleared, the download uses a different command and the demo gives 15 records
  // instead of 10.
  w.CheckBox1->setChecked(false);
  w.Button1->click();
  EXPECT_EQ(commands().value(0).mid(18, 2), "59");  // 'Y'
  EXPECT_EQ(w.ListBox1->count(), 15);
}

TEST_F(ReadoutWindows, ThePanelsCancelEndsOneDownloadOnly) {
  TSciaganieSprzedazy w(link);
  show(&w);
  bool clicked = false;
  // The user clicks "Anuluj" while the first record is being acknowledged.
  engine.onJournal = [&](bool fromPc, const QByteArray& bytes) {
    if (fromPc && bytes.startsWith(QByteArray::fromHex("02010a0001000600")) && !clicked) {
      EXPECT_TRUE(w.Panel1->isVisible());
      w.Button5->click();
      clicked = true;
    }
  };
  w.Button1->click();
  EXPECT_TRUE(clicked);
  EXPECT_EQ(w.ListBox1->count(), 2);  // the record after the cancel is kept, then the end
  EXPECT_TRUE(w.Panel1->isHidden());
  // The cancel ends this download only. The link's abort flag is cleared, so the next download
  // reads all 10 records.
  EXPECT_FALSE(link.UserAbort);
  w.Button1->click();
  EXPECT_EQ(w.ListBox1->count(), 10);
}

TEST_F(ReadoutWindows, InformationFillsOnAWholeFrameAndKeepsItsLinesOtherwise) {
  TDaneInformacyjne w(link);
  show(&w);
  // Before any read, every value label is empty.
  for (QLabel* v : w.Values) EXPECT_TRUE(v->text().isEmpty());
  w.Button1->click();
  const int nip = IndexOf("NIP");
  const int card = IndexOf("Rozmiar karty kopii elektronicznej");
  const int planned = register_info::ChangePlannedField();
  EXPECT_EQ(w.Values[size_t(nip)]->text(), "1234563218");
  EXPECT_EQ(w.Values[size_t(card)]->text(), "2048");
  // With no change planned the field reads "NIE", and the fields after it are disabled.
  EXPECT_EQ(w.Values[size_t(planned)]->text(), "NIE");
  EXPECT_FALSE(w.Values[size_t(planned + 1)]->isEnabled());
  EXPECT_FALSE(w.Captions[size_t(planned + 2)]->isEnabled());
  EXPECT_TRUE(w.Values[size_t(planned)]->isEnabled());
  EXPECT_TRUE(w.Panel1->isHidden());
  Keep(&w, "long");

  engine.faults().silence.arm();
  w.Button1->click();
  EXPECT_EQ(prompts.messages(), QStringList{"Brak komunikacji"});
  // A failed read shows one message and keeps the values already shown.
  EXPECT_EQ(w.Values[size_t(nip)]->text(), "1234563218");

  // A short answer empties fields it lacks, such as the card size, while a planned currency change
  // enables and fills the field after it.
  engine.options().longInfo = false;
  model.currencyChangePlanned = true;
  model.newBaseCurrency = "EUR";
  w.Button1->click();
  EXPECT_EQ(w.Values[size_t(card)]->text(), "");
  EXPECT_EQ(w.Values[size_t(planned + 1)]->text(), "EUR");
  EXPECT_TRUE(w.Values[size_t(planned + 1)]->isEnabled());
  Keep(&w, "short");
}

TEST_F(ReadoutWindows, HeaderAndTurnoverShowWhatTheRegisterSent) {
  TPobieranieNaglowka h(link);
  show(&h);
  // The text area is read-only, yet it still takes Enter to start reading the header.
  EXPECT_TRUE(h.Memo1->isReadOnly());
  EXPECT_TRUE(h.Memo1->hasFocus() || QApplication::focusWidget() == nullptr);
  // Enter in the text area reads the header.
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(h.Memo1, &enter);
  EXPECT_EQ(h.Memo1->toPlainText().split('\n').value(0),
            QStringLiteral("SKLEP SPOŻYWCZY \"POD DĘBEM\""));
  EXPECT_EQ(h.Memo1->toPlainText().split('\n').size(), 6);
  Keep(&h, "demo");
  engine.faults().silence.arm();
  h.Button1->click();
  // A failed read leaves the six header lines in place.
  EXPECT_EQ(h.Memo1->toPlainText().split('\n').size(), 6);  // a failed read changes nothing

  TObrotGrup t(link);
  show(&t);
  t.Button1->click();
  const QStringList lines = t.Memo1->toPlainText().split('\n');
  EXPECT_EQ(lines.size(), 3 * 22);
  EXPECT_EQ(lines.value(0), QStringLiteral("Obrót w miesiącu 10-2026"));
  Keep(&t, "demo");
  t.Button1->click();  // read again: the area starts afresh
  // A second read replaces the text, so the count stays at 3 × 22 rather than doubling.
  EXPECT_EQ(t.Memo1->toPlainText().split('\n').size(), 3 * 22);
}

}  // namespace
