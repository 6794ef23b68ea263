/*
 * Holds the per-goods sales records read from the register and turns them into list lines and CSV
 * bytes. It also clears the register's totals and exports the CSV. sales::Download empties the
 * SalesTable and requests 'X' or 'Y'; ReadRecords then hands each frame's body to Store, which
 * files it by goods number. ListLines and Csv walk the 2000 slots in order, skip unused ones, and
 * share the name, PTU, quantity and value helpers so the list and the file show the same text.
 */
#include "readout/SalesTable.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstring>

#include "commands/ControlCommands.h"
#include "commands/DownloadCommands.h"
#include "image/CsvText.h"
#include "image/FormatAmount.h"
#include "link/Replies.h"
#include "link/TRegisterLink.h"
#include "platform/Bytes.h"
#include "platform/Cp1250.h"
#include "platform/Prompts.h"
#include "platform/WholeFile.h"

namespace {

constexpr int kNumberWidth = 6;
// The number column and the name together fill 48 characters, so a 42-byte name after the 6-wide
// number ends exactly at the column.
constexpr int kNameEnds = 48;
constexpr int kQuantityWidth = 12;
constexpr int kValueWidth = 10;
constexpr int kQuantityDigits = 5;
constexpr int kQuantityDecimals = 4;
// A 62-byte frame carries one 53-byte record at the frame's body offset.
constexpr int kRecordLength = 62;  // sales data frame

// The goods number is the first two bytes; 0 marks a free slot.
int NumberOf(const quint8* record) {
  return bytes::getU16(record);
}

// The name's bytes up to the first 0x00, at most 42 of them.
QByteArray NameBytes(const quint8* record) {
  const char* p = reinterpret_cast<const char*>(record + SalesTable::kNameAt);
  // The search is limited to 42 bytes, so a name with no zero takes all 42.
  const void* zero = std::memchr(p, 0, SalesTable::kNameWidth);
  const qsizetype n = zero ? static_cast<const char*>(zero) - p : SalesTable::kNameWidth;
  return QByteArray(p, n);
}

// The letter is a byte of the register's own; a 0x00 there is no letter.
QByteArray PtuBytes(const quint8* record) {
  const char c = char(record[SalesTable::kPtuAt]);
  return c ? QByteArray(1, c) : QByteArray();
}

}  // namespace

// 2000 × 53 = 106000 zero bytes; a zeroed slot counts as not in use.
SalesTable::SalesTable() : bytes_(size_t(kSlots) * kRecordSize, 0) {}

void SalesTable::Clear() {
  std::fill(bytes_.begin(), bytes_.end(), quint8(0));
}

bool SalesTable::Store(const quint8* record) {
  const int n = NumberOf(record);
  // A number of 0 or above 2000 would address outside bytes_; goods 2000 lands at 1999 × 53 =
  // 105947.
  if (n < 1 || n > kSlots) return false;
  // A later record with the same goods number overwrites the earlier one.
  std::memcpy(bytes_.data() + size_t(n - 1) * kRecordSize, record, kRecordSize);
  return true;
}

bool SalesTable::InUse(int slot) const {
  const quint8* r = Slot(slot);
  // Same test as a non-zero goods number, checked on the raw bytes without decoding them.
  return r[0] != 0 || r[1] != 0;
}

int SalesTable::Count() const {
  int n = 0;
  for (int i = 0; i < kSlots; ++i) n += InUse(i) ? 1 : 0;
  return n;
}

QString SalesTable::Quantity(qint32 tenThousandths) {
  const bool negative = tenThousandths < 0;
  // The negation is done in unsigned arithmetic, so the most negative qint32 gives 2147483648
  // without overflow.
  const quint32 magnitude = negative ? 0u - quint32(tenThousandths) : quint32(tenThousandths);
  // Padding to 5 digits keeps a digit before the comma: 5 becomes "00005" and then "0,0005";
  // 123456 becomes "12,3456".
  QString digits = QString::number(magnitude).rightJustified(kQuantityDigits, QLatin1Char('0'));
  digits.insert(digits.size() - kQuantityDecimals, QLatin1Char(','));
  return negative ? QLatin1Char('-') + digits : digits;
}

QString SalesTable::Value(qint32 hundredths) {
  return FormatAmount(hundredths);
}

// Goods 7 gives "   7. " (6 wide), then the name, all padded to 48. Next come a space, the PTU
// letter or a space, a space, the quantity right-aligned in 12, a space and the value in 10.
// Justifying never truncates, so overlong text shifts the later columns.
QString SalesTable::ListLine(const quint8* record) {
  QString line = QString::number(NumberOf(record)) + QStringLiteral(". ");
  line = line.rightJustified(kNumberWidth, QLatin1Char(' '));
  line += cp1250::decode(NameBytes(record));
  line = line.leftJustified(kNameEnds, QLatin1Char(' '));
  const QByteArray ptu = PtuBytes(record);
  line += QLatin1Char(' ');
  line += ptu.isEmpty() ? QStringLiteral(" ") : cp1250::decode(ptu);
  line += QLatin1Char(' ');
  line += Quantity(bytes::getI32(record + kQuantityAt)).rightJustified(kQuantityWidth);
  line += QLatin1Char(' ');
  line += Value(bytes::getI32(record + kValueAt)).rightJustified(kValueWidth);
  return line;
}

