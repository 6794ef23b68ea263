#pragma once

#include <QtGlobal>
#include <array>

class TDatabaseImage;

// A cashier's function key that sells up to five goods at once: 34 bytes in
// the image, ten cashiers x ten keys.
struct QuickKeyRecord {
  static constexpr int kSize = 34;
  static constexpr int kEntries = 5;
  struct Entry {
    quint16 goods = 0;    // 0 = empty, 1..2000
    qint32 quantity = 0;  // ten-thousandths
  };
  quint8 cashier = 0;  // 0 in a record never stored
  quint8 key = 0;
  quint8 count = 0;  // entries in use
  std::array<Entry, kEntries> entries{};
  quint8 closesReceipt = 0;

  // Entries in use moved to the front in their order, and counted.
  void compact();
  bool operator==(const QuickKeyRecord&) const = default;
};

// The one place that reads and writes quick key records. Quick keys name
// goods by number; a goods that is deleted must not stay on a key, or the key
// would sell whatever is later stored under that number.
namespace quick_key_refs {

inline constexpr int kCashiers = 10;
inline constexpr int kKeys = 10;
inline constexpr int kEntries = QuickKeyRecord::kEntries;
inline constexpr int kMaxGoods = 2000;

QuickKeyRecord Read(TDatabaseImage& image, int cashier, int key);
// Writes the record at its own cashier and key; false outside 1..10.
bool Write(TDatabaseImage& image, const QuickKeyRecord& record);
// Zeroes the whole table.
bool Clear(TDatabaseImage& image);
// A goods number above 2000 cannot come from the editor: the table is damaged.
bool Damaged(const QuickKeyRecord& record);

// Removes goods number from every quick key, keeping the other entries at the
// front in their order and the entry count right. Returns the keys changed.
int RemoveGoods(TDatabaseImage& image, int number);

}  // namespace quick_key_refs
