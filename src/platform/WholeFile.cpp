#include "platform/WholeFile.h"

#include <QSaveFile>

namespace whole_file {

Result Write(const QString& path, const QByteArray& bytes) {
  QSaveFile out(path);
  // Unbuffered: a buffered write that fails only when commit flushes it is
  // not reported by commit, and the cut file would replace the old one.
  if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return Result::NotOpened;
  if (out.write(bytes) != bytes.size() || out.error() != QFileDevice::NoError) {
    out.cancelWriting();
    return Result::NotWritten;
  }
  return out.commit() ? Result::Written : Result::NotWritten;
}

}  // namespace whole_file
