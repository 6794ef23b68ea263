/*
 * Runs the read-outs against the separate simulator program on a pseudo-terminal and compares what
 * it journals. The fixture points DUNA_PORT_DIR at a temporary ports folder and starts the program
 * with a journal file and demo data. It then reads back the RX lines (frames the program received)
 * and TX lines (frames it sent). The one test opens the serial device on port 9 and runs, in
 * order, the sales download and clearing, the info read, the header and turnover downloads and a
 * turnover report order. It then checks the command list and the information frame's size.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "link/TRegisterLink.h"
#include "platform/QtClock.h"
#include "platform/QtSerialDevice.h"
#include "readout/HeaderTurnover.h"
#include "readout/RegisterInfo.h"
#include "readout/SalesTable.h"
#include "reports/ReportOrder.h"
#include "support/RecordingPrompts.h"
#include "support/SimProcess.h"

// The read-outs against the duna-sim program on a pseudo-terminal, with the
// frames it journals compared to the byte.
namespace {

class ReadoutSimProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QFileInfo(DUNA_SIM_PROGRAM).isExecutable())
        << "build the duna-sim target first: " << DUNA_SIM_PROGRAM;
    ports = dir.filePath("ports");
    journal = dir.filePath("journal.txt");
    // qgetenv gives a null array when the variable is unset, which TearDown uses to choose between
    // restoring the old value and unsetting.
    savedPortDir = qgetenv("DUNA_PORT_DIR");
    qputenv("DUNA_PORT_DIR", ports.toLocal8Bit());
  }
  void TearDown() override {
    savedPortDir.isNull() ? qunsetenv("DUNA_PORT_DIR") : qputenv("DUNA_PORT_DIR", savedPortDir);
    sim_process::Stop(sim);
  }
  bool start(const QStringList& extra) {
    // The port counts as ready only when the program's start output begins with "COM9 ".
    return sim_process::Start(
               sim, QStringList{"--port-dir", ports, "--journal", journal, "--com", "9", "--demo"} +
                        extra)
        .startsWith("COM9 ");
  }
  // Journal lines of the frames the PC sent, acknowledgements (10 bytes, kind
  // 0x06) left out.
  QStringList commands() const {
    QFile f(journal);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList out;
    for (const QByteArray& l : f.readAll().split('\n'))
      if (l.startsWith("RX ") && !l.startsWith("RX 02 01 0A 00 01 00 06"))
        out << QString::fromLatin1(l);
    return out;
  }
  QStringList answers() const {
    QFile f(journal);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList out;
    for (const QByteArray& l : f.readAll().split('\n'))
      if (l.startsWith("TX ")) out << QString::fromLatin1(l);
    return out;
  }

  QTemporaryDir dir;
  QString ports, journal;
  QByteArray savedPortDir;
  QProcess sim;
};

TEST_F(ReadoutSimProgram, EveryReadOutFrameToTheByte) {
  // A short print, so a loaded machine cannot stretch the busy wait past its misses.
  ASSERT_TRUE(start({"--info", "long", "--print-ms", "100"}));
  QtSerialDevice device;
  RecordingPrompts prompts;
  QtClock clock;
  TRegisterLink link(device, prompts, clock);
  link.PortSettings.Port = 9;
  ASSERT_EQ(link.OpenPort(true), 0) << prompts.texts().join('|').toStdString();

  SalesTable table;
  const SalesDownload d = sales::Download(link, table, true);
  EXPECT_EQ(d.stored, 10);
  EXPECT_FALSE(d.failed);
  prompts.answerYes();
  EXPECT_EQ(sales::Clear(link), sales::ClearEnd::Cleared);
  const std::optional<register_info::Info> info = register_info::Read(link);
  ASSERT_TRUE(info.has_value());
  EXPECT_TRUE(info->longLayout);
  const std::optional<QStringList> header = header_readout::Download(link);
  ASSERT_TRUE(header.has_value());
  EXPECT_EQ(header->value(2), "00-001 Warszawa");
  const turnover_readout::Outcome t = turnover_readout::Download(link);
  EXPECT_FALSE(t.failed);
  EXPECT_EQ(t.lines.size(), 3 * 22);
  TurnoverReportInputs in;
  in.firstMonth = 3;
  in.firstYear = "2013";
  in.lastMonth = 2;
  in.lastYear = "2014";
  in.full = true;
  in.zeroRecords = true;
  EXPECT_EQ(ReportOrder(link).OrderTurnover(in), OrderEnd::Confirmed);
  link.ClosePort();

  // The journal writes hex in capitals, so these lines differ in case from the link-level checks
  // elsewhere.
  EXPECT_EQ(commands(), (QStringList{
                            "RX 02 01 0B 00 01 80 58 00 00 D3 03",  // 'X'
                            "RX 02 01 0A 00 01 80 CB 01 40 03",     // clear sales
                            "RX 02 01 0B 00 01 80 49 00 00 C2 03",  // 'I'
                            "RX 02 01 0B 00 01 80 4E 00 00 C5 03",  // 'N'
                            "RX 02 01 0B 00 01 80 06 00 00 8D 03",  // 6
                            "RX 02 01 12 00 01 80 05 03 DD 07 02 DE 07 01 01 74 E1 03",
                        }));
  // The information frame in the long layout: 124 bytes, not acknowledged.
  const QStringList tx = answers();
  int infoFrames = 0;
  for (const QString& l : tx)
    if (l.mid(3 + 6 * 3, 2) == "49") {
      ++infoFrames;
      // Splitting on spaces gives the "TX" token plus one item per byte, so subtracting one counts
      // the bytes.
      EXPECT_EQ(l.split(' ').size() - 1, 124) << l.toStdString();
    }
  EXPECT_EQ(infoFrames, 1);
  EXPECT_TRUE(prompts.messages().contains(QStringLiteral("Sprzedaż skasowana")));
}

}  // namespace
