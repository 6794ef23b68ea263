/*
 * Builds and sends the frames that load the register's programmable data and delete its entries.
 * Most record uploads follow an ImageUpload description: the record's place in the TDatabaseImage
 * comes from its number, its bytes are read from the image, and a slice of them is copied into the
 * frame body with an optional confirmation flag byte. Deletions follow a DeleteFrame description
 * that places a number and a name. Quick keys, currency change, units, function keys and
 * additional settings lay out their frames by hand, the function keys and settings always to
 * address 1.
 */
#include "commands/UploadCommands.h"

#include "commands/CommandFrame.h"
#include "image/ImageLayout.h"
#include "image/TDatabaseImage.h"
#include "link/TRegisterLink.h"

namespace {

// Marks a frame that has no confirmation flag byte.
constexpr int kNoFlag = -1;
constexpr quint8 kFixedAddress = 1;

// One image upload: where its bytes lie and where they go in the frame.
struct ImageUpload {
  quint8 command;
  quint16 length;
  int base;        // offset of record 1, or of the block
  int recordSize;  // 0 for a single block
  // Highest number accepted; 1 for a single block.
  int records;
  int from;   // first record byte sent
  int count;  // record bytes sent
  // Frame offset where the copied bytes start; flagAt holds the confirmation byte's offset or
  // kNoFlag.
  int bodyAt;
  int flagAt;
  bool slotTest;    // empty slot (number bytes zero) is not sent
  int numberWidth;  // bytes of the record's own number (slot test)
};

// Goods: 2000 records 68 bytes apart; bytes 0..66 go to 7..73 and the flag to 74, and a record
// whose first two bytes are zero is an empty slot.
constexpr ImageUpload kGoods{'T', 77, image::kGoods.offset, 68, 2000, 0, 67, 7, 74, true, 2};
constexpr ImageUpload kDiscount{'R', 38, image::kDiscounts.offset, 28, 20, 0, 28, 7, 35, true, 1};
constexpr ImageUpload kCashier{'K', 43, image::kCashiers.offset, 33, 20, 0, 33, 7, 40, true, 1};
constexpr ImageUpload kPaymentForm{'F',  33, image::kPaymentForms.offset, 23, 20, 0, 23, 7, 30,
                                   true, 1};
constexpr ImageUpload kCurrency{'W', 40, image::kCurrencies.offset, 30, 20, 0, 30, 7, 37, true, 1};
// PTU rates, and the header, footer and halo below, are single blocks: recordSize 0 makes number 1
// read at base itself, and no slot test applies.
constexpr ImageUpload kPtu{'P', 31, image::kPtuRates.offset, 0, 1, 0, 21, 7, 28, false, 0};
constexpr ImageUpload kPackaging{'Z', 58, image::kPackaging.offset, 48, 20, 0, 48, 7, 55, true, 1};
constexpr ImageUpload kHeader{'N', 268, image::kHeader.offset, 0, 1, 0, 259, 7, kNoFlag, false, 0};
// Groups lie 22 bytes apart but only the first 21 bytes of each are sent.
constexpr ImageUpload kGoodsGroup{'G',  31, image::kGoodsGroups.offset, 22, 20, 0, 21, 7, 28,
                                  true, 1};
constexpr ImageUpload kFooter{'D', 140, image::kFooter.offset, 0, 1, 0, 130, 7, 137, false, 0};
constexpr ImageUpload kHalo{'L', 45, image::HaloOffset(1), 0, 1, 0, 36, 7, kNoFlag, false, 0};

// Quick keys: cashier and key at 7 and 8, record bytes 2..33 after them.
constexpr quint8 kQuickKeyCommand = 'S';
// Cashier at 7, key at 8, 32 record bytes at 9..40, flag at 41.
constexpr quint16 kQuickKeyLength = 44;
constexpr int kQuickKeyFrom = 2;
constexpr int kQuickKeyCount = 32;
constexpr int kQuickKeyBodyAt = 9;
constexpr int kQuickKeyFlagAt = 41;
constexpr int kKeysPerCashier = 10;
constexpr int kCashiersWithKeys = 10;

// A body not exactly count bytes long gives false with nothing sent. Otherwise true once the frame
// is handed to SendFrame, whose result is not looked at.
bool sendBlock(TRegisterLink& link, const ImageUpload& u, const QByteArray& body, bool confirm,
               quint16 recordField) {
  if (body.size() != u.count) return false;
  CommandFrame f(link.RegisterAddress, u.length, recordField, u.command);
  f.putBytes(u.bodyAt, body, u.count);
  if (u.flagAt != kNoFlag) f.put(u.flagAt, confirm ? 1 : 0);
  link.SendFrame(f.sealed());
  return true;
}

bool sendFromImage(TRegisterLink& link, TDatabaseImage& image, const ImageUpload& u, int number,
                   bool confirm, quint16 recordField) {
  // Numbers outside 1..records are refused before the image is read.
  if (number < 1 || number > u.records) return false;
  // Goods number 3 reads at base + 2 × 68 = base + 136; with recordSize 0 the offset is base for
  // number 1.
  const int at = u.base + (number - 1) * u.recordSize;
  // Reads from + count bytes so the slice starting at from is complete.
  const QByteArray record = image.ReadBytes(at, u.from + u.count);
  // Only the leading numberWidth bytes decide emptiness: a goods record starting with two zero
  // bytes is not sent and false is returned.
  if (u.slotTest && record.left(u.numberWidth).count('\0') == u.numberWidth) return false;
  // If the image returned fewer bytes, the slice is short and sendBlock refuses it.
  return sendBlock(link, u, record.mid(u.from, u.count), confirm, recordField);
}

// One delete: number field and name field.
struct DeleteFrame {
  quint8 command;
  quint16 length;
  int numberWidth;  // 1 or 2 bytes from offset 7
  // Bytes given to the name, which starts right after the number.
  int nameWidth;
  int flagAt;
};

// Goods: number at 7..8, name at 9..50, flag at 51.
constexpr DeleteFrame kDeleteGoods{'0', 54, 2, 42, 51};
constexpr DeleteFrame kDeleteDiscount{'1', 32, 1, 21, 29};
// Cashier, currency, packaging and group deletes carry no flag, so their wrappers pass confirm as
// false.
constexpr DeleteFrame kDeleteCashier{'2', 26, 1, 16, kNoFlag};
constexpr DeleteFrame kDeletePaymentForm{'3', 33, 1, 22, 30};
constexpr DeleteFrame kDeleteCurrency{'4', 33, 1, 23, kNoFlag};
constexpr DeleteFrame kDeletePackaging{'5', 53, 1, 43, kNoFlag};
constexpr DeleteFrame kDeleteGoodsGroup{'6', 31, 1, 21, kNoFlag};

bool sendDelete(TRegisterLink& link, const DeleteFrame& d, int number, const QString& name,
                bool confirm, quint16 recordField) {
  CommandFrame f(link.RegisterAddress, d.length, recordField, d.command);
  // Only goods numbers take two bytes; the others keep the low byte, so 300 goes as 44.
  if (d.numberWidth == 2)
    f.putU16(frame::kBodyAt, quint16(number));
  else
    f.put(frame::kBodyAt, quint8(number));
  f.putText(frame::kBodyAt + d.numberWidth, name, d.nameWidth);
  if (d.flagAt != kNoFlag) f.put(d.flagAt, confirm ? 1 : 0);
  link.SendFrame(f.sealed());
  return true;
}

}  // namespace

