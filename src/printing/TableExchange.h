#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <span>
#include <vector>

#include "image/ImageLayout.h"
#include "image/RecordCodec.h"

// CSV export and import of the seven record tables of the image. Each table
// is data: its texts, its slots and its columns, every column a field of the
// record's field table with the rule that turns it into text and back. An
// import is parse, check, apply: nothing is written unless every line passed.
class TDatabaseImage;

namespace table_exchange {

enum class Table { Goods, Packaging, Cashiers, Groups, Discounts, PaymentForms, Currencies };

enum class ColumnKind {
  Number,    // the record number; a line outside the slots is skipped
  Text,      // Windows-1250 text through the field's encoding, cut to its width
  Password,  // 0..4 digits
  Amount,    // hundredths written with FormatAmount; "," or "." on import
  Integer,   // a decimal integer in min..max
  Ptu,       // one letter A..G
  Barcode,   // 0..13 digits, stored padded on the left with '0'
  Rate,      // mantissa and decimals of a currency rate
};

struct Column {
  const char* heading;  // UTF-8, as in the heading line
  ColumnKind kind;
  int offset;  // in the record
  int width;
  FieldEncoding encoding;
  qint64 min = 0;
  qint64 max = 0;
  // Where a second field lies: the rate's decimals; for an amount whose range
  // depends on another field (a discount's type), that field, and the range
  // used while it holds 1.
  int other = -1;
  qint64 otherMin = 0;
  qint64 otherMax = 0;
};

struct TableSpec {
  Table id;
  const char* entry;     // the drop-down list's entry
  const char* title;     // line 1 of the file
  const char* suffix;    // added to the proposed file name
  const char* exported;  // status text after an export
  const char* imported;  // status text after an import
  image::ImageTable table;
  int lastSlot;  // records 1..lastSlot are exported and imported
  std::span<const Column> columns;

  QString Headings() const;  // the heading line, without its line end
};

inline constexpr int kTableCount = 7;
// In the order of the drop-down list.
std::span<const TableSpec> Tables();
const TableSpec& Spec(Table table);

// The table whose title the text is, ignoring case; none when no title matches.
const TableSpec* SpecForTitle(const QString& title);

// The whole CSV file of one table: title, headings and one line per record
// in use, in slot order, as Windows-1250 bytes with LF line ends.
QByteArray Export(const QByteArray& image, Table table);

// The file name an export proposes: the base file's path without a final
// ".bkf" (any letter case), then the table's suffix and ".csv". A base without
// a file gives a name in no folder.
QString ProposedName(const QString& basePath, Table table);

// File bytes as text: UTF-8 when they start with a BOM, or when they are
// valid UTF-8 whose every character Windows-1250 has; else Windows-1250.
QString DecodeFile(const QByteArray& bytes);

struct ImportRecord {
  int number = 0;
  QByteArray bytes;  // the whole record, as the image holds it
};

struct ImportResult {
  const TableSpec* spec = nullptr;    // none: the title matched no table
  std::vector<ImportRecord> records;  // checked, in file order; a later line wins
  int skipped = 0;                    // lines numbered outside 1..lastSlot
  QString error;                      // the first bad line's message; no records then
  bool ok() const { return spec && error.isEmpty(); }
};

inline constexpr const char* kUnknownTitle =
    "Nie rozpoznano pliku: pierwszy wiersz musi zawierać nazwę bazy (Towary, Opakowania, "
    "Kasjerzy, Grupy, Rabaty i narzuty, Formy płatności lub Waluty).";
inline constexpr const char* kNothingImported = " Nie zaimportowano żadnego rekordu.";
inline constexpr const char* kBarcodeHint = "nadaj kolumnie „Kod” format tekstowy";

// Parses and checks every line of the file; writes nothing.
ImportResult Parse(const QByteArray& fileBytes);
// The image with the checked records written into their slots.
QByteArray Apply(const QByteArray& image, const ImportResult& result);

// Files, for the window and for callers without one.
inline constexpr const char* kWriteError = "Wystąpił błąd zapisu";
inline constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;
// The whole file, or a Polish message in *problem.
std::optional<QByteArray> ReadFile(const QString& path, QString* problem);
// Parse, check, then the whole image replaced at once. When the image refuses
// the write, result.error says so and the image stays as it was.
ImportResult ImportInto(TDatabaseImage& image, const QByteArray& fileBytes);

}  // namespace table_exchange
