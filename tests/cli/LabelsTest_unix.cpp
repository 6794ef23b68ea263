#include <QListWidget>
#include <QPrinter>

#include "cli/CliFixture.h"
#include "cli/InProcessRegister.h"
#include "image/GoodsRecord.h"
#include "printing/TDrukowanieKodowKreskowych.h"
#include "support/PdfTools.h"

// duna-cli labels over a base file, set beside the barcode window printing the
// same goods to a PDF printer.
namespace {

class Labels : public CliFixture {};

TEST_F(Labels, PrintsTheWindowsSheetOfTheNumberedGoodsToAPdfFile) {
  InProcessRegister w;
  for (int n : {2, 5, 9}) {
    GoodsRecord r;
    r.Number = quint16(n);
    r.Name = QStringLiteral("Towar próbny %1").arg(n);
    r.PtuLetter = 'A';
    r.Price = 100 * n;
    r.Group = 1;
    r.Barcode = QStringLiteral("59000000000%1").arg(n, 2, 10, QLatin1Char('0'));
    ASSERT_TRUE(w.image.WriteGoodsRecord(r));
  }
  const QString base = Work("sklep.bkf");
  {
    QFile f(base);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(w.image.Bytes());
  }
  const QByteArray baseBefore = Hash(base);

  // The window: goods 2 and 9 ticked, printed to a PDF file.
  const QString fromWindow = Path("okno.pdf");
  {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fromWindow);
    TDrukowanieKodowKreskowych window(w.session);
    window.setPrinter(&printer);
    window.setPrintDialog([](QPrinter&) { return true; });
    window.show();
    ASSERT_EQ(window.CheckListBox1->count(), 3);
    window.CheckListBox1->item(0)->setCheckState(Qt::Checked);
    window.CheckListBox1->item(2)->setCheckState(Qt::Checked);
    window.BitBtn1Click();
  }
  ASSERT_EQ(pdf_tools::Pages(fromWindow), 1);

  const QString out = Work("etykiety.pdf");
  Result r = Cli({"labels", base, "--numbers", "1-2,9", "-o", out});
  ASSERT_EQ(r.exit, 0) << r.err.toStdString();
  EXPECT_EQ(pdf_tools::Pages(out), 1);
  EXPECT_EQ(pdf_tools::Text(out), pdf_tools::Text(fromWindow));
  QStringList codes = pdf_tools::Barcodes(pdf_tools::Render(out, 1, 300));
  EXPECT_EQ(codes, pdf_tools::Barcodes(pdf_tools::Render(fromWindow, 1, 300)));
  codes.sort();  // zbar reads them in an order of its own
  EXPECT_EQ(codes, (QStringList{"5900000000002", "5900000000009"}));

  // All goods without --numbers; the file replaced only with --yes.
  r = Cli({"labels", base, "-o", out});
  EXPECT_EQ(r.exit, 2);
  EXPECT_TRUE(r.err.contains("już istnieje. Kontynuować?")) << r.err.toStdString();
  r = Cli({"labels", base, "-o", out, "--yes", "-q"});
  ASSERT_EQ(r.exit, 0) << r.err.toStdString();
  EXPECT_EQ(pdf_tools::Barcodes(pdf_tools::Render(out, 1, 300)).size(), 3);

  // Numbers with no goods: the window's message, and no file.
  r = Cli({"labels", base, "--numbers", "3-4", "-o", Work("nic.pdf")});
  EXPECT_EQ(r.exit, 3);
  EXPECT_EQ(r.err.trimmed(), TDrukowanieKodowKreskowych::kNothingTicked);
  EXPECT_EQ(Hash(base), baseBefore);
  EXPECT_EQ(QDir(Path("work"))
                .entryList(QDir::Files | QDir::Hidden | QDir::AllDirs | QDir::NoDotAndDotDot),
            (QStringList{"etykiety.pdf", "sklep.bkf"}));
}

}  // namespace
