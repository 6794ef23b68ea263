/*
 * Checks the upload, delete and argument frames built from a register image against a fixture with
 * a simulated device, an image and a link. Each image upload reads one record at a fixed offset
 * and copies a slice of it after a seven-byte header. Some uploads also add an optional confirm
 * flag. A table-driven loop checks the header, the slice, the flag and that nothing else is in the
 * body. Other tests cover refusals, which put no byte on the wire. They also cover
 * position-to-code mappings, argument frames with little-endian numbers, and delete frames whose
 * names are cut or zero-padded to a fixed width.
 */
#include <functional>

#include "CommandsFixture.h"
#include "commands/UploadCommands.h"

namespace {

// One upload row. send wraps a Send* call behind one signature; SendHeader and SendHalo ignore the
// confirm argument. from and count pick the slice of the record that is sent, and bodyAt is where
// it starts in the frame. Worked row: goods 3 sits at 5000 + 2*68, so slot n is at 5000 +
// (n-1)*68. Its frame is 7 header bytes + 67 record bytes + 1 flag byte + checksum + end byte =
// 77.
struct ImageCase {
  const char* name;
  std::function<bool(TRegisterLink&, TDatabaseImage&, bool)> send;
  int recordAt;  // offset of the record in the image
  int recordSize;
  char command;
  int length;
  int from, count, bodyAt;
  int flagAt;  // -1: none
};

// The quick-key row differs from the rest: cashier and key take bytes 7 and 8, so the slice starts
// at 9. The slice is 32 bytes from record offset 2, the flag sits at 41, and the length is 7 + 2 +
// 32 + 1 + 2 = 44.
TEST_F(CommandsTest, ImageUploadsCopyTheirRecordIntoTheFrame) {
  const ImageCase cases[] = {
      {"goods 3", [](auto& l, auto& i, bool c) { return SendGoods(l, i, 3, c); }, 5000 + 2 * 68, 68,
       'T', 77, 0, 67, 7, 74},
      {"discount 2", [](auto& l, auto& i, bool c) { return SendDiscount(l, i, 2, c); }, 141000 + 28,
       28, 'R', 38, 0, 28, 7, 35},
      {"cashier 10", [](auto& l, auto& i, bool c) { return SendCashier(l, i, 10, c); },
       141560 + 9 * 33, 33, 'K', 43, 0, 33, 7, 40},
      {"payment form 1", [](auto& l, auto& i, bool c) { return SendPaymentForm(l, i, 1, c); },
       142220, 23, 'F', 33, 0, 23, 7, 30},
      {"currency 4", [](auto& l, auto& i, bool c) { return SendCurrency(l, i, 4, c); },
       142680 + 3 * 30, 30, 'W', 40, 0, 30, 7, 37},
      {"PTU rates", [](auto& l, auto& i, bool c) { return SendPtuRates(l, i, c); }, 143280, 21, 'P',
       31, 0, 21, 7, 28},
      {"packaging 20", [](auto& l, auto& i, bool c) { return SendPackaging(l, i, 20, c); },
       143311 + 19 * 48, 48, 'Z', 58, 0, 48, 7, 55},
      {"header", [](auto& l, auto& i, bool) { return SendHeader(l, i); }, 144271, 259, 'N', 268, 0,
       259, 7, -1},
      {"goods group 5", [](auto& l, auto& i, bool c) { return SendGoodsGroup(l, i, 5, c); },
       144573 + 4 * 22, 22, 'G', 31, 0, 21, 7, 28},
      {"quick key 2/3", [](auto& l, auto& i, bool c) { return SendQuickKey(l, i, 2, 3, c); },
       145468, 34, 'S', 44, 2, 32, 9, 41},
      {"footer", [](auto& l, auto& i, bool c) { return SendFooter(l, i, c); }, 148560, 130, 'D',
       140, 0, 130, 7, 137},
      {"header from a block",
       [](auto& l, auto& i, bool) { return SendHeader(l, i.ReadBytes(144271, 259)); }, 144271, 259,
       'N', 268, 0, 259, 7, -1},
      {"footer from a block",
       [](auto& l, auto& i, bool c) { return SendFooter(l, i.ReadBytes(148560, 130), c); }, 148560,
       130, 'D', 140, 0, 130, 7, 137},
      {"HALO", [](auto& l, auto& i, bool) { return SendHalo(l, i); }, 149064, 36, 'L', 45, 0, 36, 7,
       -1},
  };
  for (const auto& c : cases) {
    // Each upload runs with confirm false and true, so the flag byte is seen with both values.
    for (bool confirm : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (confirm ? " confirmed" : ""));
      // Clears the device's records so the frame read back comes from this send alone.
      device.clearRecords();
      link.RegisterAddress = 3;
      // Neighbours on both sides must not leak into the frame.
      image.WriteBytes(c.recordAt - 8, QByteArray(8, '\xEE'));
      // Guard bytes just before and after the record make an off-by-one read show up as 0xEE bytes
      // in the frame.
      image.WriteBytes(c.recordAt + c.recordSize, QByteArray(8, '\xEE'));
      const QByteArray record = pattern(c.recordSize);
      image.WriteBytes(c.recordAt, record);
      ASSERT_TRUE(c.send(link, image, confirm));
      const QByteArray f = sentFrame();
      ASSERT_EQ(f.size(), c.length);
      // Expected header: 02, address 3, the length as low then high byte (the header row's 268 is
      // 0c 01), then 01 80 and the command letter.
      EXPECT_EQ(f.left(7).toHex(' '), QByteArray::fromRawData("\x02\x03", 2).toHex(' ') + ' ' +
                                          QByteArray(1, char(c.length & 0xFF)).toHex() + ' ' +
                                          QByteArray(1, char(c.length >> 8)).toHex() + " 01 80 " +
                                          QByteArray(1, c.command).toHex());
      EXPECT_EQ(f.mid(c.bodyAt, c.count).toHex(' '), record.mid(c.from, c.count).toHex(' '));
      // rest is the body between the seven-byte header and the last two bytes (checksum and end
      // byte). The copied slice is cut out of it, then the flag. The flag follows the slice, so
      // its index drops by count once the slice is gone.
      QByteArray rest = f.mid(7, c.length - 9);
      rest.remove(c.bodyAt - 7, c.count);
      if (c.flagAt >= 0) {
        EXPECT_EQ(f[c.flagAt], char(confirm ? 1 : 0));
        rest.remove(c.flagAt - 7 - c.count, 1);
      }
      // What is left of the body: the quick key's cashier and key, else nothing.
      EXPECT_EQ(rest.toHex(' '), c.command == 'S' ? "02 03" : "");
    }
  }
}

