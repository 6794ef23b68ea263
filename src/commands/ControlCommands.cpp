/*
 * Builds the control and service frames for a register and sends them over a TRegisterLink, and
 * uses two of them to search the ports. Each sender fills a CommandFrame from offset 7 onward,
 * seals it and passes it to the link's SendFrame. The searches walk the port numbers in the link's
 * PortSettings: they open each port, send a query and read a plain status-sized answer. The link's
 * open port and chosen port number are shared state, left on the port that answered or cleared
 * when none did.
 */
#include "commands/ControlCommands.h"

#include "commands/CommandFrame.h"
#include "link/TRegisterLink.h"
#include "platform/PortNames.h"
#include "platform/Prompts.h"

namespace {
constexpr quint8 kFixedAddress = 1;
constexpr quint8 kPortAnswerKind = '9';
constexpr int kPortAnswerAt = frame::kBodyAt;
constexpr quint8 kPrintZeroRecords = 't';
constexpr quint8 kSkipZeroRecords = 'n';

bool send(TRegisterLink& link, CommandFrame& f) {
  // True only when SendFrame returns 0.
  return link.SendFrame(f.sealed()) == 0;
}

// One status-sized answer read straight from the line (no reader).
bool plainAnswer(TRegisterLink& link, quint8 kind) {
  // A short read fails before the command byte is looked at, so a partial answer is never judged
  // by its kind.
  return link.Read(frame::kStatusFrameLength) == frame::kStatusFrameLength &&
         link.ReceiveBuffer[frame::kCommandAt] == kind;
}
}  // namespace

bool SendPresenceQuery(TRegisterLink& link, quint16 recordField) {
  CommandFrame f(link.RegisterAddress, 10, recordField, 'Q');
  f.put(7, 0);
  return send(link, f);
}

bool ProbeRegister(TRegisterLink& link, bool keepOpen) {
  if (link.OpenPort(false) != 0) return false;
  // The answer is read only after the query went out; a failed send skips the read.
  const bool present = SendPresenceQuery(link) && plainAnswer(link, frame::kAttentionKind);
  if (!present || !keepOpen) link.ClosePort();
  return present;
}

int SearchRegister(TRegisterLink& link, int firstPort,
                   const std::function<bool(int port)>& mayProbe) {
  // Closes whatever was open before PortSettings.Port changes, so the search starts from a closed
  // link.
  link.ClosePort();
  // Ports below ports::kFirstPort are never tried, whatever firstPort says; firstPort 0 starts at
  // kFirstPort.
  for (int port = qMax(firstPort, ports::kFirstPort); port <= ports::kLastPort; ++port) {
    if (mayProbe && !mayProbe(port)) continue;
    link.PortSettings.Port = quint8(port);
    if (ProbeRegister(link, true)) return port;
  }
  link.ClosePort();
  // No register answered, so the link is left with no port chosen to match the 0 returned.
  link.PortSettings.Port = TPortSettings::kNoPort;
  return 0;
}

bool SendPortQuery(TRegisterLink& link, quint16 recordField) {
  CommandFrame f(kFixedAddress, 9, recordField, '9');
  return send(link, f);
}

int FindRegisterPort(TRegisterLink& link) {
  for (int port = ports::kFirstPort; port <= ports::kLastPort; ++port) {
    link.PortSettings.Port = quint8(port);
    if (link.OpenPort(false) != 0) continue;
    // Returns the register's own port number from the first body byte, not the PC port; the PC
    // port stays open and set in PortSettings.
    if (SendPortQuery(link) && plainAnswer(link, kPortAnswerKind))
      return link.ReceiveBuffer[kPortAnswerAt];
    link.ClosePort();
  }
  link.PortSettings.Port = TPortSettings::kNoPort;
  return kNoRegisterPort;
}

bool SendPortSetting(TRegisterLink& link, const RegisterPortSetting& setting, quint16 recordField) {
  CommandFrame f(kFixedAddress, 14, recordField, '8');
  f.putBytes(7, QByteArray(reinterpret_cast<const char*>(setting.data()), int(setting.size())),
             int(setting.size()));
  return send(link, f);
}

bool SendClock(TRegisterLink& link, const QDateTime& when, quint16 recordField) {
  const QDate d = when.date();
  const QTime t = when.time();
  CommandFrame f(link.RegisterAddress, 17, recordField, 'C');
  // Year takes two bytes at 7..8, then month, day, hour, minute and second one byte each at 9..13,
  // and byte 14 goes as zero.
  f.putU16(7, quint16(d.year()));
  f.put(9, quint8(d.month()));
  f.put(10, quint8(d.day()));
  f.put(11, quint8(t.hour()));
  f.put(12, quint8(t.minute()));
  f.put(13, quint8(t.second()));
  f.put(14, 0);
  return send(link, f);
}

bool SendNip(TRegisterLink& link, const QString& nip, quint16 recordField) {
  // Exactly 16 characters still fit; a longer number is refused before any frame is built, so
  // nothing reaches the register.
  if (nip.size() > kNipWidth) {
    link.prompts().showMessage(QStringLiteral("Zbyt długi NIP!"), {}, PromptIcon::Warning);
    return false;
  }
  CommandFrame f(link.RegisterAddress, 25, recordField, 'I');
  f.putText(7, nip, kNipWidth);
  return send(link, f);
}

bool SendTestGoodsStart(TRegisterLink& link, quint16 recordField) {
  CommandFrame f(kFixedAddress, 10, recordField, 'c');
  f.put(7, 1);
  return send(link, f);
}

bool SendClearSalesTotals(TRegisterLink& link, quint16 recordField) {
  CommandFrame f(kFixedAddress, 10, recordField, 0xCB);
  f.put(7, 1);
  return send(link, f);
}

// Builds the frame without a link so any address can be given; SendGroupTurnoverReport passes the
// link's register address.
QByteArray GroupTurnoverReportFrame(quint8 address, const MonthRange& r, bool fullReport,
                                    bool printZeroRecords, quint16 recordField) {
  CommandFrame f(address, 18, recordField, 5);
  f.put(7, quint8(r.firstMonth));
  f.putU16(8, quint16(r.firstYear));
  f.put(10, quint8(r.lastMonth));
  f.putU16(11, quint16(r.lastYear));
  f.put(13, 1);
  f.put(14, fullReport ? 1 : 0);
  f.put(15, printZeroRecords ? kPrintZeroRecords : kSkipZeroRecords);
  return f.sealed();
}

bool SendGroupTurnoverReport(TRegisterLink& link, const MonthRange& r, bool fullReport,
                             bool printZeroRecords, quint16 recordField) {
  return link.SendFrame(GroupTurnoverReportFrame(link.RegisterAddress, r, fullReport,
                                                 printZeroRecords, recordField)) == 0;
}
