/*
 * Reads and writes the register's units of measure over the link. Both directions first discard
 * pending input, so stale bytes are not taken as the answer.
 */
#include "editors/UnitsEditor.h"

#include "commands/DownloadCommands.h"
#include "commands/UploadCommands.h"
#include "editors/RegisterAnswer.h"
#include "link/TRegisterLink.h"
#include "platform/Cp1250.h"

namespace units_editor {

std::optional<Units> Refresh(TRegisterLink& link) {
  link.FlushInput();
  if (!RequestTable(link, downloads::kUnits)) return std::nullopt;
  const RecvResult r = ReceiveRecord(link, downloads::kUnits.frameLength);
  // Any receive result other than more data or last data counts as nothing received.
  if (r != RecvMore && r != RecvLast) return std::nullopt;
  Units out;
  const auto* body = reinterpret_cast<const char*>(link.ReceiveBuffer.data()) + frame::kBodyAt;
  for (int i = 0; i < kUnits; ++i) {
    QString unit = cp1250::decode(body + i * kUnitWidth, kUnitWidth);
    while (unit.endsWith(QLatin1Char(' ')) || unit.endsWith(QChar(0))) unit.chop(1);
    out[size_t(i)] = unit;
  }
  return out;
}

ReplyResult Send(TRegisterLink& link, const Units& units) {
  link.FlushInput();
  if (!SendUnits(link, units)) return ReplyFailed;
  return register_answer::Read(link, kReplyWaitMs);
}

}  // namespace units_editor
