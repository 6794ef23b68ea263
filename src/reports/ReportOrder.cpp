/*
 * Builds report-order frames from dialog values and sends them over the register link. Make and
 * MakeTurnover are static and never touch the link: each checks the text fields and returns either
 * a frame with an empty message or a message with an empty frame. Order and OrderTurnover flush
 * the link's input, build the frame with the link's address and pass the result to send. send
 * shows a refusal's message, sends the frame, reads the answer and maps it to an OrderEnd.
 */
#include "reports/ReportOrder.h"

#include "commands/ControlCommands.h"
#include "link/Replies.h"
#include "link/TRegisterLink.h"
#include "platform/Prompts.h"

namespace {

// Character positions in the "mm-rrrr" month text: the month is characters 0–1 and the year is
// characters 3–6, so the dash at 2 is skipped.
constexpr int kMonthAt = 0;
constexpr int kMonthWidth = 2;
constexpr int kYearAt = 3;
constexpr int kYearWidth = 4;

const char* const kBadDate = "Błędna data";
const char* const kBadFirstReport = "Błędny numer raportu początkowego";
const char* const kBadLastReport = "Błędny numer raportu końcowego";
const char* const kReportOrder = "Raport końcowy musi mieć większy numer niż raport początkowy";
const char* const kReportRange = "Numer raportu musi zawierać się w przedziale 1 - 2000";
const char* const kBadGoods = "Błędy numer towaru";
const char* const kGoodsRange = "Numery towarów muszą zawierać się w przedziale 1-2000";
const char* const kGoodsOrder =
    "Numer towaru początkowego nie może być większy niż numer towaru końcowego";
const char* const kNoAnswer = "Brak komunikacji.";

// Parses in base 10 after trimming spaces. An empty or partly filled field, such as a blank mask,
// gives false, and the caller stops with its own message. *value is written even when parsing
// fails.
bool number(const QString& text, int* value) {
  bool ok = false;
  *value = text.trimmed().toInt(&ok, 10);
  return ok;
}

bool inRange(int n) {
  return n >= 1 && n <= kReportRangeLast;
}

// A refusal carries an empty frame, and that empty frame is what send tests to tell a refusal from
// a built order.
OrderFrame refuse(const char* utf8) {
  return {{}, QString::fromUtf8(utf8)};
}

ReportDate dateOf(const QDate& d) {
  return {d.year(), d.month(), d.day()};
}

}  // namespace

// Only the fields of the chosen mode are checked; the full, zeroing and zero-record flags are
// copied whatever the mode.
OrderFrame ReportOrder::Make(quint8 address, ReportCommand report, const ReportInputs& in) {
  ReportRequest r;
  r.report = report;
  r.mode = in.mode;
  r.full = in.full;
  r.zeroing = in.zeroing;
  r.zeroRecords = in.zeroRecords;
  switch (in.mode) {
    case ReportMode::Monthly: {
      // The month comes from the first two characters and the year from the four after the dash;
      // the day is left 0.
      int month = 0, year = 0;
      if (!number(in.month.mid(kMonthAt, kMonthWidth), &month) ||
          !number(in.month.mid(kYearAt, kYearWidth), &year))
        return refuse(kBadDate);
      // The register judges the month and year.
      r.from = {year, month, 0};
      break;
    }
    // Dates are passed as the pickers hold them, with no check here that from comes before to.
    case ReportMode::Dates:
      r.from = dateOf(in.from);
      r.to = dateOf(in.to);
      break;
    // Parse errors come first, each end with its own message, then order, then range. For example,
    // 5 and 3 get the order message even if a range check would also fail.
    case ReportMode::Numbers:
      if (!number(in.first, &r.first)) return refuse(kBadFirstReport);
      if (!number(in.last, &r.last)) return refuse(kBadLastReport);
      if (r.last < r.first) return refuse(kReportOrder);
      if (!inRange(r.first) || !inRange(r.last)) return refuse(kReportRange);
      break;
    // Goods numbers check range before order, the reverse of Numbers, and both ends share one
    // parse message.
    case ReportMode::PluRange:
      if (!number(in.first, &r.first) || !number(in.last, &r.last)) return refuse(kBadGoods);
      if (!inRange(r.first) || !inRange(r.last)) return refuse(kGoodsRange);
      if (r.first > r.last) return refuse(kGoodsOrder);
      break;
    case ReportMode::Group: r.first = in.group; break;
    case ReportMode::Single:
      // Only the cashier report carries a number in Single mode; other single reports leave first
      // at its default.
      if (report == ReportCommand::Cashier) r.first = in.cashier;
      break;
    case ReportMode::WholeBase: break;
  }
  return {ReportFrame(address, r), {}};
}

// Only the two year texts are parsed. The months are taken from the lists as given, and neither
// the years nor the months are compared here.
OrderFrame ReportOrder::MakeTurnover(quint8 address, const TurnoverReportInputs& in) {
  int firstYear = 0, lastYear = 0;
  if (!number(in.firstYear, &firstYear) || !number(in.lastYear, &lastYear)) return refuse(kBadDate);
  return {GroupTurnoverReportFrame(address, {in.firstMonth, firstYear, in.lastMonth, lastYear},
                                   in.full, in.zeroRecords),
          {}};
}

// addMonths(-1) rolls back into the year before when needed. The month is zero-padded to two
// digits and the year to four, so a March date gives "02-" followed by its own year.
QString ReportOrder::PreviousMonth(const QDate& today) {
  const QDate before = today.addMonths(-1);
  return QStringLiteral("%1-%2")
      .arg(before.month(), kMonthWidth, 10, QLatin1Char('0'))
      .arg(before.year(), kYearWidth, 10, QLatin1Char('0'));
}

// The input is flushed before Make runs, so it is discarded even when the inputs are then refused.
OrderEnd ReportOrder::Order(ReportCommand report, const ReportInputs& inputs) {
  link_.FlushInput();
  return send(Make(link_.RegisterAddress, report, inputs));
}

OrderEnd ReportOrder::OrderTurnover(const TurnoverReportInputs& inputs) {
  link_.FlushInput();
  return send(MakeTurnover(link_.RegisterAddress, inputs));
}

// A refusal with an empty message returns quietly. A non-zero send result ends without reading any
// answer. Silence is shown as an error but is still classified from the answer's result, and only
// ReplyOk or ReplyDone count as confirmed.
OrderEnd ReportOrder::send(const OrderFrame& order) {
  if (order.frame.isEmpty()) {
    if (!order.message.isEmpty())
      link_.prompts().showMessage(order.message, {}, PromptIcon::Warning);
    return OrderEnd::Refused;
  }
  if (link_.SendFrame(order.frame) != 0) return OrderEnd::NotSent;
  const ReportAnswer a = ReadReportAnswer(link_);
  if (a.silent) link_.prompts().showMessage(QString::fromUtf8(kNoAnswer), {}, PromptIcon::Error);
  return a.result == ReplyOk || a.result == ReplyDone ? OrderEnd::Confirmed
                                                      : OrderEnd::NotConfirmed;
}