// The record's first two bytes are its number, low byte first, so record[0] = 1 makes this goods
// 1. It shows as 01 00 right after the 'T' command byte 54, and the frame length 4d is 77. The 9
// placed in the last byte must appear nowhere after the header.
TEST_F(CommandsTest, GoodsUploadFrameStartsAsTheRegisterExpects) {
  QByteArray record(68, '\0');
  record[0] = 1;
  record[2] = 'A';
  record[67] = 9;  // the unit is not sent
  image.WriteBytes(5000, record);
  ASSERT_TRUE(SendGoods(link, image, 1, false));
  const QByteArray f = sentFrame();
  EXPECT_EQ(f.left(9).toHex(' '), "02 01 4d 00 01 80 54 01 00");
  EXPECT_FALSE(f.mid(7, 68).contains('\x09'));
}

// Goods slot 5 has a zero number even though its other 66 bytes are set, so it counts as empty.
// Goods 0 and 2001, discount 22, quick-key cashier 11 and key 0 are refused by range. The 'x'
// bytes where discount 22 would lie show that this check does not look at content. The other
// numbers name slots this test leaves unwritten.
TEST_F(CommandsTest, EmptySlotsAndNumbersOutsideTheTableSendNothing) {
  image.WriteBytes(5000 + 4 * 68 + 2, QByteArray(66, 'x'));  // no number, other bytes set
  image.WriteBytes(141000 + 21 * 28, QByteArray(28, 'x'));   // beyond the discount table
  const std::function<bool()> sends[] = {
      [&] { return SendGoods(link, image, 5, true); },
      [&] { return SendGoods(link, image, 0, true); },
      [&] { return SendGoods(link, image, 2001, true); },
      [&] { return SendDiscount(link, image, 1, true); },
      [&] { return SendDiscount(link, image, 22, true); },
      [&] { return SendCashier(link, image, 3, true); },
      [&] { return SendPaymentForm(link, image, 3, true); },
      [&] { return SendCurrency(link, image, 3, true); },
      [&] { return SendPackaging(link, image, 3, true); },
      [&] { return SendGoodsGroup(link, image, 3, true); },
      [&] { return SendQuickKey(link, image, 11, 1, true); },
      [&] { return SendQuickKey(link, image, 1, 0, true); },
  };
  // The index streamed into the failure message identifies which call returned true.
  for (size_t i = 0; i < std::size(sends); ++i) EXPECT_FALSE(sends[i]()) << i;
  // None of the refused calls wrote any byte to the device.
  EXPECT_TRUE(device.wire().isEmpty());
  // A goods slot with only the high byte of its number set is used.
  image.WriteByte(5000 + 4 * 68 + 1, 1);
  EXPECT_TRUE(SendGoods(link, image, 5, true));
}

