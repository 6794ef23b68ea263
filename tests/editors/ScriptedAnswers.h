#pragma once

#include <gtest/gtest.h>

#include "editors/EditorSession.h"
#include "image/TDatabaseImage.h"
#include "link/Frame.h"
#include "link/TRegisterLink.h"
#include "support/RecordingPrompts.h"
#include "support/ScriptedSerialDevice.h"
#include "support/VirtualClock.h"

// A register that answers from a script, no base open (ONLINE): for the
// answers the simulated register does not give on its own.
class ScriptedAnswers : public ::testing::Test {
 protected:
  ScriptedAnswers() {
    device.setOpen(true);
    link.PortSettings.Port = 1;
    device.setOnWrite([this](const QByteArray&) {
      for (const QByteArray& a : answers) {
        if (a.isEmpty())
          device.queueSilence();
        else
          device.queueRead(a);
      }
      answers.clear();
    });
  }
  // The chunks the register gives after the next frame (empty: silence).
  void AnswerNext(QList<QByteArray> chunks) { answers = std::move(chunks); }
  static QByteArray Status(quint8 kind, quint8 status) {
    return MakeFrame(1, frame::kStatusFrameLength, frame::kSingleFrame, kind,
                     QByteArray(1, char(status)));
  }
  static QByteArray Error(quint8 code) {
    QByteArray body(2, '\0');
    body[1] = char(code);
    return MakeFrame(1, frame::kErrorFrameLength, frame::kSingleFrame, frame::kAttentionKind, body);
  }
  static QByteArray Ok() { return Status(frame::kAckKind, 0); }
  static QByteArray Done() { return Status(frame::kAckKind, 3); }
  static QByteArray NotReady() { return Status(frame::kAttentionKind, 8); }

  QList<QByteArray> answers;
  ScriptedSerialDevice device;
  RecordingPrompts prompts;
  VirtualClock clock;
  TRegisterLink link{device, prompts, clock};
  TDatabaseImage image;
  ConnectionState state = ConnectionState::Online;
  EditorSession session{image, link, prompts, clock, [this] { return state; }, {}};
};
