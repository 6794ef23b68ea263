/*
 * Keeps one small table in step between the PC image and the register. It holds a byte copy of the
 * register's records: capacity slots of recordSize bytes, slot n at (n-1)*recordSize, and a zero
 * first byte marks an empty slot. It also keeps two entry lists, one built from the image and one
 * from that copy. Download fills the copy over the link and rebuilds the register list.
 * CopyToRegister and DeleteOnRegister send the ticked entries as one batch of numbered frames, the
 * last one flagged, and read one reply per frame. CopyToPc turns records from the copy into the PC
 * layout and writes them to the image; the SyncMember supplies the layouts, conversions, waits and
 * batch endings.
 */
#include "sync/TableSync.h"

#include <algorithm>
#include <cstring>

#include "image/FormatAmount.h"
#include "image/TDatabaseImage.h"
#include "link/Frame.h"
#include "link/Replies.h"
#include "link/TRegisterLink.h"
#include "platform/Bytes.h"
#include "platform/Clock.h"
#include "platform/Cp1250.h"
#include "platform/Prompts.h"

namespace {

constexpr int kEntryNumberWidth = 4;
constexpr int kNoSaleHour = 24;
constexpr int kPasswordAt = 22;
constexpr int kPasswordWidth = 4;
constexpr int kLoggedInAt = 246;

// True when the low byte of the frame field is 1; the senders use it to pick the longer wait for a
// batch's first frame.
bool FirstOfBatch(quint16 s) {
  return (s & 0xFF) == 1;
}

// Zero-pads to two digits, so 7 gives "07", for hours and minutes in the time details.
QString Two(int v) {
  return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

}  // namespace

// The copy is sized once for the member's full capacity and zero-filled, so every slot reads as
// unused until Download fills it. The member is held by reference and must outlive this object.
TableSync::TableSync(const EditorSession& session, const SyncMember& member, SyncProgress* progress)
    : s_(session),
      m_(member),
      progress_(progress),
      copy_(member.recordSize * member.capacity, '\0') {}

void TableSync::Show(const QString& text) {
  s_.prompts.showMessage(text, {}, PromptIcon::Information);
}
void TableSync::Busy(bool busy) {
  if (progress_) progress_->setBusy(busy);
}

int TableSync::Ticked(const std::vector<SyncEntry>& list) {
  return int(std::count_if(list.begin(), list.end(), [](const SyncEntry& e) { return e.ticked; }));
}

// Sets every entry to the toggle's value and then flips the toggle, so calls alternate: the first
// ticks all and the second clears all, whatever ticks were set by hand in between.
void TableSync::CheckAll(std::vector<SyncEntry>& list, bool& toggle) {
  for (SyncEntry& e : list) e.ticked = toggle;
  toggle = !toggle;
}

// Numbers are 1-based and out-of-range numbers count as unused. For example, with recordSize 32,
// slot 3 is used when byte 64 is nonzero.
bool TableSync::RegisterSlotUsed(int n) const {
  return n >= 1 && n <= m_.capacity && copy_[(n - 1) * m_.recordSize] != 0;
}

QByteArray TableSync::RegisterRecord(int n) const {
  // An out-of-range number gives a zeroed record of register size instead of failing, so callers
  // that decode a name still get valid bytes.
  if (n < 1 || n > m_.capacity) return QByteArray(m_.recordSize, '\0');
  return copy_.mid((n - 1) * m_.recordSize, m_.recordSize);
}

QByteArray TableSync::PcRecordOf(const QByteArray& r) const {
  // Starts from a zeroed record of PC size and copies each toPc run (count bytes from register
  // offset from to PC offset to). Bytes that no run covers stay zero.
  QByteArray pc(m_.pc.recordSize, '\0');
  for (const auto& c : m_.toPc) pc.replace(c.to, c.count, r.mid(c.from, c.count));
  return pc;
}

QString TableSync::EntryText(int number, const QByteArray& pcRecord) const {
  // The name starts at byte 1, after the byte that marks the record used. The number and dot are
  // padded to four characters, and the name is padded or cut to entryNameWidth before the member's
  // tail is added, so the columns line up.
  const QString name = cp1250::decodeField(pcRecord.constData() + 1, m_.pcNameWidth);
  return (QString::number(number) + QStringLiteral(". ")).leftJustified(kEntryNumberWidth) +
         name.leftJustified(m_.entryNameWidth, QLatin1Char(' '), true) + m_.tail(pcRecord);
}

int TableSync::EntryLength() const {
  return kEntryNumberWidth + m_.entryNameWidth + m_.tailWidth;
}

QString TableSync::CaptionLine() const {
  QString line;
  for (const SyncMember::Caption& c : m_.captions) {
    // Each caption goes at its own column, or one past the line so far if an earlier caption ran
    // over. For example, an 11-character caption at 0 pushes a caption meant for column 8 to
    // column 12.
    const int at = line.isEmpty() ? c.at : qMax(c.at, int(line.size()) + 1);
    line = line.leftJustified(at) + QString::fromUtf8(c.text);
  }
  return line;
}

QString TableSync::DetailsTitle(bool registerSide, int number) const {
  // The register side is read from the copy and converted, so the name sits where it does in the
  // PC layout. The PC side is read straight from the image.
  const QByteArray record = registerSide
                                ? PcRecordOf(RegisterRecord(number))
                                : s_.image.ReadBytes(m_.pc.recordOffset(number), m_.pc.recordSize);
  const QString name = cp1250::decodeField(record.constData() + 1, m_.pcNameWidth);
  return QString::fromUtf8(registerSide ? m_.registerHeading : m_.pcHeading) +
         QStringLiteral(": ") + QString::number(number) + QStringLiteral(". ") + name;
}

void TableSync::BuildPcList() {
  pc_.clear();
  // Only the first pcListed PC records are scanned. Records with a zero first byte get no entry,
  // and every tick starts cleared.
  for (int n = 1; n <= m_.pcListed; ++n) {
    const QByteArray r = s_.image.ReadBytes(m_.pc.recordOffset(n), m_.pc.recordSize);
    if (quint8(r[0]) == 0) continue;
    pc_.push_back({n, EntryText(n, r), false});
  }
}

void TableSync::BuildRegisterList() {
  register_.clear();
  // Rebuilt from the copy alone, without using the link; every tick starts cleared.
  for (int n = 1; n <= m_.capacity; ++n)
    if (RegisterSlotUsed(n))
      register_.push_back({n, EntryText(n, PcRecordOf(RegisterRecord(n))), false});
}

int TableSync::Download() {
  TRegisterLink& link = s_.link;
  Busy(true);
  link.UserAbort = false;
  // The copy and the list are emptied before the request, so a failed or aborted download leaves
  // the register side empty rather than stale.
  copy_.fill('\0');
  register_.clear();
  link.FlushInput();
  int count = 0;
  lastDownload_ = {};
  // Failure is assumed until reading finishes, so a table request that never goes out counts as
  // failed.
  lastDownload_.failed = true;
  if (RequestTable(link, m_.download)) {
    const DownloadOutcome out = ReadRecords(
        link, m_.download.frameLength, m_.download.shortestFrame,
        [&](const quint8* f, int) {
          const quint8* body = f + frame::kBodyAt;
          // Acknowledged, but a number the copy has no slot for is dropped.
          const int n = body[0];
          if (n < 1 || n > m_.capacity) return;
          // The body is stored whole as the slot of its first byte's number. A repeated number
          // overwrites the earlier record, but count still counts both.
          std::memcpy(copy_.data() + (n - 1) * m_.recordSize, body, size_t(m_.recordSize));
          ++count;
          // The total is passed as 0 because the number of records to come is not known ahead.
          if (progress_) progress_->setCount(count, 0);
        },
        [this] {
          if (progress_) progress_->processEvents();
        });
    lastDownload_.failed = out.failed();
  }
  // The count and the list are kept even after a failure, so lastDownload tells how many records
  // arrived first.
  lastDownload_.done = count;
  BuildRegisterList();
  Busy(false);
  return count;
}

QString TableSync::Programmed(int n) const {
  return QString::number(n) + QString::fromUtf8(m_.words);
}

TransferResult TableSync::CopyToRegister(bool confirm) {
  TRegisterLink& link = s_.link;
  TransferResult result;
  Busy(true);
  link.UserAbort = false;
  link.FlushInput();
  // With nothing ticked, no frame is sent and the result keeps its defaults.
  const int total = Ticked(pc_);
  if (total == 0) {
    Busy(false);
    return result;
  }
  quint16 s = 1;
  int accepted = 0;
  int j = 0;
  bool cancelled = false;
  for (size_t i = 0; i < pc_.size(); ++i) {
    // With PerListEntry the frame number is the entry's list position plus one, so unticked
    // entries leave gaps. With PerTickedRecord it rises by one for each record sent.
    if (m_.sequence == SyncMember::Sequence::PerListEntry) s = quint16(i + 1);
    if (!pc_[i].ticked) continue;
    if (progress_) progress_->processEvents();
    // Cancelled: this frame closes the batch, so the register is left consistent.
    cancelled = link.UserAbort;
    // j counts the ticked entries sent. The frame for the last ticked entry, or the first frame
    // after a cancel, carries the last-frame bit; with 3 ticked, the third frame has it.
    const bool last = ++j == total || cancelled;
    const quint16 field = quint16(s | (last ? frame::kLastFrameBit : 0));
    link.ReceiveBuffer.fill(0);
    ReplyResult r = ReplyFailed;
    // A frame that cannot be sent stays ReplyFailed and ends the batch as a transmission error.
    if (m_.upload(link, s_.image, pc_[i].plu, confirm, field)) {
      r = ReadReply(link);
      // A wait reply gets one more read after a pause, which is longer for the batch's first
      // frame. A second wait falls into the transmission-error branch.
      if (r == ReplyWait) {
        s_.clock.sleep(FirstOfBatch(field) ? m_.waitFirstMs : m_.waitMs);
        link.ReceiveBuffer.fill(0);
        r = ReadReply(link);
      }
    }
    if (m_.sequence == SyncMember::Sequence::PerTickedRecord) ++s;
    if (r == ReplyOk) {
      ++accepted;
      // Only ReplyOk pauses before the next frame; ReplyDone is counted as accepted with no pause.
      s_.clock.sleep(kAcceptedPauseMs);
    } else if (r == ReplyDone) {
      ++accepted;
    } else if (r == ReplyError) {
      // A refused record does not stop the batch, and it is not counted as done.
      ++result.refused;
    } else {
      // Any other reply ends the batch at once with no follow-up download, so the register list
      // still shows the state from before the batch.
      link.FlushInput();
      Show(QStringLiteral("Wystąpił błąd transmisji. Zaprogramowano ") + Programmed(accepted));
      Busy(false);
      result.done = accepted;
      result.failed = true;
      return result;
    }
    if (progress_) progress_->setCount(accepted, total);
    // After a cancel, the closing frame has been sent, so no later ticked entry may go.
    if (last) break;
  }
  result.done = accepted;
  const QString done = QStringLiteral(" Zaprogramowano ") + Programmed(accepted);
  // A cancelled batch reports what was sent and skips the member's closing pause and download.
  if (cancelled) {
    Show(done);
    Busy(false);
    return result;
  }
  // The members differ only in the order of message, pause and download; every path refreshes the
  // copy and the register list.
  switch (m_.end) {
    case SyncMember::BatchEnd::MessagePauseDownload:
      Show(done);
      s_.clock.sleep(m_.endPauseMs);
      Download();
      break;
    case SyncMember::BatchEnd::PauseMessageDownload:
      s_.clock.sleep(m_.endPauseMs);
      Show(done);
      Download();
      break;
    case SyncMember::BatchEnd::PauseDownloadMessage:
      s_.clock.sleep(m_.endPauseMs);
      Download();
      Show(done);
      break;
  }
  // The download after the batch shows what the register holds now; its
  // failure is the line's too.
  result.failed = lastDownload_.failed;
  Busy(false);
  return result;
}

void TableSync::CopyToPc() {
  bool wrote = false;
  // Only ticked entries are written, and only when their slot is still used in the copy and their
  // number fits the PC table. Others are skipped without a message.
  for (const SyncEntry& e : register_) {
    if (!e.ticked || !RegisterSlotUsed(e.plu) || !m_.pc.holds(e.plu)) continue;
    if (s_.image.WriteBytes(m_.pc.recordOffset(e.plu), PcRecordOf(RegisterRecord(e.plu))))
      wrote = true;
  }
  // The image changed: the exit question must protect it.
  if (wrote) s_.MarkModified();
  // Rebuilt from the image, so new records appear and the PC ticks are cleared.
  BuildPcList();
}

void TableSync::DeleteOnRegister(bool confirm) {
  TRegisterLink& link = s_.link;
  Busy(true);
  link.FlushInput();
  const int total = Ticked(register_);
  if (total == 0) {
    Busy(false);
    return;
  }
  // Packaging members read the first reply as a report reply and stop the batch after a ReplyDone.
  const bool packaging = m_.deleteErrors == SyncMember::DeleteErrors::Packaging;
  quint16 s = 1;
  int k = 0;
  for (const SyncEntry& e : register_) {
    if (!e.ticked) continue;
    if (progress_) progress_->processEvents();
    const int n = e.plu;
    // The frame number rises for each record sent, and k counts ticked entries, so the last ticked
    // entry carries the last-frame bit.
    const quint16 field = quint16(s | (++k == total ? frame::kLastFrameBit : 0));
    const QByteArray rec = RegisterRecord(n);
    // The name from byte 1 of the register record is passed on to the member's remove.
    const QString name = cp1250::decodeField(rec.constData() + 1, m_.pcNameWidth);
    link.ReceiveBuffer.fill(0);
    ReplyResult r = ReplyFailed;
    bool second = false;
    if (m_.remove(link, n, name, confirm, field)) {
      r = packaging ? ReadReportReply(link) : ReadReply(link);
      if (r == ReplyWait) {
        s_.clock.sleep(FirstOfBatch(field) ? kDeleteWaitFirstMs : kDeleteWaitMs);
        link.ReceiveBuffer.fill(0);
        r = ReadReply(link);
        // Marks that any error came from the second read; packaging members report only those
        // errors.
        second = true;
      }
    }
    ++s;
    if (r == ReplyOk || r == ReplyDone) {
      // Gone from the register either way, so gone from its list.
      copy_.replace((n - 1) * m_.recordSize, m_.recordSize, QByteArray(m_.recordSize, '\0'));
      if (r == ReplyOk)
        s_.clock.sleep(kAcceptedPauseMs);
      else if (packaging)
        break;
    } else if (r == ReplyError) {
      // Errors are shown for Shown members, or for packaging members only after the second read.
      // Otherwise the record stays in the copy and the batch goes on.
      if (m_.deleteErrors == SyncMember::DeleteErrors::Shown || (packaging && second))
        ShowRegisterError(s_.prompts, link.ReceiveBuffer[kErrorCodeAt]);
    } else {
      // A failed or unexpected reply ends the batch with no message. Records deleted up to that
      // point are already cleared from the copy.
      break;
    }
  }
  Busy(false);
  // Rebuilt from the copy, not downloaded, so only the deletions the register confirmed disappear
  // from the list.
  BuildRegisterList();
}

QString TableSync::Value(const SyncMember::Detail& d, const quint8* r) const {
  const quint8* p = r + d.offset;
  using K = SyncMember::Detail::Kind;
  switch (d.kind) {
    case K::Amount: return FormatAmount(bytes::getU32(p));
    // Count details are read as two or four bytes, according to their width.
    case K::Count: return QString::number(d.width == 2 ? bytes::getU16(p) : bytes::getU32(p));
    case K::Right: return p[0] ? QStringLiteral("TAK") : QStringLiteral("NIE");
    // Bytes are a 16-bit value and then four single bytes, printed year-first. SaleTime reads the
    // same layout but prints the time first and the day before the month.
    case K::LogTime:
      return QStringLiteral("%1-%2-%3  %4:%5")
          .arg(int(bytes::getU16(p)))
          .arg(int(p[2]))
          .arg(int(p[3]))
          .arg(Two(p[4]), Two(p[5]));
    case K::WorkTime:
      return QString::number(bytes::getU16(p)) + QStringLiteral(" godzin ") +
             QString::number(p[2]) + QStringLiteral(" minut");
    case K::SaleTime:
      // An hour byte of 24 is shown as "Brak" instead of a time.
      if (p[4] == kNoSaleHour) return QStringLiteral("Brak");
      return QStringLiteral("%1:%2 %3-%4-%5")
          .arg(Two(p[4]), Two(p[5]))
          .arg(int(p[3]))
          .arg(int(p[2]))
          .arg(int(bytes::getU16(p)));
  }
  // Reached only for a kind the switch does not list, and gives an empty value.
  return {};
}

SyncDetails TableSync::Blank() const {
  SyncDetails d;
  // One empty string per detail, so values can be indexed by detail position.
  d.values.assign(m_.details.size(), QString());
  return d;
}

SyncDetails TableSync::RegisterDetails(int n) const {
  SyncDetails d = Blank();
  if (!RegisterSlotUsed(n)) return d;
  const QByteArray rec = RegisterRecord(n);
  const auto* r = reinterpret_cast<const quint8*>(rec.constData());
  for (size_t i = 0; i < m_.details.size(); ++i) d.values[i] = Value(m_.details[i], r);
  // Only cashier members read a password and a logged-in byte at fixed offsets of the register
  // record.
  if (m_.pcClick == SyncMember::PcClick::Cashier) {
    d.password = cp1250::decodeField(rec.constData() + kPasswordAt, kPasswordWidth);
    d.loggedIn = r[kLoggedInAt] != 0;
  }
  return d;
}

SyncDetails TableSync::PcDetails(int n) {
  SyncDetails d = Blank();
  // Members other than cashiers, and numbers the PC table does not hold, get blank details.
  if (m_.pcClick != SyncMember::PcClick::Cashier || !m_.pc.holds(n)) return d;
  const QByteArray rec = s_.image.ReadBytes(m_.pc.recordOffset(n), m_.pc.recordSize);
  d.password = cp1250::decodeField(rec.constData() + kPasswordAt, kPasswordWidth);
  // The rights sit where copy to the PC put them: register 224.. is PC 26..
  const auto& rights = m_.toPc.back();
  for (size_t i = 0; i < m_.details.size(); ++i) {
    const auto& det = m_.details[i];
    if (det.kind != SyncMember::Detail::Kind::Right) continue;
    // Each right's register offset is shifted by the last toPc run's displacement, so register
    // offset 230 becomes PC offset 32. Details that are not rights stay empty.
    d.values[i] =
        rec[rights.to + (det.offset - rights.from)] ? QStringLiteral("TAK") : QStringLiteral("NIE");
  }
  return d;
}
