/*
 * Synchronises goods between the PC's database image and the cash register without widgets. A byte
 * copy of the register's goods table, filled by Download and patched after accepted transfers,
 * feeds the register list; the image feeds the PC list, and lists are rebuilt, dropping ticks,
 * after changes. Sends and deletes go out as one numbered batch of frames, waiting longer on a
 * ReplyWait answer and stopping early on errors or abort. Writes into the image mark the session
 * modified; an optional SyncProgress shows state and pumps events.
 */
#include "sync/GoodsSync.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <cstring>

#include "commands/DownloadCommands.h"
#include "commands/UploadCommands.h"
#include "editors/GoodsEditor.h"
#include "image/FormatAmount.h"
#include "image/GoodsRecord.h"
#include "image/ImageLayout.h"
#include "image/TDatabaseImage.h"
#include "link/Frame.h"
#include "link/RegisterErrorTable.h"
#include "link/Replies.h"
#include "link/TRegisterLink.h"
#include "platform/Bytes.h"
#include "platform/Clock.h"
#include "platform/Prompts.h"

namespace {

using RG = RegisterGoodsRecord;
// This is the image offset of the barcode; image bytes 49..66 move as one block into the register
// copy, and the barcode alone moves back.
constexpr int kImageBarcodeAt = 49;
constexpr int kImageRefsAt = 62;     // group .. HALO index
constexpr int kRefsWidth = 5;        // group, tandem, fixed, whole, HALO
constexpr int kImageTailWidth = 18;  // image bytes 49..66
constexpr int kImageUnitAt = 67;
constexpr int kPcNumberWidth = 6;
constexpr int kPcNameWidth = 20;
constexpr int kRegisterNameWidth = 22;
constexpr int kPriceWidth = 10;
constexpr int kPrintPluWidth = 6;
constexpr int kPrintPluMoved = 4;
// Below 1000 entries the red part rises as n / 4, e.g. 400 gives (100, 250, 0); 1000 is yellow;
// above it green falls, 1600 giving (250, 100, 0) and 2000 or more pure red.
constexpr int kYellowAt = 1000;
constexpr int kFull = 250;

// Ok and Done both count as taken; Done also ends the batch in the callers.
bool Accepted(ReplyResult r) {
  return r == ReplyOk || r == ReplyDone;
}

// Sequence numbers start at 1 and step by one, so the first frame has low byte 1, as does every
// 256th after it; those frames get the longer wait.
bool LowByteIsOne(quint16 s) {
  return (s & 0xFF) == 1;
}

// This uses the entries' column widths so the captions line up: the PC name column is 20
// characters, the register one 22.
QString CaptionLine(int nameWidth) {
  return QStringLiteral("Numer").leftJustified(kPcNumberWidth) +
         QStringLiteral("Nazwa").leftJustified(nameWidth) + QLatin1Char(' ') +
         QStringLiteral("Cena").rightJustified(kPriceWidth);
}

}  // namespace

GoodsSync::GoodsSync(const EditorSession& session, SyncProgress* progress)
    : s_(session), progress_(progress), copy_(RG::kCopyBytes, '\0') {}

void GoodsSync::Show(const QString& text) {
  s_.prompts.showMessage(text, {}, PromptIcon::Information);
}
bool GoodsSync::BaseReady() {
  if (HasBase(s_.State()) && !s_.image.Failed()) return true;
  s_.prompts.showMessage(QString::fromUtf8(GoodsEditor::kNoBaseToSend), {}, PromptIcon::Warning);
  return false;
}

void GoodsSync::Busy(bool busy) {
  if (progress_) progress_->setBusy(busy);
}
void GoodsSync::Pump() {
  if (progress_) progress_->processEvents();
}

int GoodsSync::Ticked(const std::vector<SyncEntry>& list) {
  return int(std::count_if(list.begin(), list.end(), [](const SyncEntry& e) { return e.ticked; }));
}

// "n. " is right-justified into 6, the name is cut or padded to exactly 20, and the price is
// right-justified into 10; e.g. PLU 7 starts "   7. ".
QString GoodsSync::PcEntryText(int plu, const QString& name, qint32 price, char ptu) {
  return (QString::number(plu) + QStringLiteral(". ")).rightJustified(kPcNumberWidth) +
         name.leftJustified(kPcNameWidth, QLatin1Char(' '), true) + QLatin1Char(' ') +
         FormatAmount(price).rightJustified(kPriceWidth) + QLatin1Char(' ') + QLatin1Char(ptu);
}

