#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <functional>

#include "link/TRegisterLink.h"
#include "platform/QtClock.h"
#include "platform/QtSerialDevice.h"
#include "reports/ReportDialogs.h"
#include "reports/TRaportObrotuGrup.h"
#include "support/RecordingPrompts.h"
#include "support/SimProcess.h"

// The report dialogs over the real serial path: duna-sim on a pseudo-terminal,
// its journal holding every byte that crossed the line and its paper file what
// the register printed (nothing prints on the PC).
namespace {

constexpr int kCom = 6;

QStringList Lines(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

QString ReadAll(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Recorded prompts that can act while a question is up, as a user who puts
// paper in before answering.
class ActingPrompts : public RecordingPrompts {
 public:
  std::function<void()> beforeAnswer;
  bool askYesNo(const QString& text, const QString& caption, PromptIcon icon) override {
    if (beforeAnswer) beforeAnswer();
    return RecordingPrompts::askYesNo(text, caption, icon);
  }
};

class ReportsOverThePty : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QFileInfo(DUNA_SIM_PROGRAM).isExecutable())
        << "build the duna-sim target first: " << DUNA_SIM_PROGRAM;
    ports = dir.filePath("ports");
    journal = dir.filePath("journal.txt");
    paper = dir.filePath("paper.txt");
    sim.setProcessChannelMode(QProcess::MergedChannels);  // the console answers on stderr
    ASSERT_TRUE(
        sim_process::Start(sim, QStringList{"--port-dir", ports, "--com", QString::number(kCom),
                                            "--demo", "--journal", journal, "--paper", paper} +
                                    simOptions())
            .startsWith(QStringLiteral("COM%1 ").arg(kCom)));
    savedPortDir = qgetenv("DUNA_PORT_DIR");
    qputenv("DUNA_PORT_DIR", ports.toLocal8Bit());
    link.PortSettings.Port = kCom;
    ASSERT_EQ(link.OpenPort(true), 0) << prompts.texts().join('|').toStdString();
  }
  void TearDown() override {
    link.ClosePort();
    savedPortDir.isNull() ? qunsetenv("DUNA_PORT_DIR") : qputenv("DUNA_PORT_DIR", savedPortDir);
    sim_process::Stop(sim);
  }

  virtual QStringList simOptions() const { return {}; }

  // A line typed on the register's console; its reply, once it was carried out.
  QString console(const char* command) {
    sim.write(QByteArray(command) + '\n');
    while (!sim.canReadLine())
      if (!sim.waitForReadyRead(5000)) return {};
    return QString::fromUtf8(sim.readLine()).trimmed();
  }

  // Journal lines written since the last call, and the paper printed since then.
  // The register journals a frame once it has read it, a moment after the PC
  // wrote it: wait (bounded) for the lines the exchange must have made.
  QStringList newJournal(int atLeast = 1) {
    QStringList all = Lines(journal);
    for (int waited = 0; all.size() < journalSeen + atLeast && waited < 5000; waited += 10) {
      QThread::msleep(10);
      all = Lines(journal);
    }
    const QStringList fresh = all.mid(journalSeen);
    journalSeen = int(all.size());
    return fresh;
  }
  QString newPaper() {
    const QString all = ReadAll(paper);
    const QString fresh = all.mid(paperSeen);
    paperSeen = int(all.size());
    return fresh;
  }

  QTemporaryDir dir;
  QString ports, journal, paper;
  QProcess sim;
  QByteArray savedPortDir;
  QtSerialDevice device;
  ActingPrompts prompts;
  QtClock clock;
  TRegisterLink link{device, prompts, clock};
  int journalSeen = 0, paperSeen = 0;
};

// One report order as the register sees it: the frame, then busy frames while
// it prints, then "done"; nothing else on the line.
void ExpectPrinted(const QStringList& lines, const char* frame) {
  ASSERT_GE(lines.size(), 2) << lines.join('\n').toStdString();
  EXPECT_EQ(lines.first(), QString::fromLatin1(frame));
  for (qsizetype i = 1; i + 1 < lines.size(); ++i)
    EXPECT_EQ(lines[i], "TX 02 01 0A 00 01 80 41 04 CF 03") << "busy frame " << i;
  EXPECT_EQ(lines.last(), "TX 02 01 0A 00 01 80 06 03 8F 03");
}