bool SendGoods(TRegisterLink& link, TDatabaseImage& image, int number, bool confirm,
               quint16 recordField) {
  return sendFromImage(link, image, kGoods, number, confirm, recordField);
}
bool SendDiscount(TRegisterLink& link, TDatabaseImage& image, int number, bool confirm,
                  quint16 recordField) {
  return sendFromImage(link, image, kDiscount, number, confirm, recordField);
}
bool SendCashier(TRegisterLink& link, TDatabaseImage& image, int number, bool confirm,
                 quint16 recordField) {
  return sendFromImage(link, image, kCashier, number, confirm, recordField);
}
bool SendPaymentForm(TRegisterLink& link, TDatabaseImage& image, int number, bool confirm,
                     quint16 recordField) {
  return sendFromImage(link, image, kPaymentForm, number, confirm, recordField);
}
bool SendCurrency(TRegisterLink& link, TDatabaseImage& image, int number, bool confirm,
                  quint16 recordField) {
  return sendFromImage(link, image, kCurrency, number, confirm, recordField);
}
// PTU rates are a single block, always read as number 1.
bool SendPtuRates(TRegisterLink& link, TDatabaseImage& image, bool confirm, quint16 recordField) {
  return sendFromImage(link, image, kPtu, 1, confirm, recordField);
}
// Overloads taking a QByteArray skip the image: the block goes out as given but must be exactly
// count bytes long (21 for PTU, 259 header, 130 footer, 36 halo).
bool SendPtuRates(TRegisterLink& link, const QByteArray& block, bool confirm, quint16 recordField) {
  return sendBlock(link, kPtu, block, confirm, recordField);
}
bool SendPackaging(TRegisterLink& link, TDatabaseImage& image, int number, bool confirm,
                   quint16 recordField) {
  return sendFromImage(link, image, kPackaging, number, confirm, recordField);
}
bool SendHeader(TRegisterLink& link, TDatabaseImage& image, quint16 recordField) {
  // Header and halo frames have no flag byte, so confirm is fixed at false.
  return sendFromImage(link, image, kHeader, 1, false, recordField);
}
bool SendHeader(TRegisterLink& link, const QByteArray& block, quint16 recordField) {
  return sendBlock(link, kHeader, block, false, recordField);
}
bool SendGoodsGroup(TRegisterLink& link, TDatabaseImage& image, int number, bool confirm,
                    quint16 recordField) {
  return sendFromImage(link, image, kGoodsGroup, number, confirm, recordField);
}
bool SendFooter(TRegisterLink& link, TDatabaseImage& image, bool confirm, quint16 recordField) {
  return sendFromImage(link, image, kFooter, 1, confirm, recordField);
}
bool SendFooter(TRegisterLink& link, const QByteArray& block, bool confirm, quint16 recordField) {
  return sendBlock(link, kFooter, block, confirm, recordField);
}
bool SendHalo(TRegisterLink& link, TDatabaseImage& image, quint16 recordField) {
  return sendFromImage(link, image, kHalo, 1, false, recordField);
}
bool SendHalo(TRegisterLink& link, const QByteArray& entries, quint16 recordField) {
  return sendBlock(link, kHalo, entries, false, recordField);
}

