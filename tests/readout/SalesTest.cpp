/*
 * Tests the table that holds downloaded goods records, its list lines and CSV text, the export of
 * that CSV to a chosen file, and the download and clearing of sales through the register. Record
 * builds a raw record at the table's own offsets, and SalesFrame wraps it in the frame the
 * register sends, so the table tests need no link. SalesExport answers the file dialog and
 * questions through RecordingPrompts and checks what ends up in a temporary folder. The download
 * tests run against the simulated register's demo goods or against scripted frames, then check the
 * returned counts, the table's slots, the commands sent and the messages shown.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>

#include "ReadoutFixture.h"
#include "platform/Bytes.h"
#include "platform/Cp1250.h"
#include "readout/SalesTable.h"

namespace {

// A 53-byte sales record as the register lays it out.
QByteArray Record(int number, const QByteArray& name, char ptu, qint32 quantity, qint32 value) {
  // Unused bytes stay zero, so a name shorter than kNameWidth ends at a 0x00 and a longer one is
  // cut to the width.
  QByteArray r(SalesTable::kRecordSize, '\0');
  auto* p = reinterpret_cast<quint8*>(r.data());
  bytes::putU16(p, quint16(number));
  std::memcpy(p + SalesTable::kNameAt, name.constData(),
              size_t(qMin<qsizetype>(name.size(), SalesTable::kNameWidth)));
  p[SalesTable::kPtuAt] = quint8(ptu);
  bytes::putI32(p + SalesTable::kQuantityAt, quantity);
  bytes::putI32(p + SalesTable::kValueAt, value);
  return r;
}

const quint8* Bytes(const QByteArray& b) {
  return reinterpret_cast<const quint8*>(b.constData());
}

// The sales data frame around a record; last sets bit 15 of the record field.
QByteArray SalesFrame(const QByteArray& record, bool last) {
  // Length 62 is the 53-byte record plus the nine framing bytes; 0x8001 differs from 1 only in bit
  // 15.
  return MakeFrame(1, 62, last ? 0x8001 : 1, 'X', record.leftJustified(53, '\0'));
}

// 42 characters of Polish text, 42 bytes in Windows-1250.
const QString kLongName = QStringLiteral("Żółta gęś źle łączy ćmy - śledź ŻÓŁTY 42zn");

struct LineCase {
  const char* name;
  QByteArray record;
  QString line;
};

TEST(SalesLines, EachRecordListsInItsColumns) {
  ASSERT_EQ(kLongName.size(), 42);
  // Each expected line is built column by column: the number right-aligned in 4 plus ". ", the
  // name padded to 42, the PTU letter between spaces, the quantity in 12 and the value in 10, 74
  // characters in all. Quantity 15000 prints as 1,5000 and value 98765 as 987,65, so quantities
  // are read as ten-thousandths and values as hundredths.
  const LineCase cases[] = {
      {"goods 7: number in 6, name to 48, letter, quantity in 12, value in 10",
       Record(7, "Mleko 2%", 'A', 15000, 98765),
       QStringLiteral("   7. Mleko 2%") + QString(34, ' ') + " A " + "      1,5000" + " " +
           "    987,65"},
      {"smallest quantity and value",
       Record(12, cp1250::encode(QStringLiteral("Gwoździe")), 'B', 5, 5),
       QStringLiteral("  12. Gwoździe") + QString(34, ' ') + " B " + "      0,0005" + " " +
           "      0,05"},
      {"negative quantity and value keep the minus before the digits",
       Record(2000, "Zwrot", 'C', -25000, -12345),
       QStringLiteral("2000. Zwrot") + QString(37, ' ') + " C " + "     -2,5000" + " " +
           "   -123,45"},
      {"a 42-character Polish name fills its column exactly",
       Record(1, cp1250::encode(kLongName), 'G', 10000, 100),
       QStringLiteral("   1. ") + kLongName + " G " + "      1,0000" + " " + "      1,00"},
      {"the name ends at its first 0x00", Record(3, QByteArray("Chleb\0XYZ", 9), 'D', 0, 0),
       QStringLiteral("   3. Chleb") + QString(37, ' ') + " D " + "      0,0000" + " " +
           "      0,00"},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SalesTable::ListLine(Bytes(c.record)), c.line);
    EXPECT_EQ(SalesTable::ListLine(Bytes(c.record)).size(), 74);
  }
  // The captions stand over their columns.
  const QString caption = SalesTable::CaptionLine();
  const QString line = cases[0].line;
  // The caption's "PTU" starts on the space before the letter, so its T stands over A. "Ilość"
  // ends where "1,5000" ends, so that caption is right-aligned like its numbers.
  EXPECT_EQ(caption.size(), line.size());
  EXPECT_EQ(caption.indexOf("PTU") + 1, line.indexOf(" A ") + 1);
  EXPECT_EQ(caption.indexOf(QStringLiteral("Ilość")) + 5, line.indexOf("1,5000") + 6);
  EXPECT_TRUE(caption.endsWith(QStringLiteral("Wartość")));
}

TEST(SalesTableStore, SlotsFollowTheGoodsNumberAndListInAscendingOrder) {
  SalesTable t;
  EXPECT_TRUE(
      t.Store(Bytes(Record(9, cp1250::encode(QStringLiteral("Dziewięć")), 'A', 10000, 900))));
  EXPECT_TRUE(t.Store(Bytes(Record(2, "Dwa", 'A', 10000, 200))));
  EXPECT_TRUE(t.Store(Bytes(Record(2000, "Ostatni", 'A', 10000, 1))));
  // Only goods numbers 1 to 2000 have a slot; 0, 2001 and 65535 are refused and leave the count
  // unchanged.
  for (int outside : {0, 2001, 65535})
    EXPECT_FALSE(t.Store(Bytes(Record(outside, "Poza", 'A', 1, 1)))) << outside;
  EXPECT_EQ(t.Count(), 3);
  const QStringList lines = t.ListLines();
  ASSERT_EQ(lines.size(), 3);
  // Lines come out in goods-number order, not in the order of the Store calls (9, 2, 2000 here).
  EXPECT_TRUE(lines[0].startsWith("   2. Dwa"));
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral("   9. Dziewięć")));
  EXPECT_TRUE(lines[2].startsWith("2000. Ostatni"));
  t.Clear();
  EXPECT_EQ(t.Count(), 0);
}

TEST(SalesCsv, HeaderEndsWithSeparatorRecordsDoNotAndBytesStayTheRegisters) {
  SalesTable t;
  t.Store(Bytes(Record(7, "Mleko 2%", 'A', 15000, 98765)));
  t.Store(Bytes(Record(12, cp1250::encode(QStringLiteral("Śledź; \"extra\"")), 'B', 5, 5)));
  t.Store(Bytes(Record(30, "Zwrot", 'C', -25000, -12345)));
  // The header ends with a separator but records do not. Amounts keep the list lines' comma and
  // minus sign. A name holding a semicolon and quotes is quoted with each quote doubled, and names
  // stay in Windows-1250 bytes.
  QByteArray expected = cp1250::encode(QStringLiteral("Numer;Nazwa;PTU;Ilość;Wartość;\n"));
  expected += "7;Mleko 2%;A;1,5000;987,65\n";
  expected +=
      "12;\"" + cp1250::encode(QStringLiteral("Śledź")) + "; \"\"extra\"\"\";B;0,0005;0,05\n";
  expected += "30;Zwrot;C;-2,5000;-123,45\n";
  EXPECT_EQ(t.Csv(), expected);
  // An empty table still yields the header line.
  EXPECT_EQ(SalesTable().Csv(), cp1250::encode(QStringLiteral("Numer;Nazwa;PTU;Ilość;Wartość;\n")));
}

class SalesExport : public ::testing::Test {
 protected:
  SalesExport() { table.Store(Bytes(Record(7, "Mleko 2%", 'A', 15000, 98765))); }
  QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
  static QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
  }

  QTemporaryDir dir;
  RecordingPrompts prompts;
  SalesTable table;
  // A fixed date makes the proposed file name predictable.
  const QDate today{2026, 12, 13};
};

TEST_F(SalesExport, ProposesTodaysNameInTheLastFolderAndWritesTheTable) {
  prompts.chooseFile(Path("s.csv"));
  EXPECT_EQ(sales::Export(prompts, table, today, dir.path()), Path("s.csv"));
  ASSERT_EQ(prompts.shown().size(), 1);
  const FileDialogRequest& r = prompts.shown()[0].file;
  // The proposed name comes from today in year-month-day order, and the folder is the one passed
  // as Export's last argument.
  EXPECT_EQ(r.proposedName, "sprzedaz_2026-12-13.csv");
  EXPECT_EQ(r.folder, dir.path());
  EXPECT_EQ(r.defaultSuffix, "CSV");
  EXPECT_EQ(r.filter, "Pliki CSV (*.csv)");
  EXPECT_EQ(Read(Path("s.csv")), table.Csv());
}

TEST_F(SalesExport, OverALongerFileLeavesNoTail) {
  {
    QFile f(Path("s.csv"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A longer existing file checks that the export truncates; writing over only the start would
    // leave the x bytes of the tail.
    f.write(QByteArray(5000, 'x'));
  }
  prompts.chooseFile(Path("s.csv"));
  prompts.answerYes();  // "... już istnieje. Kontynuować?"
  EXPECT_FALSE(sales::Export(prompts, table, today, {}).isEmpty());
  EXPECT_EQ(Read(Path("s.csv")), table.Csv());
}

TEST_F(SalesExport, CancelledDialogOrOverwriteWritesNothing) {
  prompts.cancelDialog();
  EXPECT_TRUE(sales::Export(prompts, table, today, {}).isEmpty());
  // A cancelled dialog leaves the folder empty, with no temporary file either.
  EXPECT_TRUE(QDir(dir.path()).isEmpty());

  {
    QFile f(Path("old.csv"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
  }
  prompts.chooseFile(Path("old.csv"));
  // The no answers the overwrite question, so the old content must stay.
  prompts.answerNo();
  EXPECT_TRUE(sales::Export(prompts, table, today, {}).isEmpty());
  EXPECT_EQ(Read(Path("old.csv")), "old");
}

TEST_F(SalesExport, AnUnwritablePlaceSaysSoWithTheName) {
  // The folder brak does not exist, so the write fails and the message names the path with native
  // separators.
  const QString path = Path("brak/s.csv");
  prompts.chooseFile(path);
  EXPECT_TRUE(sales::Export(prompts, table, today, {}).isEmpty());
  EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral("Nie udało się zapisać pliku ") +
                                            QDir::toNativeSeparators(path)});
}

// ---- Through the register ----

class SalesDownloadTest : public ReadoutFixture {};

// The demo register holds 15 goods and every third is unsold, so the sold-only request stores 10
// and the full one 15 into the same table.
TEST_F(SalesDownloadTest, TickedAsksForSoldGoodsOnlyUntickedForAll) {
  SalesTable t;
  const SalesDownload sold = sales::Download(link, t, true);
  ASSERT_FALSE(commands().isEmpty());
  EXPECT_EQ(commands()[0], "02 01 0b 00 01 80 58 00 00 d3 03");  // 'X'
  EXPECT_EQ(sold.stored, 10);  // every third demo goods never sold
  EXPECT_FALSE(sold.failed);
  EXPECT_EQ(t.Count(), 10);
  // InUse takes a zero-based slot, so slot 2 is goods 3.
  EXPECT_FALSE(t.InUse(2));  // goods 3
  EXPECT_TRUE(t.ListLines()[0].startsWith("   1. "));

  received.clear();
  const SalesDownload all = sales::Download(link, t, false);
  EXPECT_EQ(commands()[0], "02 01 0b 00 01 80 59 00 00 d2 03");  // 'Y'
  EXPECT_EQ(all.stored, 15);
  EXPECT_EQ(t.Count(), 15);
  EXPECT_TRUE(prompts.shown().isEmpty()) << prompts.texts().join('|').toStdString();
}

TEST_F(SalesDownloadTest, ZeroSalesSaysSoAndLeavesAnEmptyList) {
  SalesTable t;
  sales::Download(link, t, false);
  // The first download fills the table, so the zero count afterwards shows the table is emptied
  // even when the register reports no sales.
  model.clearSales();
  const SalesDownload d = sales::Download(link, t, true);
  EXPECT_TRUE(d.empty);
  EXPECT_FALSE(d.failed);
  EXPECT_EQ(d.stored, 0);
  EXPECT_EQ(t.Count(), 0);  // the table is emptied before each download
  EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral("Zerowa wartość sprzedaży.")});
}

TEST_F(SalesDownloadTest, CancelEndsThisDownloadOnlyAndTheNextIsWhole) {
  SalesTable t;
  // The callback gets the running stored count; setting UserAbort at 3 stops this download after
  // one more record, and the flag is false again afterwards.
  const SalesDownload cut = sales::Download(link, t, false, [&](int stored) {
    if (stored == 3) link.UserAbort = true;
  });
  // The record after the cancel is answered with "abort", kept, and the end.
  EXPECT_EQ(cut.stored, 4);
  EXPECT_EQ(t.Count(), 4);
  EXPECT_FALSE(link.UserAbort);
  const SalesDownload whole = sales::Download(link, t, false);
  EXPECT_EQ(whole.stored, 15);
  EXPECT_EQ(t.Count(), 15);
}

TEST_F(SalesDownloadTest, ClearingAsksFirstNoSendsNothingYesClears) {
  // The no is taken by the confirmation question, which comes before any frame is sent.
  prompts.answerNo();
  EXPECT_EQ(sales::Clear(link), sales::ClearEnd::Declined);
  EXPECT_TRUE(commands().isEmpty());
  EXPECT_TRUE(model.anySales());
  ASSERT_EQ(prompts.shown().size(), 1);
  EXPECT_EQ(prompts.shown()[0].text, "Czy na pewno skasować sprzedaż zapisaną w kasie?");

  prompts.clear();
  prompts.answerYes();
  EXPECT_EQ(sales::Clear(link), sales::ClearEnd::Cleared);
  ASSERT_EQ(commands().size(), 1);
  // Only the start of the clear command is checked.
  EXPECT_TRUE(commands()[0].startsWith("02 01 0a 00 01 80 cb"));
  EXPECT_FALSE(model.anySales());
  EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral("Sprzedaż skasowana")});
}

TEST_F(SalesDownloadTest, ARefusedClearingShowsTheRegistersText) {
  // The simulated register is armed to refuse with error 86; Clear then reports NotCleared and
  // shows the register's text after "Błąd 86: ".
  engine.faults().error.arm(1, 86);
  prompts.answerYes();
  EXPECT_EQ(sales::Clear(link), sales::ClearEnd::NotCleared);
  EXPECT_TRUE(model.anySales());
  ASSERT_EQ(prompts.messages().size(), 1);
  EXPECT_TRUE(prompts.messages()[0].startsWith(QStringLiteral("Błąd 86: ")))
      << prompts.messages()[0].toStdString();
}

class SalesScripted : public ScriptedReadoutFixture {};

TEST_F(SalesScripted, NumbersOutsideTheTableAreAcknowledgedIgnoredAndNotCounted) {
  // Numbers 0, 2001 and 65535 fall outside 1 to 2000; only the final frame has bit 15 set.
  answers << QList<QByteArray>{SalesFrame(Record(3, "Trzy", 'A', 10000, 300), false),
                               SalesFrame(Record(0, "Zero", 'A', 10000, 1), false),
                               SalesFrame(Record(2001, "Za daleko", 'A', 10000, 1), false),
                               SalesFrame(Record(65535, "Minus jeden", 'A', 10000, 1), false),
                               SalesFrame(Record(9, "Dziewięć", 'A', 10000, 900), true)};
  SalesTable t;
  QList<int> counter;
  // The callback runs only for stored records, so ignored ones never advance the count it gets.
  const SalesDownload d = sales::Download(link, t, true, [&](int n) { counter << n; });
  EXPECT_EQ(d.stored, 2);
  EXPECT_EQ(d.ignored, 3);
  EXPECT_FALSE(d.failed);
  EXPECT_EQ(counter, (QList<int>{1, 2}));
  EXPECT_EQ(t.Count(), 2);
  EXPECT_TRUE(t.InUse(2));
  // Slots 2 and 8 are goods 3 and 9.
  EXPECT_TRUE(t.InUse(8));
  // Every frame was acknowledged: four "next" and one "last".
  const QByteArray wire = device.wire().toHex(' ');
  // Ignored frames are acknowledged too; the acknowledgement for the final frame differs only in
  // the byte after 06.
  EXPECT_EQ(wire.count("02 01 0a 00 01 00 06 00"), 4);
  EXPECT_EQ(wire.count("02 01 0a 00 01 00 06 03"), 1);
  EXPECT_TRUE(prompts.shown().isEmpty());
}

TEST_F(SalesScripted, SilenceMidwayKeepsWhatCame) {
  answers << QList<QByteArray>{SalesFrame(Record(3, "Trzy", 'A', 10000, 300), false)};
  SalesTable t;
  const SalesDownload d = sales::Download(link, t, true);
  // With no frame after the first, the download fails but keeps the record it already stored.
  EXPECT_TRUE(d.failed);
  EXPECT_EQ(t.Count(), 1);
  EXPECT_EQ(prompts.messages(), QStringList{"Brak komunikacji."});
}

}  // namespace