// "PTU" spans columns 48-50 over the letter at 49, and the quantity and value captions end where
// their numbers end, at 62 and 73.
QString SalesTable::CaptionLine() {
  return QStringLiteral("Numer ") +
         QStringLiteral("Nazwa").leftJustified(kNameEnds - kNumberWidth) + QStringLiteral("PTU") +
         QStringLiteral("Ilość").rightJustified(kQuantityWidth) + QLatin1Char(' ') +
         QStringLiteral("Wartość").rightJustified(kValueWidth);
}

QStringList SalesTable::ListLines() const {
  QStringList lines;
  for (int i = 0; i < kSlots; ++i)
    if (InUse(i)) lines << ListLine(Slot(i));
  return lines;
}

// The captions are encoded to Windows-1250; the caption row has a sixth, empty field, while data
// rows have five.
QByteArray SalesTable::Csv() const {
  QByteArray out;
  csv_text::AppendLine(out, {"Numer", "Nazwa", "PTU", cp1250::encode(QStringLiteral("Ilość")),
                             cp1250::encode(QStringLiteral("Wartość")), QByteArray()});
  for (int i = 0; i < kSlots; ++i) {
    if (!InUse(i)) continue;
    const quint8* r = Slot(i);
    // The name and PTU bytes go into the file as the register sent them, with no decode and
    // re-encode; the quantity and value are ASCII digits, comma and minus.
    csv_text::AppendLine(out, {QByteArray::number(NumberOf(r)), NameBytes(r), PtuBytes(r),
                               Quantity(bytes::getI32(r + kQuantityAt)).toLatin1(),
                               Value(bytes::getI32(r + kValueAt)).toLatin1()});
  }
  return out;
}

namespace sales {

SalesDownload Download(TRegisterLink& link, SalesTable& table, bool nonZeroOnly,
                       const std::function<void(int stored)>& counted) {
  SalesDownload d;
  // Cleared first so that slots from an earlier download don't mix with this one, even if this one
  // fails.
  table.Clear();
  // Reset before the read so a cancel left over from earlier doesn't end this download at once.
  link.UserAbort = false;
  link.FlushInput();
  const TableDownload& request = nonZeroOnly ? downloads::kSoldGoods : downloads::kAllGoodsSales;
  if (!RequestTable(link, request)) {
    d.failed = true;
    return d;
  }
  const DownloadOutcome out =
      ReadRecords(link, kRecordLength, kRecordLength, [&](const quint8* f, int) {
        // Acknowledged like any record, but a number outside the table is
        // never written outside it.
        if (!table.Store(f + frame::kBodyAt)) {
          ++d.ignored;
          return;
        }
        ++d.stored;
        if (counted) counted(d.stored);
      });
  // The cancel belongs to this download only.
  link.UserAbort = false;
  d.failed = out.failed();
  d.empty = out.empty;
  return d;
}

ClearEnd ClearConfirmed(TRegisterLink& link) {
  link.FlushInput();
  // If the command cannot be sent, the result is NotCleared with no message from here.
  if (!SendClearSalesTotals(link)) return ClearEnd::NotCleared;
  const ReplyResult r = ReadReply(link);
  Prompts& p = link.prompts();
  switch (r) {
    case ReplyOk:
    case ReplyDone:
      p.showMessage(QString::fromUtf8(kCleared), {}, PromptIcon::Information);
      return ClearEnd::Cleared;
    // The register's error code is taken from the reply buffer at kErrorCodeAt.
    case ReplyError: ShowRegisterError(p, link.ReceiveBuffer[kErrorCodeAt]); break;
    case ReplyFailed:
      p.showMessage(QStringLiteral("Brak komunikacji."), {}, PromptIcon::Error);
      break;
    // Any other reply ends as NotCleared with no message.
    default: break;
  }
  return ClearEnd::NotCleared;
}

ClearEnd Clear(TRegisterLink& link) {
  if (!link.prompts().askYesNo(QString::fromUtf8(kClearQuestion), QStringLiteral("UWAGA!"),
                               PromptIcon::Warning))
    return ClearEnd::Declined;
  return ClearConfirmed(link);
}

QString ProposedName(const QDate& today) {
  return QStringLiteral("sprzedaz_") + today.toString(QStringLiteral("yyyy-MM-dd")) +
         QStringLiteral(".csv");
}

QString Export(Prompts& prompts, const SalesTable& table, const QDate& today,
               const QString& folder) {
  FileDialogRequest request;
  request.title = QStringLiteral("Eksportuj do CSV");
  request.filter = QStringLiteral("Pliki CSV (*.csv)");
  request.defaultSuffix = QStringLiteral("CSV");
  request.proposedName = ProposedName(today);
  request.folder = folder;
  const QString chosen = prompts.chooseSaveFile(request);
  // An empty choice means the dialog was cancelled.
  if (chosen.isEmpty()) return {};
  // Made absolute so the existence check, the messages and the returned path all name the same
  // file; messages show it with native separators.
  const QString path = QFileInfo(chosen).absoluteFilePath();
  const QString shown = QDir::toNativeSeparators(path);
  // Declining the overwrite returns empty with no message, just as a cancel does.
  if (QFileInfo::exists(path) &&
      !prompts.askYesNo(
          QStringLiteral("Plik ") + shown + QStringLiteral(" już istnieje. Kontynuować? "), {},
          PromptIcon::Warning))
    return {};
  // On a failed write, the message names the file and the result is empty.
  if (!whole_file::Written(path, table.Csv())) {
    prompts.showMessage(QString::fromUtf8(kWriteFailed) + shown, {}, PromptIcon::Error);
    return {};
  }
  return path;
}

}  // namespace sales
