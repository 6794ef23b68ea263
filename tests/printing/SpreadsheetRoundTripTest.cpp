/*
 * Round-trips each exchange table through LibreOffice Calc. The test fills the image with awkward
 * records: names with ';', quotes and Polish letters, barcodes with leading zeros, the top goods
 * slot with a large price, and currency rates with different decimals. For each table it exports
 * CSV, has headless Calc read the file and write it back, zeroes the whole image, imports Calc's
 * file and compares every slot of the table byte for byte with the filled image. The test is
 * skipped when soffice is not on the PATH.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <cmath>

#include "PrintingFixture.h"
#include "printing/TableExchange.h"

namespace te = table_exchange;

namespace {

// Each table exported, opened and saved again by LibreOffice Calc as a user
// would (Windows-1250, ';', Polish number format, the text columns as text),
// then imported back. Runs only where soffice is installed.
class SpreadsheetRoundTripTest : public PrintingFixture {
 protected:
  void Fill() {
    GoodsRecord g = Goods(1, QStringLiteral("Chleb żytni"), 450, QStringLiteral("5906032785516"));
    g.FixedPrice = 1;
    Put(g);
    g = Goods(5, QStringLiteral("Piwo; jasne \"Pełne\""), 399, QStringLiteral("00012345"));
    g.PtuLetter = 'B';
    g.Group = 2;
    g.Tandem = 1;
    g.HaloIndex = 3;
    Put(g);
    Put(Goods(2000, QStringLiteral("Ostatni"), 99999999, QStringLiteral("0000000000001")));
    PutRecord(image::kPackaging, kPackagingLayout,
              PackagingRecord{1, QStringLiteral("Butelka 0,5l"), 50, 1});
    PutRecord(image::kPackaging, kPackagingLayout,
              PackagingRecord{2, QStringLiteral("Skrzynka"), 1200, 0});
    CashierRecord c;
    c.Number = 3;
    c.Name = QStringLiteral("Anna Śliwa");
    c.Password = QStringLiteral("0042");
    c.ResettingReports = 1;
    c.Storno = 1;
    PutRecord(image::kCashiers, kCashierLayout, c);
    PutRecord(image::kGoodsGroups, kGoodsGroupLayout,
              GoodsGroupRecord{7, QStringLiteral("Nabiał")});
    PutRecord(image::kDiscounts, kDiscountLayout,
              DiscountRecord{1, QStringLiteral("Rabat stały"), 0, 0, 1050});
    PutRecord(image::kDiscounts, kDiscountLayout,
              DiscountRecord{2, QStringLiteral("Opłata"), 1, 1, 250000});
    PutRecord(image::kPaymentForms, kPaymentFormLayout,
              PaymentFormRecord{4, QStringLiteral("Karta"), 5});
    PutRecord(image::kCurrencies, kCurrencyLayout,
              CurrencyRecord{1, QStringLiteral("Euro"), 41250000, 7, QStringLiteral("EUR")});
    PutRecord(image::kCurrencies, kCurrencyLayout,
              CurrencyRecord{2, QStringLiteral("Dolar"), 38275, 4, QStringLiteral("USD")});
  }

  // Calc opens every file of one table kind with the same column formats.
  bool ThroughCalc(const QString& soffice, const QString& in, const QString& textColumns,
                   const QString& outDir, QString* log) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // A profile folder inside the temporary directory keeps Calc away from the user's profile.
    // textColumns fills the column-format field of the input filter; the output filter uses the
    // same separators and character set.
    p.start(soffice,
            {QStringLiteral("-env:UserInstallation=file://") + dir.filePath("lo-profile"),
             QStringLiteral("--headless"),
             QStringLiteral("--infilter=Text - txt - csv (StarCalc):59,34,33,1,%1,1045")
                 .arg(textColumns),
             QStringLiteral("--convert-to"),
             QStringLiteral("csv:Text - txt - csv (StarCalc):59,34,33,1,,1045,false,true,true"),
             QStringLiteral("--outdir"), outDir, in});
    // Three minutes are allowed. A timeout and a non-zero exit code both count as failure, and the
    // merged output is kept for the failure message.
    const bool done = p.waitForFinished(180000);
    *log = QString::fromLocal8Bit(p.readAll());
    return done && p.exitCode() == 0;
  }
};

struct TableRun {
  te::Table table;
  const char* textColumns;
};

TEST_F(SpreadsheetRoundTripTest, EveryTableComesBackThroughCalc) {
  const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  if (soffice.isEmpty())
    GTEST_SKIP() << "soffice is not installed (apt-get install libreoffice-calc-nogui)";
  Fill();
  const QByteArray filled = image.Bytes();
  const TableRun runs[] = {
      {te::Table::Goods, "2/2/5/2"},      {te::Table::Packaging, "2/2"},
      {te::Table::Cashiers, "2/2/3/2"},   {te::Table::Groups, "2/2"},
      {te::Table::Discounts, "2/2"},      {te::Table::PaymentForms, "2/2"},
      {te::Table::Currencies, "2/2/4/2"},
  };
  QDir(dir.path()).mkdir(QStringLiteral("calc"));
  for (const TableRun& run : runs) {
    const te::TableSpec& spec = te::Spec(run.table);
    SCOPED_TRACE(spec.title);
    // The CSV file is named from the table's suffix without its first character; Calc writes its
    // copy under the same name in calc/.
    const QString in = dir.filePath(QString::fromUtf8(spec.suffix).mid(1) + ".csv");
    QFile f(in);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(te::Export(filled, run.table));
    f.close();
    QString log;
    ASSERT_TRUE(
        ThroughCalc(soffice, in, QString::fromUtf8(run.textColumns), dir.filePath("calc"), &log))
        << log.toStdString();
    QFile saved(dir.filePath("calc/" + QFileInfo(in).fileName()));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << log.toStdString();
    const QByteArray back = saved.readAll();

    // The whole image is zeroed before each import, so any slot the import fails to write shows up
    // as a difference.
    ASSERT_TRUE(image.Replace(QByteArray(TDatabaseImage::kSize, '\0')));
    const te::ImportResult r = te::ImportInto(image, back);
    ASSERT_TRUE(r.ok()) << r.error.toStdString() << "\n" << back.toStdString();
    // Every slot up to lastSlot is compared, empty ones included, so the import must also leave
    // unused slots zeroed.
    for (int n = 1; n <= spec.lastSlot; ++n) {
      const int at = spec.table.recordOffset(n);
      QByteArray want = filled.mid(at, spec.table.recordSize);
      QByteArray got = image.Bytes().mid(at, spec.table.recordSize);
      if (run.table == te::Table::Currencies) {
        // Calc writes 4,1250000 as 4,125: the same rate, other digits.
        auto rate = [](const QByteArray& rec) {
          const auto c = DecodeTableRecord(kCurrencyLayout, rec);
          // The rate is the mantissa divided by 10^decimals: 41250000 / 10^7 = 4.125, the same
          // value Calc writes with fewer digits.
          return double(c.Mantissa) / std::pow(10.0, c.Decimals);
        };
        EXPECT_DOUBLE_EQ(rate(got), rate(want)) << n;
        // Bytes 22 to 26 are cleared in both records before the byte comparison, since the rate
        // was already compared as a number above.
        for (QByteArray* rec : {&want, &got}) rec->replace(22, 5, QByteArray(5, '\0'));
      }
      // Comparing hex strings makes a failure print a readable byte-by-byte difference.
      EXPECT_EQ(got.toHex(' ').toStdString(), want.toHex(' ').toStdString()) << "slot " << n;
    }
  }
}

}  // namespace