QString GoodsSync::RegisterEntryText(int plu, const QString& name, qint32 price, char ptu) {
  return (QString::number(plu) + QStringLiteral(". ")).leftJustified(kPcNumberWidth) +
         name.leftJustified(kRegisterNameWidth, QLatin1Char(' '), true) + QLatin1Char(' ') +
         FormatAmount(price).rightJustified(kPriceWidth) + QLatin1Char(' ') + QLatin1Char(ptu);
}

// Number, name, a space, the price, a space, the VAT letter.
const int GoodsSync::kPcEntryLength = kPcNumberWidth + kPcNameWidth + 1 + kPriceWidth + 2;
const int GoodsSync::kRegisterEntryLength =
    kPcNumberWidth + kRegisterNameWidth + 1 + kPriceWidth + 2;

QString GoodsSync::PcCaption() {
  return CaptionLine(kPcNameWidth);
}

QString GoodsSync::RegisterCaption() {
  return CaptionLine(kRegisterNameWidth);
}

QColor GoodsSync::OccupancyColour(int n) {
  if (n < kYellowAt) return QColor(n / 4, kFull, 0);
  if (n == kYellowAt) return QColor(kFull, kFull, 0);
  return QColor(kFull, qMax(0, 2 * kFull - n / 4), 0);
}

void GoodsSync::BuildPcList() {
  pc_.clear();
  for (int n = GoodsRecord::kFirstNumber; n <= GoodsRecord::kLastNumber; ++n) {
    if (!s_.image.IsGoodsSlotUsed(n)) continue;
    const GoodsRecord r = s_.image.ReadGoodsRecord(n);
    pc_.push_back({n, PcEntryText(n, r.Name, r.Price, r.PtuLetter), false});
  }
}

// A slot counts as used when either of its first two bytes, where Download's frame body puts the
// PLU, is nonzero; numbers outside the table are never used, so no index leaves the copy.
bool GoodsSync::IsRegisterRecordUsed(int n) const {
  if (!IsGoodsNumber(n)) return false;
  const int at = (n - 1) * RG::kSize;
  return copy_[at] != 0 || copy_[at + 1] != 0;
}

RegisterGoodsRecord GoodsSync::RegisterRecord(int n) const {
  if (!IsGoodsNumber(n)) return {};
  return RG::Decode(reinterpret_cast<const quint8*>(copy_.constData()) + (n - 1) * RG::kSize);
}

void GoodsSync::BuildRegisterList() {
  register_.clear();
  for (int n = 1; n <= RG::kRecords; ++n) {
    if (!IsRegisterRecordUsed(n)) continue;
    const RG r = RegisterRecord(n);
    register_.push_back({n, RegisterEntryText(n, r.name, r.price, r.ptu), false});
  }
}

void GoodsSync::TickAll(std::vector<SyncEntry>& list, bool tick) {
  for (auto& e : list) e.ticked = tick;
}

int GoodsSync::Download() {
  TRegisterLink& link = s_.link;
  Busy(true);
  link.UserAbort = false;
  if (progress_) progress_->showPanel(SyncProgress::Panel::Import, 0);
  link.FlushInput();
  RequestTable(link, downloads::kGoods);
  // The copy is zeroed first, so records the register no longer holds drop out of the rebuilt
  // list.
  copy_.fill('\0');
  register_.clear();
  int count = 0;
  const DownloadOutcome out = ReadRecords(
      link, downloads::kGoods.frameLength, downloads::kGoods.shortestFrame,
      [&](const quint8* f, int) {
        const quint8* body = f + frame::kBodyAt;
        const int plu = bytes::getU16(body);
        // A record the register numbers outside the table has no place in the copy.
        if (!IsGoodsNumber(plu)) return;
        // The body starts with the PLU and lands whole in slot plu - 1.
        std::memcpy(copy_.data() + (plu - 1) * RG::kSize, body, RG::kSize);
        ++count;
        if (progress_) progress_->setCount(count, 0);
      },
      [this] { Pump(); });
  downloaded_ = true;
  lastDownload_ = {count, 0, out.failed()};
  if (progress_) progress_->hidePanel();
  BuildRegisterList();
  Busy(false);
  return count;
}