TEST_F(ReportsOverThePty, PeriodicCashierAndTurnoverReportsToTheByteAndOnTheRegistersPaper) {
  const auto today = [] { return QDate(2026, 12, 12); };

  TWykonywanieRaportuOkresowego periodic(link, today);
  periodic.show();
  periodic.MaskEdit1->setText("05-2014");
  periodic.Button1->click();
  EXPECT_TRUE(prompts.shown().isEmpty()) << prompts.texts().join('|').toStdString();
  ExpectPrinted(newJournal(), "RX 02 01 13 00 01 80 6F 02 FF DE 07 05 FF FF FF FF FF 22 03");
  const QString periodicPaper = newPaper();
  EXPECT_TRUE(periodicPaper.contains(QString::fromUtf8("RAPORT OKRESOWY PEŁNY\n")))
      << periodicPaper.toStdString();
  EXPECT_TRUE(periodicPaper.contains(QString::fromUtf8("Miesiąc 5-2014\n")));
  EXPECT_TRUE(periodicPaper.endsWith("*** NIEFISKALNY ***\n\n")) << periodicPaper.toStdString();

  TWykonywanieRaportuKasjera cashier(link, today);
  cashier.show();
  cashier.ComboBox1->setCurrentIndex(2);
  cashier.CheckBox1->setChecked(true);  // "Raport pełny"
  cashier.Button1->click();
  EXPECT_TRUE(prompts.shown().isEmpty()) << prompts.texts().join('|').toStdString();
  ExpectPrinted(newJournal(), "RX 02 01 0C 00 01 80 6B 03 00 01 E5 03");
  const QString cashierPaper = newPaper();
  EXPECT_TRUE(cashierPaper.contains("RAPORT KASJERA")) << cashierPaper.toStdString();
  EXPECT_TRUE(cashierPaper.contains(QString::fromUtf8("Piotr Wiśniewski")));
  EXPECT_TRUE(cashierPaper.contains("Anulowane"));  // the full report's lines

  // A cashier the register does not have: its refusal is read and shown, and
  // nothing is left on the line for the next order.
  cashier.show();
  cashier.ComboBox1->setCurrentIndex(4);
  cashier.CheckBox1->setChecked(false);
  prompts.clear();
  cashier.Button1->click();
  EXPECT_EQ(prompts.messages(),
            QStringList{QString::fromUtf8("Błąd 86: Kasjer niezaprogramowany")});
  const QStringList refused = newJournal();
  ASSERT_EQ(refused.size(), 2) << refused.join('\n').toStdString();
  EXPECT_EQ(refused[0], "RX 02 01 0C 00 01 80 6B 05 00 00 E2 03");
  EXPECT_EQ(refused[1], "TX 02 01 0B 00 01 80 41 00 56 9C 03");
  EXPECT_TRUE(newPaper().isEmpty());

  // The group turnover report: March 2013 to February 2014, full, zero records.
  TRaportObrotuGrup turnover(link, today);
  turnover.show();
  turnover.ComboBox1->setCurrentIndex(2);
  turnover.Edit1->setText("2013");
  turnover.ComboBox2->setCurrentIndex(1);
  turnover.Edit2->setText("2014");
  turnover.CheckBox1->setChecked(true);
  turnover.CheckBox2->setChecked(true);
  prompts.clear();
  turnover.Button1->click();
  EXPECT_TRUE(prompts.shown().isEmpty()) << prompts.texts().join('|').toStdString();
  ExpectPrinted(newJournal(), "RX 02 01 12 00 01 80 05 03 DD 07 02 DE 07 01 01 74 E1 03");
  const QString turnoverPaper = newPaper();
  EXPECT_TRUE(turnoverPaper.contains("OBROTU GRUP TOWAROWYCH")) << turnoverPaper.toStdString();
}

