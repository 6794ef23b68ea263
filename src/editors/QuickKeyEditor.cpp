/*
 * Does the quick key editor's work directly on the image, through quick_key_refs, without keeping
 * a copy of the table. It builds the goods and cashier lists and the view of a cashier's ten keys.
 * It edits key records by dropping goods, trashing entries and switching the closes-receipt flag,
 * and marks the base modified after each write that succeeds. SendKey and SendAll send keys from
 * the image over the link and read the register's answer; both refuse when no base is open or the
 * image has failed.
 */
#include "editors/QuickKeyEditor.h"

#include "commands/UploadCommands.h"
#include "editors/DecimalText.h"
#include "editors/QuickKeyRefs.h"
#include "editors/RegisterAnswer.h"
#include "editors/TableRecords.h"
#include "image/FormatAmount.h"
#include "image/GoodsRecord.h"
#include "image/TDatabaseImage.h"
#include "link/TRegisterLink.h"
#include "platform/Clock.h"
#include "platform/Prompts.h"

namespace {
constexpr int kNumberWidth = 6;
constexpr int kNameWidth = 20;
constexpr int kPriceWidth = 10;
constexpr int kEntryNameWidth = 10;
constexpr int kQuantityDigits = 5;
constexpr int kQuantityDecimals = 4;
}  // namespace

// The number cell gets a space and is right-justified to 6, so "12." becomes "  12. ", followed by
// the name, the price right-justified to 10 and the PTU letter.
QString QuickKeyGoodsRow::line() const {
  return (numberCell + QLatin1Char(' ')).rightJustified(kNumberWidth) + name + QLatin1Char(' ') +
         price.rightJustified(kPriceWidth) + QLatin1Char(' ') + ptu;
}

// The magnitude is padded to five digits and a comma goes before the last four: 10000 gives
// "1,0000", 5 gives "0,0005", -25000 gives "-2,5000".
QString QuickKeyEditor::QuantityText(qint64 q) {
  QString digits =
      QString::number(q < 0 ? -q : q).rightJustified(kQuantityDigits, QLatin1Char('0'));
  digits.insert(digits.size() - kQuantityDecimals, QLatin1Char(','));
  return q < 0 ? QLatin1Char('-') + digits : digits;
}

std::vector<QuickKeyGoodsRow> QuickKeyEditor::GoodsRows() {
  std::vector<QuickKeyGoodsRow> rows;
  // Without a base the list is empty; with one, every used slot from 1 to kMaxGoods becomes a row.
  if (!HasBase(s_.State())) return rows;
  for (int n = 1; n <= quick_key_refs::kMaxGoods; ++n) {
    if (!s_.image.IsGoodsSlotUsed(n)) continue;
    const GoodsRecord g = s_.image.ReadGoodsRecord(n);
    QuickKeyGoodsRow r;
    r.number = n;
    r.numberCell = QString::number(n) + QLatin1Char('.');
    // The third argument truncates longer names, so the name column is always exactly 20 wide.
    r.name = g.Name.leftJustified(kNameWidth, QLatin1Char(' '), true);
    r.price = FormatAmount(g.Price);
    r.ptu = QString(QLatin1Char(char(g.PtuLetter)));
    rows.push_back(r);
  }
  return rows;
}

QStringList QuickKeyEditor::CashierItems() {
  QStringList items;
  const bool base = HasBase(s_.State());
  for (int c = 1; c <= quick_key_refs::kCashiers; ++c) {
    // Without a base every record is a default one, so each item is just its number; a record
    // whose Number is 0 also counts as unused.
    const CashierRecord r =
        base
            ? DecodeTableRecord(kCashierLayout, s_.image.ReadBytes(image::kCashiers.recordOffset(c),
                                                                   CashierRecord::kSize))
            : CashierRecord{};
    items << (r.Number != 0 ? QString::number(c) + QLatin1Char(' ') + r.Name : QString::number(c));
  }
  return items;
}

std::vector<QuickKeyEditor::KeyView> QuickKeyEditor::Keys(int cashier) {
  std::vector<KeyView> keys;
  // A single damaged key clears the whole table; the check then stops, and the second loop reads
  // the now empty keys.
  for (int k = 1; k <= quick_key_refs::kKeys; ++k) {
    if (!quick_key_refs::Damaged(quick_key_refs::Read(s_.image, cashier, k))) continue;
    quick_key_refs::Clear(s_.image);
    s_.MarkModified();
    s_.prompts.showMessage(QString::fromUtf8(kRepaired), {}, PromptIcon::Warning);
    break;
  }
  for (int k = 1; k <= quick_key_refs::kKeys; ++k) {
    const QuickKeyRecord r = quick_key_refs::Read(s_.image, cashier, k);
    KeyView v;
    v.closesReceipt = r.closesReceipt != 0;
    for (const auto& e : r.entries) {
      // Empty entries are skipped, so line i of a key is its i-th entry in use, which is the
      // numbering Trash relies on.
      if (e.goods == 0) continue;
      // leftJustified does not truncate here, so names longer than 10 keep their full length.
      v.lines << s_.image.ReadGoodsName(e.goods).leftJustified(kEntryNameWidth) + QLatin1Char(' ') +
                     QuantityText(e.quantity);
    }
    keys.push_back(v);
  }
  return keys;
}

