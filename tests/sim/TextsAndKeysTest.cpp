/*
 * Tests the header, footer and quick-key commands, and how the control console and the fixed-texts
 * report show them. CentredHeader builds an 'N' command body whose lines are centred in 42
 * columns, so the length tests can show that centring spaces are not counted while inner spaces
 * and double-size marks are. Quick-key tests check where the model stores each key and which error
 * code each bad field gets. The console test programs a header, footer and keys over the link,
 * then compares the console's text for each.
 */
#include "SimFixture.h"
#include "sim/ControlConsole.h"
#include "sim/ReportPrinter.h"

namespace {

using T = SimTest;

// A header block whose lines are each text centred in 42 columns.
QByteArray CentredHeader(const QList<QByteArray>& lines, int tallLine = 0) {
  QByteArray text;
  for (const QByteArray& l : lines) {
    // Left padding is half the free width, rounded down: "SKLEP" (5 letters) gets 18 spaces and
    // leftJustified adds the other 19, as the console test expects.
    const int left = (42 - int(l.size())) / 2;
    text += (QByteArray(left, ' ') + l).leftJustified(42, ' ');
  }
  // Text pads to 252 bytes (6 lines of 42), then one line-count byte and six flag bytes follow.
  QByteArray b = text.leftJustified(252, '\0');
  b.append(char(lines.size()));
  QByteArray flags(6, '\0');
  // tallLine counts from 1; 0 marks no line as tall.
  if (tallLine > 0) flags[tallLine - 1] = 1;
  return b + flags;
}

TEST_F(SimTest, HeaderCountsPrintedCharactersNotThePadding) {
  struct Case {
    const char* what;
    QList<QByteArray> lines;
    ReplyResult reply;
  } cases[] = {
      {"six padded lines of 15 letters", QList<QByteArray>(6, "SKLEP SPOZYWCZY"), ReplyDone},
      {"six lines of 40 letters: 240", QList<QByteArray>(6, QByteArray(40, 'A')), ReplyDone},
      {"six lines of 41 letters: 246", QList<QByteArray>(6, QByteArray(41, 'A')), ReplyError},
      {"inner spaces count", QList<QByteArray>(6, QByteArray(20, 'A') + "  " + QByteArray(19, 'B')),
       ReplyError},
      {"double-size marks count",
       QList<QByteArray>(6, QByteArray("\x01"
                                       "A") +
                                QByteArray(39, 'B')),
       ReplyError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QByteArray block = CentredHeader(c.lines);
    ASSERT_EQ(Send(T::Frame('N', 268, 0x8001, block)), c.reply);
    // Every refusal must carry code 88; an accepted block is stored byte for byte.
    if (c.reply == ReplyError) {
      EXPECT_EQ(ErrorCode(), 88);
    } else {
      EXPECT_EQ(model.header, block);
    }
  }
}

TEST_F(SimTest, QuickSaleKeysAreKeptPerCashierAndKey) {
  // The first two bytes pick the cashier and key; the other three are kept as the key's value.
  ASSERT_EQ(Send(T::Frame('X', 14, 0x8001, T::Bytes({3, 7, 3, 1, 12}))), ReplyDone);
  ASSERT_EQ(Send(T::Frame('X', 14, 0x8001, T::Bytes({4, 7, 1, 0, 2}))), ReplyDone);
  // Keys are stored at (cashier - 1) * 10 + (key - 1): cashier 3, key 7 is index 26; cashier 4,
  // key 7 is index 36.
  EXPECT_EQ(model.quickSaleKeys[2 * 10 + 6], (sim::RegisterModel::QuickSaleKey{3, 1, 12}));
  EXPECT_EQ(model.quickSaleKeys[3 * 10 + 6], (sim::RegisterModel::QuickSaleKey{1, 0, 2}));
  const struct {
    const char* what;
    QByteArray body;
    int code;
  } refused[] = {
      {"cashier 0", T::Bytes({0, 1, 1, 0, 1}), 18}, {"cashier 11", T::Bytes({11, 1, 1, 0, 1}), 18},
      {"key 11", T::Bytes({1, 11, 1, 0, 1}), 65},   {"code 2", T::Bytes({1, 1, 2, 0, 1}), 75},
      {"kind 2", T::Bytes({1, 1, 1, 2, 1}), 15},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.what);
    ASSERT_EQ(Send(T::Frame('X', 14, 0x8001, r.body)), ReplyError);
    EXPECT_EQ(ErrorCode(), r.code);
  }
}

TEST_F(SimTest, ConsolePrintsHeaderFooterAndKeysAsTheReceiptShowsThem) {
  model.fillDemo();
  sim::ControlConsole console(engine);
  ASSERT_EQ(Send(T::Frame('N', 268, 0x8001, CentredHeader({"SKLEP", "ul. Krotka 1"}, 2))),
            ReplyDone);
  // Footer: "Dzi\x01E" (double-size E) centred in 42 bytes, then "ku" line.
  QByteArray footer = (QByteArray(19, ' ') +
                       "DZI\x01"
                       "E" +
                       QByteArray(18, ' '));
  footer += QByteArray("ku").leftJustified(42, ' ');
  footer = footer.leftJustified(126, '\0') + T::Bytes({2, 0, 0, 0});
  ASSERT_EQ(Send(T::Frame('D', 140, 0x8001, footer)), ReplyDone);
  ASSERT_EQ(Send(T::Frame('X', 14, 0x8001, T::Bytes({3, 7, 3, 1, 12}))), ReplyDone);
  ASSERT_EQ(Send(T::Frame('O', 13, 0x8001, T::Bytes({3, 2, 25, 0}))), ReplyDone);
  // Quantity 20000 appears on the console as 2,0000, so quantities are kept in ten-thousandths.
  QByteArray key = T::Bytes({3, 1, 1}) + T::U16(1) + T::I32(20000);
  // The byte after the 33-byte padding is the closes-receipt flag, shown as "kończy paragon".
  key = key.leftJustified(33, '\0') + T::Bytes({1, 0});
  ASSERT_EQ(Send(T::Frame('S', 44, 0x8001, key)), ReplyDone);

  const QStringList header = console.execute("naglowek", 0).split('\n');
  // The two header lines are printed between two more lines; a tall line is marked " wysoka" after
  // its closing bar.
  ASSERT_EQ(header.size(), 4);
  EXPECT_EQ(header[1], "|" + QString(18, ' ') + "SKLEP" + QString(19, ' ') + "|");
  EXPECT_EQ(header[2], "|" + QString(15, ' ') + "ul. Krotka 1" + QString(15, ' ') + "| wysoka");

  const QStringList lines = console.execute("footer", 0).split('\n');
  ASSERT_EQ(lines.size(), 4);
  // The mark is dropped but the line keeps its 42 columns, so the row with both bars is 44
  // characters.
  EXPECT_EQ(lines[1], "|" + QString(19, ' ') + "DZIE " + QString(18, ' ') + "|");
  EXPECT_EQ(lines[1].size(), 44);
  EXPECT_FALSE(console.execute("footer", 0).contains(QChar(1)));
  // The fixed-texts report prints the footer without the raw mark too.
  EXPECT_FALSE(sim::print::FixedTexts(model).contains(QChar(1)));

  const QString keys = console.execute("klawisze 3", 0);
  EXPECT_TRUE(keys.startsWith("Kasjer 3:")) << keys.toStdString();
  EXPECT_TRUE(keys.contains(QString::fromUtf8("F1: towary: 1 x 2,0000; kończy paragon")));
  EXPECT_TRUE(keys.contains("F2: funkcja 25"));
  EXPECT_TRUE(keys.contains(QString::fromUtf8("F7: sprzedaż: funkcja 3, procentowy, numer 12")));
  // A cashier with no keys gets a notice, and cashier 11 gets a message naming the valid range
  // 1..10.
  EXPECT_EQ(console.execute("keys 5", 0), QString::fromUtf8("Brak zaprogramowanych klawiszy."));
  EXPECT_TRUE(console.execute("keys 11", 0).contains("1..10"));
}

}  // namespace