// Paper out and silence as the real line carries them and the user sees them.
TEST_F(ReportsOverThePty, PaperOutAndSilenceAreShownAndNothingIsLeftOnTheLine) {
  TWykonywanieRaportuStanuKasy state(link);
  state.show();
  const char* order = "RX 02 01 0A 00 01 00 74 01 7F 03";
  const char* paperOut = "TX 02 01 0A 00 01 80 41 02 C9 03";

  // No: the register is told to drop the report.
  ASSERT_EQ(console("papier"), "Brak papieru.");
  prompts.answerNo();
  state.Button1->click();
  EXPECT_EQ(prompts.texts(),
            (QStringList{QString::fromUtf8("Brak papieru! Kontynuować?"),
                         QString::fromUtf8("Komunikacja przerwana przez użytkownika.")}));
  EXPECT_EQ(newJournal(3), (QStringList{order, paperOut, "RX 02 01 0A 00 01 00 06 04 08 03"}));
  EXPECT_TRUE(newPaper().isEmpty());

  // Still out: paper put in while the question is up, then Yes: the report prints.
  prompts.clear();
  prompts.beforeAnswer = [this] {
    EXPECT_EQ(console("papier"), QString::fromUtf8("Papier włożony."));
  };
  prompts.answerYes();
  state.Button1->click();
  prompts.beforeAnswer = {};
  EXPECT_EQ(prompts.texts(), QStringList{QString::fromUtf8("Brak papieru! Kontynuować?")});
  EXPECT_EQ(newJournal(3), (QStringList{order, paperOut, "TX 02 01 0A 00 01 80 06 03 8F 03"}));
  EXPECT_TRUE(newPaper().contains("RAPORT STANU KASY"));

  // Silence: no answer, and nothing of it left for the next order.
  console("cisza");
  prompts.clear();
  state.Button1->click();
  EXPECT_EQ(prompts.texts(), QStringList{"Brak komunikacji."});
  EXPECT_EQ(newJournal(), QStringList{order});
  EXPECT_TRUE(newPaper().isEmpty());

  // The next order finds a clean line.
  prompts.clear();
  state.Button1->click();
  EXPECT_TRUE(prompts.shown().isEmpty()) << prompts.texts().join('|').toStdString();
  EXPECT_TRUE(newPaper().contains("RAPORT STANU KASY"));
}

// A report that prints for seconds, so that the busy wait polls the real line.
class LongReportOverThePty : public ReportsOverThePty {
 protected:
  QStringList simOptions() const override { return {"--print-ms", "3000"}; }
};

// Noise where the busy frames should be is no answer: the program does not
// wait on a line it cannot read; a quiet line waits to the end.
TEST_F(LongReportOverThePty, NoiseDuringTheBusyWaitIsNoAnswer) {
  TWykonywanieRaportuStanuKasy state(link);
  state.show();
  state.Button1->click();
  EXPECT_TRUE(prompts.shown().isEmpty()) << prompts.texts().join('|').toStdString();
  const QStringList quiet = newJournal(3);
  EXPECT_GE(quiet.size(), 6) << quiet.join('\n').toStdString();  // busy every 500 ms for 3 s
  EXPECT_EQ(quiet.last(), "TX 02 01 0A 00 01 80 06 03 8F 03");
  EXPECT_TRUE(newPaper().contains("RAPORT STANU KASY"));

  ASSERT_EQ(console("szum"), QString::fromUtf8("Zakłócenia na łączu zajętej kasy."));
  state.Button1->click();
  EXPECT_EQ(prompts.texts(), QStringList{"Brak komunikacji."});
  const QStringList noisy = newJournal(3);
  ASSERT_GE(noisy.size(), 3) << noisy.join('\n').toStdString();
  EXPECT_EQ(noisy[1], "TX 02 01 0A 00 01 80 41 04 CF 03");
  EXPECT_EQ(noisy[2], "TX 55 55 55 55 55 55 55 55 55 55");
}

}  // namespace
