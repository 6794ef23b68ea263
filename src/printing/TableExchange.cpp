/*
 * Turns the seven record tables of a database image into CSV text and back. Column tables built at
 * compile time from each record's field layout drive both directions. Export walks slots
 * 1..lastSlot, skips records whose number decodes to 0, and writes every column through
 * ExportField. Parse decodes the file, matches its title to a TableSpec and builds a zeroed record
 * per line through ImportField, stopping at the first refused value. Apply copies the checked
 * records over their slots in a copy of the image, and ImportInto chains Parse, Apply and the
 * image's Replace.
 */
#include "printing/TableExchange.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <limits>
#include <string_view>

#include "editors/CurrencyEditor.h"
#include "editors/CurrencyRate.h"
#include "editors/DecimalText.h"
#include "editors/DiscountEditor.h"
#include "editors/GoodsFields.h"
#include "editors/TableRecords.h"
#include "image/CsvText.h"
#include "image/FormatAmount.h"
#include "image/GoodsRecord.h"
#include "image/TDatabaseImage.h"
#include "platform/Cp1250.h"

namespace table_exchange {
namespace {

// Where a named field of a record's field table lies; an unknown name does
// not compile.
struct Spot {
  int offset;
  int width;
  FieldEncoding encoding;
};
// Every call here sits in a constexpr initializer, so reaching the throw makes that initializer
// non-constant; a misspelled field name therefore fails the build instead of throwing at run time.
template <class R, size_t N>
constexpr Spot At(const RecordField<R> (&layout)[N], std::string_view name) {
  for (const auto& f : layout)
    if (std::string_view(f.name) == name) return {f.offset, f.width, f.encoding};
  throw "no such field";
}

// min and max are read only for Integer and Amount columns; a Number column is never range-checked
// in ImportField, since Parse checks it against 1..lastSlot first.
constexpr Column Col(const char* heading, ColumnKind kind, Spot s, qint64 min = 0, qint64 max = 0) {
  return {heading, kind, s.offset, s.width, s.encoding, min, max};
}

constexpr qint64 kMaxPrice = goods_fields::kMaxPrice;
constexpr int kGroups = goods_fields::kGroupSlots;
constexpr int kPackagings = goods_fields::kPackagingSlots;
constexpr int kHalo = goods_fields::kHaloEntries;
constexpr int kPaymentTypes = PaymentFormRecord::kTypes;
// Slot counts of the smaller tables; records beyond them are neither exported nor imported, and
// lines numbered past them are counted as skipped.
constexpr int kCashierSlots = 10;
constexpr int kPaymentSlots = 10;
constexpr int kCurrencySlots = 10;
constexpr int kSmallSlots = 20;

// Every table lists its Number column first, because SlotUsed and Parse read the record number
// through columns.front().
constexpr Column kGoodsColumns[] = {
    Col("Numer", ColumnKind::Number, At(kGoodsLayout, "Number")),
    Col("Nazwa", ColumnKind::Text, At(kGoodsLayout, "Name")),
    Col("Cena", ColumnKind::Amount, At(kGoodsLayout, "Price"), 0, kMaxPrice),
    Col("PTU", ColumnKind::Ptu, At(kGoodsLayout, "PtuLetter")),
    Col("Kod", ColumnKind::Barcode, At(kGoodsLayout, "Barcode")),
    Col("Numer grupy", ColumnKind::Integer, At(kGoodsLayout, "Group"), 0, kGroups),
    Col("Numer opakowania", ColumnKind::Integer, At(kGoodsLayout, "Tandem"), 0, kPackagings),
    Col("Cena sztywna", ColumnKind::Integer, At(kGoodsLayout, "FixedPrice"), 0, 1),
    Col("Sprzedaz na sztuki", ColumnKind::Integer, At(kGoodsLayout, "WholePieces"), 0, 1),
    Col("Indeks HALO", ColumnKind::Integer, At(kGoodsLayout, "HaloIndex"), 0, kHalo),
};

constexpr Column kPackagingColumns[] = {
    Col("Numer", ColumnKind::Number, At(kPackagingLayout, "Number")),
    Col("Nazwa", ColumnKind::Text, At(kPackagingLayout, "Name")),
    Col("Cena", ColumnKind::Amount, At(kPackagingLayout, "Price"), 0, kMaxPrice),
    Col("Cena sztywna", ColumnKind::Integer, At(kPackagingLayout, "Changeable"), 0, 1),
};

constexpr Column kCashierColumns[] = {
    Col("Numer", ColumnKind::Number, At(kCashierLayout, "Number")),
    Col("Nazwa", ColumnKind::Text, At(kCashierLayout, "Name")),
    Col("Hasło", ColumnKind::Password, At(kCashierLayout, "Password")),
    Col("Rap. niezerujące", ColumnKind::Integer, At(kCashierLayout, "NonResettingReports"), 0, 1),
    Col("Rap. zerujące", ColumnKind::Integer, At(kCashierLayout, "ResettingReports"), 0, 1),
    Col("Rab. z ręki", ColumnKind::Integer, At(kCashierLayout, "ManualDiscounts"), 0, 1),
    Col("Rab. z bazy", ColumnKind::Integer, At(kCashierLayout, "BaseDiscounts"), 0, 1),
    Col("Anul. parag.", ColumnKind::Integer, At(kCashierLayout, "CancelReceipt"), 0, 1),
    Col("Storno", ColumnKind::Integer, At(kCashierLayout, "Storno"), 0, 1),
    Col("Wpłaty/wypłaty", ColumnKind::Integer, At(kCashierLayout, "CashInOut"), 0, 1),
};

constexpr Column kGroupColumns[] = {
    Col("Numer", ColumnKind::Number, At(kGoodsGroupLayout, "Number")),
    Col("Nazwa", ColumnKind::Text, At(kGoodsGroupLayout, "Name")),
};

// The value's range follows the record's Type byte, which ImportField reads at rec[other]: with
// Type 1 it is 1..kMaxAmount, otherwise 1..kMaxPercent. Type precedes Value in kDiscountColumns,
// so it is already written when Value is checked; with the order swapped, Value would be checked
// against a zero byte.
constexpr Column DiscountValue() {
  Column c = Col("Wartość (x100)", ColumnKind::Amount, At(kDiscountLayout, "Value"), 1,
                 DiscountEditor::kMaxPercent);
  c.other = At(kDiscountLayout, "Type").offset;
  c.otherMin = 1;
  c.otherMax = DiscountEditor::kMaxAmount;
  return c;
}
constexpr Column kDiscountColumns[] = {
    Col("Numer", ColumnKind::Number, At(kDiscountLayout, "Number")),
    Col("Nazwa", ColumnKind::Text, At(kDiscountLayout, "Name")),
    Col("Rodzaj 0-R 1-N", ColumnKind::Integer, At(kDiscountLayout, "Kind"), 0, 1),
    Col("Typ 0-proc. 1-kwot.", ColumnKind::Integer, At(kDiscountLayout, "Type"), 0, 1),
    DiscountValue(),
};

constexpr Column kPaymentColumns[] = {
    Col("Numer", ColumnKind::Number, At(kPaymentFormLayout, "Number")),
    Col("Nazwa", ColumnKind::Text, At(kPaymentFormLayout, "Name")),
    Col("Typ", ColumnKind::Integer, At(kPaymentFormLayout, "Type"), 1, kPaymentTypes),
};

// other is the offset of the Decimals byte: ExportField reads it to place the comma, ImportField
// writes the parsed decimals into it.
constexpr Column RateColumn() {
  Column c = Col("Kurs", ColumnKind::Rate, At(kCurrencyLayout, "Mantissa"));
  c.other = At(kCurrencyLayout, "Decimals").offset;
  return c;
}
constexpr Column kCurrencyColumns[] = {
    Col("Numer", ColumnKind::Number, At(kCurrencyLayout, "Number")),
    Col("Nazwa", ColumnKind::Text, At(kCurrencyLayout, "Name")),
    RateColumn(),
    Col("Symbol", ColumnKind::Text, At(kCurrencyLayout, "Symbol")),
};

// Their order is the order Tables() hands to the drop-down list; Spec falls back to the first
// entry for an id it does not find.
const TableSpec kSpecs[kTableCount] = {
    {Table::Goods, "Baza towarowa", "Towary", "_towary", "Wyeksportowano bazę towarów",
     "Zaimportowano bazę towarów", image::kGoods, GoodsRecord::kLastNumber, kGoodsColumns},
    {Table::Packaging, "Baza opakowań", "Opakowania", "_opakowania", "Wyeksportowano bazę opakowań",
     "Zaimportowano bazę opakowań", image::kPackaging, kSmallSlots, kPackagingColumns},
    {Table::Cashiers, "Baza kasjerów", "Kasjerzy", "_kasjerzy", "Wyeksportowano bazę kasjerów",
     "Zaimportowano bazę kasjerów", image::kCashiers, kCashierSlots, kCashierColumns},
    {Table::Groups, "Baza grup towarowych", "Grupy", "_grupy",
     "Wyeksportowano bazę grup towarowych", "Zaimportowano bazę grup towarowych",
     image::kGoodsGroups, kSmallSlots, kGroupColumns},
    {Table::Discounts, "Baza rabatów/natzutów", "Rabaty i narzuty", "_rabaty",
     "Wyeksportowano bazę rabatów/narzutów", "Zaimportowano bazę rabatów", image::kDiscounts,
     kSmallSlots, kDiscountColumns},
    {Table::PaymentForms, "Baza form płatności", "Formy płatności", "_formy_plat",
     "Wyeksportowano bazę form płatności", "Zaimportowano bazę form płatności",
     image::kPaymentForms, kPaymentSlots, kPaymentColumns},
    {Table::Currencies, "Baza walut obcych", "Waluty", "_waluty", "Wyeksportowano bazę walut",
     "Zaimportowano bazę walut", image::kCurrencies, kCurrencySlots, kCurrencyColumns},
};

// No bounds check; Export and Apply compare the image size with table.end() before any record is
// read or written.
const quint8* Bytes(const QByteArray& b, int offset) {
  return reinterpret_cast<const quint8*>(b.constData()) + offset;
}

// A text field's bytes up to its first 0x00, as stored.
QByteArray StoredText(const quint8* p, int width) {
  // A field holding no 0x00 yields all width bytes.
  int n = 0;
  while (n < width && p[n] != 0) ++n;
  return QByteArray(reinterpret_cast<const char*>(p), n);
}

// The mantissa padded to at least eight digits, a comma before the last
// decimals digits; never a leading comma.
QByteArray RateText(qint32 mantissa, int decimals) {
  // Taking the absolute value in 64 bits keeps the smallest qint32 from overflowing. Example:
  // mantissa 12345 with 4 decimals pads to "00012345" and becomes "0001,2345"; mantissa 5 with 10
  // decimals pads to 11 digits, "0,0000000005", so a digit always precedes the comma.
  QByteArray digits = QByteArray::number(qAbs(qint64(mantissa)));
  const qsizetype width = std::max<qsizetype>(8, decimals > 0 ? decimals + 1 : 0);
  if (digits.size() < width) digits.prepend(QByteArray(width - digits.size(), '0'));
  if (decimals > 0) digits.insert(digits.size() - decimals, ',');
  return mantissa < 0 ? '-' + digits : digits;
}

// The text-like kinds return the stored bytes unchanged; nothing is decoded through the field's
// encoding on this path.
QByteArray ExportField(const Column& c, const quint8* rec) {
  const quint8* p = rec + c.offset;
  switch (c.kind) {
    case ColumnKind::Number:
    case ColumnKind::Integer: return QByteArray::number(record_codec::DecodeNumber(c.encoding, p));
    case ColumnKind::Amount:
      return FormatAmount(qint32(record_codec::DecodeNumber(c.encoding, p))).toLatin1();
    case ColumnKind::Rate:
      return RateText(qint32(record_codec::DecodeNumber(c.encoding, p)), rec[c.other]);
    case ColumnKind::Ptu:
    case ColumnKind::Text:
    case ColumnKind::Password:
    case ColumnKind::Barcode: return StoredText(p, c.width);
  }
  return {};
}

// Only the Number field decides: a slot whose number decodes to 0 is left out of the export.
bool SlotUsed(const TableSpec& spec, const quint8* rec) {
  const Column& number = spec.columns.front();
  return record_codec::DecodeNumber(number.encoding, rec + number.offset) != 0;
}

// ---- import ----

bool AllDigits(const QString& s) {
  // Only ASCII 0..9 count, so signs, spaces and other scripts' digits are refused; an empty string
  // gives false.
  return !s.isEmpty() &&
         std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A decimal integer of digits only; a value too long to matter comes back as
// the largest, so it fails any range.
std::optional<qint64> Integer(const QString& text) {
  // Example: " 0042 " gives 42, "-5" gives none, and a 13-digit value gives the qint64 maximum,
  // which fails every range and lies beyond every lastSlot.
  const QString t = text.trimmed();
  if (!AllDigits(t)) return std::nullopt;
  constexpr int kMaxDigits = 12;
  if (t.size() > kMaxDigits) return std::numeric_limits<qint64>::max();
  return t.toLongLong();
}

// Hundredths of an amount with "," or "." before its decimals, rounded to the
// nearest hundredth; exact for any digit count.
std::optional<qint64> Amount(const QString& text) {
  // Example: "1 234,567" loses its space, splits into 1234 and "567", takes "56" for 123456, then
  // rounds up on the 7 to 123457. ".5" gives 50, "12," gives 1200, and "," alone is refused. A
  // second separator lands in the fraction and fails AllDigits.
  QString t = text.trimmed();
  // A spreadsheet may group thousands with spaces.
  t.remove(u' ');
  // No-break space and narrow no-break space, which some spreadsheets use for thousands groups.
  t.remove(QChar(0x00A0));
  t.remove(QChar(0x202F));
  t.replace(u'.', u',');
  const qsizetype comma = t.indexOf(u',');
  const QString whole = comma < 0 ? t : t.left(comma);
  const QString fraction = comma < 0 ? QString() : t.mid(comma + 1);
  if ((whole.isEmpty() && fraction.isEmpty()) || (!whole.isEmpty() && !AllDigits(whole)) ||
      (!fraction.isEmpty() && !AllDigits(fraction)))
    return std::nullopt;
  constexpr int kMaxWholeDigits = 12;
  // Capping the whole part keeps the multiplication by 100 from overflowing; the maximum fails any
  // range check.
  if (whole.size() > kMaxWholeDigits) return std::numeric_limits<qint64>::max();
  qint64 h = (whole.isEmpty() ? 0 : whole.toLongLong()) * 100 +
             fraction.leftJustified(2, u'0').left(2).toLongLong();
  if (fraction.size() > 2 && fraction[2] >= u'5') ++h;
  return h;
}

QString RangeText(qint64 min, qint64 max, bool amount) {
  // Example: min 0, max 1 gives "dozwolone 0 lub 1"; an amount range is written through
  // FormatAmount on both ends.
  if (!amount && min == 0 && max == 1) return QStringLiteral("dozwolone 0 lub 1");
  auto text = [amount](qint64 v) { return amount ? FormatAmount(v) : QString::number(v); };
  return QStringLiteral("dozwolone od %1 do %2").arg(text(min), text(max));
}

// Reads one field into the record; the reason when it is refused.
std::optional<QString> ImportField(const Column& c, const QString& value, quint8* rec) {
  quint8* p = rec + c.offset;
  switch (c.kind) {
    case ColumnKind::Number:
    case ColumnKind::Integer: {
      if (value.trimmed().isEmpty()) return QStringLiteral("brak wartości");
      const auto v = Integer(value);
      if (!v) return QStringLiteral("to nie jest liczba całkowita");
      if (c.kind == ColumnKind::Integer && (*v < c.min || *v > c.max))
        return RangeText(c.min, c.max, false);
      record_codec::EncodeNumber(c.encoding, quint32(*v), p);
      return std::nullopt;
    }
    case ColumnKind::Amount: {
      if (value.trimmed().isEmpty()) return QStringLiteral("brak wartości");
      const auto v = Amount(value);
      if (!v) return QStringLiteral("to nie jest kwota");
      // Uses the second range only when the byte at other is exactly 1; columns without other (-1)
      // always use min..max.
      const bool other = c.other >= 0 && rec[c.other] == 1;
      const qint64 min = other ? c.otherMin : c.min;
      const qint64 max = other ? c.otherMax : c.max;
      if (*v < min || *v > max) return RangeText(min, max, true);
      record_codec::EncodeNumber(c.encoding, quint32(*v), p);
      return std::nullopt;
    }
    case ColumnKind::Ptu: {
      // Trimmed and upper-cased first, so " b " is accepted and stored as 'B'.
      const QString t = value.trimmed().toUpper();
      if (t.size() != 1 || t[0] < QLatin1Char(goods_fields::kFirstPtu) ||
          t[0] > QLatin1Char(goods_fields::kLastPtu))
        return QStringLiteral("dozwolone litery od %1 do %2")
            .arg(QChar(QLatin1Char(goods_fields::kFirstPtu)),
                 QChar(QLatin1Char(goods_fields::kLastPtu)));
      p[0] = quint8(t[0].unicode());
      return std::nullopt;
    }
    case ColumnKind::Barcode: {
      const QString t = value.trimmed();
      // An empty code is accepted. The pattern recognises values like "5,90123E+12" that a
      // spreadsheet makes of long numbers, and adds a hint to format the column as text.
      if (!t.isEmpty() && (!AllDigits(t) || t.size() > c.width)) {
        static const QRegularExpression scientific(
            QStringLiteral("^[0-9]+([.,][0-9]*)?[eE][+-]?[0-9]+$"));
        QString reason = QStringLiteral("dozwolone najwyżej %1 cyfr").arg(c.width);
        if (scientific.match(t).hasMatch())
          reason += QStringLiteral("; ") + QString::fromUtf8(kBarcodeHint);
        return reason;
      }
      const QByteArray b = record_codec::EncodeText(c.encoding, t, c.width);
      std::copy(b.begin(), b.end(), p);
      return std::nullopt;
    }
    case ColumnKind::Password: {
      const QString t = value.trimmed();
      // An empty password is accepted; otherwise it must be digits no longer than the field.
      if (t.size() > c.width || (!t.isEmpty() && !AllDigits(t)))
        return QStringLiteral("hasło to najwyżej %1 cyfry").arg(c.width);
      const QByteArray b = record_codec::EncodeText(c.encoding, t, c.width);
      std::copy(b.begin(), b.end(), p);
      return std::nullopt;
    }
    case ColumnKind::Text: {
      // The image ends a text at its first 0x00, so what follows would be lost.
      if (value.contains(QChar(0))) return QStringLiteral("niedozwolony znak o kodzie 0");
      // A null QChar means every character maps. The value is not trimmed here, so its leading and
      // trailing spaces are kept.
      const QChar bad = cp1250::firstUnmappable(value);
      if (!bad.isNull())
        return QStringLiteral("znak „%1” nie występuje w stronie kodowej kasy (Windows-1250)")
            .arg(bad);
      const QByteArray b = record_codec::EncodeText(c.encoding, value, c.width);
      std::copy(b.begin(), b.end(), p);
      return std::nullopt;
    }
    case ColumnKind::Rate: {
      QString t = value.trimmed();
      t.replace(u'.', u',');
      const qsizetype comma = t.indexOf(u',');
      QString digits = t;
      digits.remove(u',');
      const QString notRate = QStringLiteral("to nie jest kurs");
      if (!AllDigits(digits) || t.count(u',') > 1) return notRate;
      CurrencyRate rate;
      // With enough digits the text is read literally: the digits without the comma form the
      // mantissa and the count after the comma is the decimals, so on this path "0001,2345" gives
      // 12345 with 4 decimals.
      if (digits.size() >= CurrencyRate::kMinDigits) {
        // Written with all its digits: taken as it stands.
        const qsizetype decimals = comma < 0 ? 0 : t.size() - comma - 1;
        bool ok = false;
        // More than 12 digits skips toLongLong, leaving ok false, so the text is refused.
        const qlonglong m = digits.size() > 12 ? -1 : digits.toLongLong(&ok);
        if (!ok || m > std::numeric_limits<qint32>::max() ||
            decimals > std::numeric_limits<quint8>::max())
          return notRate;
        rate = {qint32(m), quint8(decimals)};
      } else {
        // Shortened, as a spreadsheet writes a number.
        const auto parsed = CurrencyRate::Parse(t);
        if (!parsed) return notRate;
        rate = *parsed;
      }
      if (rate.mantissa == 0) return QStringLiteral("kurs musi być większy od zera");
      // The range check reads the same text again as a decimal, independent of the path that
      // produced the mantissa.
      const auto v = decimal_text::Parse(t);
      if (!v || *v > CurrencyEditor::kMaxRate)
        return QStringLiteral("dozwolone najwyżej %1")
            .arg(QString::number(CurrencyEditor::kMaxRate, 'f', 2).replace(u'.', u','));
      record_codec::EncodeNumber(c.encoding, quint32(rate.mantissa), p);
      rec[c.other] = rate.decimals;
      return std::nullopt;
    }
  }
  return std::nullopt;
}

// Example: a 45-character value shows its first 40 characters followed by "…".
QString Shown(const QString& value) {
  constexpr int kShownChars = 40;
  return value.size() > kShownChars ? value.left(kShownChars) + QStringLiteral("…") : value;
}

// Appends kNothingImported because any error makes Parse discard every record.
QString LineError(int line, const Column& c, const QString& value, const QString& reason) {
  return QStringLiteral("Błąd w wierszu %1: kolumna „%2”, wartość „%3”: %4.")
             .arg(line)
             .arg(QString::fromUtf8(c.heading), Shown(value), reason) +
         QString::fromUtf8(kNothingImported);
}

}  // namespace

// The headings are joined with the separator but not passed through AppendLine, unlike the data
// lines.
QString TableSpec::Headings() const {
  QStringList h;
  for (const Column& c : columns) h << QString::fromUtf8(c.heading);
  return h.join(QLatin1Char(csv_text::kSeparator));
}

std::span<const TableSpec> Tables() {
  return kSpecs;
}

// An id missing from kSpecs returns the first table instead of failing.
const TableSpec& Spec(Table table) {
  for (const TableSpec& s : kSpecs)
    if (s.id == table) return s;
  return kSpecs[0];
}

// Example: "  towary " trimmed and upper-cased matches the title "Towary".
const TableSpec* SpecForTitle(const QString& title) {
  const QString t = title.trimmed().toUpper();
  for (const TableSpec& s : kSpecs)
    if (QString::fromUtf8(s.title).toUpper() == t) return &s;
  return nullptr;
}

// The title goes through AppendLine, the headings are appended raw. An image shorter than the
// table's end gives a file of those two lines only.
QByteArray Export(const QByteArray& image, Table table) {
  const TableSpec& spec = Spec(table);
  QByteArray out;
  out.reserve(spec.lastSlot * 64);
  csv_text::AppendLine(out, {cp1250::encode(QString::fromUtf8(spec.title))});
  out.append(cp1250::encode(spec.Headings()));
  out.append('\n');
  if (image.size() < spec.table.end()) return out;
  QList<QByteArray> fields;
  for (int n = 1; n <= spec.lastSlot; ++n) {
    const quint8* rec = Bytes(image, spec.table.recordOffset(n));
    if (!SlotUsed(spec, rec)) continue;
    fields.clear();
    for (const Column& c : spec.columns) fields.append(ExportField(c, rec));
    csv_text::AppendLine(out, fields);
  }
  return out;
}

// Example: "C:/kasa/baza.BKF" with Goods gives "C:/kasa/baza_towary.csv".
QString ProposedName(const QString& basePath, Table table) {
  QString name = basePath;
  if (name.endsWith(QStringLiteral(".bkf"), Qt::CaseInsensitive)) name.chop(4);
  return name + QString::fromUtf8(Spec(table).suffix) + QStringLiteral(".csv");
}

// With a BOM the rest is read as UTF-8 without checking validity. Without one, the text decoded as
// UTF-8 wins only if it had no errors and every character exists in Windows-1250; plain ASCII
// reads the same either way.
QString DecodeFile(const QByteArray& bytes) {
  static const QByteArray kBom("\xEF\xBB\xBF");
  if (bytes.startsWith(kBom)) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    return utf8.decode(QByteArrayView(bytes).sliced(kBom.size()));
  }
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = utf8.decode(bytes);
  if (!utf8.hasError() && cp1250::canEncode(text)) return text;
  return cp1250::decode(bytes);
}

// Blank rows are dropped first, so the title is the first non-blank row and the headings the
// second; the heading row's content is not checked. A missing trailing field reads as empty, which
// the Number, Integer, Amount, Ptu and Rate columns refuse and the Text, Barcode and Password
// columns accept.
ImportResult Parse(const QByteArray& fileBytes) {
  ImportResult result;
  std::vector<csv_text::Row> rows = csv_text::ReadRows(DecodeFile(fileBytes));
  std::erase_if(rows, [](const csv_text::Row& r) { return r.IsBlank(); });
  if (!rows.empty()) result.spec = SpecForTitle(rows.front().fields.value(0));
  if (!result.spec) {
    result.error = QString::fromUtf8(kUnknownTitle);
    return result;
  }
  const TableSpec& spec = *result.spec;
  const int size = spec.table.recordSize;
  // Line 1 is the title, line 2 the headings.
  for (size_t i = 2; i < rows.size(); ++i) {
    const csv_text::Row& row = rows[i];
    const Column& numberColumn = spec.columns.front();
    const QString numberText = row.fields.value(0);
    // Refused here rather than in ImportField so a bad number stops the import, while a
    // well-formed number outside the slots is only skipped.
    if (numberText.trimmed().isEmpty() || !Integer(numberText)) {
      result.error = LineError(row.line, numberColumn, numberText,
                               numberText.trimmed().isEmpty()
                                   ? QStringLiteral("brak wartości")
                                   : QStringLiteral("to nie jest liczba całkowita"));
      break;
    }
    const qint64 n = *Integer(numberText);
    if (n < 1 || n > spec.lastSlot) {
      ++result.skipped;
      continue;
    }
    // Every record starts zeroed and Apply replaces it whole, so fields without a column become
    // zero in the image.
    ImportRecord record{int(n), QByteArray(size, '\0')};
    quint8* rec = reinterpret_cast<quint8*>(record.bytes.data());
    for (size_t k = 0; k < spec.columns.size(); ++k) {
      const QString value = row.fields.value(qsizetype(k));
      if (const auto reason = ImportField(spec.columns[k], value, rec)) {
        result.error = LineError(row.line, spec.columns[k], value, *reason);
        break;
      }
    }
    if (!result.error.isEmpty()) break;
    result.records.push_back(std::move(record));
  }
  // An error on a later line clears the records taken from earlier lines as well.
  if (!result.error.isEmpty()) result.records.clear();
  return result;
}

// Returns the image unchanged when the result is not ok or the image is shorter than the table's
// end. Records are written in file order, so of two lines with one number the later one wins.
QByteArray Apply(const QByteArray& image, const ImportResult& result) {
  QByteArray out = image;
  if (!result.ok() || out.size() < result.spec->table.end()) return out;
  for (const ImportRecord& r : result.records)
    out.replace(result.spec->table.recordOffset(r.number), r.bytes.size(), r.bytes);
  return out;
}

// problem may be null; then a refusal gives no message.
std::optional<QByteArray> ReadFile(const QString& path, QString* problem) {
  const QFileInfo info(path);
  const QString shown = QDir::toNativeSeparators(path);
  auto refuse = [problem](const QString& text) -> std::optional<QByteArray> {
    if (problem) *problem = text;
    return std::nullopt;
  };
  // Only regular files, so a folder or a pipe never blocks the window.
  if (!info.isFile()) return refuse(QStringLiteral("„%1” nie jest plikiem CSV.").arg(shown));
  if (info.size() > kMaxFileBytes)
    return refuse(QStringLiteral("Plik „%1” jest za duży na plik CSV bazy.").arg(shown));
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    return refuse(QStringLiteral("Nie można odczytać pliku „%1”.").arg(shown));
  return f.readAll();
}

// A refused write clears the records and sets kWriteError, while spec and skipped stay as Parse
// left them.
ImportResult ImportInto(TDatabaseImage& image, const QByteArray& fileBytes) {
  ImportResult result = Parse(fileBytes);
  if (!result.ok()) return result;
  if (!image.Replace(Apply(image.Bytes(), result))) {
    result.records.clear();
    result.error = QString::fromUtf8(kWriteError);
  }
  return result;
}

}  // namespace table_exchange
