/*
 * Reads and sorts the register's answers arriving on a TRegisterLink: ten-byte status frames,
 * error frames and the data frames of a table download. readAnswer turns one status answer into a
 * ReplyResult, handing paper-out to askPaperOut and, for reports only, busy to waitBusy.
 * ReceiveRecord reads one data frame, checks its length and checksum and acknowledges it through
 * SendAck, and ReadRecords repeats it until the download ends. Each function takes the
 * ReceiveBuffer pointer before calling Read and inspects it afterwards. Questions and messages go
 * through link.prompts() and waiting through link.clock(), so both can be scripted.
 */
#include "link/Replies.h"

#include "link/Frame.h"
#include "link/RegisterErrorTable.h"
#include "link/TRegisterLink.h"
#include "platform/Clock.h"
#include "platform/Prompts.h"

namespace {

constexpr quint8 kStatusEmptyBase = 0x10;
constexpr quint8 kStatusZeroSales = 0x40;
constexpr quint8 kStatusPaperOut = 2;
constexpr quint8 kStatusBusy = 4;
constexpr quint8 kStatusNotReady = 8;
constexpr quint8 kStatusBadFrame = 1;
constexpr quint8 kStatusBadSequence = 2;
constexpr quint8 kStatusAccepted = 0;
constexpr quint8 kStatusComplete = 3;
constexpr int kKindAt = frame::kCommandAt;
constexpr int kStatusAt = frame::kBodyAt;
// Misses are counted over the whole wait and never reset by a good status frame, so the second bad
// or empty read ends it as silent.
constexpr int kBusyMisses = 2;
// A long report may keep the register busy for minutes; past this the user
// decides whether to go on waiting.
constexpr qint64 kBusyAskAfterMs = 5 * 60 * 1000;

// Done: the register accepted; Silent: kBusyMisses reads brought no status frame; Stopped: the
// user declined to wait longer.
enum class BusyEnd { Done, Silent, Stopped };

void show(TRegisterLink& link, const char* utf8) {
  link.prompts().showMessage(QString::fromUtf8(utf8), {}, PromptIcon::Error);
}

bool isStatus(const quint8* b, quint8 kind, quint8 status) {
  return b[kKindAt] == kind && b[kStatusAt] == status;
}

// Acknowledgement with status 0 or 3.
bool isAcceptance(const quint8* b) {
  return isStatus(b, frame::kAckKind, kStatusAccepted) ||
         isStatus(b, frame::kAckKind, kStatusComplete);
}

// STX, length 10, ETX: the shape of the register's status frames; anything
// else in ten bytes is noise.
bool isStatusShape(const quint8* b) {
  return b[0] == frame::kStx && FrameLength(b) == frame::kStatusFrameLength &&
         b[frame::kStatusFrameLength - 1] == frame::kEtx;
}

bool readStatus(TRegisterLink& link) {
  return link.Read(frame::kStatusFrameLength) == frame::kStatusFrameLength &&
         isStatusShape(link.ReceiveBuffer.data());
}

// Returns 1 after sending AckAbort when the user declines; otherwise it reads one more status
// frame and returns its status byte when it is an acceptance (0 or 3), or 2 for anything else.
int askPaperOut(TRegisterLink& link, bool* silent) {
  if (!link.prompts().askYesNo(QStringLiteral("Brak papieru! Kontynuować?"),
                               QStringLiteral("UWAGA!"), PromptIcon::Warning)) {
    SendAck(link, frame::AckAbort);
    link.prompts().showMessage(QStringLiteral("Komunikacja przerwana przez użytkownika."), {},
                               PromptIcon::Information);
    return 1;
  }
  const quint8* b = link.ReceiveBuffer.data();
  const int n = link.Read(frame::kStatusFrameLength);
  if (n == frame::kStatusFrameLength && isAcceptance(b)) return b[kStatusAt];
  // Silent means a short read or bytes without the status shape, not a status frame of another
  // kind.
  if (silent) *silent = n < frame::kStatusFrameLength || !isStatusShape(b);
  return 2;
}

// Only the register's own status frames keep the poll going: noise on the
// line counts as a miss, like silence, and a register busy for ever is waited
// for only as long as the user agrees.
BusyEnd waitBusy(TRegisterLink& link) {
  Clock& clock = link.clock();
  const quint8* b = link.ReceiveBuffer.data();
  int misses = 0;
  // The first question comes five minutes after the wait starts, and each Yes moves the next one
  // five minutes on.
  qint64 askAt = clock.nowMs() + kBusyAskAfterMs;
  for (;;) {
    // With kBusyPollMs at 200 and two misses allowed, a register that falls silent ends the wait
    // after roughly 400 ms plus the two read times.
    clock.sleep(kBusyPollMs);
    const bool status =
        readStatus(link) && (b[kKindAt] == frame::kAckKind || b[kKindAt] == frame::kAttentionKind);
    if (!status) {
      if (++misses >= kBusyMisses) return BusyEnd::Silent;
      continue;
    }
    if (isAcceptance(b)) return BusyEnd::Done;
    // The time is checked only when a non-accepting status frame arrived, so the question is asked
    // while the register still reports itself busy.
    if (clock.nowMs() >= askAt) {
      if (!link.prompts().askYesNo(QStringLiteral("Kasa nadal zgłasza zajętość. Czekać dalej?"),
                                   QStringLiteral("UWAGA!"), PromptIcon::Warning))
        return BusyEnd::Stopped;
      askAt = clock.nowMs() + kBusyAskAfterMs;
    }
  }
}

// report selects report handling: error codes are shown, busy is waited out, and an acceptance
// with status 0 after paper-out counts as failure rather than ReplyOk; silent is set true when
// fewer than ten bytes came.
ReplyResult readAnswer(TRegisterLink& link, bool report, bool* silent = nullptr) {
  const quint8* b = link.ReceiveBuffer.data();
  if (link.Read(frame::kStatusFrameLength) < frame::kStatusFrameLength) {
    if (silent) *silent = true;
    return ReplyFailed;
  }
  // Only the length byte is checked here; the known status answers return before any checksum
  // test.
  if (b[frame::kLengthAt] == frame::kStatusFrameLength) {
    if (isStatus(b, frame::kAttentionKind, kStatusNotReady)) return ReplyWait;
    if (isStatus(b, frame::kAckKind, kStatusAccepted)) return ReplyOk;
    if (isStatus(b, frame::kAckKind, kStatusComplete)) return ReplyDone;
    if (isStatus(b, frame::kAttentionKind, kStatusPaperOut)) {
      switch (askPaperOut(link, silent)) {
        case 0: return report ? ReplyFailed : ReplyOk;
        case 1: return ReplyCancelled;
        case 3: return ReplyDone;
        default: return ReplyFailed;
      }
    }
    // Outside reports a busy frame falls through to the checks below.
    if (report && isStatus(b, frame::kAttentionKind, kStatusBusy)) {
      const BusyEnd end = waitBusy(link);
      if (silent) *silent = end == BusyEnd::Silent;
      return end == BusyEnd::Done ? ReplyDone : ReplyFailed;
    }
  }
  if (b[frame::kLengthAt] == frame::kErrorFrameLength) {
    // The frame's last byte is read too, or it would start the next answer.
    link.Read(1, frame::kStatusFrameLength);
    // The code stays in ReceiveBuffer, so a caller of a non-report read can still show it.
    if (report) ShowRegisterError(link.prompts(), b[kErrorCodeAt]);
    return ReplyError;
  }
  // Ten bytes without the status shape count as silence; a well-formed frame that fails below does
  // not.
  if (silent) *silent = !isStatusShape(b);
  // The bad-frame and bad-sequence acknowledgements are believed only with a checksum that can be
  // computed and matches the byte before ETX.
  quint8 checksum = 0;
  if (!ReceivedChecksum(b, frame::kStatusFrameLength, &checksum) ||
      checksum != b[frame::kStatusFrameLength - 2])
    return ReplyFailed;
  if (isStatus(b, frame::kAckKind, kStatusBadFrame)) return ReplyBadFrame;
  if (isStatus(b, frame::kAckKind, kStatusBadSequence)) return ReplyBadSequence;
  return ReplyFailed;
}

}  // namespace