// SendGoods reports true once the frame is handed over, even with no port chosen; the failure
// reaches the user only through the prompt.
TEST_F(CommandsTest, SendFailureStillCountsAsHandedOver) {
  image.WriteByte(5000, 1);
  link.PortSettings.Port = TPortSettings::kNoPort;
  EXPECT_TRUE(SendGoods(link, image, 1, false));
  EXPECT_EQ(prompts.messages(), QStringList{"Nie wybrano portu komunikacyjnego."});
}

// Quick-sale positions 0..7 map to codes 0..8 with 2 skipped. Cashier position 0 maps to 16,
// positions 1..15 map to themselves, and 16..22 map to 25..31. Positions outside these ranges give
// -1.
TEST_F(CommandsTest, FunctionCodeMappings) {
  const int quickSale[] = {0, 1, 3, 4, 5, 6, 7, 8};
  for (int p = 0; p < kQuickSaleFunctions; ++p) EXPECT_EQ(QuickSaleFunctionCode(p), quickSale[p]);
  const std::pair<int, int> cashier[] = {{0, 16}, {1, 1}, {2, 2}, {15, 15}, {16, 25}, {22, 31}};
  for (auto [p, code] : cashier) EXPECT_EQ(CashierFunctionCode(p), code) << p;
  for (int p : {-1, 8}) EXPECT_EQ(QuickSaleFunctionCode(p), -1);
  for (int p : {-1, 23}) EXPECT_EQ(CashierFunctionCode(p), -1);
}

