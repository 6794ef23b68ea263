#include "platform/TracingSerialDevice.h"

#include <QDir>

#include "platform/FrameLog.h"

TracingSerialDevice::TracingSerialDevice(SerialDevice& inner, const QString& path, Warn warn)
    : inner_(inner), file_(path), warn_(std::move(warn)) {
  started_.start();
  // A fresh file per run: a trace is sent to support as the record of one run.
  if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) fail();
}

void TracingSerialDevice::fail() {
  const QString path = QDir::toNativeSeparators(file_.fileName());
  file_.close();
  if (warn_)
    warn_(QStringLiteral("Nie można zapisać śladu ramek do pliku „%1”. Praca trwa dalej bez "
                         "śladu.")
              .arg(path));
  warn_ = nullptr;
}

void TracingSerialDevice::trace(const char* direction, const char* bytes, int count) {
  if (!file_.isOpen() || count <= 0) return;
  const QByteArray line = QByteArray::number(started_.elapsed()) + ' ' +
                          frame_log::Line(direction, QByteArray(bytes, count));
  // Unbuffered: a trace of a run that crashed or hung still holds its last frames.
  if (file_.write(line) != line.size()) fail();
}

OpenResult TracingSerialDevice::open(int port, const LineSettings& settings) {
  return inner_.open(port, settings);
}

int TracingSerialDevice::read(char* dst, int max, int timeoutMs) {
  const int got = inner_.read(dst, max, timeoutMs);
  trace("RX", dst, got);
  return got;
}

WriteResult TracingSerialDevice::write(const char* src, int n, int timeoutMs) {
  const WriteResult w = inner_.write(src, n, timeoutMs);
  trace("TX", src, qBound(0, w.written, n));
  return w;
}
