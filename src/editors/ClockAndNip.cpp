/*
 * Sends the register's clock and the training tax number, one frame each, and reads the answer.
 * Both functions flush pending input first, so an older reply is not taken as the answer. Both
 * show a failure message when no usable answer comes.
 */
#include "editors/ClockAndNip.h"

#include "commands/ControlCommands.h"
#include "editors/RegisterAnswer.h"
#include "link/TRegisterLink.h"
#include "platform/Clock.h"
#include "platform/Prompts.h"

namespace clock_and_nip {

ReplyResult SendClockSetting(TRegisterLink& link, const QDate& date, const QTime& time) {
  link.FlushInput();
  // The time is rebuilt from hour, minute and second, so milliseconds are dropped and seconds are
  // kept.
  if (!SendClock(link, QDateTime(date, QTime(time.hour(), time.minute(), time.second())))) {
    link.prompts().showMessage(QString::fromUtf8(kClockFailed), {}, PromptIcon::Error);
    return ReplyFailed;
  }
  const ReplyResult r = register_answer::ReadReport(link, kReplyWaitMs);
  if (r == ReplyFailed)
    link.prompts().showMessage(QString::fromUtf8(kClockFailed), {}, PromptIcon::Error);
  return r;
}

QString NipText(const QString& typed) {
  // A typed "12345" becomes "1234500000", which is 10 characters; text of 10 or more characters
  // passes unchanged.
  return typed.size() < kNipShortest ? typed.leftJustified(kNipShortest, QLatin1Char('0')) : typed;
}

std::optional<ReplyResult> SendTrainingNip(TRegisterLink& link, const QString& typed) {
  link.FlushInput();
  const QString nip = NipText(typed);
  // SendNip refuses a number longer than its field, with its message.
  const bool sent = SendNip(link, nip);
  // A number refused for its length has already shown its own message, so nothing is returned and
  // no second message follows.
  if (!sent && nip.size() > kNipLength) return std::nullopt;
  ReplyResult r = ReplyFailed;
  if (sent) {
    link.clock().sleep(kNipPauseMs);
    r = register_answer::Read(link, kReplyWaitMs);
  }
  if (r == ReplyFailed)
    link.prompts().showMessage(QString::fromUtf8(kNipFailed), {}, PromptIcon::Error);
  return r;
}

}  // namespace clock_and_nip