// n clamps length into the buffer; least is shortest clamped into kMinLength..n, or n when
// shortest is not positive. Example: length 91, shortest 90: 90 bytes are read, and when the frame
// declares 91 one more byte is read at offset 90 and expected becomes 91; a declared 90 leaves
// expected at 90.
RecvResult ReceiveRecord(TRegisterLink& link, int length, int shortest, int* frameLength,
                         bool* empty) {
  const int n = qBound(frame::kMinLength, length, frame::kReceiveBufferSize);
  const int least = shortest > 0 ? qBound(frame::kMinLength, shortest, n) : n;
  const quint8* b = link.ReceiveBuffer.data();
  int r = link.Read(least);

  // These two answers are recognised only when the read stopped at exactly ten bytes; empty is set
  // so the caller does not count them as failures.
  if (r == frame::kStatusFrameLength && isStatus(b, frame::kAttentionKind, kStatusEmptyBase)) {
    show(link, "Pusta baza.");
    if (empty) *empty = true;
    return RecvEnd;
  }
  if (r == frame::kStatusFrameLength && isStatus(b, frame::kAttentionKind, kStatusZeroSales)) {
    show(link, "Zerowa wartość sprzedaży.");
    if (empty) *empty = true;
    return RecvEnd;
  }
  int expected = n;
  if (least < n && r == least) {
    const int declared = FrameLength(b);
    if (declared > least && declared <= n) r += link.Read(declared - least, least);
    // A length outside the range is judged as the shortest frame: it fails
    // the checksum below instead of waiting for bytes that never come.
    expected = declared > least && declared <= n ? declared : least;
  }
  // An attention frame of error length or the expected length is an error report: its code is
  // shown before any checksum test.
  if ((r == frame::kErrorFrameLength || r == expected) && b[kKindAt] == frame::kAttentionKind) {
    ShowRegisterError(link.prompts(), b[kErrorCodeAt]);
    return RecvEnd;
  }
  // empty is left untouched here, so DownloadOutcome::failed() reports this as a failure.
  if (r < expected) {
    show(link, "Brak komunikacji.");
    return RecvEnd;
  }
  const quint8 received = b[expected - 2];
  quint8 computed = 0;
  // A length field other than the frame's length cannot be trusted, and one
  // that points outside what arrived cannot even be checked: both fail,
  // whatever the bytes at the expected place say.
  const bool checkable = ReceivedChecksum(b, r, &computed) && FrameLength(b) == expected;
  // The checksum is recomputed over the expected bytes only so the message can show a number; the
  // frame fails regardless.
  if (!checkable) computed = ChecksumOver(b, expected);
  if (!checkable || computed != received) {
    link.prompts().showMessage(QStringLiteral("CRC kasy: ") + QString::number(received) +
                                   QStringLiteral(" CRC PC: ") + QString::number(computed),
                               {}, PromptIcon::Error);
    show(link, "Błąd CRC!");
    return RecvBadChecksum;
  }
  // frameLength is written only for a frame that passed the checksum.
  if (frameLength) *frameLength = expected;
  // The last-frame bit is checked before the user's abort, so a final frame is acknowledged as the
  // last even during an abort.
  if (FrameRecordNumber(b) & frame::kLastFrameBit) {
    SendAck(link, frame::AckLast);
    return RecvLast;
  }
  // An abort still returns RecvLast, so the caller keeps this record and then stops.
  if (link.UserAbort) {
    SendAck(link, frame::AckAbort);
    return RecvLast;
  }
  SendAck(link, frame::AckNext);
  return RecvMore;
}

