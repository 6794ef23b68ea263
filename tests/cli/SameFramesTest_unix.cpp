#include <QListWidget>
#include <QPushButton>

#include "cli/CliFixture.h"
#include "cli/SyncTables.h"
#include "editors/EditorSession.h"
#include "editors/TProgramowanieTowarow.h"
#include "image/NewImage.h"
#include "image/TDatabaseImage.h"
#include "link/TRegisterLink.h"
#include "platform/QtClock.h"
#include "platform/QtSerialDevice.h"
#include "support/RecordingPrompts.h"
#include "sync/TSynchronizacjaBazyTowarowej.h"
#include "sync/TableSyncWindow.h"

// The synchronisation windows and duna-cli, each against its own duna-sim on a
// pseudo-terminal, the windows over the real serial line as the program opens
// it: what the two registers journal must be the same, byte for byte.
namespace {

using sync_tables::kTables;
using sync_tables::TableCase;

// A window's session over the real serial line, the port found in the
// fixture's port folder.
struct WindowOnThePort {
  QTemporaryDir folder;
  TDatabaseImage image;
  RecordingPrompts prompts;
  QtClock clock;
  QtSerialDevice device;
  TRegisterLink link{device, prompts, clock};
  EditorSession session{image, link, prompts, clock, [] { return ConnectionState::OnlineWithFile; },
                        {}};

  WindowOnThePort() {
    EXPECT_TRUE(image.Open(folder.filePath("BDTemp.bdt")));
    EXPECT_TRUE(image.Replace(new_image::Build(1, QStringLiteral("PLN"))));
  }
  bool Connect(int com) {
    link.PortSettings.Port = quint8(com);
    return link.OpenPort(true) == 0;
  }
};

class SameFrames : public CliFixture {
 protected:
  void SetUp() override {
    CliFixture::SetUp();
    saved_ = qgetenv("DUNA_PORT_DIR");
    qputenv("DUNA_PORT_DIR", Path("ports").toLocal8Bit());
  }
  void TearDown() override {
    CliFixture::TearDown();
    if (saved_.isNull())
      qunsetenv("DUNA_PORT_DIR");
    else
      qputenv("DUNA_PORT_DIR", saved_);
  }

