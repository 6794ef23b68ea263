#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The duna-sim program in a process of its own, as a user starts it. Only for
// test programs built with DUNA_SIM_PROGRAM.
namespace sim_process {

// Starts it and waits for its one ready line, "COM<n> <device>": that line, or
// empty when it did not start.
inline QString Start(QProcess& process, const QStringList& args) {
  process.start(QString::fromUtf8(DUNA_SIM_PROGRAM), args);
  if (!process.waitForStarted(5000)) return {};
  while (!process.canReadLine())
    if (!process.waitForReadyRead(10000)) return {};
  return QString::fromUtf8(process.readLine()).trimmed();
}

// Asks it to end, so it removes its port link; kills it when it does not.
inline void Stop(QProcess& process) {
  if (process.state() == QProcess::NotRunning) return;
  process.terminate();
  if (!process.waitForFinished(5000)) {
    process.kill();
    process.waitForFinished(5000);
  }
}

}  // namespace sim_process
