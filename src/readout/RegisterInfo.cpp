/*
 * Decodes the register's identification and status frame into display text. Read requests the
 * block, reads the 4-byte head, takes the frame length from it and reads the rest into the same
 * buffer. FromFrame then walks the static Fields table, picks the short or long offsets and
 * widths, and formats each field with value according to its Rule. Info keeps one string per field
 * in Fields order, so values[i] lines up with Fields()[i] and with the window's i-th label;
 * ChangePlannedField indexes the same table.
 */
#include "readout/RegisterInfo.h"

#include "commands/DownloadCommands.h"
#include "image/FormatAmount.h"
#include "link/TRegisterLink.h"
#include "platform/Bytes.h"
#include "platform/Cp1250.h"
#include "platform/Prompts.h"

namespace register_info {

namespace {

constexpr int kHead = 4;         // bytes read first: STX, address, length
constexpr int kLengthLowAt = 2;  // the length field's low byte
constexpr int kBodyAt = 7;
// Frame bytes that are not body; subtracting this from the frame length gives the body size that
// bounds field reads.
constexpr int kEnvelope = 9;

const char* const kComDevices[] = {"Komputer PC", "Waga", "Skaner", "Brak"};
const char* const kUsbDevices[] = {"Brak", "Komputer PC"};

// Pads to two digits: 5 becomes "05"; wider values are left as they are.
QString two(int v) {
  return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// No padding: (5, 3, 105) gives "5-3-105".
QString dayMonthYear(int day, int month, int year) {
  return QStringLiteral("%1-%2-%3").arg(day).arg(month).arg(year);
}

// p holds century, year, month, day, hour and minute; the year is p[0] * 100 + p[1], so bytes 1
// and 5 give 105.
QString dayTime(const quint8* p, bool brak) {
  // With brak false (DayTimeSet), day 0 is still formatted: all-zero bytes give "00:00   0-0-0".
  if (brak && p[3] == 0) return QStringLiteral("brak");
  return two(p[4]) + QLatin1Char(':') + two(p[5]) + QStringLiteral("   ") +
         dayMonthYear(p[3], p[2], p[0] * 100 + p[1]);
}

// Any width other than 1 or 2 reads four bytes; every Number field in the table is 1, 2 or 4 wide.
quint32 number(const quint8* p, int width) {
  switch (width) {
    case 1: return p[0];
    case 2: return bytes::getU16(p);
    default: return bytes::getU32(p);
  }
}

// Callers pass a byte, so v is 0..255 and only the upper bound needs a check; ComPort 7 shows "7".
QString listed(int v, const char* const* names, int count) {
  // A value outside the list shows as it came, not as the last reading.
  return v < count ? QString::fromUtf8(names[v]) : QString::number(v);
}

// Each rule reads only the bytes its format needs from p; width matters only for Text and Number.
QString value(const Field& f, const quint8* p, int width) {
  switch (f.rule) {
    // The version is formatted as an amount in hundredths, so the 16-bit maximum 65535 shows as
    // "655,35".
    case Rule::Version: return FormatAmount(bytes::getU16(p));
    case Rule::Text: return cp1250::decodeField(reinterpret_cast<const char*>(p), width);
    case Rule::Number: return QString::number(number(p, width));
    case Rule::Mode: return QString::fromUtf8(p[0] == 1 ? "FISKALNY" : "NIEFISKALNY");
    case Rule::Memory:
      return QString::fromUtf8(p[0] == 0 ? "OTWARTA" : "ZAMKNIĘTA. TYLKO DO ODCZYTU");
    case Rule::Date:
      // Only four bytes are used here: century, year, month and day, with no time.
      return p[3] == 0 ? QStringLiteral("brak") : dayMonthYear(p[3], p[2], p[0] * 100 + p[1]);
    case Rule::DayTime: return dayTime(p, true);
    case Rule::DayTimeSet: return dayTime(p, false);
    case Rule::Medium: return p[0] == 0 ? QStringLiteral("Niezainicjowany") : QString::number(p[0]);
    case Rule::YesNo: return QString::fromUtf8(p[0] != 0 ? "TAK" : "NIE");
    case Rule::ChangeDate:
      if (p[3] == 0) return QStringLiteral("brak");
      return two(p[4]) + QLatin1Char(':') + two(p[5]) + QStringLiteral("   ") +
             dayMonthYear(p[3], p[2], bytes::getU16(p));
    case Rule::ComPort: return listed(p[0], kComDevices, 4);
    case Rule::UsbPort: return listed(p[0], kUsbDevices, 2);
  }
  return {};
}

}  // namespace

// The table is built once, on the first call. The short and long offsets match up to the NIP and
// differ by 7 after it, because the long NIP takes 17 bytes instead of 10 (short 34 and long 41
// for the next field).
const std::vector<Field>& Fields() {
  using R = Rule;
  using G = Group;
  static const std::vector<Field> fields = {
      {"Wersja oprogramowania", "Wersja oprogramowania", 0, 0, 2, 2, R::Version, G::None},
      {"Oznaczenie pamięci z programem pracy", "Oznaczenie pamięci z programem pracy", 2, 2, 10, 10,
       R::Text, G::None},
      {"Numer unikatowy", "Numer unikatowy", 12, 12, 12, 12, R::Text, G::None},
      {"NIP", "NIP", 24, 24, 10, 17, R::Text, G::None},
      {"Sygnatura pamięci fiskalnej", "Sygnatura pamięci fiskalnej", 34, 41, 2, 2, R::Number,
       G::None},
      {"Tryb pracy", "Tryb pracy", 36, 43, 1, 1, R::Mode, G::None},
      {"Stan pamięci", "Stan pamięci", 37, 44, 1, 1, R::Memory, G::None},
      {"Data ostatniego zapisu do pamięci fiskalnej", "Data ostatniego zapisu do pamięci fiskalnej",
       38, 45, 4, 4, R::Date, G::None},
      {"Godzina i data wykonania", "Godzina i data wykonania ostatniego raportu dobowego", 42, 49,
       6, 6, R::DayTime, G::DailyReport},
      {"Numer raportu", "Numer ostatniego raportu dobowego", 48, 55, 2, 2, R::Number,
       G::DailyReport},
      {"Numer nośnika kopii elektronicznej", "Numer nośnika kopii elektronicznej", 50, 57, 1, 1,
       R::Medium, G::None},
      {"Liczba zerowań RAM", "Liczba zerowań RAM", 51, 58, 1, 1, R::Number, G::None},
      {"Liczba wydanych paragonów od ostatniego raportu dobowego",
       "Liczba wydanych paragonów od ostatniego raportu dobowego", 52, 59, 2, 2, R::Number,
       G::None},
      {"Liczba wydanych paragonów od fiskalizacji", "Liczba wydanych paragonów od fiskalizacji", 54,
       61, 4, 4, R::Number, G::None},
      {"Sprzedaż rozpoczęta", "Sprzedaż rozpoczęta", 58, 65, 1, 1, R::YesNo, G::None},
      {"Tryb serwisowy", "Tryb serwisowy", 59, 66, 1, 1, R::YesNo, G::None},
      {"Zaprogramowany nagłówek", "Zaprogramowany nagłówek", 60, 67, 1, 1, R::YesNo, G::None},
      {"Ilość zapisów stawek PTU", "Ilość zapisów stawek PTU", 61, 68, 1, 1, R::Number, G::None},
      {"Numer kasy", "Numer kasy", 62, 69, 1, 1, R::Number, G::None},
      {"Nazwa zalogowanego kasjera", "Nazwa zalogowanego kasjera", 63, 70, 21, 21, R::Text,
       G::None},
      {"Symbol waluty ewidencyjnej", "Symbol waluty ewidencyjnej", 84, 91, 3, 3, R::Text, G::None},
      {"Data zaprogramowania waluty ewidencyjnej", "Data zaprogramowania waluty ewidencyjnej", 87,
       94, 6, 6, R::DayTimeSet, G::None},
      {"Zaprogramowana zmiana\nwaluty ewidencyjnej", "Zaprogramowana zmiana waluty ewidencyjnej",
       93, 100, 1, 1, R::YesNo, G::CurrencyChange},
      {"Symbol nowej\nwaluty ewidencyjnej", "Symbol nowej waluty ewidencyjnej", 94, 101, 3, 3,
       R::Text, G::CurrencyChange},
      {"Data zmiany\nwaluty ewidencyjnej", "Data zmiany waluty ewidencyjnej", 97, 104, 6, 6,
       R::ChangeDate, G::CurrencyChange},
      {"COM A", "Port COM A", 103, 110, 1, 1, R::ComPort, G::Ports},
      {"COM B", "Port COM B", 104, 111, 1, 1, R::ComPort, G::Ports},
      {"USB", "Port USB", 105, 112, 1, 1, R::UsbPort, G::Ports},
      // In the short frame these two bytes are its checksum and ETX.
      {"Rozmiar karty kopii elektronicznej", "Rozmiar karty kopii elektronicznej", 106, 113, 2, 2,
       R::Number, G::None},
  };
  return fields;
}

// 22 is the zero-based position of "Zaprogramowana zmiana" in Fields. Adding or removing an
// earlier entry must change it, because FromFrame and the window's Show rely on it and on the two
// entries after it.
int ChangePlannedField() {
  return 22;
}

// values.value(i) yields an empty string past the end, so every field still gets a line.
QStringList Info::Lines() const {
  QStringList lines;
  const auto& fields = Fields();
  for (size_t i = 0; i < fields.size(); ++i)
    lines << QString::fromUtf8(fields[i].name) + QStringLiteral(": ") + values.value(int(i));
  return lines;
}

Info FromFrame(const quint8* frame, bool longLayout) {
  Info info;
  info.longLayout = longLayout;
  // Short frame: 115 - 9 = 106 body bytes; long frame: 124 - 9 = 115.
  const int bodySize = (longLayout ? kLongFrame : kShortFrame) - kEnvelope;
  const quint8* body = frame + kBodyAt;
  for (const Field& f : Fields()) {
    const int at = longLayout ? f.longAt : f.shortAt;
    const int width = longLayout ? f.longWidth : f.width;
    // A field that would reach past the body stays empty. The last field, at 106 with width 2,
    // reaches 108 > 106 in the short frame, but 113 + 2 = 115 fits in the long one.
    info.values << (at + width <= bodySize ? value(f, body + at, width) : QString());
  }
  const Field& planned = Fields()[size_t(ChangePlannedField())];
  // Taken from the raw byte rather than from the "TAK"/"NIE" text; offset 93 (short) or 100 (long)
  // lies inside both bodies.
  info.changePlanned = body[longLayout ? planned.longAt : planned.shortAt] != 0;
  return info;
}

// The frame is read in two steps because its size is known only from the length byte in the head.
std::optional<Info> Read(TRegisterLink& link) {
  auto fail = [&link]() -> std::optional<Info> {
    link.prompts().showMessage(QString::fromUtf8(kNoAnswer), {}, PromptIcon::Error);
    return std::nullopt;
  };
  link.FlushInput();
  if (!RequestTable(link, downloads::kRegisterInfo)) return std::nullopt;
  // A head shorter than 4 bytes counts as no answer and shows the message; when RequestTable
  // fails, this function returns without a message of its own.
  if (link.Read(kHead) < kHead) return fail();
  // Only the low byte is taken; both accepted lengths fit in it.
  const quint8 length = link.ReceiveBuffer[kLengthLowAt];
  // Any length other than 115 or 124 is also treated as no answer.
  if (length != kLongFrame && length != kShortFrame) return fail();
  const int rest = length - kHead;
  // The rest is read after the head (offset kHead), so the whole frame lies from offset 0; for a
  // long frame that is 124 - 4 = 120 more bytes.
  if (link.Read(rest, kHead) < rest) return fail();
  return FromFrame(link.ReceiveBuffer.data(), length == kLongFrame);
}

}  // namespace register_info
