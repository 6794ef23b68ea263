#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <ostream>

#include "link/Frame.h"
#include "link/TRegisterLink.h"
#include "sim/ProtocolEngine.h"
#include "sim/RegisterModel.h"
#include "sim/SimSerialDevice.h"
#include "support/RecordingPrompts.h"
#include "support/ScriptedSerialDevice.h"
#include "support/VirtualClock.h"

inline void PrintTo(const QByteArray& b, std::ostream* os) {
  *os << '"' << b.toStdString() << '"';
}
inline void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}

// The program's link to the demo register in the same process, with the
// frames the register received (as hex) kept for the test.
class ReadoutFixture : public ::testing::Test {
 public:
  static constexpr int kPort = 4;

 protected:
  ReadoutFixture() : engine(model), device(engine, kPort, &clock), link(device, prompts, clock) {
    model.fillDemo();
    link.PortSettings.Port = kPort;
    EXPECT_EQ(link.OpenPort(false), 0);
    engine.onJournal = [this](bool fromPc, const QByteArray& bytes) {
      if (fromPc) received << bytes.toHex(' ');
    };
  }

  // Frames from the PC other than acknowledgements, in order.
  QList<QByteArray> commands() const {
    QList<QByteArray> out;
    for (const QByteArray& r : received)
      if (r.size() > 2 * 6 && !r.startsWith("02 01 0a 00 01 00 06")) out << r;
    return out;
  }

  sim::RegisterModel model;
  sim::ProtocolEngine engine;
  VirtualClock clock;
  sim::SimSerialDevice device;
  RecordingPrompts prompts;
  TRegisterLink link;
  QList<QByteArray> received;
};

// A link on a scripted line: each frame the PC sends that is not an
// acknowledgement takes the next answer of the script.
class ScriptedReadoutFixture : public ::testing::Test {
 protected:
  ScriptedReadoutFixture() : link(device, prompts, clock) {
    link.PortSettings.Port = 1;
    device.setOpen(true);
    device.setOnWrite([this](const QByteArray& out) {
      // An acknowledgement is a 10-byte frame of kind 0x06; request 6 is 11 bytes.
      const bool ack = out.size() == frame::kStatusFrameLength &&
                       quint8(out[frame::kCommandAt]) == frame::kAckKind;
      if (!ack && !answers.isEmpty())
        for (const QByteArray& chunk : answers.takeFirst()) device.queueRead(chunk);
    });
  }

  ScriptedSerialDevice device;
  RecordingPrompts prompts;
  VirtualClock clock;
  TRegisterLink link;
  QList<QList<QByteArray>> answers;  // per command: the chunks the line brings
};
