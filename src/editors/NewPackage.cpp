/*
 * Drives the steps of preparing a new register: port test, clock, header, base currency, PTU
 * rates, tax number, loading the test goods and clearing goods. Each step sends its frames through
 * the session's link, reads the answer and records pass or fail in marks_ through mark, which also
 * returns the result. NewRegister clears the marks and the port findings before the next register.
 * The port test leaves the link open on the PC port where the register's USB answered, if it did.
 */
#include "editors/NewPackage.h"

#include <utility>

#include "commands/ControlCommands.h"
#include "commands/DownloadCommands.h"
#include "commands/ReportCommands.h"
#include "commands/UploadCommands.h"
#include "editors/HeaderSend.h"
#include "editors/RegisterAnswer.h"
#include "image/TDatabaseImage.h"
#include "link/TRegisterLink.h"
#include "platform/Bytes.h"
#include "platform/Clock.h"
#include "platform/Cp1250.h"
#include "platform/Prompts.h"

namespace {

constexpr int kGoodsNameAt = 2;
constexpr int kGoodsNameWidth = 42;

// Both Ok and Done count as accepted.
bool Accepted(ReplyResult r) {
  return r == ReplyOk || r == ReplyDone;
}

// Any port other than COM A and COM B uses the USB test setting.
const RegisterPortSetting& SettingFor(NewPackage::RegisterPort port) {
  switch (port) {
    case NewPackage::kComA: return kPortTestA;
    case NewPackage::kComB: return kPortTestB;
    default: return kPortTestUsb;
  }
}

// A batch answer: read again once after a "not ready" pause.
ReplyResult ReadBatchAnswer(TRegisterLink& link, int waitMs) {
  // There is only one retry; a second not-ready answer is returned as it is, and the batch loops
  // stop on it.
  ReplyResult r = ReadReply(link);
  if (r == ReplyWait) {
    link.clock().sleep(waitMs);
    r = ReadReply(link);
  }
  return r;
}

}  // namespace

QString NewPackage::PortName(RegisterPort port) {
  switch (port) {
    case kComA: return QStringLiteral("COM A");
    case kComB: return QStringLiteral("COM B");
    default: return QStringLiteral("USB");
  }
}

QString NewPackage::CableMessage(RegisterPort port) {
  return QString::fromUtf8("Brak odpowiedzi kasy. Sprawdź kabel w porcie ") + PortName(port) +
         QStringLiteral(" kasy.");
}

NewPackage::NewPackage(const EditorSession& session) : s_(session) {}

void NewPackage::NewRegister() {
  marks_.fill(false);
  ports_.fill(false);
  pcPorts_.fill(0);
}

// Returning on lets each step end with return mark(...).
bool NewPackage::mark(Step step, bool on) {
  marks_[size_t(step)] = on;
  return on;
}

bool NewPackage::haveBase() {
  // The step needs an open base whose image has not failed; otherwise the warning is shown and
  // nothing is sent.
  if (HasBase(s_.State()) && !s_.image.Failed()) return true;
  s_.prompts.showMessage(QString::fromUtf8(kNoOpenBase), {}, PromptIcon::Warning);
  return false;
}

int NewPackage::query() {
  // A found port is recorded as seen, together with the PC port number the link had at that
  // moment.
  const int port = FindRegisterPort(s_.link);
  // An answer outside 0..kPorts-1 is returned but not recorded.
  if (port != kNoRegisterPort && port >= 0 && port < kPorts) {
    ports_[size_t(port)] = true;
    pcPorts_[size_t(port)] = s_.link.PortSettings.Port;
  }
  return port;
}