// The expected hex leaves out the leading 02, which is added back below, and may run bytes
// together; %% marks the checksum. Numbers go low byte first: 43215678 is 3e 6b 93 02, 2014 is de
// 07, 0x01020304 is 04 03 02 01, 30 minutes is 1e and 200 ms is c8. The cashier-function-key and
// additional-settings frames carry address 1 although the link holds 2.
TEST_F(CommandsTest, ArgumentUploadFrames) {
  link.RegisterAddress = 2;
  AdditionalSettings s;
  s.registerNumber = 4;
  s.paymentFormat = 1;
  s.mandatoryPayments = 1;
  s.powerOffMinutes = 30;
  s.drawerPulseMs = 200;
  s.discountPlacement = 1;
  s.spareCard = 1;
  s.maxReceiptValue = 0x01020304;
  s.printSpeed = 2;
  s.autoSale = 1;
  s.printPcData = 1;
  s.transmissionKind = 1;
  s.keyboardSounds = 1;
  s.powerSaving = 1;
  s.sleepTime = 4;
  s.operatorBacklight = 55;
  s.customerBacklight = 100;
  s.autoOpenDrawer = 1;
  s.dailyReportReminder = 0;
  struct Case {
    const char* name;
    std::function<bool()> send;
    const char* hex;
  } cases[] = {
      {"'X' cashier 3, F7, position 2 is code 3",
       [&] { return SendQuickSaleKey(link, 3, 7, 2, 1, 12); },
       "02 0e00 0180 58 03 07 03 01 0c %% 03"},
      {"'O' position 0 is code 16, address 1",
       [&] { return SendCashierFunctionKey(link, 2, 10, 0); }, "01 0d00 0180 4f 02 0a 10 00 %% 03"},
      {"'O' position 16 is code 25", [&] { return SendCashierFunctionKey(link, 1, 1, 16); },
       "01 0d00 0180 4f 01 01 19 00 %% 03"},
      {"'E' base currency change",
       [&] { return SendBaseCurrencyChange(link, 43215678, 4, "EUR", true, QDate(2014, 3, 7)); },
       "02 1700 0180 45 3e6b9302 04 455552 01 01 de07 03 07 %% 03"},
      {"'E' symbol cut to 3",
       [&] { return SendBaseCurrencyChange(link, 1, 0, "EURO", false, QDate(2020, 12, 31)); },
       "02 1700 0180 45 01000000 00 455552 01 00 e407 0c 1f %% 03"},
      {"'q' units padded and cut",
       [&] {
         // Each unit takes exactly three bytes: "kg" gains a trailing space and "litr" loses its
         // last letter.
         return SendUnits(link, {"kg", "szt", "litr"});
       },
       "02 1200 0180 71 6b6720 737a74 6c6974 %% 03"},
      {"3 additional settings, address 1", [&] { return SendAdditionalSettings(link, s); },
       "01 1f00 0180 03 04 01 01 1e c8 01 01 04030201 02 01 01 01 01 01 04 37 64 01 00 %% 03"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    device.clearRecords();
    ASSERT_TRUE(c.send());
    const QByteArray f = sentFrame();
    // %% becomes 00 only so that hexBytes can parse the string; the next line overwrites that byte
    // with the frame's real checksum.
    QByteArray expected = hexBytes(QByteArray("02 ").append(c.hex).replace("%%", "00"));
    expected[expected.size() - 2] = f[f.size() - 2];  // checksum checked by sentFrame
    EXPECT_EQ(f.toHex(' '), expected.toHex(' '));
  }
  // Each of these is refused before sending. Positions 8 and 23 lie past the mappings. The header
  // block has 258 bytes where 259 are sent. The footer has 131 against 130, the PTU rates 20
  // against 21, and HALO 37 against 36.
  device.clearRecords();
  EXPECT_FALSE(SendQuickSaleKey(link, 1, 1, 8, 0, 1));
  EXPECT_FALSE(SendCashierFunctionKey(link, 1, 1, 23));
  EXPECT_FALSE(SendHeader(link, QByteArray(258, ' ')));
  EXPECT_FALSE(SendFooter(link, QByteArray(131, ' '), false));
  EXPECT_FALSE(SendPtuRates(link, QByteArray(20, 'A'), false));
  EXPECT_FALSE(SendHalo(link, QByteArray(37, '\0')));
  EXPECT_TRUE(device.wire().isEmpty());
}

// Each delete row gives the frame length, the command '0'..'6', the number's width (two bytes only
// for goods, so 1234 goes as d2 04), the name field's width and the flag position.
TEST_F(CommandsTest, DeleteFrames) {
  link.RegisterAddress = 5;  // deletes go to the register addressed, as uploads do
  struct Case {
    const char* name;
    std::function<bool(const QString&)> send;
    int length;
    char command;
    int numberWidth, nameWidth, flagAt;
  } cases[] = {
      {"goods", [&](const QString& n) { return DeleteGoods(link, 1234, n, true); }, 54, '0', 2, 42,
       51},
      {"discount", [&](const QString& n) { return DeleteDiscount(link, 7, n, true); }, 32, '1', 1,
       21, 29},
      {"cashier", [&](const QString& n) { return DeleteCashier(link, 7, n); }, 26, '2', 1, 16, -1},
      {"payment form", [&](const QString& n) { return DeletePaymentForm(link, 7, n, true); }, 33,
       '3', 1, 22, 30},
      {"currency", [&](const QString& n) { return DeleteCurrency(link, 7, n); }, 33, '4', 1, 23,
       -1},
      {"packaging", [&](const QString& n) { return DeletePackaging(link, 7, n); }, 53, '5', 1, 43,
       -1},
      {"goods group", [&](const QString& n) { return DeleteGoodsGroup(link, 7, n); }, 31, '6', 1,
       21, -1},
  };
  for (const auto& c : cases) {
    // Each name is tried twice. The four-character name must come out as four bytes plus zero
    // padding. The 60-character name, longer than every field, must be cut to the field width.
    for (const QString& name : {QString("Żółw"), QString(60, QChar('n'))}) {
      SCOPED_TRACE(std::string(c.name) + " " + std::to_string(name.size()));
      device.clearRecords();
      ASSERT_TRUE(c.send(name));
      const QByteArray f = sentFrame();
      ASSERT_EQ(f.size(), c.length);
      // Start, address, length, record-number field 0x8001 and command, byte for byte.
      EXPECT_EQ(f.left(7).toHex(' '), QByteArray("02 05 ") + QByteArray(1, char(c.length)).toHex() +
                                          " 00 01 80 " + QByteArray(1, c.command).toHex());
      EXPECT_EQ(f.mid(7, c.numberWidth).toHex(), c.numberWidth == 2 ? "d204" : "07");
      const int nameAt = 7 + c.numberWidth;
      const QByteArray field = f.mid(nameAt, c.nameWidth);
      if (name.size() > c.nameWidth)
        EXPECT_EQ(field, QByteArray(c.nameWidth, 'n'));
      else
        EXPECT_EQ(field.toHex(' '),
                  (hexBytes("af f3 b3 77") + QByteArray(c.nameWidth - 4, '\0')).toHex(' '));
      if (c.flagAt >= 0) {
        // When present, the flag directly follows the name field.
        EXPECT_EQ(c.flagAt, nameAt + c.nameWidth);
        EXPECT_EQ(f[c.flagAt], '\x01');
      }
      // Only the checksum and end byte follow the fields; for goods, 7 + 2 + 42 + 1 = 52 = 54 - 2.
      EXPECT_EQ(c.length - 2, nameAt + c.nameWidth + (c.flagAt >= 0 ? 1 : 0));
    }
  }
}

// Default address 1, length 1a (26), command '2' (32), number 03. "Adam5" is followed by zeros up
// to the 16-byte name field. The checksum at index 24 is copied from the frame itself.
TEST_F(CommandsTest, CashierDeleteWithAFiveCharacterName) {
  ASSERT_TRUE(DeleteCashier(link, 3, "Adam5"));
  const QByteArray f = sentFrame();
  EXPECT_EQ(f.toHex(' '),
            "02 01 1a 00 01 80 32 03 41 64 61 6d 35 00 00 00 00 00 00 00 00 00 00 "
            "00 " +
                f.mid(24, 1).toHex() + " 03");
}

}  // namespace