  static void TickRows(QListWidget* list, const std::vector<SyncEntry>& entries,
                       std::initializer_list<int> numbers) {
    ASSERT_EQ(list->count(), int(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i)
      if (std::find(numbers.begin(), numbers.end(), entries[i].plu) != numbers.end())
        list->item(int(i))->setCheckState(Qt::Checked);
  }

  // The journal once it has stopped growing: the window has read the last
  // answer, but the register may still be writing its line.
  static QStringList SettledJournal(const Sim& s) {
    QStringList last = Lines(s.journal);
    for (int quiet = 0; quiet < 20; QThread::msleep(10)) {
      const QStringList now = Lines(s.journal);
      quiet = now == last ? quiet + 1 : 0;
      last = now;
    }
    return last;
  }

 private:
  QByteArray saved_;
};

TEST_F(SameFrames, TheWindowsCopyToTheRegisterAndUploadJournalTheSameBytesForEveryTable) {
  int com = 40;
  for (const TableCase& t : kTables) {
    SCOPED_TRACE(t.name);
    const bool goods = t.member == nullptr;
    const int a = goods ? 17 : 7;  // numbers the demonstration register leaves free
    const int b = goods ? 19 : 9;
    WindowOnThePort w;
    for (int n : {a - 1, a, b}) t.put(w.session, n, QStringLiteral("Próba %1").arg(n));
    const QString base = Work(QStringLiteral("%1.bkf").arg(t.name));
    {
      QFile f(base);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(w.image.Bytes());
    }

    Sim* forWindow = StartSim(++com, {"--demo"});
    ASSERT_NE(forWindow, nullptr);
    ASSERT_TRUE(w.Connect(com)) << w.prompts.texts().join('\n').toStdString();
    if (goods) {
      TProgramowanieTowarow editor{w.session};
      TSynchronizacjaBazyTowarowej window{w.session, editor};
      window.show();
      TickRows(window.CheckListBox1, window.logic().pcEntries(), {a, b});
      window.BitBtn3->click();
    } else {
      TableSyncWindow window{w.session, t.member()};
      window.show();
      TickRows(window.CheckListBox1, window.logic().pcEntries(), {a, b});
      window.BitBtn3->click();
    }
    w.link.ClosePort();
    const QStringList windowJournal = SettledJournal(*forWindow);
    ASSERT_GE(windowJournal.size(), 4) << windowJournal.join('\n').toStdString();

    Sim* forCli = StartSim(++com, {"--demo"});
    ASSERT_NE(forCli, nullptr);
    const Result r = Cli({"upload", base, t.name, "--numbers",
                          QStringLiteral("%1,%2").arg(a).arg(b), "--port", QString::number(com)});
    EXPECT_EQ(r.exit, 0) << r.err.toStdString();
    EXPECT_EQ(r.err.trimmed(), w.prompts.texts().join('\n').trimmed());
    EXPECT_EQ(SettledJournal(*forCli), windowJournal);
  }
}

// A register that stops answering mid-transfer, in the window and in
// duna-cli alike: the same frames up to there, the same message, status 1,
// and the base as it was with nothing left beside it.
TEST_F(SameFrames, ARegisterCutOffMidTransferGivesTheWindowsMessageAndLeavesTheBase) {
  struct Fault {
    const char* option;
    bool upload;
  };
  const Fault faults[] = {
      // The sixth answer cut short in a goods download: the rest of it never
      // comes (the register counts a download's acknowledgements as no commands,
      // so its silence option cannot stop one midway).
      {"--short=6", false},
      {"--silent=3", true},  // no answer to the third goods of an upload
  };
  int com = 60;
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.option + std::string(f.upload ? " upload" : " download"));
    WindowOnThePort w;
    for (int n : {21, 22, 23}) kTables[0].put(w.session, n, QStringLiteral("Cisza %1").arg(n));
    const QString base = Work(QStringLiteral("baza%1.bkf").arg(com));
    {
      QFile file(base);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(w.image.Bytes());
    }
    const QByteArray before = Hash(base);

    Sim* forWindow = StartSim(++com, {"--demo", f.option});
    ASSERT_NE(forWindow, nullptr);
    ASSERT_TRUE(w.Connect(com));
    {
      TProgramowanieTowarow editor{w.session};
      TSynchronizacjaBazyTowarowej window{w.session, editor};
      window.show();
      if (f.upload) {
        TickRows(window.CheckListBox1, window.logic().pcEntries(), {21, 22, 23});
        window.BitBtn3->click();
      } else {
        window.BitBtn7->click();  // Odśwież: the register's list
        EXPECT_TRUE(window.logic().lastDownload().failed);
      }
    }
    w.link.ClosePort();
    ASSERT_FALSE(w.prompts.texts().isEmpty());

    Sim* forCli = StartSim(++com, {"--demo", f.option});
    ASSERT_NE(forCli, nullptr);
    const QStringList args = f.upload ? QStringList{"upload", base, "towary"}
                                      : QStringList{"download", "towary", "--into", base};
    const Result r = Cli(args + QStringList{"--port", QString::number(com)});
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(r.err.trimmed(), w.prompts.texts().join('\n').trimmed());
    EXPECT_EQ(
        r.err.trimmed().toStdString(),
        f.upload ? "Wystąpił błąd transmisji. Zaprogramowano 2 towarów." : "Brak komunikacji.");
    EXPECT_EQ(Hash(base), before);
    EXPECT_EQ(SettledJournal(*forCli), SettledJournal(*forWindow));
  }
  EXPECT_EQ(QDir(Path("work")).entryList(QDir::Files), (QStringList{"baza60.bkf", "baza62.bkf"}));
}

}  // namespace
