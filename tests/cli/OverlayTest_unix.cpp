/*
 * Saves a keyboard template whose key 7 middle line reads "ŻUREK" in red, then prints it with the
 * keyboard template window to a PDF. duna-cli overlay on the same folder must give one page with
 * the same text and the same rendering at 100 dpi. Then it checks the default folder, a missing
 * folder (status 3), and an existing output without --yes (status 2).
 */
#include <QPrinter>

#include "cli/CliFixture.h"
#include "printing/KeyboardTemplate.h"
#include "printing/TWydrukKlawiatury.h"
#include "support/PdfTools.h"
#include "support/RecordingPrompts.h"

// duna-cli overlay, set beside the keyboard template window printing the
// same klawiatura.ini to a PDF printer.
namespace {

class Overlay : public CliFixture {};

TEST_F(Overlay, PrintsTheWindowsTemplateOfTheFoldersKeyboardFile) {
  namespace kt = keyboard_template;
  const QString folder = Path("program");
  ASSERT_TRUE(QDir().mkpath(folder));
  // The template starts from the defaults with one key changed, so the CLI output can only match
  // if it reads the saved file.
  kt::Template t = kt::Defaults();
  t.key(7).line(kt::Line::Middle) = QStringLiteral("ŻUREK");
  t.key(7).color(kt::Line::Middle) = QColor(Qt::red);
  ASSERT_TRUE(kt::Save(folder, t));

  const QString fromWindow = Path("okno.pdf");
  {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fromWindow);
    RecordingPrompts prompts;
    TWydrukKlawiatury window(prompts, folder);
    window.setPrinter(&printer);
    // The print dialog is replaced with one that always accepts, so the window prints without user
    // input.
    window.setPrintDialog([](QPrinter&) { return true; });
    window.BitBtn1Click();
    // Any prompt shown would mean the window failed, and its texts are printed.
    ASSERT_TRUE(prompts.shown().isEmpty()) << prompts.texts().join('\n').toStdString();
  }
  ASSERT_EQ(pdf_tools::Pages(fromWindow), 1);

  const QString out = Work("szablon.pdf");
  Result r = Cli({"overlay", folder, "-o", out});
  ASSERT_EQ(r.exit, 0) << r.err.toStdString();
  EXPECT_EQ(pdf_tools::Pages(out), 1);
  const QString text = pdf_tools::Text(out);
  EXPECT_TRUE(text.contains("ŻUREK")) << text.toStdString();
  EXPECT_EQ(text, pdf_tools::Text(fromWindow));
  // The two pages must render to equal images, not only carry the same text.
  EXPECT_EQ(pdf_tools::Render(out, 1, 100), pdf_tools::Render(fromWindow, 1, 100));

  // The current folder's file by default: here none, so the register's own legends.
  r = Cli({"overlay", "-o", Work("domyslny.pdf"), "-q"});
  ASSERT_EQ(r.exit, 0) << r.err.toStdString();
  EXPECT_FALSE(pdf_tools::Text(Work("domyslny.pdf")).contains("ŻUREK"));
  EXPECT_EQ(Cli({"overlay", Work("brak"), "-o", Work("x.pdf")}).exit, 3);
  // The file from the first run already exists, so without --yes the run stops with status 2.
  EXPECT_EQ(Cli({"overlay", folder, "-o", out}).exit, 2);  // no --yes
  // x.pdf is absent, so the failed run on a missing folder creates no output file.
  EXPECT_EQ(QDir(Path("work"))
                .entryList(QDir::Files | QDir::Hidden | QDir::AllDirs | QDir::NoDotAndDotDot),
            (QStringList{"domyslny.pdf", "szablon.pdf"}));
}

}  // namespace