QuickKeyEditor::DropResult QuickKeyEditor::Drop(int cashier, int key, const QString& goodsLine,
                                                const QString& quantityText, bool closesReceipt) {
  DropResult out;
  out.quantityText = quantityText;
  const qsizetype dot = out.quantityText.indexOf(QLatin1Char('.'));
  // The field's dot is turned into a comma, and the result is returned even when the drop is
  // refused.
  if (dot >= 0) out.quantityText[dot] = QLatin1Char(',');
  bool numberOk = false;
  // The goods number is the text before the first dot of the list line: "  12. Chleb ..." gives
  // 12.
  const int goods = goodsLine.section(QLatin1Char('.'), 0, 0).trimmed().toInt(&numberOk);
  // A bad goods number returns with neither stored nor focusQuantity set.
  if (!numberOk || goods < 1 || goods > quick_key_refs::kMaxGoods) return out;
  // The range is tested on the whole number, before it narrows to 32 bits.
  const auto q = decimal_text::TenThousandths(out.quantityText);
  // Zero, negative values and anything above 999999 ten-thousandths (99,9999) put the focus back
  // on the quantity.
  if (!q || *q <= 0 || *q > kMaxQuantity) {
    out.focusQuantity = true;
    return out;
  }
  QuickKeyRecord r = quick_key_refs::Read(s_.image, cashier, key);
  // Compacting first makes count the index just past the entries in use, so the new entry is
  // appended after them.
  r.compact();
  // With all five entries in use, at = min(5, 4) = 4: the fifth entry is replaced and count stays
  // 5.
  const int at = qMin(int(r.count), QuickKeyRecord::kEntries - 1);
  r.entries[size_t(at)] = {quint16(goods), qint32(*q)};
  r.count = quint8(qMin(r.count + 1, QuickKeyRecord::kEntries));
  r.closesReceipt = closesReceipt ? 1 : 0;
  // Cashier and key are set because Write stores at the record's own fields, which are 0 in a
  // record never stored.
  r.cashier = quint8(cashier);
  r.key = quint8(key);
  if (!quick_key_refs::Write(s_.image, r)) return out;
  s_.MarkModified();
  out.stored = true;
  return out;
}

bool QuickKeyEditor::Trash(int cashier, int key, int line) {
  QuickKeyRecord r = quick_key_refs::Read(s_.image, cashier, key);
  int shown = 0;
  for (auto& e : r.entries) {
    if (e.goods == 0) continue;
    // Only entries in use are counted, so line matches the position in the list Keys built; a line
    // past the last entry returns false.
    if (shown++ != line) continue;
    e = {};
    r.compact();
    r.cashier = quint8(cashier);
    r.key = quint8(key);
    if (!quick_key_refs::Write(s_.image, r)) return false;
    s_.MarkModified();
    return true;
  }
  return false;
}

void QuickKeyEditor::SetClosesReceipt(int cashier, int key, bool on) {
  QuickKeyRecord r = quick_key_refs::Read(s_.image, cashier, key);
  // Nothing is written or marked when the flag already has the wanted value.
  if ((r.closesReceipt != 0) == on) return;
  r.closesReceipt = on ? 1 : 0;
  r.cashier = quint8(cashier);
  r.key = quint8(key);
  if (quick_key_refs::Write(s_.image, r)) s_.MarkModified();
}

bool QuickKeyEditor::CanSend() {
  // Without a base the image holds no keys: sending would clear the register's.
  if (HasBase(s_.State()) && !s_.image.Failed()) return true;
  s_.prompts.showMessage(QString::fromUtf8(kNoBaseToSend), {}, PromptIcon::Warning);
  return false;
}

ReplyResult QuickKeyEditor::SendKey(int cashier, int key) {
  if (!CanSend()) return ReplyFailed;
  s_.link.FlushInput();
  if (!SendQuickKey(s_.link, s_.image, cashier, key, false)) return ReplyFailed;
  // A "not ready" answer is read again after kReplyWaitMs inside ReadReport.
  return register_answer::ReadReport(s_.link, kReplyWaitMs);
}

ReplyResult QuickKeyEditor::SendAll(int cashier, const std::function<void()>& between) {
  if (!CanSend()) return ReplyFailed;
  // Input is discarded once for the whole batch, not before each key.
  s_.link.FlushInput();
  ReplyResult r = ReplyFailed;
  for (int k = 1; k <= quick_key_refs::kKeys; ++k) {
    // Only key 10 carries frame::kLastFrameBit, which ends the batch: 10 goes out with bit 15 set.
    const quint16 number =
        k == quick_key_refs::kKeys ? quint16(k | frame::kLastFrameBit) : quint16(k);
    if (!SendQuickKey(s_.link, s_.image, cashier, k, false, number)) return ReplyFailed;
    r = register_answer::ReadReport(s_.link, kReplyWaitMs);
    // The first answer that is neither Ok nor Done ends the batch at once, without the pause, and
    // is returned.
    if (r != ReplyOk && r != ReplyDone) return r;
    s_.clock.sleep(kBetweenKeysMs);
    // The pause comes first and then the callback, even after the last key.
    if (between) between();
  }
  return r;
}
