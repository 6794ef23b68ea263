/*
 * Sends the header or footer block and reads the register's answer, flushing the line's input
 * before each frame. The stored-header variant reads its block from the image's header record.
 */
#include "editors/HeaderSend.h"

#include "commands/UploadCommands.h"
#include "editors/RegisterAnswer.h"
#include "image/ImageLayout.h"
#include "image/TDatabaseImage.h"
#include "link/TRegisterLink.h"

ReplyResult SendStoredHeader(TRegisterLink& link, TDatabaseImage& image, int waitPauseMs) {
  return SendHeaderBlock(link, image.ReadBytes(image::kHeader.offset, image::kHeader.recordSize),
                         waitPauseMs);
}

ReplyResult SendHeaderBlock(TRegisterLink& link, const QByteArray& block, int waitPauseMs) {
  // Whatever the register said before this frame must not be read as its answer.
  link.FlushInput();
  // A frame that did not go out gives ReplyFailed without reading.
  if (!SendHeader(link, block)) return ReplyFailed;
  return register_answer::Read(link, waitPauseMs);
}

ReplyResult SendFooterBlock(TRegisterLink& link, const QByteArray& block, bool confirm,
                            int waitPauseMs) {
  link.FlushInput();
  if (!SendFooter(link, block, confirm)) return ReplyFailed;
  return register_answer::Read(link, waitPauseMs);
}
