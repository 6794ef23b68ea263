/*
 * Drives the main window through connecting to a register on the scripted serial line, making a
 * new base and leaving the program, then checks the single-instance guard. ConnectionTest and
 * ExitTest build on ShellFixture, which supplies the session, window, recorded prompts and device.
 * Every test arranges folders, device script or beforeStart_ before startWindow, because the
 * session reads them while it starts. Modal dialogs are driven from QTimer::singleShot callbacks
 * queued before the action that opens them, so the callbacks run inside the dialog's own event
 * loop. The session states 0 to 3 are read next to the BRAK, OFFLINE and ONLINE labels they
 * produce.
 */
#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "ShellFixture.h"
#include "WidgetDriver.h"
#include "editors/GoodsEditor.h"
#include "link/Frame.h"
#include "platform/InstanceLock.h"
#include "shell/Startup.h"
#include "shell/TNowaBazaD.h"
#include "support/FailingFile.h"

namespace {

// Compared verbatim with the text of the yes/no/cancel prompt raised at exit while the base holds
// unsaved changes.
const QString kAskSave = QStringLiteral("Czy chcesz zapisać zmiany w aktualnie edytowanej bazie?");
// The only message expected after an automatic search in which no port answers the presence query.
const QString kNoRegister =
    QStringLiteral("Nie wykryto żadnej kasy podłączonej do tego komputera.");

// Adds helpers that script the serial device so a register seems to sit on a chosen port.
class ConnectionTest : public ShellFixture {
 protected:
  TRegisterLink& link() { return session_->link(); }
  // A register on port n of the scripted line: every other port fails to open,
  // and the presence query is answered with a 10-byte attention frame.
  void registerOn(int n) {
    // Each port below n consumes one queued failed open, so a search opening ports upward from 1
    // first succeeds on port n; registerOn(6) queues five failures.
    for (int p = 1; p < n; ++p) device().queueOpen(OpenResult::Failed);
    // Only writes whose command byte is 'Q' get the attention frame back; any other write stays
    // unanswered.
    device().setOnWrite([this](const QByteArray& bytes) {
      if (bytes.size() > frame::kCommandAt && bytes[frame::kCommandAt] == 'Q')
        device().queueRead(
            MakeFrame(1, 10, frame::kSingleFrame, frame::kAttentionKind, QByteArray(1, '\0')));
    });
  }
};

// With no port in the last settings, the command must stop before any open call and leave the
// status OFFLINE.
TEST_F(ConnectionTest, LastSettingsWithoutAPortSaysSo) {
  startWindow();
  window_->PolaczZKasa1->trigger();
  EXPECT_EQ(prompts_.messages(), QStringList{"Nie wybrano portu"});
  EXPECT_TRUE(device().openCalls().isEmpty());
  EXPECT_EQ(window_->LabelStatus->text(), "OFFLINE");
}

// Covers all four combinations of startup base present or blocked and port opening or failing,
// each in a fresh run.
TEST_F(ConnectionTest, LastSettingsConnectsFromEachStateOrFallsBackWithTheOpenMessage) {
  struct Case {
    bool base;
    bool opens;
    int after;
  };
  // Expected states as traced: base and open give 3, open alone 2, base alone 1, neither 0.
  for (const Case c :
       {Case{true, true, 3}, Case{false, true, 2}, Case{true, false, 1}, Case{false, false, 0}}) {
    SCOPED_TRACE(testing::Message() << "base " << c.base << " opens " << c.opens);
    // A fresh run replaces the device, so queued failures and recorded open calls from the
    // previous case do not carry over.
    restart();
    // Blocking must come before startWindow, because the startup base is made while the session
    // starts.
    if (!c.base) blockWorkingCopy();
    startWindow();
    link().PortSettings.Port = 4;
    // The queued failure is consumed by the one open the command makes.
    if (!c.opens) device().queueOpen(OpenResult::Failed);
    window_->PolaczZKasa1->trigger();
    EXPECT_EQ(session_->state(), c.after);
    if (c.opens) {
      EXPECT_TRUE(prompts_.shown().isEmpty());
      EXPECT_EQ(device().openCalls().last().port, 4);
      EXPECT_EQ(window_->LabelStatus->text(), "ONLINE");
      // Already open: nothing more happens.
      window_->PolaczZKasa1->trigger();
      EXPECT_EQ(device().openCalls().size(), 1);
    } else {
      // The message names the port as COM4, built from Port = 4.
      EXPECT_EQ(prompts_.messages(), QStringList{"Nie mogę otworzyć portu COM4."});
      // Only ONLINE is ruled out, since the fallback label depends on whether a base exists.
      EXPECT_NE(window_->LabelStatus->text(), "ONLINE");
    }
  }
}

TEST_F(ConnectionTest, AutomaticConnectionFindsTheRegisterOnItsPort) {
  startWindow();
  window_->show();
  // Starting at 9600 shows that a successful search leaves the baud rate at 115200.
  link().PortSettings.BaudRate = 9600;
  registerOn(6);
  bool panelShownDuringSearch = false;
  // Replaces the handler installed by registerOn with one that also records whether the search
  // panel is visible at write time; the five queued open failures remain.
  device().setOnWrite([this, &panelShownDuringSearch](const QByteArray& bytes) {
    panelShownDuringSearch = window_->PanelSzukanie->isVisible();
    if (bytes.size() > frame::kCommandAt && bytes[frame::kCommandAt] == 'Q')
      device().queueRead(
          MakeFrame(1, 10, frame::kSingleFrame, frame::kAttentionKind, QByteArray(1, '\0')));
  });
  window_->ButtonAuto->click();

  // The panel is visible while the query goes out and hidden again once the search ends.
  EXPECT_TRUE(panelShownDuringSearch);
  EXPECT_FALSE(window_->PanelSzukanie->isVisible());
  EXPECT_EQ(session_->state(), 3);
  EXPECT_EQ(link().PortSettings.Port, 6);
  EXPECT_EQ(link().PortSettings.BaudRate, 115200u);
  EXPECT_TRUE(device().isOpen());
  EXPECT_EQ(window_->LabelStatus->text(), "ONLINE");
  EXPECT_TRUE(window_->ImageLink->isVisible());
  EXPECT_TRUE(prompts_.shown().isEmpty());
  // The wire holds one presence query, framed like the answer but with command 'Q'.
  EXPECT_EQ(device().wire(), MakeFrame(1, 10, frame::kSingleFrame, 'Q', QByteArray(1, '\0')));
}

TEST_F(ConnectionTest, AutomaticConnectionWithoutARegisterEndsWithNoPortEvenIfOneWasOpen) {
  for (bool base : {true, false}) {
    SCOPED_TRACE(base);
    restart();
    if (!base) blockWorkingCopy();
    startWindow();
    window_->show();
    link().PortSettings.Port = 2;
    // A port opened beforehand must end up closed by the failed search.
    ASSERT_EQ(link().OpenPort(false), 0);
    window_->ButtonAuto->click();  // every port opens, none answers
    EXPECT_EQ(prompts_.messages(), QStringList{kNoRegister});
    EXPECT_EQ(link().PortSettings.Port, TPortSettings::kNoPort);
    EXPECT_FALSE(device().isOpen());
    // Even though a port was open before the search, a run without a base ends in state 0.
    EXPECT_EQ(session_->state(), base ? 1 : 0) << "never OFFLINE without a base";
    EXPECT_EQ(window_->LabelStatus->text(), base ? "OFFLINE" : "BRAK");
    EXPECT_FALSE(window_->PanelSzukanie->isVisible());
    EXPECT_EQ(device().openCalls().size(), 1 + 99);
  }
}

// Adds a helper that creates a base through the menu's new-base dialog.
class ExitTest : public ShellFixture {
 protected:
  // Runs the new-base dialog as the menu does, typing name and symbol.
  void newBase(const QString& name, const QString& symbol) {
    // The lambda captures name and symbol by reference, which holds because trigger returns only
    // after the dialog closes.
    QTimer::singleShot(0, [&] {
      TNowaBazaD* d = window_->nowaBaza();
      d->Edit1->setText(name);
      d->Edit2->setText(symbol);
      d->Button1->click();
      // If the OK click is refused, the dialog is rejected so the menu call returns instead of
      // waiting.
      if (d->isVisible()) d->reject();
    });
    window_->NowaBaza1->trigger();
  }
};

// The blocked working copy gives a run with no base and an open port (state 2).
TEST_F(ExitTest, NewBaseDialogTakesNameAndPaddedSymbolAndJoinsAnOpenPort) {
  blockWorkingCopy();
  startWindow();
  session_->link().PortSettings.Port = 1;
  ASSERT_EQ(session_->link().OpenPort(false), 0);
  // Unblocking after start lets the new base write its working copy.
  unblockWorkingCopy();
  ASSERT_EQ(session_->state(), 2);

  QString symbolOnShow;
  QTimer::singleShot(0, [&] {
    TNowaBazaD* d = window_->nowaBaza();
    symbolOnShow = d->Edit2->text();
    EXPECT_EQ(d->windowTitle(), "Nowa baza danych");
    EXPECT_EQ(d->Edit1->maxLength(), 12);
    EXPECT_EQ(d->Edit2->maxLength(), 3);
    d->Edit1->clear();
    d->Button1->click();
    // An empty name keeps the dialog open and raises no prompt.
    EXPECT_TRUE(d->isVisible()) << "an empty name keeps the dialog open";
    EXPECT_TRUE(prompts_.shown().isEmpty());
    d->Edit1->setText("Sklep");
    d->Edit2->setText("EU");
    // Return in the symbol field confirms the dialog as Button1 does.
    pressKey(d->Edit2, Qt::Key_Return);
    if (d->isVisible()) d->reject();
  });
  window_->NowaBaza1->trigger();
  // The symbol field is prefilled with PLN when the dialog shows.
  EXPECT_EQ(symbolOnShow, "PLN");
  EXPECT_EQ(session_->state(), 3);
  EXPECT_EQ(window_->LabelNazwa->text(), "Sklep");
  // The two-letter symbol "EU" is padded on the left to three characters, " EU".
  EXPECT_EQ(window_->LabelWaluta->text(), " EU");
  // A newly made base counts as modified.
  EXPECT_TRUE(session_->modified());
}

TEST_F(ExitTest, ExitQuestionYesNoCancelAndACancelledSaveKeepsRunning) {
  startWindow();
  window_->show();
  newBase("Sklep", "PLN");
  ASSERT_TRUE(session_->modified());

  prompts_.clear();
  // Cancel on the exit question keeps the window, and no settings file is written yet.
  prompts_.answerCancel();
  window_->Koniec1->trigger();
  ASSERT_EQ(prompts_.shown().size(), 1);
  EXPECT_EQ(prompts_.shown()[0].kind, RecordingPrompts::Kind::YesNoCancel);
  EXPECT_EQ(prompts_.shown()[0].text, kAskSave);
  EXPECT_TRUE(window_->isVisible());
  EXPECT_FALSE(QFile::exists(settingsPath()));

  prompts_.clear();
  prompts_.answerYes();
  // Yes followed by a cancelled save dialog records two prompts and keeps the window open.
  prompts_.cancelDialog();  // the save dialog
  window_->Koniec1->trigger();
  EXPECT_EQ(prompts_.shown().size(), 2);
  EXPECT_EQ(prompts_.shown()[1].kind, RecordingPrompts::Kind::SaveFile);
  EXPECT_TRUE(window_->isVisible()) << "a cancelled save keeps the program running";

  prompts_.clear();
  prompts_.answerYes();
  const QString target = startFolder_->filePath("sklep.bkf");
  // Yes with a chosen file saves the 205000-byte base, closes the window and writes the settings.
  prompts_.chooseFile(target);
  window_->Koniec1->trigger();
  EXPECT_FALSE(window_->isVisible());
  EXPECT_EQ(QFileInfo(target).size(), 205000);
  EXPECT_TRUE(QFile::exists(settingsPath()));
}

// The disk under the working copy fills up in the middle of an edit: the user
// is told once, every edit stays in the open base, "Zapisz" and the exit
// question save it from memory, and the saved file opened in the next run
// holds every edit.
TEST_F(ExitTest, WorkingCopyThatFailsKeepsEveryEditForTheSave) {
  // All failing files share one byte budget: room for one 205000-byte working copy plus 100 bytes,
  // so the first 68-byte edit fits and the second runs out mid-write.
  auto budget = std::make_shared<qint64>(205000 + 100);
  // startWindow calls this hook before session start, so the factory is in place before the
  // working copy is made.
  beforeStart_ = [budget](ShellSession& s) {
    s.image().SetFileFactory(FailingFile::Factory(budget));
  };
  startWindow();
  window_->show();
  ASSERT_EQ(session_->state(), 1);
  prompts_.clear();
  // Each add runs a new GoodsEditor over the editor session and returns only the status.
  const auto add = [this](int n, const char* name) {
    GoodsForm f;
    f.number = QString::number(n);
    f.name = QString::fromLatin1(name);
    f.price = QStringLiteral("2,50");
    return GoodsEditor(session_->editorSession()).Add(f).status;
  };
  using Status = GoodsEditor::AddResult::Status;

  ASSERT_EQ(add(1, "CHLEB"), Status::Stored);  // 68 bytes: the file takes 100 only once
  ASSERT_EQ(add(2, "MASLO"), Status::Stored);  // cut short
  const QString failed = QString::fromUtf8(BaseFiles::kWorkingCopyFailed);
  EXPECT_EQ(prompts_.messages(), QStringList{failed});
  ASSERT_EQ(add(3, "MLEKO"), Status::Stored);
  // The failure message appears once, at the first edit that ran out of room, and not for later
  // edits.
  EXPECT_EQ(prompts_.messages(), QStringList{failed}) << "told once, where it happened";
  EXPECT_EQ(session_->state(), 1) << "the base stays open";
  EXPECT_TRUE(session_->modified());
  EXPECT_EQ(window_->LabelNazwa->text(), "Bez nazwy");

  prompts_.clear();
  // Created outside the fixture's folders, so restart, which replaces them, leaves the saved file
  // in place.
  QTemporaryDir stick;  // where the user saves: outlives this run
  const QString target = stick.filePath("sklep.bkf");
  prompts_.chooseFile(target);
  // Saving writes from memory, so the saved file holds edits the working copy lost.
  window_->ZapiszPlik1->trigger();
  EXPECT_EQ(prompts_.texts().last(),
            QStringLiteral("Zapisano plik ") + QDir::toNativeSeparators(target));
  EXPECT_FALSE(session_->modified());

  ASSERT_EQ(add(4, "SER"), Status::Stored);  // still no room for the working copy
  EXPECT_TRUE(session_->modified());
  prompts_.clear();
  prompts_.answerYes();
  // Prompt answers are consumed in order: Yes to the exit question, the file, then Yes to
  // overwrite it.
  prompts_.chooseFile(target);
  prompts_.answerYes();  // over the file saved before
  window_->Koniec1->trigger();
  ASSERT_FALSE(prompts_.shown().isEmpty());
  EXPECT_EQ(prompts_.shown()[0].text, kAskSave);
  EXPECT_FALSE(window_->isVisible());

  // Cleared before restart, so the next session uses ordinary files.
  beforeStart_ = nullptr;  // the next run's disk has room
  restart();
  startWindow();
  prompts_.chooseFile(target);
  window_->OtworzPlik1->trigger();
  TDatabaseImage& image = session_->image();
  // All four names read back, including the one added after the save, so no edit was lost.
  EXPECT_EQ(image.ReadGoodsName(1), "CHLEB");
  EXPECT_EQ(image.ReadGoodsName(2), "MASLO");
  EXPECT_EQ(image.ReadGoodsName(3), "MLEKO");
  EXPECT_EQ(image.ReadGoodsName(4), "SER");
}

TEST_F(ExitTest, NoEndsTheProgramAndWritesTheSettingsOfTheRun) {
  startWindow();
  window_->show();
  session_->link().PortSettings.Port = 7;
  session_->link().PortSettings.BaudRate = 19200;
  ASSERT_EQ(session_->link().OpenPort(false), 0);
  newBase("Sklep", "PLN");
  prompts_.clear();
  prompts_.answerNo();
  // Closing the window asks the same question as Koniec; answering No ends without saving.
  window_->close();
  EXPECT_FALSE(window_->isVisible());
  EXPECT_FALSE(device().isOpen()) << "the port is closed at exit";
  QFile f(settingsPath());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray cfg = f.readAll();
  // The settings file is 14 bytes: byte 0 is zero, byte 1 holds the port, and bytes 2 and 3 hold
  // the baud rate low byte first. For example, 19200 is 0x4B00, giving cfg[2] 0x00 and cfg[3]
  // 0x4B.
  ASSERT_EQ(cfg.size(), 14);
  EXPECT_EQ(quint8(cfg[0]), 0);
  EXPECT_EQ(quint8(cfg[1]), 7);
  // Shift binds tighter than |, so cfg[3] is shifted before the OR.
  EXPECT_EQ(quint8(cfg[2]) | quint8(cfg[3]) << 8, 19200);
}

TEST_F(ExitTest, SettingsFileOfTheLastRunIsLoadedAtStart) {
  QFile f(settingsPath());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // A 14-byte file in the layout written at exit, ending in three reserved bytes; the expectations
  // give the fields start-up must read.
  f.write(QByteArray::fromHex("00 05 8025 0000 07 02 00 01 00 aabbcc"));
  f.close();
  startWindow();
  EXPECT_EQ(session_->link().PortSettings.Port, 5);
  EXPECT_EQ(session_->link().PortSettings.BaudRate, 9600u);
  EXPECT_EQ(session_->link().PortSettings.ByteSize, 7);
  EXPECT_EQ(session_->link().PortSettings.XonXoff, 1);
  EXPECT_TRUE(device().openCalls().isEmpty()) << "start-up opens no port";
  // Closing rewrites the settings file, and the reserved bytes must come through unchanged.
  window_->close();
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll().right(3), QByteArray::fromHex("aabbcc")) << "reserved bytes kept";
}

TEST(SingleInstanceTest, ASecondInstanceIsToldAndTouchesNothing) {
  QTemporaryDir runtime;
  const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
  // Both locks are taken with XDG_RUNTIME_DIR pointed at a fresh folder, and the old value is
  // restored at the end.
  qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
  InstanceLock first;
  RecordingPrompts quiet;
  ASSERT_TRUE(shell::ClaimSingleInstance(first, quiet));
  EXPECT_TRUE(quiet.shown().isEmpty());

  RecordingPrompts prompts;
  InstanceLock second;
  // The second claim happens while first is still alive, so it must fail and show exactly one
  // message.
  EXPECT_FALSE(shell::ClaimSingleInstance(second, prompts));
  ASSERT_EQ(prompts.messages(),
            QStringList{"Błąd! Próbujesz uruchomić program, który już działa. "});
  qputenv("XDG_RUNTIME_DIR", savedRuntime);
}

}  // namespace
