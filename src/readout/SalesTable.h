#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class Prompts;
class TRegisterLink;

// The register's per-goods sales totals as the sales download brings them:
// one 53-byte record per goods number, slot n - 1 for goods n. A slot is in
// use when its goods number is not 0.
class SalesTable {
 public:
  static constexpr int kSlots = 2000;
  static constexpr int kRecordSize = 53;
  static constexpr int kNameAt = 2;
  static constexpr int kNameWidth = 42;
  static constexpr int kPtuAt = 44;
  static constexpr int kQuantityAt = 45;
  static constexpr int kValueAt = 49;

  SalesTable();

  void Clear();
  // Stores a record in the slot its goods number names; false (nothing
  // stored) for a number outside 1..2000.
  bool Store(const quint8* record);
  bool InUse(int slot) const;
  int Count() const;
  // The record of slot 0..1999.
  const quint8* Slot(int slot) const { return bytes_.data() + size_t(slot) * kRecordSize; }

  // One list line per slot in use, in ascending order, and one record's line.
  QStringList ListLines() const;
  static QString ListLine(const quint8* record);
  // Column captions laid out over the list lines.
  static QString CaptionLine();
  // The CSV file's bytes: Windows-1250, ';' between fields, LF line ends.
  QByteArray Csv() const;

  // Quantity (ten-thousandths) and value (hundredths) as the list and the CSV
  // show them; a negative number gets "-" before its absolute value's form.
  static QString Quantity(qint32 tenThousandths);
  static QString Value(qint32 hundredths);

 private:
  std::vector<quint8> bytes_;
};

// What one sales download brought.
struct SalesDownload {
  int stored = 0;   // records kept in the table
  int ignored = 0;  // records whose goods number lies outside 1..2000
  bool failed = false;
  bool empty = false;  // the register had no sales to send
};

namespace sales {

inline constexpr const char* kCleared = "Sprzedaż skasowana";
inline constexpr const char* kClearQuestion = "Czy na pewno skasować sprzedaż zapisaną w kasie?";
inline constexpr const char* kWriteFailed = "Nie udało się zapisać pliku ";

// Empties the table and reads the register's sales into it: 'X' for the goods
// sold only, 'Y' for every goods. counted runs after each stored record with
// the number stored so far (a window shows it and processes its events; the
// user's cancel sets link.UserAbort, which ends this download only).
SalesDownload Download(TRegisterLink& link, SalesTable& table, bool nonZeroOnly,
                       const std::function<void(int stored)>& counted = {});

enum class ClearEnd { Declined, Cleared, NotCleared };
// Asks first; then 0xCB and its answer. The register's refusal shows its text.
ClearEnd Clear(TRegisterLink& link);
// The same without asking, for callers that asked in their own way.
ClearEnd ClearConfirmed(TRegisterLink& link);

// "sprzedaz_RRRR-MM-DD.csv".
QString ProposedName(const QDate& today);
// The save dialog, the overwrite question and the write; the path written,
// or empty when cancelled or failed (the failure was shown).
QString Export(Prompts& prompts, const SalesTable& table, const QDate& today,
               const QString& folder);

}  // namespace sales
