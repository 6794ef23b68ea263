/*
 * Builds, inside the test process, a base image in a temporary folder, a demonstration register
 * model behind a protocol engine and a simulated serial device on port 1, the register link, and
 * the editor session that windows use. Members are built in declaration order, each from those
 * above it, so that order must stay. Call Connect before a window talks to the register and Settle
 * after it, then read journal.
 */
#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>

#include "editors/EditorSession.h"
#include "image/NewImage.h"
#include "image/TDatabaseImage.h"
#include "link/TRegisterLink.h"
#include "sim/JournalLine.h"
#include "sim/ProtocolEngine.h"
#include "sim/RegisterModel.h"
#include "sim/SimSerialDevice.h"
#include "support/RecordingPrompts.h"
#include "support/VirtualClock.h"

// A base, the in-process register with the demonstration contents, and the
// window's session over both.
struct InProcessRegister {
  QTemporaryDir folder;
  TDatabaseImage image;
  RecordingPrompts prompts;
  VirtualClock clock;
  sim::RegisterModel model;
  sim::ProtocolEngine engine{model};
  sim::SimSerialDevice device{engine, 1, &clock};
  TRegisterLink link{device, prompts, clock};
  // The session reads state through the lambda on each call, so Connect switching it to online
  // takes effect in a session already built.
  ConnectionState state = ConnectionState::Offline;
  EditorSession session{image, link, prompts, clock, [this] { return state; }, {}};
  QStringList journal;

  InProcessRegister() {
    EXPECT_TRUE(image.Open(folder.filePath("BDTemp.bdt")));
    EXPECT_TRUE(image.Replace(new_image::Build(1, QStringLiteral("PLN"))));
    model.fillDemo();
    // Each frame, either way, becomes a trimmed line in the same format as duna-sim's journal, so
    // the two journals can be compared as lists.
    engine.onJournal = [this](bool fromPc, const QByteArray& bytes) {
      journal << QString::fromLatin1(sim::JournalLine(fromPc, bytes)).trimmed();
    };
  }
  void Connect() {
    state = ConnectionState::OnlineWithFile;
    // Port 1 matches the port the device was built with.
    link.PortSettings.Port = 1;
    EXPECT_EQ(link.OpenPort(true), 0);
  }
  void Settle() {
    char sink[16];
    device.read(sink, 0, 10);
  }
};
