/*
 * Builds a benchmark fixture: an image opened on a file in a temporary directory, replaced by a
 * freshly built image and then given one goods record for every number from 1 to kLastNumber, plus
 * a link and session built from members declared above them. Members are constructed in
 * declaration order and destroyed in reverse, so the image goes before its directory.
 */
#pragma once

// A base with all 2000 goods in a temporary working copy and no register on
// the line: what the editors' benchmarks measure against.
#include <QTemporaryDir>

#include "editors/EditorSession.h"
#include "image/GoodsRecord.h"
#include "image/NewImage.h"
#include "image/TDatabaseImage.h"
#include "link/TRegisterLink.h"
#include "platform/Clock.h"
#include "platform/Prompts.h"
#include "platform/SerialDevice.h"
#include "support/RecordingPrompts.h"
#include "support/VirtualClock.h"

// A serial device on which open always returns Failed and isOpen is false. Reads yield 0 bytes,
// and writes report Failed with none written.
class NoLine : public SerialDevice {
 public:
  OpenResult open(int, const LineSettings&) override { return OpenResult::Failed; }
  void close() override {}
  bool isOpen() const override { return false; }
  int read(char*, int, int) override { return 0; }
  WriteResult write(const char*, int, int) override { return {WriteStatus::Failed, 0}; }
  void discardInput() override {}
  LineStatus lineStatus() override { return LineStatus::Clear; }
};

struct FullBase {
  FullBase() {
    image.Open(dir.filePath(QStringLiteral("BDTemp.bdt")));
    image.Replace(new_image::Build(1, QStringLiteral("PLN")));
    for (int n = 1; n <= GoodsRecord::kLastNumber; ++n) {
      GoodsRecord r;
      r.Number = quint16(n);
      r.Name = QStringLiteral("Towar numer %1 z pełną nazwą").arg(n);
      r.Price = 100 + n;
      r.Group = 1;
      r.WholePieces = 1;
      image.WriteGoodsRecord(r);
    }
  }
  QTemporaryDir dir;
  TDatabaseImage image;
  RecordingPrompts prompts;
  VirtualClock clock;
  NoLine line;
  TRegisterLink link{line, prompts, clock};
  EditorSession session{image, link, prompts, clock, [] { return ConnectionState::Offline; }, {}};
};
