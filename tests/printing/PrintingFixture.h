/*
 * Shared fixture for the printing tests. Each test gets a temporary folder holding BDTemp.bdt,
 * filled with a freshly built base, and an EditorSession wired to that image, a register link over
 * a scripted serial device, recorded prompts and a virtual clock. The session reads the connection
 * state from `state` and counts its modified marks in `modifiedMarks`, so a test can switch the
 * state and check the count.
 */
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "editors/EditorSession.h"
#include "editors/TableRecords.h"
#include "image/GoodsRecord.h"
#include "image/NewImage.h"
#include "image/TDatabaseImage.h"
#include "link/TRegisterLink.h"
#include "support/RecordingPrompts.h"
#include "support/ScriptedSerialDevice.h"
#include "support/VirtualClock.h"

// A new base in a temporary working copy; nothing here talks to a register.
class PrintingFixture : public ::testing::Test {
 protected:
  // Non-fatal checks are used here, so a setup failure is reported and the test goes on.
  PrintingFixture() {
    EXPECT_TRUE(dir.isValid());
    EXPECT_TRUE(image.Open(dir.filePath(QStringLiteral("BDTemp.bdt"))));
    EXPECT_TRUE(image.Replace(new_image::Build(1, QStringLiteral("PLN"))));
  }

  // Builds a goods record with PTU letter 'A', group 1 and WholePieces 1; tests change the other
  // fields after the call when they need to.
  GoodsRecord Goods(int n, const QString& name, qint32 price = 100,
                    const QString& barcode = QString()) {
    GoodsRecord r;
    r.Number = quint16(n);
    r.Name = name;
    r.PtuLetter = 'A';
    r.Price = price;
    r.Barcode = barcode;
    r.Group = 1;
    r.WholePieces = 1;
    return r;
  }
  void Put(const GoodsRecord& r) { ASSERT_TRUE(image.WriteGoodsRecord(r)); }
  template <class R, size_t N>
  void PutRecord(const image::ImageTable& table, const RecordField<R> (&layout)[N], const R& r) {
    ASSERT_TRUE(image.WriteBytes(table.recordOffset(int(r.Number)),
                                 EncodeTableRecord(layout, table.recordSize, r)));
  }
  QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

  QTemporaryDir dir;
  TDatabaseImage image;
  RecordingPrompts prompts;
  VirtualClock clock;
  ScriptedSerialDevice device;
  // Members are initialised in declaration order, so the link and the session, which take
  // references, come after everything they refer to.
  TRegisterLink link{device, prompts, clock};
  ConnectionState state = ConnectionState::Offline;
  int modifiedMarks = 0;
  // The session reads `state` through the first lambda and reports each modified mark through the
  // second, which counts it.
  EditorSession session{
      image, link, prompts, clock, [this] { return state; }, [this] { ++modifiedMarks; }};
};