// The copy is updated from the image instead of downloading again: the shared head matches in both
// layouts, image bytes 49..66 land at RG::kBarcodeAt, and other copy bytes keep their values.
void GoodsSync::RefreshFromImage(int n) {
  const QByteArray rec = s_.image.ReadBytes(image::kGoods.recordOffset(n), GoodsRecord::kSize);
  char* dst = copy_.data() + (n - 1) * RG::kSize;
  std::memcpy(dst, rec.constData(), RG::kSharedHead);
  std::memcpy(dst + RG::kBarcodeAt, rec.constData() + kImageBarcodeAt, kImageTailWidth);
}

TransferResult GoodsSync::CopyToRegister(bool confirm) {
  TRegisterLink& link = s_.link;
  link.UserAbort = false;
  link.FlushInput();
  if (progress_) progress_->setErrors(0);
  const int total = Ticked(pc_);
  if (total == 0) return {};
  if (!BaseReady()) return {0, 0, true};

  Busy(true);
  if (progress_) progress_->showPanel(SyncProgress::Panel::Send, total);
  QString report = QString::fromUtf8(kErrorReportHead);
  quint16 s = 1;
  int accepted = 0;
  int k = 0;
  int errors = 0;

  for (const SyncEntry& e : pc_) {
    Pump();
    // An abort marks the next ticked frame as last, so the register closes the batch on it and the
    // loop stops after its reply.
    if (link.UserAbort) s |= frame::kLastFrameBit;
    if (e.ticked) {
      const int n = e.plu;
      if (++k == total) s |= frame::kLastFrameBit;
      link.ReceiveBuffer.fill(0);
      SendGoods(link, s_.image, n, confirm, s);
      s_.clock.sleep(kSendPauseMs);
      ReplyResult r = ReadReply(link);
      // After a wait reply, progress shows printing, the longer pause applies to frames with low
      // byte 1, then the buffer is cleared and read once more.
      if (r == ReplyWait) {
        if (progress_) progress_->setPrinting(true);
        s_.clock.sleep(LowByteIsOne(s) ? kSendWaitFirstMs : kSendWaitMs);
        if (progress_) progress_->setPrinting(false);
        link.ReceiveBuffer.fill(0);
        r = ReadReply(link);
      }
      if (Accepted(r)) {
        ++accepted;
        if (progress_) progress_->setCount(accepted, total);
        // The accepted record is copied from the image into the register copy, so the list rebuilt
        // at the end shows it.
        RefreshFromImage(n);
        s_.clock.sleep(kAcceptedPauseMs);
        // After the frame marked last the register has closed the batch.
        if (r == ReplyDone || (s & frame::kLastFrameBit)) break;
      } else if (r == ReplyError) {
        ++errors;
        report += QLatin1Char('\n') + QString::number(n) + QLatin1Char('.') +
                  s_.image.ReadGoodsName(n) + QStringLiteral(" - ") +
                  RegisterErrorText(link.ReceiveBuffer[kErrorCodeAt]);
        if (progress_) progress_->setErrors(errors);
        if (s & frame::kLastFrameBit) break;
      } else {
        // Only what this answer brought decides; the flush below reads on.
        const bool registerAnswered = link.ReceiveBuffer[0] == frame::kStx;
        link.FlushInput();
        // This early return skips the register list rebuild and reports the batch as failed.
        Show(registerAnswered
                 ? QStringLiteral("Wykonaj raport sprzedaży i raport dobowy! Niezerowa sprzedaż "
                                  "towaru. Zaprogramowano %1 towarów.")
                       .arg(accepted)
                 : QStringLiteral("Wystąpił błąd transmisji. Zaprogramowano %1 towarów.")
                       .arg(accepted));
        if (progress_) progress_->hidePanel();
        Busy(false);
        return {accepted, errors, true};
      }
    }
    // s advances for each listed entry, ticked or not.
    ++s;
  }

  if (progress_) progress_->hidePanel();
  BuildRegisterList();
  QString done = QStringLiteral(" Zaprogramowano %1 towarów.").arg(accepted);
  if (errors > 0) done += QStringLiteral(" Nie udało się zaprogramować %1 towarów.").arg(errors);
  Show(done);
  if (errors > 0) Show(report);
  Busy(false);
  return {accepted, errors, false};
}

