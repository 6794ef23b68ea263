/*
 * Checks table_exchange, which moves database image tables to and from semicolon-separated text.
 * Export must match fixture files byte for byte, and export followed by import must give back each
 * table. The import cases cover encodings, quotes, line endings, value ranges and error messages
 * that name the line. They also check that a failed import leaves the image unchanged.
 * PrintingFixture supplies the image, the record writers and the layouts. Most cases first reset
 * the image with new_image::Build(1, "PLN").
 */
#include <QFile>
#include <functional>

#include "PrintingFixture.h"
#include "platform/Cp1250.h"
#include "printing/TableExchange.h"

namespace te = table_exchange;

namespace {

QByteArray Fixture(const char* name) {
  // Fixtures are read from the csv folder under DUNA_TEST_DATA. A file that cannot be opened is
  // reported by name and gives empty bytes, so the comparison that follows also fails.
  QFile f(QStringLiteral(DUNA_TEST_DATA "/csv/") + QString::fromUtf8(name));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
  return f.readAll();
}

QByteArray W1250(const char* utf8) {
  // Import cases use this to feed files in the register's code page rather than UTF-8.
  return cp1250::encode(QString::fromUtf8(utf8));
}

class TableExchangeTest : public PrintingFixture {
 protected:
  CashierRecord Cashier(int n, const char* name, const char* password,
                        std::array<quint8, 7> rights) {
    CashierRecord r;
    r.Number = quint8(n);
    r.Name = QString::fromUtf8(name);
    r.Password = QString::fromUtf8(password);
    // kCashierRights holds member pointers, so rights[i] goes to the i-th rights field of the
    // record.
    for (size_t i = 0; i < rights.size(); ++i) r.*kCashierRights[i] = rights[i];
    return r;
  }
  // A rate is a mantissa with a count of decimals: 41250000 with 7 decimals reads 4,1250000.
  void PutCurrency(int n, const char* name, qint32 mantissa, quint8 decimals, const char* sym) {
    PutRecord(image::kCurrencies, kCurrencyLayout,
              CurrencyRecord{quint8(n), QString::fromUtf8(name), mantissa, decimals,
                             QString::fromUtf8(sym)});
  }
  // Every table with records that use each of its fields.
  void FillAllTables() {
    // Prices are in hundredths, so 450 is 4,50. Together these three goods use every goods field.
    // Number 2000 and price 99999999 (999999,99) sit at the top of their ranges, and the names
    // with ';' and '"' need quoting on export.
    GoodsRecord g = Goods(1, QStringLiteral("Chleb żytni"), 450, QStringLiteral("5906032785516"));
    g.FixedPrice = 1;
    Put(g);
    g = Goods(5, QStringLiteral("Piwo; jasne"), 399);
    g.PtuLetter = 'B';
    g.Group = 2;
    g.Tandem = 1;
    g.WholePieces = 1;
    g.HaloIndex = 3;
    Put(g);
    g = Goods(2000, QStringLiteral("Sok \"Tymbark\""), 99999999, QStringLiteral("12345678"));
    g.PtuLetter = 'G';
    g.Group = 20;
    g.Tandem = 20;
    g.FixedPrice = 1;
    g.WholePieces = 0;
    g.HaloIndex = 9;
    Put(g);
    PutRecord(image::kPackaging, kPackagingLayout,
              PackagingRecord{1, QStringLiteral("Butelka 0,5l"), 50, 1});
    // A 42-character name made only of a non-ASCII letter.
    PutRecord(image::kPackaging, kPackagingLayout, PackagingRecord{20, QString(42, u'Ż'), 1200, 0});
    PutRecord(image::kCashiers, kCashierLayout,
              Cashier(3, "Anna Śliwa", "0042", {1, 0, 1, 0, 0, 1, 0}));
    PutRecord(image::kCashiers, kCashierLayout,
              Cashier(10, "Bez hasła", "", {0, 1, 0, 1, 1, 0, 1}));
    PutRecord(image::kGoodsGroups, kGoodsGroupLayout,
              GoodsGroupRecord{7, QStringLiteral("Nabiał \"świeży\"")});
    PutRecord(image::kDiscounts, kDiscountLayout,
              DiscountRecord{1, QStringLiteral("Rabat stały"), 0, 0, 1050});
    PutRecord(image::kDiscounts, kDiscountLayout,
              DiscountRecord{2, QStringLiteral("Opłata"), 1, 1, 99999998});
    PutRecord(image::kPaymentForms, kPaymentFormLayout,
              PaymentFormRecord{4, QStringLiteral("Karta"), 5});
    PutCurrency(1, "Euro", 41250000, 7, "EUR");
    PutCurrency(2, "Dolar", 38275, 4, "US");
  }
  // Imports straight into the fixture's image and returns the outcome, including any error text.
  te::ImportResult Import(const QByteArray& bytes) { return te::ImportInto(image, bytes); }
};

TEST_F(TableExchangeTest, ExportIsByteExactAgainstFixtures) {
  struct Case {
    te::Table table;
    const char* fixture;
    std::function<void()> fill;
  };
  const Case cases[] = {
      {te::Table::Packaging, "opakowania.csv",
       [this] {
         PutRecord(image::kPackaging, kPackagingLayout,
                   PackagingRecord{1, QStringLiteral("Butelka 0,5l"), 50, 1});
         PutRecord(image::kPackaging, kPackagingLayout,
                   PackagingRecord{2, QStringLiteral("Skrzynka"), 1200, 1});
       }},
      {te::Table::Goods, "towary_1_5_2000.csv", [this] { FillAllTables(); }},
      {te::Table::Cashiers, "kasjerzy.csv",
       [this] {
         PutRecord(image::kCashiers, kCashierLayout,
                   Cashier(3, "Anna Śliwa", "0042", {1, 0, 1, 0, 0, 1, 0}));
         // Slot 11 lies in the image's table but outside the exported slots.
         PutRecord(image::kCashiers, kCashierLayout, Cashier(11, "Poza", "", {}));
       }},
      {te::Table::Currencies, "waluty.csv",
       [this] {
         PutCurrency(1, "Euro", 41250000, 7, "EUR");
         PutCurrency(2, "Dolar", 38275, 4, "USD");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    // Each case starts from a fresh image, so records from one case cannot appear in another's
    // export. An ASSERT here ends the whole test, not just the case.
    ASSERT_TRUE(image.Replace(new_image::Build(1, QStringLiteral("PLN"))));
    c.fill();
    EXPECT_EQ(te::Export(image.Bytes(), c.table), Fixture(c.fixture));
  }
}

TEST_F(TableExchangeTest, EveryTableComesBackFromItsExport) {
  FillAllTables();
  const QByteArray filled = image.Bytes();
  for (const te::TableSpec& spec : te::Tables()) {
    SCOPED_TRACE(spec.title);
    const QByteArray csv = te::Export(filled, spec.id);
    // Importing into an all-zero image of the full size shows that the import writes only the
    // table its title names.
    ASSERT_TRUE(image.Replace(QByteArray(TDatabaseImage::kSize, '\0')));
    const te::ImportResult r = Import(csv);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    // The spec is found from the file's title line and must be the same entry of Tables() that
    // produced the export.
    EXPECT_EQ(r.spec, &spec);
    // Only the exported slots come back; the rest of the table stays empty.
    const int exportedEnd = spec.table.recordOffset(spec.lastSlot + 1);
    EXPECT_EQ(image.Bytes().mid(spec.table.offset, exportedEnd - spec.table.offset),
              filled.mid(spec.table.offset, exportedEnd - spec.table.offset));
  }
}

TEST_F(TableExchangeTest, ImportedGoodsGetUnitZero) {
  GoodsRecord g = Goods(7, QStringLiteral("Mąka"), 100, QStringLiteral("0000000000042"));
  g.Unit = 4;
  Put(g);
  const QByteArray csv = te::Export(image.Bytes(), te::Table::Goods);
  ASSERT_TRUE(Import(csv).ok());
  // The import always writes unit 0, whatever the exported record held. Every other field must
  // come back unchanged.
  g.Unit = 0;
  EXPECT_EQ(image.ReadGoodsRecord(7), g);
}

// Each case: a small file, then either the message of the first bad line
// (and the image bytes unchanged) or what the image holds afterwards.
TEST_F(TableExchangeTest, ImportCases) {
  struct Case {
    const char* name;
    QByteArray file;
    QString error;  // contained in the message; empty: the import succeeds
    std::function<void(TDatabaseImage&)> check;
  };
  // The ten-column goods header is plain ASCII, so it needs no code-page conversion before being
  // joined to the Windows-1250 lines.
  const QByteArray goodsHead =
      "Towary\nNumer;Nazwa;Cena;PTU;Kod;Numer grupy;Numer opakowania;"
      "Cena sztywna;Sprzedaz na sztuki;Indeks HALO\n";
  auto goods = [&](const char* lines) { return goodsHead + W1250(lines); };
  // name(n) returns a check that reads the name of goods record n from an image.
  auto name = [](int n) {
    return [n](TDatabaseImage& img) { return img.ReadGoodsRecord(n).Name; };
  };
  // Decodes currency record n straight from the image bytes with the currency layout.
  auto currency = [](TDatabaseImage& img, int n) {
    return DecodeTableRecord(
        kCurrencyLayout, img.ReadBytes(image::kCurrencies.recordOffset(n), CurrencyRecord::kSize));
  };
  const QString none;
  const Case cases[] = {
      {"spreadsheet CRLF, trailing ';', quotes",
       "TOWARY;;;\r\nNumer;Nazwa;Cena;PTU;Kod;;;;;;\r\n"
       "3;\"Piwo; jasne\";3,99;b;5906032785516;1;0;0;1;0;\r\n"
       "4;\"Sok \"\"X\"\"\";12.5;G;;0;0;1;0;9;;\r\n",
       none,
       [&](TDatabaseImage& img) {
         EXPECT_EQ(name(3)(img), "Piwo; jasne");
         EXPECT_EQ(img.ReadGoodsRecord(3).PtuLetter, 'B');
         EXPECT_EQ(img.ReadGoodsRecord(3).Barcode, "5906032785516");
         EXPECT_EQ(name(4)(img), "Sok \"X\"");
         EXPECT_EQ(img.ReadGoodsRecord(4).Price, 1250);
         EXPECT_EQ(img.ReadGoodsRecord(4).Barcode, "0000000000000");
         EXPECT_EQ(img.ReadGoodsRecord(4).HaloIndex, 9);
       }},
      {"UTF-8 with a BOM", "\xEF\xBB\xBFGrupy\nNumer;Nazwa\n2;Słodycze\n", none,
       [](TDatabaseImage& img) {
         EXPECT_EQ(img.ReadText(image::kGoodsGroups.recordOffset(2) + 1, 21), "Słodycze");
       }},
      {"UTF-8 without a BOM", "grupy\nNumer;Nazwa\n2;Żółć\n", none,
       [](TDatabaseImage& img) {
         EXPECT_EQ(img.ReadText(image::kGoodsGroups.recordOffset(2) + 1, 21), "Żółć");
       }},
      {"Windows-1250 that reads as UTF-8", W1250("Grupy\nNumer;Nazwa\n2;SPÓŁKA\n"), none,
       [](TDatabaseImage& img) {
         EXPECT_EQ(img.ReadText(image::kGoodsGroups.recordOffset(2) + 1, 21), "SPÓŁKA");
       }},
      {"a character Windows-1250 lacks", "\xEF\xBB\xBFGrupy\nNumer;Nazwa\n2;Чай\n",
       "Błąd w wierszu 3: kolumna „Nazwa”, wartość „Чай”: znak „Ч” nie występuje w stronie "
       "kodowej kasy (Windows-1250). Nie zaimportowano żadnego rekordu.",
       nullptr},
      {"barcode turned into a number", goods("1;A;1,00;A;5,90603E+12;1;0;0;1;0\n"),
       "kolumna „Kod”, wartość „5,90603E+12”: dozwolone najwyżej 13 cyfr; nadaj kolumnie „Kod” "
       "format tekstowy.",
       nullptr},
      {"group 21", goods("1;A;1,00;A;;21;0;0;1;0\n"),
       "Błąd w wierszu 3: kolumna „Numer grupy”, wartość „21”: dozwolone od 0 do 20.", nullptr},
      {"price over the range", goods("1;A;1000000,00;A;;1;0;0;1;0\n"),
       "kolumna „Cena”, wartość „1000000,00”: dozwolone od 0,00 do 999999,99.", nullptr},
      {"flag 2", goods("1;A;1,00;A;;1;0;2;1;0\n"), "„Cena sztywna”, wartość „2”: dozwolone 0 lub 1",
       nullptr},
      {"PTU H", goods("1;A;1,00;H;;1;0;0;1;0\n"), "dozwolone litery od A do G", nullptr},
      {"lines 0 and 2001 are skipped, the next one imported",
       goods("0;Zero;1,00;A;;1;0;0;1;0\n2001;Za daleko;1,00;A;;1;0;0;1;0\n"
             "2000;Ostatni;1,005;A;;1;0;0;1;0\n"),
       none,
       [&](TDatabaseImage& img) {
         EXPECT_EQ(name(2000)(img), "Ostatni");
         EXPECT_EQ(img.ReadGoodsRecord(2000).Price, 101) << "rounded to the nearest hundredth";
       }},
      {"blank lines anywhere",
       "\r\n;;\r\nTowary\r\n\r\n" + goodsHead.mid(7) + ";;;;\r\n\r\n" +
           W1250("9;Dziewiąty;2,00;C;;1;0;0;1;0\r\n;;;\r\n\r\n"),
       none, [&](TDatabaseImage& img) { EXPECT_EQ(name(9)(img), "Dziewiąty"); }},
      {"a later line with the same number wins",
       goods("6;Pierwszy;1,00;A;;1;0;0;1;0\n6;Drugi;1,00;A;;1;0;0;1;0\n"), none,
       [&](TDatabaseImage& img) { EXPECT_EQ(name(6)(img), "Drugi"); }},
      {"a bad last line imports nothing",
       goods("1;Dobry;1,00;A;;1;0;0;1;0\n2;Dobry też;1,00;A;;1;0;0;1;0\nx;Zły;1,00;A;;1;0;0;1;0\n"),
       "Błąd w wierszu 5: kolumna „Numer”, wartość „x”: to nie jest liczba całkowita. Nie "
       "zaimportowano żadnego rekordu.",
       nullptr},
      {"a line break inside quotes counts toward the line number",
       goods("1;\"Dwa\nwiersze\";1,00;A;;1;0;0;1;0\n2;B;1,00;A;;99;0;0;1;0\n"),
       "Błąd w wierszu 5: kolumna „Numer grupy”", nullptr},
      {"an empty price", goods("1;A;;A;;1;0;0;1;0\n"), "kolumna „Cena”, wartość „”: brak wartości",
       nullptr},
      {"rates", "Waluty\nNumer;Nazwa;Kurs;Symbol\n1;A;0004,1250;EU\n2;B;4,125;US\n3;C;4;X\n", none,
       [&](TDatabaseImage& img) {
         EXPECT_EQ(currency(img, 1).Mantissa, 41250);
         EXPECT_EQ(currency(img, 1).Decimals, 4);
         EXPECT_EQ(currency(img, 1).Symbol, "EU ");
         EXPECT_EQ(currency(img, 2).Mantissa, 41250000);
         EXPECT_EQ(currency(img, 2).Decimals, 7);
         EXPECT_EQ(currency(img, 3).Mantissa, 40000000);
         EXPECT_EQ(currency(img, 3).Decimals, 7);
       }},
      {"a rate too large", "Waluty\nNumer;Nazwa;Kurs;Symbol\n1;A;1000000;EU\n",
       "kolumna „Kurs”, wartość „1000000”: dozwolone najwyżej 999999,99", nullptr},
      {"a percentage over 99,99", W1250("Rabaty i narzuty\nx\n1;R;0;0;100,00\n"),
       "dozwolone od 0,01 do 99,99", nullptr},
      {"an amount discount over 99,99", W1250("rabaty i NARZUTY\nx\n1;N;1;1;100,00\n"), none,
       [](TDatabaseImage& img) {
         // An amount of 100,00 is stored as 10000, a 32-bit value 24 bytes into the discount
         // record.
         EXPECT_EQ(img.ReadI32(image::kDiscounts.recordOffset(1) + 24), 10000);
       }},
      {"payment type 6", W1250("Formy płatności\nx\n1;Bon;6\n"), "dozwolone od 1 do 5", nullptr},
      {"a password with a letter", W1250("Kasjerzy\nx\n2;Ewa;12a;0;0;0;0;0;0;0\n"),
       "hasło to najwyżej 4 cyfry", nullptr},
      {"a title of no table", "Klienci\nNumer;Nazwa\n1;A\n", QString::fromUtf8(te::kUnknownTitle),
       nullptr},
      {"an empty file", "", QString::fromUtf8(te::kUnknownTitle), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(image.Replace(new_image::Build(1, QStringLiteral("PLN"))));
    const QByteArray before = image.Bytes();
    const te::ImportResult r = Import(c.file);
    // An empty expected error marks a case that must succeed. Its check, where there is one, then
    // looks at the image.
    if (c.error.isEmpty()) {
      EXPECT_TRUE(r.ok()) << r.error.toStdString();
      if (c.check) c.check(image);
    } else {
      EXPECT_FALSE(r.ok());
      EXPECT_TRUE(r.error.contains(c.error)) << r.error.toStdString();
      EXPECT_TRUE(r.records.empty());
      // A failed import must return no records and leave every byte of the image as it was.
      EXPECT_EQ(image.Bytes(), before);
    }
  }
}

TEST_F(TableExchangeTest, ProposedNameLiesBesideTheBaseFile) {
  const struct {
    const char* base;
    te::Table table;
    const char* proposed;
  } cases[] = {
      {"/dane/sklep.bkf", te::Table::Goods, "/dane/sklep_towary.csv"},
      {"/dane/SKLEP.BKF", te::Table::Currencies, "/dane/SKLEP_waluty.csv"},
      {"/dane/bkf.bkf.bkf", te::Table::PaymentForms, "/dane/bkf.bkf_formy_plat.csv"},
      {"dane", te::Table::Goods, "dane_towary.csv"},
      {"Bez nazwy", te::Table::Discounts, "Bez nazwy_rabaty.csv"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(te::ProposedName(QString::fromUtf8(c.base), c.table), QString::fromUtf8(c.proposed));
}

}  // namespace