ReplyResult ReadReply(TRegisterLink& link) {
  return readAnswer(link, false);
}

ReplyResult ReadReportReply(TRegisterLink& link) {
  return readAnswer(link, true);
}

ReportAnswer ReadReportAnswer(TRegisterLink& link) {
  ReportAnswer a;
  a.result = readAnswer(link, true, &a.silent);
  return a;
}

// Builds a ten-byte acknowledgement addressed to link.RegisterAddress with the status in its body,
// seals it and returns what SendFrame returns.
int SendAck(TRegisterLink& link, quint8 status) {
  quint8 f[frame::kStatusFrameLength];
  BuildFrame(f, link.RegisterAddress, frame::kStatusFrameLength, 1, frame::kAckKind);
  f[frame::kBodyAt] = status;
  SealFrame(f);
  return link.SendFrame(f, frame::kStatusFrameLength);
}

int AskPaperOut(TRegisterLink& link) {
  return askPaperOut(link, nullptr);
}

int WaitWhileBusy(TRegisterLink& link) {
  // Silent and Stopped both give 0, so the caller cannot tell them apart.
  return waitBusy(link) == BusyEnd::Done ? 1 : 0;
}

void ShowRegisterError(Prompts& prompts, int code) {
  prompts.showMessage(QStringLiteral("Błąd ") + QString::number(code) + QStringLiteral(": ") +
                          RegisterErrorText(code),
                      {}, PromptIcon::Error);
}

// Counts each record that passed its checksum, the last one included; out.empty is shared by every
// ReceiveRecord call, and used is refreshed only when a frame was accepted.
DownloadOutcome ReadRecords(TRegisterLink& link, int length, int shortest,
                            const std::function<void(const quint8* frame, int length)>& take,
                            const std::function<void()>& between) {
  DownloadOutcome out;
  for (;;) {
    int used = length;
    out.last = ReceiveRecord(link, length, shortest, &used, &out.empty);
    if (out.last == RecvBadChecksum) {
      // A bad checksum is answered with AckRepeat, yet the download ends here without rereading.
      SendAck(link, frame::AckRepeat);
      return out;
    }
    if (out.last == RecvEnd) return out;
    ++out.records;
    // take sees the last record too, before between would run; between never runs after it.
    if (take) take(link.ReceiveBuffer.data(), used);
    if (out.last == RecvLast) return out;
    if (between) between();
  }
}
