#pragma once

#include <QByteArray>

#include "platform/FrameLog.h"

namespace sim {

// One journal line: "RX" for bytes from the PC, "TX" for the register's answer,
// then the bytes in hex, space-separated.
inline QByteArray JournalLine(bool received, const QByteArray& bytes) {
  return frame_log::Line(received ? "RX" : "TX", bytes);
}

}  // namespace sim
