#pragma once

#include <QByteArray>
#include <QString>

// Every file the program writes for the user goes in whole or not at all:
// written beside the target and put in its place only when complete, so a
// failed write (a full disk, a pulled stick) leaves the old file as it was.
namespace whole_file {

enum class Result { Written, NotOpened, NotWritten };

Result Write(const QString& path, const QByteArray& bytes);

inline bool Written(const QString& path, const QByteArray& bytes) {
  return Write(path, bytes) == Result::Written;
}

}  // namespace whole_file
