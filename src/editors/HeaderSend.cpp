#include "editors/HeaderSend.h"

#include "commands/UploadCommands.h"
#include "link/TRegisterLink.h"
#include "platform/Clock.h"

ReplyResult SendStoredHeader(TRegisterLink& link, TDatabaseImage& image, int waitPauseMs) {
  // Whatever the register said before this frame must not be read as its answer.
  link.FlushInput();
  if (!SendHeader(link, image)) return ReplyFailed;
  ReplyResult reply = ReadReply(link);
  if (reply == ReplyWait) {
    link.clock().sleep(waitPauseMs);
    reply = ReadReply(link);
  }
  if (reply == ReplyError) ShowRegisterError(link.prompts(), link.ReceiveBuffer[kErrorCodeAt]);
  return reply;
}
