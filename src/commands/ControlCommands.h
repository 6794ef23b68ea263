#pragma once

#include <QDateTime>
#include <QString>
#include <array>
#include <functional>

#include "link/Frame.h"

class TRegisterLink;

// Control and service commands. Each builds, checksums and sends its frame and
// returns whether the link sent it.

// 'Q': is a register there?
bool SendPresenceQuery(TRegisterLink& link, quint16 recordField = frame::kSingleFrame);
// Opens the current port quietly, asks 'Q' and reads the plain 10-byte answer:
// true when a register answered. The port stays open only when keepOpen is set
// and a register answered.
bool ProbeRegister(TRegisterLink& link, bool keepOpen);

// The automatic search for a register: ports from firstPort to 99 in turn at
// the link's settings, each probed as ProbeRegister does, once mayProbe (when
// given) lets it. Returns the first port a register answered on, left open,
// or 0 with the port closed and none chosen.
inline constexpr quint32 kSearchBaud = 115200;
inline constexpr const char* kNoRegisterFound =
    "Nie wykryto żadnej kasy podłączonej do tego komputera.";
int SearchRegister(TRegisterLink& link, int firstPort = 1,
                   const std::function<bool(int port)>& mayProbe = {});

// '9': which of its ports hears the PC; always to address 1.
bool SendPortQuery(TRegisterLink& link, quint16 recordField = frame::kSingleFrame);
inline constexpr int kNoRegisterPort = 100;
// Tries ports 1..99 with '9' until a register names its port (0, 1 or 2); the
// port that answered stays open. kNoRegisterPort when none answered.
int FindRegisterPort(TRegisterLink& link);

// '8': port settings of the new-package port test; always to address 1.
using RegisterPortSetting = std::array<quint8, 5>;
inline constexpr RegisterPortSetting kPortTestB{0, 3, 6, 0, 6};
inline constexpr RegisterPortSetting kPortTestA{0, 0, 6, 3, 6};
inline constexpr RegisterPortSetting kPortTestUsb{1, 3, 6, 3, 6};
bool SendPortSetting(TRegisterLink& link, const RegisterPortSetting& setting,
                     quint16 recordField = frame::kSingleFrame);

// 'C': the register's clock.
bool SendClock(TRegisterLink& link, const QDateTime& when,
               quint16 recordField = frame::kSingleFrame);

// 'I': the tax number. Longer than 16 characters: "Zbyt długi NIP!" and false.
inline constexpr int kNipWidth = 16;
bool SendNip(TRegisterLink& link, const QString& nip, quint16 recordField = frame::kSingleFrame);

// 'c': before the new-package dialog programs its test goods; address 1.
bool SendTestGoodsStart(TRegisterLink& link, quint16 recordField = frame::kSingleFrame);
// 0xCB: clears the sales totals; address 1.
bool SendClearSalesTotals(TRegisterLink& link, quint16 recordField = frame::kSingleFrame);

// 5: goods-group turnover report over a range of months.
struct MonthRange {
  int firstMonth;
  int firstYear;
  int lastMonth;
  int lastYear;
};
QByteArray GroupTurnoverReportFrame(quint8 address, const MonthRange& range, bool fullReport,
                                    bool printZeroRecords,
                                    quint16 recordField = frame::kSingleFrame);
bool SendGroupTurnoverReport(TRegisterLink& link, const MonthRange& range, bool fullReport,
                             bool printZeroRecords, quint16 recordField = frame::kSingleFrame);
