/*
 * Reads the register's reply with a first reader. When that reply is ReplyWait, Again sleeps
 * waitMs on the link's clock and reads once more with ReadReply, showing the register's error text
 * if that second reply is an error.
 */
#include "editors/RegisterAnswer.h"

#include "link/TRegisterLink.h"
#include "platform/Clock.h"

namespace register_answer {
namespace {

ReplyResult Again(TRegisterLink& link, int waitMs, ReplyResult first) {
  if (first != ReplyWait) return first;
  link.clock().sleep(waitMs);
  const ReplyResult r = ReadReply(link);
  if (r == ReplyError) ShowRegisterError(link.prompts(), link.ReceiveBuffer[kErrorCodeAt]);
  return r;
}

}  // namespace

ReplyResult Read(TRegisterLink& link, int waitMs) {
  const ReplyResult r = ReadReply(link);
  if (r == ReplyError) ShowRegisterError(link.prompts(), link.ReceiveBuffer[kErrorCodeAt]);
  return Again(link, waitMs, r);
}

ReplyResult ReadReport(TRegisterLink& link, int waitMs) {
  return Again(link, waitMs, ReadReportReply(link));
}

}  // namespace register_answer
