/*
 * Reads and writes 34-byte quick key records at their slots in the image. Byte 0 holds the
 * cashier, byte 1 the key and byte 2 the count; five 6-byte entries (16-bit goods, 32-bit
 * quantity) start at byte 3, and byte 33 holds the closes-receipt flag. Read checks the cashier
 * and key it is given, Write goes by the record's own cashier and key, and RemoveGoods writes back
 * to the slot it read. Clear zeroes the table, and Damaged flags goods numbers above 2000.
 */
#include "editors/QuickKeyRefs.h"

#include <QByteArray>

#include "image/ImageLayout.h"
#include "image/TDatabaseImage.h"
#include "platform/Bytes.h"

namespace {
constexpr int kCountAt = 2;
constexpr int kEntriesAt = 3;
constexpr int kEntrySize = 6;
constexpr int kClosesAt = 33;

bool ValidKey(int cashier, int key) {
  return cashier >= 1 && cashier <= quick_key_refs::kCashiers && key >= 1 &&
         key <= quick_key_refs::kKeys;
}
}  // namespace

void QuickKeyRecord::compact() {
  // Entries {0, 7, 0, 9, 0} become {7, 9, 0, 0, 0} with count 2; the stored count is recomputed,
  // not trusted.
  std::array<Entry, kEntries> kept{};
  int used = 0;
  for (const Entry& e : entries)
    if (e.goods != 0) kept[size_t(used++)] = e;
  entries = kept;
  count = quint8(used);
}

namespace quick_key_refs {

QuickKeyRecord Read(TDatabaseImage& image, int cashier, int key) {
  QuickKeyRecord r;
  // Outside 1..10 an all-zero record is returned and the image is not read.
  if (!ValidKey(cashier, key)) return r;
  const QByteArray b = image.ReadBytes(image::QuickKeyOffset(cashier, key), QuickKeyRecord::kSize);
  const auto* p = reinterpret_cast<const quint8*>(b.constData());
  r.cashier = p[0];
  r.key = p[1];
  r.count = p[kCountAt];
  for (int e = 0; e < kEntries; ++e) {
    const quint8* entry = p + kEntriesAt + e * kEntrySize;
    r.entries[size_t(e)] = {bytes::getU16(entry), bytes::getI32(entry + 2)};
  }
  r.closesReceipt = p[kClosesAt];
  return r;
}

namespace {
// The record's bytes into slot (cashier, key), whatever its own fields say.
bool WriteAt(TDatabaseImage& image, int cashier, int key, const QuickKeyRecord& r) {
  if (!ValidKey(cashier, key)) return false;
  // The buffer starts zeroed and every field is then written over it, so the whole 34-byte slot is
  // replaced.
  QByteArray b(QuickKeyRecord::kSize, '\0');
  auto* p = reinterpret_cast<quint8*>(b.data());
  p[0] = r.cashier;
  p[1] = r.key;
  p[kCountAt] = r.count;
  for (int e = 0; e < kEntries; ++e) {
    quint8* entry = p + kEntriesAt + e * kEntrySize;
    bytes::putU16(entry, r.entries[size_t(e)].goods);
    bytes::putI32(entry + 2, r.entries[size_t(e)].quantity);
  }
  p[kClosesAt] = r.closesReceipt;
  return image.WriteBytes(image::QuickKeyOffset(cashier, key), b);
}
}  // namespace

bool Write(TDatabaseImage& image, const QuickKeyRecord& r) {
  // A record whose cashier or key is 0, as in one never stored, fails ValidKey and is not written.
  return WriteAt(image, r.cashier, r.key, r);
}

bool Clear(TDatabaseImage& image) {
  return image.ZeroFill(image::kQuickKeys.offset,
                        image::kQuickKeys.recordSize * image::kQuickKeys.records);
}

bool Damaged(const QuickKeyRecord& r) {
  // Only numbers above kMaxGoods count as damage; 0, an empty entry, does not.
  for (const auto& e : r.entries)
    if (e.goods > kMaxGoods) return true;
  return false;
}

int RemoveGoods(TDatabaseImage& image, int number) {
  // Zero and negative numbers never match a stored goods number, so nothing is scanned.
  if (number <= 0) return 0;
  int changed = 0;
  for (int c = 1; c <= kCashiers; ++c) {
    for (int k = 1; k <= kKeys; ++k) {
      QuickKeyRecord r = Read(image, c, k);
      bool removed = false;
      for (auto& e : r.entries)
        if (e.goods == number) {
          e = {};
          removed = true;
        }
      if (!removed) continue;
      r.compact();
      // The slot's own cashier and key bytes stay (0 in a record never stored).
      WriteAt(image, c, k, r);
      // The count covers keys where an entry matched, whatever WriteAt returned.
      ++changed;
    }
  }
  return changed;
}

}  // namespace quick_key_refs
