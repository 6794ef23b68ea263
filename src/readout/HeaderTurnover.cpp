/*
 * Reads two blocks from the register over TRegisterLink and turns their bytes into text lines: the
 * receipt header, from one frame, and the monthly goods-group turnover, frame by frame through
 * ReadRecords. Each Download discards pending input, sends its table request and hands the
 * received frame body to the matching Lines function. Failures come back as nullopt or as
 * Outcome::failed.
 */
#include "readout/HeaderTurnover.h"

#include "commands/DownloadCommands.h"
#include "image/FormatAmount.h"
#include "link/Replies.h"
#include "link/TRegisterLink.h"
#include "platform/Bytes.h"
#include "platform/Cp1250.h"
#include "platform/Prompts.h"

namespace header_readout {

// Line j is the kLineWidth bytes from kLineWidth * j. Zero bytes are skipped wherever they fall,
// so text after an embedded zero is joined to the text before it, and then the line is decoded as
// Windows-1250.
QStringList Lines(const quint8* block) {
  QStringList lines;
  for (int j = 0; j < kLines; ++j) {
    QByteArray line;
    for (int i = 0; i < kLineWidth; ++i)
      if (const char c = char(block[kLineWidth * j + i])) line.append(c);
    lines << cp1250::decode(line);
  }
  return lines;
}

std::optional<QStringList> Download(TRegisterLink& link) {
  const TableDownload& t = downloads::kHeader;
  link.FlushInput();
  if (!RequestTable(link, t)) return std::nullopt;
  // One frame: taken whether or not it says it is the last.
  switch (ReceiveRecord(link, t.frameLength)) {
    // A bad checksum asks for a repeat but does not wait for it; the call still ends with nothing.
    case RecvBadChecksum: SendAck(link, frame::AckRepeat); return std::nullopt;
    case RecvEnd: return std::nullopt;
    case RecvMore:
    case RecvLast: break;
  }
  // The header lines start at the frame's body offset, not at its first byte.
  return Lines(link.ReceiveBuffer.data() + frame::kBodyAt);
}

}  // namespace header_readout

namespace turnover_readout {

namespace {
constexpr int kMonthAt = 7;
constexpr int kYearAt = 8;
constexpr int kGroupsAt = 10;
}  // namespace

// Example: f[7] = 3 gives "Obrót w miesiącu 3-" followed by the 16-bit year at offset 8. Then come
// 20 group lines, with group g's signed 4-byte amount at 10 + 4 * (g - 1), so group 20 uses bytes
// 86..89. A last line of one space separates months.
QStringList Lines(const quint8* f) {
  const int month = f[kMonthAt];
  // Month 0 yields no lines, which also keeps Download's callback from running for that frame.
  if (month == 0) return {};
  QStringList lines;
  lines << QStringLiteral("Obrót w miesiącu ") + QString::number(month) + QLatin1Char('-') +
               QString::number(bytes::getU16(f + kYearAt));
  for (int g = 1; g <= kGroups; ++g)
    lines << QStringLiteral("Grupa towarowa nr. ") + QString::number(g) + QStringLiteral(": ") +
                 FormatAmount(bytes::getI32(f + kGroupsAt + 4 * (g - 1)));
  lines << QStringLiteral(" ");
  return lines;
}

Outcome Download(TRegisterLink& link, const std::function<void(const QStringList&)>& added) {
  Outcome out;
  const TableDownload& t = downloads::kGroupTurnover;
  link.FlushInput();
  if (!RequestTable(link, t)) {
    out.failed = true;
    return out;
  }
  const DownloadOutcome d =
      ReadRecords(link, t.frameLength, t.shortestFrame, [&](const quint8* f, int) {
        const QStringList lines = Lines(f);
        out.lines << lines;
        // out.lines collects every frame's lines; the callback only sees frames that produced
        // some.
        if (added && !lines.isEmpty()) added(lines);
      });
  out.failed = d.failed();
  // A read whose last result is RecvEnd stopped before its final frame; the message is shown here
  // in addition to what d.failed() reports.
  if (d.last == RecvEnd)
    link.prompts().showMessage(QString::fromUtf8(kTransmissionError), {}, PromptIcon::Error);
  return out;
}

}  // namespace turnover_readout
