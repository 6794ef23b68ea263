/*
 * Tests for the transmission settings dialog. The fixture opens the main window and takes its
 * dialog. Each test sets the link's PortSettings, shows the dialog, and drives its combo boxes,
 * check boxes and buttons. It then checks the open calls recorded by device(), session_->state()
 * and the prompts shown. Tests that need a port to fail queue results with device().queueOpen().
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <functional>

#include "ShellFixture.h"
#include "WidgetDriver.h"
#include "image/SettingsFile.h"
#include "shell/TUstawieniaTrans.h"

namespace {

class TUstawieniaTransTest : public ShellFixture {
 protected:
  // The base SetUp runs first. The dialog is taken from window_ only after startWindow has run.
  void SetUp() override {
    ShellFixture::SetUp();
    startWindow();
    dialog_ = window_->ustawieniaTrans();
  }
  TRegisterLink& link() { return session_->link(); }
  // Collects every ComboBox1 entry in order, so tests can compare the whole port list at once.
  QStringList portEntries() const {
    QStringList out;
    for (int i = 0; i < dialog_->ComboBox1->count(); ++i) out << dialog_->ComboBox1->itemText(i);
    return out;
  }

  TUstawieniaTrans* dialog_ = nullptr;
};

// The port list is "Brak" followed by COM 1 to COM 99, which makes 100 entries. Baud rates run in
// 14 steps from 110 to 256000, with 115200 as the default.
TEST_F(TUstawieniaTransTest, OffersEveryPortAndLineSettingWithTheDefaultsSelected) {
  EXPECT_EQ(dialog_->windowTitle(), "Parametry transmisji");
  const QStringList ports = portEntries();
  ASSERT_EQ(ports.size(), 100);
  EXPECT_EQ(ports.first(), "Brak");
  EXPECT_EQ(ports[1], "COM 1");
  EXPECT_EQ(ports.last(), "COM 99");
  EXPECT_EQ(dialog_->ComboBox2->count(), 14);
  EXPECT_EQ(dialog_->ComboBox2->itemText(0), "110");
  EXPECT_EQ(dialog_->ComboBox2->itemText(13), "256000");
  EXPECT_EQ(dialog_->ComboBox2->currentText(), "115200");
  EXPECT_EQ(dialog_->ComboBox3->currentText(), "8");
  EXPECT_EQ(dialog_->ComboBox4->itemText(0), "Brak ") << "with its trailing space";
  EXPECT_EQ(dialog_->ComboBox4->itemText(4), "Odstęp");
  EXPECT_EQ(dialog_->ComboBox5->itemText(1), "1.5");
  EXPECT_EQ(dialog_->ComboBox6->count(), 9);
  EXPECT_EQ(dialog_->ComboBox6->currentText(), "1");
  EXPECT_FALSE(dialog_->CheckBox2->isChecked());
  EXPECT_FALSE(dialog_->CheckBox3->isChecked());
  // Every combo box must carry an accessible name. On failure the object name tells which one did
  // not.
  for (QComboBox* c : {dialog_->ComboBox1, dialog_->ComboBox2, dialog_->ComboBox3,
                       dialog_->ComboBox4, dialog_->ComboBox5, dialog_->ComboBox6})
    EXPECT_FALSE(c->accessibleName().isEmpty()) << c->objectName().toStdString();
}

// show() reads PortSettings into the controls. Parity 2 reads "Parzyste", stop bits 2 reads "2",
// and XonXoff 1 ticks CheckBox2.
TEST_F(TUstawieniaTransTest, ShowingSelectsTheCurrentPortAndBaudAndEnablesLineControls) {
  link().PortSettings.Port = 3;
  link().PortSettings.BaudRate = 115200;
  link().PortSettings.ByteSize = 7;
  link().PortSettings.Parity = 2;
  link().PortSettings.StopBits = 2;
  link().PortSettings.XonXoff = 1;
  dialog_->show();
  EXPECT_EQ(dialog_->ComboBox1->currentText(), "COM 3");
  EXPECT_EQ(dialog_->ComboBox2->currentText(), "115200");
  EXPECT_EQ(dialog_->ComboBox3->currentText(), "7");
  EXPECT_EQ(dialog_->ComboBox4->currentText(), "Parzyste");
  EXPECT_EQ(dialog_->ComboBox5->currentText(), "2");
  EXPECT_TRUE(dialog_->CheckBox2->isChecked());
  EXPECT_TRUE(dialog_->GroupBox1->isEnabled());
  dialog_->hide();

  // With kNoPort, both group boxes are disabled until a real port is picked.
  link().PortSettings.Port = TPortSettings::kNoPort;
  link().PortSettings.BaudRate = 9600;
  dialog_->show();
  EXPECT_EQ(dialog_->ComboBox1->currentText(), "Brak");
  EXPECT_EQ(dialog_->ComboBox2->currentText(), "9600");
  EXPECT_FALSE(dialog_->GroupBox1->isEnabled());
  EXPECT_FALSE(dialog_->GroupBox2->isEnabled());
  // Index 12 is "COM 12" because index 0 holds "Brak".
  dialog_->ComboBox1->setCurrentIndex(12);
  EXPECT_TRUE(dialog_->GroupBox1->isEnabled());
  EXPECT_TRUE(dialog_->GroupBox2->isEnabled());
}

// The test expects the value of ComboBox6 ("4") to land in RegisterAddress. It does not appear in
// the LineSettings passed to the open.
TEST_F(TUstawieniaTransTest, ApplyOpensTheChosenPortWithTheChosenSettings) {
  dialog_->show();
  dialog_->ComboBox1->setCurrentText("COM 12");
  dialog_->ComboBox2->setCurrentText("9600");
  dialog_->ComboBox3->setCurrentText("7");
  dialog_->ComboBox4->setCurrentText("Nieparzyste");
  dialog_->ComboBox5->setCurrentText("1.5");
  dialog_->CheckBox3->setChecked(true);
  dialog_->ComboBox6->setCurrentText("4");
  dialog_->Button1->click();

  EXPECT_FALSE(dialog_->isVisible());
  ASSERT_FALSE(device().openCalls().isEmpty());
  const auto& open = device().openCalls().last();
  EXPECT_EQ(open.port, 12);
  EXPECT_EQ(open.settings, (LineSettings{9600, 7, 1, 1, false, true}));
  EXPECT_EQ(link().RegisterAddress, 4);
  // A successful apply moves the session to state 3.
  EXPECT_EQ(session_->state(), 3) << "OFFLINE becomes ONLINE with file";
  EXPECT_TRUE(prompts_.shown().isEmpty());
}

// The first open succeeds on COM 3. A queued failure then makes the COM 5 apply fail. The dialog
// stays open, puts back port 3 and 115200 baud, and reopens COM 3. That gives at least three
// opens: the initial one, the failed COM 5 one, and the reopen.
TEST_F(TUstawieniaTransTest, FailedApplyRestoresAndReopensThePreviousPort) {
  link().PortSettings.Port = 3;
  ASSERT_EQ(link().OpenPort(false), 0);
  dialog_->show();
  dialog_->ComboBox1->setCurrentText("COM 5");
  dialog_->ComboBox2->setCurrentText("1200");
  // Queued results are used by later open calls in the order they were queued.
  device().queueOpen(OpenResult::Failed);
  dialog_->Button1->click();

  EXPECT_EQ(prompts_.messages(), QStringList{"Nie mogę otworzyć portu COM5."});
  EXPECT_TRUE(dialog_->isVisible()) << "the dialog stays open";
  EXPECT_EQ(link().PortSettings.Port, 3);
  EXPECT_EQ(link().PortSettings.BaudRate, 115200u);
  EXPECT_EQ(dialog_->ComboBox1->currentText(), "COM 3");
  EXPECT_EQ(dialog_->ComboBox2->currentText(), "115200");
  ASSERT_GE(device().openCalls().size(), 3);
  EXPECT_EQ(device().openCalls().last().port, 3);
  EXPECT_EQ(session_->state(), 3);
}

// The first queued result fails COM 5. The second refuses the settings when COM 3 is reopened.
// Both messages appear in that order, and the session ends in state 1.
TEST_F(TUstawieniaTransTest, FailedReopenAfterAFailedApplyLeavesNoOnlineShown) {
  link().PortSettings.Port = 3;
  ASSERT_EQ(link().OpenPort(false), 0);
  dialog_->show();
  dialog_->ComboBox1->setCurrentText("COM 5");
  device().queueOpen(OpenResult::Failed);
  device().queueOpen(OpenResult::SettingsRefused);
  dialog_->Button1->click();
  EXPECT_EQ(prompts_.messages(),
            (QStringList{"Nie mogę otworzyć portu COM5.",
                         "Nie mogę otworzyć portu COM3 z takimi ustawieniami."}));
  // RefreshStatus runs before the label is read, so the label shows the state left by the failed
  // reopen.
  window_->RefreshStatus();
  EXPECT_EQ(session_->state(), 1);
  EXPECT_EQ(window_->LabelStatus->text(), "OFFLINE");
}

// Applying index 0 ("Brak") closes the open port, stores kNoPort and leaves state 1.
TEST_F(TUstawieniaTransTest, BrakClosesThePortAndChoosesNone) {
  link().PortSettings.Port = 2;
  ASSERT_EQ(link().OpenPort(false), 0);
  dialog_->show();
  dialog_->ComboBox1->setCurrentIndex(0);
  dialog_->Button1->click();
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_FALSE(device().isOpen());
  EXPECT_EQ(link().PortSettings.Port, TPortSettings::kNoPort);
  EXPECT_EQ(session_->state(), 1);
}

// Button2 and Escape each hide the dialog without applying anything. The port stays 2 and no open
// is attempted.
TEST_F(TUstawieniaTransTest, ZamknijAndEscapeApplyNothing) {
  link().PortSettings.Port = 2;
  dialog_->show();
  dialog_->ComboBox1->setCurrentText("COM 9");
  dialog_->Button2->click();
  EXPECT_FALSE(dialog_->isVisible());
  dialog_->show();
  dialog_->ComboBox1->setCurrentText("COM 9");
  pressKey(dialog_, Qt::Key_Escape);
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_EQ(link().PortSettings.Port, 2);
  EXPECT_TRUE(device().openCalls().isEmpty());
}

// Ticking CheckBox1 tries each of the 99 ports once, using one queued result per port. Only COM 2
// and COM 7 open, so the list shrinks to them and the first one found is selected. While the
// dialog is open, the probe leaves no port open and kNoPort stored, and it shows no prompt.
// Clicking the box again restores all 100 entries with COM 1 selected.
TEST_F(TUstawieniaTransTest, OnlyAvailablePortsProbesEachAndLeavesNoPortOpenOrChosen) {
  link().PortSettings.Port = 4;
  ASSERT_EQ(link().OpenPort(false), 0);
  // Clearing the records means openCalls counts only the probe's 99 attempts.
  device().clearRecords();
  dialog_->show();
  for (int p = 1; p <= 99; ++p)
    device().queueOpen(p == 2 || p == 7 ? OpenResult::Opened : OpenResult::Failed);
  dialog_->CheckBox1->click();

  EXPECT_EQ(portEntries(), (QStringList{"Brak", "COM 2", "COM 7"}));
  EXPECT_EQ(dialog_->ComboBox1->currentText(), "COM 2");
  EXPECT_EQ(device().openCalls().size(), 99);
  EXPECT_FALSE(device().isOpen());
  EXPECT_EQ(link().PortSettings.Port, TPortSettings::kNoPort);
  EXPECT_EQ(session_->state(), 1);
  EXPECT_TRUE(prompts_.shown().isEmpty()) << "probing is quiet";

  dialog_->ComboBox1->setCurrentText("COM 7");
  dialog_->Button1->click();
  EXPECT_EQ(device().openCalls().last().port, 7);
  EXPECT_EQ(session_->state(), 3);

  dialog_->show();
  dialog_->CheckBox1->click();
  EXPECT_EQ(portEntries().size(), 100);
  EXPECT_EQ(dialog_->ComboBox1->currentText(), "COM 1");
}

// The probe drops the port; closing without "Zastosuj" in any way puts it back
// open, so the settings file written at exit keeps it.
TEST_F(TUstawieniaTransTest, ClosingAfterTheProbeWithoutApplyRestoresAndReopensThePort) {
  // The three ways tried are the Button2 click, the Escape key and a window close. Each must
  // reopen port 4 without an apply.
  const std::function<void()> closeWays[] = {[this] { dialog_->Button2->click(); },
                                             [this] { pressKey(dialog_, Qt::Key_Escape); },
                                             [this] { dialog_->close(); }};
  link().PortSettings.Port = 4;
  ASSERT_EQ(link().OpenPort(false), 0);
  for (const auto& closeIt : closeWays) {
    dialog_->show();
    for (int p = 1; p <= 99; ++p)
      device().queueOpen(p == 2 ? OpenResult::Opened : OpenResult::Failed);
    // The box is unticked first so that click() always ticks it and starts a probe.
    dialog_->CheckBox1->setChecked(false);  // the box keeps its tick between showings
    dialog_->CheckBox1->click();
    ASSERT_FALSE(device().isOpen());
    // Clearing the records after the probe leaves exactly one open to check: the reopen of port 4.
    device().clearRecords();
    closeIt();
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(link().PortSettings.Port, 4);
    ASSERT_EQ(device().openCalls().size(), 1);
    EXPECT_EQ(device().openCalls()[0].port, 4);
    EXPECT_EQ(session_->state(), 3);
  }
  EXPECT_TRUE(prompts_.shown().isEmpty());
  // finish() writes the settings file. Loading it back shows port 4 was kept.
  session_->finish();
  EXPECT_EQ(settings_file::LoadSettings(startFolder_->path()).port.Port, 4);
}

// "COM n" maps to n. "Brak", "COM 0" and a non-numeric suffix all map to kNoPort.
TEST_F(TUstawieniaTransTest, PortEntryTextsMapToPortNumbers) {
  EXPECT_EQ(TUstawieniaTrans::portOfEntry("COM 12"), 12);
  EXPECT_EQ(TUstawieniaTrans::portOfEntry("COM 99"), 99);
  EXPECT_EQ(TUstawieniaTrans::portOfEntry("Brak"), TPortSettings::kNoPort);
  EXPECT_EQ(TUstawieniaTrans::portOfEntry("COM 0"), TPortSettings::kNoPort);
  EXPECT_EQ(TUstawieniaTrans::portOfEntry("COM x"), TPortSettings::kNoPort);
}

}  // namespace