// A full image record is built per ticked entry, zero outside the parts copied: the shared head,
// the barcode at image offset 49, and the five reference bytes at 62.
void GoodsSync::CopyToPc() {
  if (Ticked(register_) == 0 || !BaseReady()) return;
  bool wrote = false;
  for (const SyncEntry& e : register_) {
    if (!e.ticked || !IsRegisterRecordUsed(e.plu)) continue;
    const int n = e.plu;
    const char* src = copy_.constData() + (n - 1) * RG::kSize;
    QByteArray rec(GoodsRecord::kSize, '\0');
    std::memcpy(rec.data(), src, RG::kSharedHead);
    QByteArray code(src + RG::kBarcodeAt, RG::kBarcodeWidth);
    // Spaces in the register barcode become '0' characters in the image.
    code.replace(' ', '0');
    rec.replace(kImageBarcodeAt, RG::kBarcodeWidth, code);
    std::memcpy(rec.data() + kImageRefsAt, src + RG::kGroupAt, kRefsWidth);
    // The register knows no unit: the PC record's own stays (none for a new one).
    const int at = image::kGoods.recordOffset(n);
    rec[kImageUnitAt] =
        s_.image.IsGoodsSlotUsed(n) ? char(s_.image.ReadByte(at + kImageUnitAt)) : '\0';
    // The write stands first in the || so it runs even once wrote is true.
    wrote = s_.image.WriteBytes(at, rec) || wrote;
  }
  if (wrote) s_.MarkModified();
  BuildPcList();
}

void GoodsSync::DeleteOnPc() {
  if (Ticked(pc_) == 0) return;
  if (!HasBase(s_.State()) || s_.image.Failed()) {
    s_.prompts.showMessage(QString::fromUtf8(kNoOpenBase), {}, PromptIcon::Warning);
    return;
  }
  // An entry goes only when its record is gone from the image, so the list
  // shows what the image holds.
  bool deleted = false;
  // The walk goes backwards so erasing an entry does not shift the ones still to visit.
  for (int i = int(pc_.size()) - 1; i >= 0; --i) {
    if (!pc_[size_t(i)].ticked) continue;
    if (!s_.image.ZeroFill(image::kGoods.recordOffset(pc_[size_t(i)].plu), GoodsRecord::kSize))
      continue;
    pc_.erase(pc_.begin() + i);
    deleted = true;
  }
  // A delete is an edit like any other: leaving it unmarked would let the
  // program end without offering to save it.
  if (deleted) s_.MarkModified();
}

void GoodsSync::DeleteOnRegister(bool confirm) {
  TRegisterLink& link = s_.link;
  link.UserAbort = false;
  link.FlushInput();
  const int total = Ticked(register_);
  if (total == 0) return;

  if (progress_) progress_->setCount(0, total);
  Busy(true);
  if (progress_) progress_->showPanel(SyncProgress::Panel::Delete, total);
  quint16 s = 1;
  // k starts at 1 and rises after each ticked frame, so the last ticked entry meets k == total.
  int k = 1;
  int deleted = 0;
  for (const SyncEntry& e : register_) {
    Pump();
    if (link.UserAbort) s |= frame::kLastFrameBit;
    // Unlike CopyToRegister, s advances only for ticked entries.
    if (!e.ticked) continue;
    const int n = e.plu;
    if (k == total) s |= frame::kLastFrameBit;
    link.ReceiveBuffer.fill(0);
    DeleteGoods(link, n, RegisterRecord(n).name, confirm, s);
    ReplyResult r = ReadReply(link);
    if (r == ReplyWait) {
      if (progress_) progress_->setPrinting(true);
      s_.clock.sleep(LowByteIsOne(s) ? kDeleteWaitFirstMs : kDeleteWaitMs);
      if (progress_) progress_->setPrinting(false);
      r = ReadReply(link);
    }
    ++k;
    // This is read before the increment, so the last-frame test uses the number just sent.
    const bool wasLast = (s & frame::kLastFrameBit) != 0;
    ++s;
    if (Accepted(r)) {
      ++deleted;
      if (progress_) progress_->setCount(deleted, total);
      // Zeroing the slot makes it unused, so the rebuilt list drops the deleted record.
      std::memset(copy_.data() + (n - 1) * RG::kSize, 0, RG::kSize);
      if (r == ReplyDone || wasLast) break;
      continue;
    }
    // Any reply other than a taken one ends the batch; only an error reply brings a message.
    if (r == ReplyError) ShowRegisterError(s_.prompts, link.ReceiveBuffer[kErrorCodeAt]);
    break;
  }
  Busy(false);
  if (progress_) progress_->hidePanel();
  BuildRegisterList();
}

