/*
 * Tests the table export and import window. The fixture adds goods 1 and 2 and gives the window
 * the session and a callback returning the base path sklep.bkf. Scripted prompts answer the file
 * dialogs and yes/no questions in order, and the tests check the proposed file name, overwrite
 * confirmation, an all-or-nothing write under a file size limit, import messages and modified
 * marks, and the refusals when there is no base.
 */
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include "PrintingFixture.h"
#include "printing/TEksportBazy.h"
#include "printing/TableExchange.h"
#include "support/FileSizeLimit.h"

namespace te = table_exchange;

namespace {

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  // "<missing>" makes an absent file compare unequal instead of reading as empty.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

class TEksportBazyTest : public PrintingFixture {
 protected:
  TEksportBazyTest() {
    Put(Goods(1, QStringLiteral("Chleb")));
    Put(Goods(2, QStringLiteral("Piwo; jasne")));
  }
  QString basePath = Path("sklep.bkf");
  TEksportBazy window{session, [this] { return basePath; }};
};

TEST_F(TEksportBazyTest, ExportProposesANameBesideTheBaseAndWritesTheTable) {
  window.show();
  EXPECT_EQ(window.ComboBox1->count(), 7);
  EXPECT_EQ(window.ComboBox1->currentText(), "Baza towarowa");
  prompts.chooseFile(Path("wynik.csv"));
  window.Button1Click();

  ASSERT_EQ(prompts.shown().size(), 1);
  const FileDialogRequest& dialog = prompts.shown()[0].file;
  // The proposed name sits in the base's folder and is built from the base name plus the table's
  // suffix.
  EXPECT_EQ(dialog.proposedName, Path("sklep_towary.csv"));
  EXPECT_EQ(dialog.filter, "Pliki CSV (*.csv)");
  EXPECT_EQ(dialog.defaultSuffix, "csv");
  EXPECT_EQ(ReadAll(Path("wynik.csv")), te::Export(image.Bytes(), te::Table::Goods));
  EXPECT_EQ(window.LabelEksport->text(), "Wyeksportowano bazę towarów");
  // Export must not mark the base as modified and must leave no temporary csvtmp.csv behind.
  EXPECT_EQ(modifiedMarks, 0);
  EXPECT_FALSE(QFile::exists(Path("csvtmp.csv")));

  // The other button clears it; so does showing the window again.
  prompts.cancelDialog();
  // The import button clears the export label even when its file dialog is cancelled.
  window.Button2Click();
  EXPECT_TRUE(window.LabelEksport->text().isEmpty());
  prompts.chooseFile(Path("grupy.csv"));
  window.ComboBox1->setCurrentIndex(3);
  window.Button1Click();
  EXPECT_EQ(window.LabelEksport->text(), "Wyeksportowano bazę grup towarowych");
  window.hide();
  window.show();
  EXPECT_TRUE(window.LabelEksport->text().isEmpty());
}

TEST_F(TEksportBazyTest, AnExistingFileIsReplacedOnlyAfterYesAndWholeOrNotAtAll) {
  const QString target = Path("stary.csv");
  WriteAll(target, "stara zawartość");

  prompts.chooseFile(target);
  // Answering No leaves the existing file untouched and shows no label.
  prompts.answerNo();
  window.Button1Click();
  EXPECT_EQ(prompts.shown().last().text,
            "Plik " + target + QString::fromUtf8(" już istnieje. Kontynuować? "));
  EXPECT_EQ(ReadAll(target), "stara zawartość");
  EXPECT_TRUE(window.LabelEksport->text().isEmpty());

  prompts.chooseFile(target);
  prompts.answerYes();
  {
    // The limit holds only inside this block: a write past 8 bytes fails, and the old file must
    // survive whole.
    FileSizeLimit limit(8);
    window.Button1Click();
  }
  EXPECT_EQ(prompts.messages(), QStringList{"Wystąpił błąd zapisu"});
  EXPECT_EQ(ReadAll(target), "stara zawartość");
  EXPECT_TRUE(window.LabelEksport->text().isEmpty());

  prompts.chooseFile(target);
  prompts.answerYes();
  window.Button1Click();
  EXPECT_EQ(ReadAll(target), te::Export(image.Bytes(), te::Table::Goods));
  EXPECT_EQ(window.LabelEksport->text(), "Wyeksportowano bazę towarów");
  // Every prompt shown was one the test had scripted.
  EXPECT_EQ(prompts.unscripted(), 0);
}

TEST_F(TEksportBazyTest, ImportReplacesTheTableAndMarksTheBaseModified) {
  const QString file = Path("opakowania.csv");
  // A title line, a header and then one record per line, with prices using a decimal comma.
  WriteAll(file, "Opakowania\nNumer;Nazwa;Cena;Cena sztywna\n1;Butelka;0,50;1\n");
  prompts.chooseFile(file);
  window.Button2Click();
  EXPECT_EQ(window.LabelImport->text(), "Zaimportowano bazę opakowań");
  EXPECT_EQ(modifiedMarks, 1);
  // The name is read from one byte past the start of slot 1's record.
  EXPECT_EQ(image.ReadText(image::kPackaging.recordOffset(1) + 1, 42), "Butelka");

  // A bad line: its message, nothing written, the base not marked.
  WriteAll(file, "Opakowania\nNumer;Nazwa;Cena;Cena sztywna\n2;Skrzynka;-1;1\n");
  const QByteArray before = image.Bytes();
  prompts.chooseFile(file);
  window.Button2Click();
  EXPECT_TRUE(window.LabelImport->text().isEmpty());
  EXPECT_TRUE(prompts.lastText().startsWith("Błąd w wierszu 3: kolumna „Cena”"));
  EXPECT_EQ(image.Bytes(), before);
  EXPECT_EQ(modifiedMarks, 1);

  // A folder is no file.
  prompts.chooseFile(dir.path());
  window.Button2Click();
  EXPECT_TRUE(prompts.lastText().contains("nie jest plikiem CSV"));
  EXPECT_EQ(modifiedMarks, 1);
}

TEST_F(TEksportBazyTest, WithoutABaseBothButtonsSayWhatIsMissing) {
  // Online state means there is no base: each button only shows kNoBaseMessage and opens no file
  // dialog.
  state = ConnectionState::Online;
  window.Button1Click();
  window.Button2Click();
  EXPECT_EQ(prompts.messages(), QStringList(2, QString::fromUtf8(kNoBaseMessage)));
  EXPECT_EQ(prompts.shown().size(), 2) << "no file dialog";
}

}  // namespace