bool SendQuickKey(TRegisterLink& link, TDatabaseImage& image, int cashier, int key, bool confirm,
                  quint16 recordField) {
  // Cashier and key must both lie in 1..10; the image offset comes from image::QuickKeyOffset.
  if (cashier < 1 || cashier > kCashiersWithKeys || key < 1 || key > kKeysPerCashier) return false;
  // Reads 34 bytes and sends the 32 after the first two; cashier and key go from the arguments
  // instead.
  const QByteArray record =
      image.ReadBytes(image::QuickKeyOffset(cashier, key), kQuickKeyFrom + kQuickKeyCount);
  CommandFrame f(link.RegisterAddress, kQuickKeyLength, recordField, kQuickKeyCommand);
  f.put(frame::kBodyAt, quint8(cashier));
  f.put(frame::kBodyAt + 1, quint8(key));
  f.putBytes(kQuickKeyBodyAt, record.mid(kQuickKeyFrom), kQuickKeyCount);
  f.put(kQuickKeyFlagAt, confirm ? 1 : 0);
  // No slot test here: an all-zero key record is sent as it stands.
  link.SendFrame(f.sealed());
  return true;
}

bool SendBaseCurrencyChange(TRegisterLink& link, quint32 rateMantissa, quint8 decimals,
                            const QString& symbol, bool printConversion, const QDate& date,
                            quint16 recordField) {
  // Rate mantissa in four bytes at 7..10, decimals at 11, three symbol characters at 12..14, a
  // fixed 1 at 15, the print-conversion flag at 16, then year (two bytes), month and day at
  // 17..20.
  CommandFrame f(link.RegisterAddress, 23, recordField, 'E');
  f.putU32(7, rateMantissa);
  f.put(11, decimals);
  f.putText(12, symbol, 3);
  f.put(15, 1);
  f.put(16, printConversion ? 1 : 0);
  f.putU16(17, quint16(date.year()));
  f.put(19, quint8(date.month()));
  f.put(20, quint8(date.day()));
  link.SendFrame(f.sealed());
  return true;
}

bool SendUnits(TRegisterLink& link, const std::array<QString, 3>& units, quint16 recordField) {
  constexpr int kUnitWidth = 3;
  CommandFrame f(link.RegisterAddress, 18, recordField, 'q');
  // Three units of three characters at 7, 10 and 13, each padded with spaces.
  for (int i = 0; i < 3; ++i)
    f.putText(frame::kBodyAt + i * kUnitWidth, units[size_t(i)], kUnitWidth, ' ');
  link.SendFrame(f.sealed());
  return true;
}

// Position 0 and 1 keep their number, 2 becomes 3, 3 becomes 4 and so on; positions outside
// 0..kQuickSaleFunctions-1 give -1.
int QuickSaleFunctionCode(int p) {
  // Code 2 is not a quick sale function: the list skips it.
  if (p < 0 || p >= kQuickSaleFunctions) return -1;
  return p <= 1 ? p : p + 1;
}