void GoodsSync::TickUnsold(const QString& daysText, const QDate& today) {
  BuildRegisterList();
  bool ok = false;
  const int days = daysText.trimmed().toInt(&ok);
  // A bad number leaves the freshly rebuilt list all unticked.
  if (!ok) return;
  // An entry is ticked when its last sale lies more than days back: with 30 days, a sale 31 days
  // ago ticks it and one 30 days ago does not.
  for (SyncEntry& e : register_)
    e.ticked = days < RegisterRecord(e.plu).lastSaleDay().daysTo(today);
}

bool GoodsSync::TickByNumbers(const QString& fromText, const QString& toText) {
  bool okFrom = true;
  bool okTo = true;
  // An empty field means an open end, 1 or kLastNumber; a field of only spaces is not empty and so
  // fails to parse.
  int from = fromText.isEmpty() ? 1 : fromText.trimmed().toInt(&okFrom);
  int to = toText.isEmpty() ? GoodsRecord::kLastNumber : toText.trimmed().toInt(&okTo);
  if (!okFrom || !okTo || to < from) {
    s_.prompts.showMessage(QString::fromUtf8(kBadRange), {}, PromptIcon::Warning);
    return false;
  }
  // A from of 0 or below becomes 1, and a to beyond kLastNumber becomes kLastNumber.
  from = qMax(from, 1);
  to = qMin(to, int(GoodsRecord::kLastNumber));
  for (SyncEntry& e : register_) e.ticked = e.plu >= from && e.plu <= to;
  return true;
}

int GoodsSync::VerifyBarcodes() {
  if (!BaseReady()) return 0;
  // The comparison runs against a fresh copy; Download also rebuilds the register list.
  Download();
  TRegisterLink& link = s_.link;
  quint16 s = frame::kSingleFrame;
  int compared = 0;
  int sent = 0;
  // Every register entry is walked; only goods that both sides hold compare.
  for (const SyncEntry& e : register_) {
    const int n = e.plu;
    if (!s_.image.IsGoodsSlotUsed(n)) continue;
    ++compared;
    // The image barcode is read as Latin-1 text to compare with the register record's digits; any
    // difference re-sends the whole record.
    const QString pcCode = QString::fromLatin1(
        s_.image.ReadBytes(image::kGoods.recordOffset(n) + kImageBarcodeAt, RG::kBarcodeWidth));
    if (pcCode == RegisterRecord(n).barcodeDigits()) continue;
    link.FlushInput();
    SendGoods(link, s_.image, n, false, s);
    ReplyResult r = ReadReply(link);
    if (r == ReplyWait) {
      s_.clock.sleep(LowByteIsOne(s) ? kVerifyWaitFirstMs : kVerifyWaitMs);
      r = ReadReply(link);
    }
    ++s;
    ++sent;
  }
  if (sent > 0) {
    Show(QString::fromUtf8(kVerifyDiffers));
    Download();
  } else {
    Show(QStringLiteral("Poprawnie zweryfikowano %1 towarów. Nie stwierdzono błędów.")
             .arg(compared));
  }
  return sent;
}

// Each row holds the name in 20 characters, price, VAT letter, fixed or moving price, barcode and
// the PLU right-justified into 6; with PLU 12 the last four characters "  12" later move to the
// front.
std::vector<QString> GoodsSync::PrintLines(bool byName) {
  std::vector<QString> lines;
  for (int n = GoodsRecord::kFirstNumber; n <= GoodsRecord::kLastNumber; ++n) {
    if (!s_.image.IsGoodsSlotUsed(n)) continue;
    const GoodsRecord r = s_.image.ReadGoodsRecord(n);
    lines.push_back(
        r.Name.leftJustified(kPcNameWidth, QLatin1Char(' '), true) + QLatin1Char(' ') +
        FormatAmount(r.Price).rightJustified(kPriceWidth) + QLatin1Char(' ') +
        QLatin1Char(r.PtuLetter) + QStringLiteral("   ") +
        (r.FixedPrice == 1 ? QStringLiteral("    sztywna") : QStringLiteral("    ruchoma")) +
        QStringLiteral("   ") + r.Barcode + QString::number(n).rightJustified(kPrintPluWidth));
  }
  // Sorting compares the whole row, which starts with the name, using Polish collation.
  if (byName) {
    QCollator polish{QLocale(QLocale::Polish, QLocale::Poland)};
    std::sort(lines.begin(), lines.end(),
              [&](const QString& a, const QString& b) { return polish.compare(a, b) < 0; });
  }
  // The PLU leads each printed row.
  for (QString& l : lines)
    l = l.right(kPrintPluMoved) + QLatin1Char(' ') + l.chopped(kPrintPluMoved);
  return lines;
}