bool NewPackage::TestPorts() {
  TRegisterLink& link = s_.link;
  mark(Step::Ports, false);
  ports_.fill(false);
  pcPorts_.fill(0);
  link.ClosePort();
  // The link is closed and set to the search speed before the first query.
  link.PortSettings.BaudRate = kSearchBaud;
  if (query() == kNoRegisterPort) {
    s_.prompts.showMessage(QString::fromUtf8(kNoRegister), {}, PromptIcon::Warning);
    return false;
  }
  bool cableMissing = false;
  // USB last even when it answered first: the PC carries on there.
  for (const RegisterPort port : {kComB, kComA, kUsb}) {
    // A COM port already seen is skipped; USB is never skipped.
    if (port != kUsb && ports_[size_t(port)]) continue;
    link.FlushInput();
    // The routing answer is read but not checked; the query below decides whether the port works.
    if (SendPortSetting(link, SettingFor(port))) register_answer::Read(link, kWaitMs);
    // Asked afresh: an answer from before names the old routing.
    ports_[size_t(port)] = false;
    // Example: if COM B does not answer after its routing, its cable message is shown and COM A
    // and USB are not tried.
    if (query() == kNoRegisterPort) {
      s_.prompts.showMessage(CableMessage(port), {}, PromptIcon::Warning);
      cableMissing = true;
      break;
    }
  }
  link.ClosePort();
  // The step passes only when all three register ports have answered.
  const bool all = ports_[kUsb] && ports_[kComA] && ports_[kComB];
  if (ports_[kUsb]) {
    link.PortSettings.Port = quint8(pcPorts_[kUsb]);
    link.OpenPort(true);
  } else {
    // Without a USB answer, the link is left with no port.
    link.PortSettings.Port = TPortSettings::kNoPort;
  }
  // The general port warning is shown only when no cable message was shown before it.
  if (!all && !cableMissing)
    s_.prompts.showMessage(QString::fromUtf8(kBadPort), {}, PromptIcon::Warning);
  return mark(Step::Ports, all);
}

bool NewPackage::ProgramClock(const QDateTime& when) {
  TRegisterLink& link = s_.link;
  link.FlushInput();
  if (!SendClock(link, when)) return mark(Step::Clock, false);
  // Only Done passes the clock step; an Ok answer fails it.
  return mark(Step::Clock, register_answer::Read(link, kClockWaitMs) == ReplyDone);
}

bool NewPackage::ProgramHeader() {
  if (!haveBase()) return mark(Step::Header, false);
  return mark(Step::Header, SendStoredHeader(s_.link, s_.image, kHeaderWaitMs) == ReplyDone);
}

bool NewPackage::ProgramCurrency(const QString& symbol, const QDate& date) {
  TRegisterLink& link = s_.link;
  link.FlushInput();
  if (!SendBaseCurrencyChange(link, kUnitRateMantissa, kUnitRateDecimals, symbol, false, date))
    return mark(Step::Currency, false);
  // The answer is read only after kCurrencyReadMs; here either Ok or Done passes.
  s_.clock.sleep(kCurrencyReadMs);
  return mark(Step::Currency, Accepted(register_answer::Read(link, kWaitMs)));
}

bool NewPackage::ProgramPtuRates() {
  if (!haveBase()) return mark(Step::PtuRates, false);
  TRegisterLink& link = s_.link;
  link.FlushInput();
  if (!SendPtuRates(link, s_.image, false)) return mark(Step::PtuRates, false);
  return mark(Step::PtuRates, register_answer::Read(link, kPtuWaitMs) == ReplyDone);
}

bool NewPackage::ProgramNip(const QString& number) {
  TRegisterLink& link = s_.link;
  link.FlushInput();
  // The number is padded with "0" to kNipLength characters before it is sent.
  if (!SendNip(link, number.leftJustified(kNipLength, QLatin1Char('0'))))
    return mark(Step::Nip, false);
  s_.clock.sleep(kNipReadMs);
  return mark(Step::Nip, Accepted(register_answer::Read(link, kWaitMs)));
}

