#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class TRegisterLink;

// The register's identification and status block ('I'), in its short
// (115-byte) or long (124-byte, 17-character NIP) frame.
namespace register_info {

inline constexpr int kShortFrame = 115;
inline constexpr int kLongFrame = 124;
inline constexpr const char* kNoAnswer = "Brak komunikacji";

enum class Rule {
  Version,     // 16-bit, '0'-padded to 3 digits, ',' before the last two
  Text,        // up to the first 0x00
  Number,      // unsigned, 1, 2 or 4 bytes
  Mode,        // 1 "FISKALNY", other "NIEFISKALNY"
  Memory,      // 0 "OTWARTA", other "ZAMKNIĘTA. TYLKO DO ODCZYTU"
  Date,        // century, year, month, day; "brak" for day 0
  DayTime,     // century, year, month, day, hour, minute; "brak" for day 0
  DayTimeSet,  // as DayTime, never "brak"
  Medium,      // 0 "Niezainicjowany"
  YesNo,       // non-zero "TAK"
  ChangeDate,  // 16-bit year, month, day, hour, minute; "brak" for day 0
  ComPort,     // 0 PC, 1 scale, 2 scanner, 3 none
  UsbPort,     // 0 none, 1 PC
};

enum class Group { None, DailyReport, CurrencyChange, Ports };

struct Field {
  const char* caption;  // beside the value in the window (may hold a line break)
  const char* name;     // the same said on one line, for "Name: value"
  int shortAt;          // body offsets (the body starts at frame offset 7)
  int longAt;
  int width;  // bytes; the NIP is 10 short and 17 long
  int longWidth;
  Rule rule;
  Group group;
};

// Every line of the window, in order.
const std::vector<Field>& Fields();
// Index of the "Zaprogramowana zmiana" field; the two after it grey out with "NIE".
int ChangePlannedField();

struct Info {
  bool longLayout = false;
  QStringList values;  // one per field; a field the frame does not hold is empty
  bool changePlanned = false;

  // "Name: value" lines, one per field.
  QStringList Lines() const;
};

// The values of a whole frame of kShortFrame or kLongFrame bytes.
Info FromFrame(const quint8* frame, bool longLayout);

// Asks for the block and reads it: nothing is filled unless the whole frame
// came; then "Brak komunikacji" is shown and nothing returned. The frame's
// checksum is not checked and no acknowledgement is sent.
std::optional<Info> Read(TRegisterLink& link);

}  // namespace register_info
