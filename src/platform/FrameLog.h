#pragma once

#include <QByteArray>

// The one text form of bytes on the line, shared by the simulated register's
// journal and the program's frame trace, so the two can be laid side by side:
// a direction word, then the bytes in upper-case hex separated by spaces.
namespace frame_log {

inline QByteArray Line(const char* direction, const QByteArray& bytes) {
  return QByteArray(direction) + ' ' + bytes.toHex(' ').toUpper() + '\n';
}

}  // namespace frame_log