bool NewPackage::ProgramTestGoods() {
  mark(Step::TestGoods, false);
  if (!haveBase()) return false;
  // Every test goods record 1..kTestGoods must exist in the image before anything is sent; the
  // first missing number is named in the warning.
  for (int n = 1; n <= kTestGoods; ++n) {
    if (s_.image.IsGoodsSlotUsed(n)) continue;
    s_.prompts.showMessage(
        QString::fromUtf8("W bazie brak towaru testowego numer %1. Nic nie wysłano.").arg(n), {},
        PromptIcon::Warning);
    return false;
  }
  TRegisterLink& link = s_.link;
  link.FlushInput();
  if (!SendTestGoodsStart(link) || !Accepted(register_answer::Read(link, kWaitMs))) return false;
  int confirmed = 0;
  for (int n = 1; n <= kTestGoods; ++n) {
    if (between_) between_();
    // Frame n carries n as its sequence number, and the final frame also carries kLastFrameBit.
    const quint16 field = quint16(n | (n == kTestGoods ? frame::kLastFrameBit : 0));
    if (!SendGoods(link, s_.image, n, false, field)) break;
    // The first frame waits kFirstGoodsWaitMs after a not-ready answer, and later frames wait
    // kGoodsWaitMs.
    const ReplyResult r = ReadBatchAnswer(link, n == 1 ? kFirstGoodsWaitMs : kGoodsWaitMs);
    if (Accepted(r)) {
      ++confirmed;
    } else if (r == ReplyError) {
      ShowRegisterError(s_.prompts, link.ReceiveBuffer[kErrorCodeAt]);
    } else {
      break;
    }
  }
  // The after-goods message is shown however the batch ended, including after a stop.
  s_.prompts.showMessage(QString::fromUtf8(kAfterGoods), {}, PromptIcon::Information);
  return mark(Step::TestGoods, confirmed == kTestGoods);
}

bool NewPackage::ClearTestGoods() {
  mark(Step::ClearGoods, false);
  TRegisterLink& link = s_.link;
  // UserAbort is cleared so that a value left by an earlier step does not carry into this
  // sequence.
  link.UserAbort = false;
  link.FlushInput();
  ReportRequest report;
  report.report = ReportCommand::Sales;
  report.mode = ReportMode::WholeBase;
  // This is a zeroing whole-base sales report that keeps its records, over numbers
  // 1..kReportRangeLast.
  report.zeroing = true;
  report.zeroRecords = false;
  report.first = 1;
  report.last = kReportRangeLast;
  if (!SendReport(link, report)) return false;
  // Goods that still carry sales cannot be deleted: without the report, stop.
  if (!Accepted(register_answer::ReadReport(link, kReportWaitMs))) return false;

  s_.clock.sleep(kAfterReportMs);
  link.FlushInput();
  if (!RequestTable(link, downloads::kGoods)) return false;
  QList<std::pair<int, QString>> goods;
  const DownloadOutcome got = ReadRecords(
      link, downloads::kGoods.frameLength, downloads::kGoods.shortestFrame,
      [&goods](const quint8* f, int) {
        const quint8* body = f + frame::kBodyAt;
        goods.append({bytes::getU16(body),
                      cp1250::decodeField(reinterpret_cast<const char*>(body + kGoodsNameAt),
                                          kGoodsNameWidth)});
      },
      between_);
  // A register with no goods has nothing to clear, so the step passes.
  if (got.empty) return mark(Step::ClearGoods, true);
  // A failed or unfinished download stops before any deletion, so no deletion works from a partial
  // list.
  if (got.failed() || got.last != RecvLast) return false;

  int deleted = 0;
  for (int k = 1; k <= goods.size(); ++k) {
    if (between_) between_();
    const auto& [number, name] = goods.at(k - 1);
    // Deletion frames are numbered 1..n in list order, not by goods number, and the final frame
    // carries the last-frame bit.
    const quint16 field = quint16(k | (k == goods.size() ? frame::kLastFrameBit : 0));
    if (!DeleteGoods(link, number, name, false, field)) break;
    const ReplyResult r = ReadBatchAnswer(link, k == 1 ? kFirstDeleteWaitMs : kDeleteWaitMs);
    if (Accepted(r)) {
      ++deleted;
    } else if (r == ReplyError) {
      ShowRegisterError(s_.prompts, link.ReceiveBuffer[kErrorCodeAt]);
    } else {
      break;
    }
  }
  // The step passes only when every listed goods record was accepted. An error answer lets later
  // deletions go on but still fails the step.
  return mark(Step::ClearGoods, deleted == goods.size());
}