// Position 0 sends 16; 1..15 go as they are; from 16 on 9 is added, so position 16 becomes 25 and
// no position yields 17..24. Positions outside 0..kCashierFunctions-1 give -1.
int CashierFunctionCode(int p) {
  constexpr int kNoFunctionCode = 16;
  constexpr int kLastDirect = 15;
  constexpr int kUpperShift = 9;
  if (p < 0 || p >= kCashierFunctions) return -1;
  if (p == 0) return kNoFunctionCode;
  return p <= kLastDirect ? p : p + kUpperShift;
}

bool SendQuickSaleKey(TRegisterLink& link, int cashier, int key, int functionPosition, int kind,
                      int number, quint16 recordField) {
  const int code = QuickSaleFunctionCode(functionPosition);
  // An unknown position sends nothing; cashier, key, kind and number are not range-checked and are
  // cut to one byte.
  if (code < 0) return false;
  CommandFrame f(link.RegisterAddress, 14, recordField, 'X');
  f.put(7, quint8(cashier));
  f.put(8, quint8(key));
  f.put(9, quint8(code));
  f.put(10, quint8(kind));
  f.put(11, quint8(number));
  link.SendFrame(f.sealed());
  return true;
}

bool SendCashierFunctionKey(TRegisterLink& link, int cashier, int key, int functionPosition,
                            quint16 recordField) {
  const int code = CashierFunctionCode(functionPosition);
  if (code < 0) return false;
  // Goes to address 1 whatever link.RegisterAddress holds; byte 10 is always 0.
  CommandFrame f(kFixedAddress, 13, recordField, 'O');
  f.put(7, quint8(cashier));
  f.put(8, quint8(key));
  f.put(9, quint8(code));
  f.put(10, 0);
  link.SendFrame(f.sealed());
  return true;
}

bool SendAdditionalSettings(TRegisterLink& link, const AdditionalSettings& s, quint16 recordField) {
  // Command byte 3 to address 1: one byte per setting at 7..13 and 18..28, except the maximum
  // receipt value, four bytes at 14..17.
  CommandFrame f(kFixedAddress, 31, recordField, 3);
  f.put(7, s.registerNumber);
  f.put(8, s.paymentFormat);
  f.put(9, s.mandatoryPayments);
  f.put(10, s.powerOffMinutes);
  f.put(11, s.drawerPulseMs);
  f.put(12, s.discountPlacement);
  f.put(13, s.spareCard);
  f.putU32(14, quint32(s.maxReceiptValue));
  f.put(18, s.printSpeed);
  f.put(19, s.autoSale);
  f.put(20, s.printPcData);
  f.put(21, s.transmissionKind);
  f.put(22, s.keyboardSounds);
  f.put(23, s.powerSaving);
  f.put(24, s.sleepTime);
  f.put(25, s.operatorBacklight);
  f.put(26, s.customerBacklight);
  f.put(27, s.autoOpenDrawer);
  f.put(28, s.dailyReportReminder);
  link.SendFrame(f.sealed());
  return true;
}

bool DeleteGoods(TRegisterLink& link, int number, const QString& name, bool confirm,
                 quint16 recordField) {
  return sendDelete(link, kDeleteGoods, number, name, confirm, recordField);
}
bool DeleteDiscount(TRegisterLink& link, int number, const QString& name, bool confirm,
                    quint16 recordField) {
  return sendDelete(link, kDeleteDiscount, number, name, confirm, recordField);
}
bool DeleteCashier(TRegisterLink& link, int number, const QString& name, quint16 recordField) {
  return sendDelete(link, kDeleteCashier, number, name, false, recordField);
}
bool DeletePaymentForm(TRegisterLink& link, int number, const QString& name, bool confirm,
                       quint16 recordField) {
  return sendDelete(link, kDeletePaymentForm, number, name, confirm, recordField);
}
bool DeleteCurrency(TRegisterLink& link, int number, const QString& name, quint16 recordField) {
  return sendDelete(link, kDeleteCurrency, number, name, false, recordField);
}
bool DeletePackaging(TRegisterLink& link, int number, const QString& name, quint16 recordField) {
  return sendDelete(link, kDeletePackaging, number, name, false, recordField);
}
bool DeleteGoodsGroup(TRegisterLink& link, int number, const QString& name, quint16 recordField) {
  return sendDelete(link, kDeleteGoodsGroup, number, name, false, recordField);
}
