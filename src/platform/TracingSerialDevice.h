#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <functional>

#include "platform/SerialDevice.h"

// Another serial device with every read and write written to a trace file for
// support: one line per call that moved bytes, the milliseconds since the
// trace began, TX for what the program wrote or RX for what it read, then the
// bytes as the simulated register's journal writes them. A trace that cannot
// be written warns once and stops; the line itself works on as before.
class TracingSerialDevice : public SerialDevice {
 public:
  using Warn = std::function<void(const QString& text)>;

  TracingSerialDevice(SerialDevice& inner, const QString& path, Warn warn);

  bool tracing() const { return file_.isOpen(); }

  OpenResult open(int port, const LineSettings& settings) override;
  void close() override { inner_.close(); }
  bool isOpen() const override { return inner_.isOpen(); }
  int read(char* dst, int max, int timeoutMs) override;
  WriteResult write(const char* src, int n, int timeoutMs) override;
  void discardInput() override { inner_.discardInput(); }
  LineStatus lineStatus() override { return inner_.lineStatus(); }

 private:
  void trace(const char* direction, const char* bytes, int count);
  void fail();

  SerialDevice& inner_;
  QFile file_;
  Warn warn_;
  QElapsedTimer started_;
};
