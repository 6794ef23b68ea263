#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <ostream>

#include "link/TRegisterLink.h"
#include "sim/ProtocolEngine.h"
#include "sim/RegisterModel.h"
#include "sim/SimSerialDevice.h"
#include "support/RecordingPrompts.h"
#include "support/VirtualClock.h"

inline void PrintTo(const QByteArray& b, std::ostream* os) {
  *os << '"' << b.toStdString() << '"';
}
inline void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}

// The program's link to the simulated register in the same process, with what
// the register received and printed kept for the test.
class ReportsFixture : public ::testing::Test {
 public:
  static constexpr int kPort = 4;

 protected:
  ReportsFixture() : engine(model), device(engine, kPort, &clock), link(device, prompts, clock) {
    model.fillDemo();
    link.PortSettings.Port = kPort;
    EXPECT_EQ(link.OpenPort(false), 0);
    engine.onPaper = [this](const QString& text) { paper += text; };
    engine.onJournal = [this](bool fromPc, const QByteArray& bytes) {
      if (fromPc) received << bytes.toHex(' ');
    };
  }

  // The one frame the register received since the last clear(), as hex.
  QByteArray lastReceived() const { return received.isEmpty() ? QByteArray() : received.last(); }
  void clear() {
    received.clear();
    paper.clear();
    prompts.clear();
  }

  sim::RegisterModel model;
  sim::ProtocolEngine engine;
  VirtualClock clock;
  sim::SimSerialDevice device;
  RecordingPrompts prompts;
  TRegisterLink link;
  QList<QByteArray> received;
  QString paper;
};
