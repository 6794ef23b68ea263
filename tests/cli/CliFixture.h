#pragma once

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <memory>
#include <vector>

#include "support/SimProcess.h"

// duna-cli and duna-sim as the programs they build, in a private folder: its
// own port folder, runtime folder (where the port locks live) and working
// folder, so no run meets another's.
class CliFixture : public ::testing::Test {
 protected:
  struct Sim {
    std::unique_ptr<QProcess> process;
    int com = 0;
    QString journal;
  };
  struct Result {
    int exit = -1;
    QString out;
    QString err;
  };

  void SetUp() override {
    ASSERT_TRUE(QFileInfo(DUNA_CLI_PROGRAM).isExecutable()) << DUNA_CLI_PROGRAM;
    ASSERT_TRUE(QFileInfo(DUNA_SIM_PROGRAM).isExecutable()) << DUNA_SIM_PROGRAM;
    for (const char* sub : {"ports", "run", "work"}) ASSERT_TRUE(QDir(dir.path()).mkpath(sub));
    QFile::setPermissions(Path("run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  void TearDown() override {
    for (auto& s : sims_) sim_process::Stop(*s->process);
  }

  QString Path(const QString& name) const { return dir.filePath(name); }
  QString Work(const QString& name) const { return dir.filePath(QStringLiteral("work/") + name); }

  QProcessEnvironment Env() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DUNA_PORT_DIR", Path("ports"));
    env.insert("XDG_RUNTIME_DIR", Path("run"));
    env.insert("TEMP", Path("work"));
    env.remove("QT_QPA_PLATFORM");  // the verbs without paper need no display
    return env;
  }

  // duna-sim on COM n, journal in the folder; null when it did not start.
  Sim* StartSim(int com, const QStringList& extra = {}) {
    auto s = std::make_unique<Sim>();
    s->com = com;
    s->journal = Path(QStringLiteral("journal%1.txt").arg(com));
    s->process = std::make_unique<QProcess>();
    s->process->setProcessEnvironment(Env());
    if (!sim_process::Start(*s->process,
                            QStringList{"--port-dir", Path("ports"), "--com", QString::number(com),
                                        "--journal", s->journal} +
                                extra)
             .startsWith(QStringLiteral("COM%1 ").arg(com)))
      return nullptr;
    sims_.push_back(std::move(s));
    return sims_.back().get();
  }

  std::unique_ptr<QProcess> StartCli(const QStringList& args) const {
    auto p = std::make_unique<QProcess>();
    p->setProcessEnvironment(Env());
    p->setWorkingDirectory(Path("work"));
    p->start(DUNA_CLI_PROGRAM, args);
    p->waitForStarted(5000);
    return p;
  }
  static Result Finish(QProcess& p, int timeoutMs = 120000) {
    Result r;
    if (!p.waitForFinished(timeoutMs)) {
      p.kill();
      p.waitForFinished(5000);
      r.err = QStringLiteral("(duna-cli did not end)");
      return r;
    }
    r.exit = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err += QString::fromUtf8(p.readAllStandardError());
    return r;
  }
  Result Cli(const QStringList& args) const {
    auto p = StartCli(args);
    return Finish(*p);
  }

  static QStringList Lines(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(f.readAll()).split('\n', Qt::SkipEmptyParts);
  }
  // Waits (polling, bounded) until the journal satisfies done: the simulated
  // register journals a frame when it has read it, a moment after the PC wrote it.
  static QStringList WaitForJournal(const Sim& s,
                                    const std::function<bool(const QStringList&)>& done,
                                    int timeoutMs = 20000) {
    QElapsedTimer t;
    t.start();
    QStringList lines = Lines(s.journal);
    while (!done(lines) && t.elapsed() < timeoutMs) {
      QThread::msleep(10);
      lines = Lines(s.journal);
    }
    return lines;
  }

  static QByteArray Hash(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
  }

  QTemporaryDir dir;

 private:
  std::vector<std::unique_ptr<Sim>> sims_;
};
