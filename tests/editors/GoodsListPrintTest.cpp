/*
 * Prints the goods list to PDF files through QPrinter and checks that the page count Print
 * returns, the pages in the file, the "Strona: k/P" footers and the one "BAZA TOWAROWA" heading
 * per page all agree with the rows per page from TableGeometry. Row counts sit on the page-break
 * boundaries, a page too short for more than one row is tried, and the window's print button is
 * driven through its injectable dialog hook.
 */
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <cstdio>

#include "editors/EditorFixture.h"
#include "editors/GoodsListPrint.h"
#include "editors/TProgramowanieTowarow.h"
#include "support/PdfTools.h"

namespace {

using pdf_tools::Pages;
using pdf_tools::Text;

class GoodsListPrintTest : public EditorFixture {
 protected:
  // PDF output into the fixture's directory, so no real printer is needed and the file can be read
  // back for pages and text.
  void SetUpPrinter(QPrinter& printer, const QString& name) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(name));
  }
  // Keeps a copy for looking at, when the environment asks for one.
  void Keep(const QString& path) {
    const QString out = qEnvironmentVariable("DUNA_PRINT_OUT");
    if (out.isEmpty()) return;
    // QFile::copy does not overwrite an existing file, so the old copy is removed first.
    QFile::remove(out);
    QFile::copy(path, out);
  }
  void Fill(int n) {
    // Records 1 to n get price 199 times their number in hundredths.
    for (int i = 1; i <= n; ++i) Put(i, QStringLiteral("Towar próbny numer %1").arg(i), 199 * i);
  }
};

}  // namespace

TEST_F(GoodsListPrintTest, PageCountAndFootersFollowTheBreakRule) {
  QPrinter probe(QPrinter::HighResolution);
  SetUpPrinter(probe, "probe.pdf");
  probe.setPageSize(QPageSize(QPageSize::A4));
  const TableGeometry g = GeometryOn(probe);
  // Rows per page come from the same geometry Print uses on this page size, so the expected counts
  // follow it.
  const int r = g.RowsPerPage();
  ASSERT_GT(r, 2);
  // The old formula's rows per page differ from the rule that breaks pages, so
  // its "Strona: k/P" could be one short: shown here for the record.
  std::printf("W=%d h=%d PW=%d PH=%d rows/page=%d formula(R+1)=%d formula(2R+1)=%d\n", g.W, g.h,
              g.PW, g.PH, r, g.FormulaPages(r + 1), g.FormulaPages(2 * r + 1));

  // The counts hit each boundary: empty, one row, exactly one page, one row over, and one row into
  // a third page; r > 2 keeps them distinct.
  for (int n : {0, 1, r, r + 1, 2 * r + 1}) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(image.Replace(new_image::Build(1, QStringLiteral("PLN"))));
    Fill(n);
    const QString path = dir.filePath(QStringLiteral("list%1.pdf").arg(n));
    QPrinter printer(QPrinter::HighResolution);
    SetUpPrinter(printer, QStringLiteral("list%1.pdf").arg(n));
    printer.setPageSize(QPageSize(QPageSize::A4));
    const auto rows = goods_list_print::Rows(image);
    ASSERT_EQ(int(rows.size()), n);

    const int pages = goods_list_print::Print(printer, rows);

    // A ceiling division with one page minimum: if r were 50, then 50 rows give 1 page, 51 give 2,
    // 101 give 3, and 0 still gives 1.
    const int want = n == 0 ? 1 : (n + r - 1) / r;
    EXPECT_EQ(pages, want);
    EXPECT_EQ(Pages(path), want);
    // The old formula counts no page for an empty base.
    if (n == 0) {
      // FormulaPages returns 0 for an empty list, while Print still produces one page.
      EXPECT_EQ(g.FormulaPages(n), 0);
    }
    const QString text = Text(path);
    for (int k = 1; k <= want; ++k)
      EXPECT_TRUE(text.contains(QStringLiteral("Strona: %1/%2").arg(k).arg(want))) << k;
    // No footer may claim a page past the last one.
    EXPECT_FALSE(text.contains(QStringLiteral("Strona: %1/").arg(want + 1)));
    EXPECT_EQ(text.count(QStringLiteral("BAZA TOWAROWA")), want);
    if (n > 0) {
      EXPECT_TRUE(text.contains(QStringLiteral("Towar próbny numer %1").arg(n)));
      EXPECT_TRUE(text.contains(QStringLiteral("ruchoma")));
    }
    // r + 1 rows is the first case that spills onto a second page, which is why that file is the
    // one kept.
    if (n == r + 1) Keep(path);
  }
}

TEST_F(GoodsListPrintTest, AShortPageHoldsOneRowAndNeverDividesByZero) {
  Fill(3);
  QPrinter printer(QPrinter::HighResolution);
  SetUpPrinter(printer, "short.pdf");
  // A 30 mm page with no margins leaves room for one row, yet RowsPerPage still reports 1, so page
  // counts have a positive divisor.
  printer.setPageSize(QPageSize(QSizeF(100, 30), QPageSize::Millimeter));
  printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  const TableGeometry g = GeometryOn(printer);
  EXPECT_EQ(g.RowsPerPage(), 1);
  EXPECT_LT(g.FormulaPages(3), 0) << "the old formula has no rows per page here";
  // One row per page means three rows give three pages.
  EXPECT_EQ(goods_list_print::Print(printer, goods_list_print::Rows(image)), 3);
  EXPECT_TRUE(Text(dir.filePath("short.pdf")).contains("Strona: 3/3"));
}

TEST_F(GoodsListPrintTest, WindowPrintsThroughItsDialogHook) {
  Fill(2);
  TProgramowanieTowarow window(session);
  QPrinter printer(QPrinter::HighResolution);
  SetUpPrinter(printer, "window.pdf");
  window.setPrinter(&printer);
  // A dialog hook returning false stands for a cancelled dialog: a no-printer message is shown and
  // no file is written.
  window.setPrintDialog([](QPrinter&) { return false; });
  window.DrukujWgNumerowClick();
  EXPECT_EQ(prompts.messages(), QStringList{TProgramowanieTowarow::kNoPrinter});
  EXPECT_FALSE(QFile::exists(dir.filePath("window.pdf")));

  window.setPrintDialog([](QPrinter&) { return true; });
  window.DrukujWgNumerowClick();
  // Accepting the dialog prints in portrait orientation, and two rows fit on one page.
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
  EXPECT_EQ(Pages(dir.filePath("window.pdf")), 1);
  EXPECT_TRUE(Text(dir.filePath("window.pdf")).contains("Strona: 1/1"));
}
