/*
 * Checks the main window's layout, status panel and function lists against tables kept here, apart
 * from the program's own table. ShellFixture registers a recorder for every list entry, so opening
 * an entry appends its form name to opened_ instead of showing a window; tests compare opened_
 * with the recorded prompts. startIn builds each of the four states by blocking the working copy
 * and opening port 1 as needed. expected() restates the opening rules, so every tab, entry and
 * state can be checked in one loop. Later groups cover the file tool buttons, the forms
 * CreateForms installs, and agreement with the README.
 */
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include "ShellFixture.h"
#include "WidgetDriver.h"
#include "shell/Forms.h"
#include "shell/TNowaBazaD.h"

namespace {

// The one message expected when an entry is refused; by expected(), only Edycja entries in state
// None show it.
const QString kNoBase = QStringLiteral(
    "Stwórz lub wczytaj z pliku bazę danych którą chcesz edytować, albo połącz się z kasą");

// One list row: the visible text, and the form name whose recorder must fire when the row opens.
struct Listed {
  const char* text;
  const char* form;
};

// The three lists as the program's documentation tables them.
const Listed kEdycja[] = {
    {"Grupy towarowe", "TProgramowanieGrupTowarowych"},
    {"Opakowania zwrotne", "TProgramowanieOpakowan"},
    {"Towary", "TProgramowanieTowarow"},
    {"Kasjerzy", "TProgramowanieKasjerow"},
    {"Rabaty i narzuty", "TProgramowanieRabatow"},
    {"Formy płatności", "TProgramowanieFormPlatnosci"},
    {"Waluty obce", "TProgramowanieWalutObcych"},
    {"Stawki PTU", "TProgramowanieStawekPTU"},
    {"Klawisze szybkie", "TProgramowanieKlawiszySzybkich2"},
    {"Tablica HALO", "TProgramowanieTablicyHalo"},
    {"Zmiana waluty ewidencyjnej", "TProgramowanieWalutyEwidencyjnej"},
    {"Wydruk klawiatury", "TWydrukKlawiatury"},
    {"Eksport/import bazy do pliku CSV", "TEksportBazy"},
    {"Wydruk kodów kreskowych", "TDrukowanieKodowKreskowych"},
};
// Sixteen report rows; the last one's form name does not follow the TWykonywanieRaportu pattern of
// the others.
const Listed kRaporty[] = {
    {"Wykonywanie raportu okresowego", "TWykonywanieRaportuOkresowego"},
    {"Wykonywanie raportu sprzedaży", "TWykonywanieRaportuSprzedazy"},
    {"Wykonywanie raportu towarów nieaktywnych", "TWykonywanieRaportuTowarowNieaktywnych"},
    {"Wykonywanie raportu bazy z PTU", "TWykonywanieRaportuBazyZPTU"},
    {"Wykonywanie pełnego raportu bazy PLU", "TWykonywaniePelnegoRaportuBazyPLU"},
    {"Wykonywanie raportu kasjera", "TWykonywanieRaportuKasjera"},
    {"Wykonywanie raportu zmianowego sprzedaży", "TWykonywanieRaportuZmianowegoSprzedazy"},
    {"Wykonywanie raportu rabatów", "TWykonywanieRaportuRabatow"},
    {"Wykonywanie raportu opakowań", "TWykonywanieRaportuOpakowan"},
    {"Wykonywanie raportu form płatności", "TWykonywanieRaportuFormPlatnosci"},
    {"Wykonywanie raportu grup towarowych", "TWykonywanieRaportuGrupTowarowych"},
    {"Wykonywanie raportu napisów stałych", "TWykonywanieRaportuNapisowStalych"},
    {"Wykonywanie raportu stawek PTU", "TWykonywanieRaportuStawekPTU"},
    {"Wykonywanie raportu stanu kasy", "TWykonywanieRaportuStanuKasy"},
    {"Wykonywanie raportu klawiszy szybkich", "TWykonywanieRaportuKlawiszySzybkich"},
    {"Wykonywanie raportu obrotu grup towarowych", "TRaportObrotuGrup"},
};
// Twenty rows. Indices 0 to 6 are the base synchronisations that expected() gates on a base. Index
// 7 opens TProgramowanieStawekPTU, the same form as Edycja's "Stawki PTU".
const Listed kKomunikacja[] = {
    {"Programowanie bazy grup towarowych", "TSynchronizacjaBazyGrupTowarowych"},
    {"Programowanie bazy opakowań", "TSynchronizacjaBazyOpakowan"},
    {"Programowanie bazy towarowej", "TSynchronizacjaBazyTowarowej"},
    {"Programowanie bazy kasjerów", "TSynchronizacjaBazyKasjerow"},
    {"Programowanie bazy rabatów i narzutów", "TSynchronizacjaBazyRabatow"},
    {"Programowanie bazy form płatności", "TSynchronizacjaBazyFormPlatnosci"},
    {"Programowanie bazy walut", "TSynchronizacjaBazyWalut"},
    {"Programowanie stawek PTU", "TProgramowanieStawekPTU"},
    {"Dane informacyjne kasy", "TDaneInformacyjne"},
    {"Programowanie zegara", "TProgramowanieZegara"},
    {"Programowanie nagłówka", "TProgramowanieNaglowka"},
    {"Pobieranie nagłówka", "TPobieranieNaglowka"},
    {"Programowanie stopki", "TProgramowanieStopki"},
    {"Programowanie NIP (szkoleniowo)", "TProgramowanieNIP"},
    {"Ściąganie sprzedaży", "TSciaganieSprzedazy"},
    {"Dane konfiguracyjne kasy", "TDodatkoweUstawienia"},
    {"Programowanie klawiszy funkcyjnych", "TProgramowanieKlawiszyFunkcyjnych"},
    {"Programowanie klawiszy szybkich funkcji sprzedaży", "TKlawiszeSzybkieSprzedazy"},
    {"Programowalne jednostki towarowe", "TJednostkiTowarowe"},
    {"Obrót grup towarowych", "TObrotGrup"},
};

// Numbered to match session_->state(), so loops can run from None to OnlineWithFile.
enum State { None = 0, Offline = 1, Online = 2, OnlineWithFile = 3 };
// Opens means one recorder fired and no prompt appeared; Message means only kNoBase; Nothing means
// neither.
enum class Expect { Opens, Message, Nothing };

// The rules as documented, written independently of the program's table.
Expect expected(FunctionTab tab, int i, int state) {
  switch (tab) {
    case FunctionTab::Edycja:
      // Index 11, "Wydruk klawiatury", opens even with no base. Every other Edycja entry opens in
      // any state but None and shows kNoBase there.
      if (i == 11 || state != None) return Expect::Opens;
      return Expect::Message;
    case FunctionTab::Raporty:
      // Reports need a connected port; without one they fail silently, with no message.
      return state == Online || state == OnlineWithFile ? Expect::Opens : Expect::Nothing;
    case FunctionTab::Komunikacja:
      // Rows 0 to 6 need both a port and a base; the rest need only the port.
      if (i <= 6) return state == OnlineWithFile ? Expect::Opens : Expect::Nothing;
      return state == Online || state == OnlineWithFile ? Expect::Opens : Expect::Nothing;
  }
  // Reached only for a tab value outside the three handled cases.
  return Expect::Nothing;
}

class TMenuGlowneTest : public ShellFixture {
 protected:
  // None and Online block the working copy so no startup base exists. Online and OnlineWithFile
  // open port 1 directly on the link, so RefreshStatus is called before the state is checked.
  void startIn(int state) {
    if (state == None || state == Online) blockWorkingCopy();
    startWindow();
    if (state == Online || state == OnlineWithFile) connectPort(1);
    window_->RefreshStatus();
    ASSERT_EQ(session_->state(), state);
  }
  QString status() const { return window_->LabelStatus->text(); }
};

TEST_F(TMenuGlowneTest, StartsOfflineWithTheStartupBaseAndPlnWithoutSettingsFile) {
  ASSERT_FALSE(QFile::exists(settingsPath()));
  startWindow();
  window_->show();
  EXPECT_EQ(window_->windowTitle(), "Orvi Duna v. 1.50");
  EXPECT_EQ(status(), "OFFLINE");
  EXPECT_EQ(window_->LabelNazwa->text(), "Bez nazwy");
  EXPECT_TRUE(window_->LabelNazwa->isVisible());
  EXPECT_EQ(window_->LabelWaluta->text(), "PLN");
  EXPECT_FALSE(window_->ImageLink->isVisible());
  EXPECT_FALSE(window_->PanelSzukanie->isVisible());
  EXPECT_FALSE(window_->ButtonPakiet->isVisible());
  // The window starts on the Komunikacja tab.
  EXPECT_EQ(window_->PageControl1->currentIndex(), int(FunctionTab::Komunikacja));
  // The & marks each tab's mnemonic letter.
  EXPECT_EQ(window_->PageControl1->tabText(0), "&Edycja bazy");
  EXPECT_EQ(window_->PageControl1->tabText(1), "Wykonywanie &raportów");
  EXPECT_EQ(window_->PageControl1->tabText(2), "Ko&munikacja z kasą");
  // Equal minimum and maximum sizes fix the window's size.
  EXPECT_EQ(window_->minimumSize(), window_->maximumSize()) << "not resizable";
  // Starting without a settings file still makes the startup base, whose working copy lands in the
  // private TEMP.
  EXPECT_TRUE(QFile::exists(workingCopyPath()));
  EXPECT_TRUE(prompts_.shown().isEmpty());
}

// The name label shows only when a base exists, and the link icon only for ONLINE with a base.
TEST_F(TMenuGlowneTest, StatusPanelFollowsTheState) {
  struct Case {
    int state;
    const char* text;
    bool name;
    bool icon;
  };
  for (const Case c :
       {Case{None, "BRAK", false, false}, Case{Offline, "OFFLINE", true, false},
        Case{Online, "ONLINE", false, false}, Case{OnlineWithFile, "ONLINE", true, true}}) {
    SCOPED_TRACE(c.state);
    restart();
    startIn(c.state);
    window_->show();
    EXPECT_EQ(status(), c.text);
    EXPECT_EQ(window_->LabelNazwa->isVisible(), c.name);
    EXPECT_EQ(window_->ImageLink->isVisible(), c.icon);
    window_->hide();
  }
}

TEST_F(TMenuGlowneTest, ListsHoldTheEntriesAsTabledAndOpenTheirWindows) {
  // Every entry opens in this state by expected(), so each row's recorder must fire.
  startIn(OnlineWithFile);
  const struct {
    FunctionTab tab;
    const Listed* rows;
    int count;
  } lists[] = {{FunctionTab::Edycja, kEdycja, int(std::size(kEdycja))},
               {FunctionTab::Raporty, kRaporty, int(std::size(kRaporty))},
               {FunctionTab::Komunikacja, kKomunikacja, int(std::size(kKomunikacja))}};
  for (const auto& l : lists) {
    QListWidget* lb = window_->list(l.tab);
    ASSERT_EQ(lb->count(), l.count);
    for (int i = 0; i < l.count; ++i) {
      EXPECT_EQ(lb->item(i)->text(), QString::fromUtf8(l.rows[i].text));
      opened_.clear();
      // openEntry applies the same state rules as choosing the row in the window.
      window_->openEntry(l.tab, i);
      EXPECT_EQ(opened_, QStringList{QString::fromLatin1(l.rows[i].form)}) << l.rows[i].text;
    }
  }
  EXPECT_TRUE(prompts_.shown().isEmpty());
}

// 4 states times 50 entries (14 + 16 + 20) gives 200 checked cases.
TEST_F(TMenuGlowneTest, EveryEntryInEveryStateOpensShowsTheMessageOrDoesNothing) {
  for (int state = None; state <= OnlineWithFile; ++state) {
    // Each state gets a fresh run, so the blocked folder or open port of the previous state does
    // not carry over.
    restart();
    startIn(state);
    for (FunctionTab tab : {FunctionTab::Edycja, FunctionTab::Raporty, FunctionTab::Komunikacja}) {
      // The count comes from the widget; the previous test already checks it against the tables.
      for (int i = 0; i < window_->list(tab)->count(); ++i) {
        SCOPED_TRACE(testing::Message()
                     << "state " << state << " tab " << int(tab) << " entry " << i);
        opened_.clear();
        prompts_.clear();
        window_->openEntry(tab, i);
        switch (expected(tab, i, state)) {
          case Expect::Opens:
            EXPECT_EQ(opened_.size(), 1);
            EXPECT_TRUE(prompts_.shown().isEmpty());
            break;
          case Expect::Message:
            EXPECT_TRUE(opened_.isEmpty());
            EXPECT_EQ(prompts_.messages(), QStringList{kNoBase});
            break;
          case Expect::Nothing:
            EXPECT_TRUE(opened_.isEmpty());
            EXPECT_TRUE(prompts_.shown().isEmpty());
            break;
        }
      }
    }
  }
}

TEST_F(TMenuGlowneTest, EnterAndDoubleClickOpenTheSelectedEntryOfTheActiveTab) {
  startIn(Online);
  window_->show();
  window_->activateWindow();
  // Raporty is made active so Return reaches ListBox2; row 5 there is "Wykonywanie raportu
  // kasjera".
  window_->PageControl1->setCurrentIndex(int(FunctionTab::Raporty));
  window_->ListBox2->setCurrentRow(5);
  window_->ListBox2->setFocus();
  pressKey(window_->ListBox2, Qt::Key_Return);
  EXPECT_EQ(opened_, QStringList{"TWykonywanieRaportuKasjera"});

  opened_.clear();
  // Raporty is still the active tab, yet the double-click opens row 8 of ListBox3, "Dane
  // informacyjne kasy".
  window_->ListBox3->setCurrentRow(8);
  emit window_->ListBox3->itemDoubleClicked(window_->ListBox3->item(8));
  EXPECT_EQ(opened_, QStringList{"TDaneInformacyjne"});

  // "Towary" refuses in ONLINE without a base? No: every state but none edits.
  opened_.clear();
  // Keypad Enter also opens; "Towary" at row 2 opens in Online because Edycja refuses only in
  // None.
  window_->PageControl1->setCurrentIndex(int(FunctionTab::Edycja));
  window_->ListBox1->setCurrentRow(2);
  pressKey(window_->ListBox1, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(opened_, QStringList{"TProgramowanieTowarow"});
}

// In Offline a report row neither opens nor prompts, even when double-clicked.
TEST_F(TMenuGlowneTest, DoubleClickOnAReportWhileOfflineDoesNothing) {
  startIn(Offline);
  emit window_->ListBox2->itemDoubleClicked(window_->ListBox2->item(0));
  EXPECT_TRUE(opened_.isEmpty());
  EXPECT_TRUE(prompts_.shown().isEmpty());
}

TEST_F(TMenuGlowneTest, EscapeAsksBeforeClosingAndKoniecDoesNot) {
  startIn(Offline);
  window_->show();
  window_->activateWindow();
  // Answering No to the Escape question keeps the window open.
  prompts_.answerNo();
  pressKey(window_->ListBox3, Qt::Key_Escape);
  ASSERT_EQ(prompts_.shown().size(), 1);
  EXPECT_EQ(prompts_.shown()[0].kind, RecordingPrompts::Kind::YesNo);
  EXPECT_EQ(prompts_.shown()[0].text, "Czy na pewno chcesz opuścić program?");
  // The question's caption is the window title.
  EXPECT_EQ(prompts_.shown()[0].caption, "Orvi Duna v. 1.50");
  EXPECT_TRUE(window_->isVisible());

  prompts_.answerYes();
  pressKey(window_->ListBox3, Qt::Key_Escape);
  EXPECT_FALSE(window_->isVisible());

  // A fresh run gives an unmodified base, so Koniec closes without asking.
  restart();
  startIn(Offline);
  window_->show();
  window_->Koniec1->trigger();
  EXPECT_FALSE(window_->isVisible());
  EXPECT_TRUE(prompts_.shown().isEmpty()) << "an unmodified base closes without a question";
}

TEST_F(TMenuGlowneTest, ToolButtonsCarryTheirHintsAndListsTheirNames) {
  startIn(Offline);
  EXPECT_EQ(window_->SpeedButton1->toolTip(), "Nowa baza danych");
  EXPECT_EQ(window_->SpeedButton2->toolTip(), "Otwórz bazę danych");
  EXPECT_EQ(window_->SpeedButton3->toolTip(), "Zapisz");
  for (QToolButton* b : {window_->SpeedButton1, window_->SpeedButton2, window_->SpeedButton3})
    EXPECT_EQ(b->accessibleName(), b->toolTip());
  // List accessible names are the tab texts without their & markers.
  EXPECT_EQ(window_->ListBox1->accessibleName(), "Edycja bazy");
  EXPECT_EQ(window_->ListBox2->accessibleName(), "Wykonywanie raportów");
  EXPECT_EQ(window_->ListBox3->accessibleName(), "Komunikacja z kasą");
}

}  // namespace

namespace {

class BaseFileCommandsTest : public ShellFixture {
 protected:
  // Writes a 205000-byte zero-filled file in the start folder, with the given bytes at its start.
  QString writeBase(const QString& name, const QByteArray& start) {
    QByteArray content(205000, '\0');
    // replace overwrites the first start.size() bytes only, so the length stays 205000.
    content.replace(0, start.size(), start);
    const QString path = startFolder_->filePath(name);
    QFile f(path);
    // EXPECT rather than ASSERT, because gtest's fatal assertions need a function returning void.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
    return path;
  }
};

TEST_F(BaseFileCommandsTest, OpeningAServiceBaseShowsNewPackageButtonAndAnOrdinaryOneHidesIt) {
  startWindow();
  window_->show();
  // This base's leading bytes mark it as a service base, which shows the package button; the
  // second file's leading bytes are ordinary and hide it again.
  prompts_.chooseFile(writeBase("serwis.bkf", "BAZA SERWISOWA"));
  window_->SpeedButton2->click();  // the tool button acts as the menu item
  ASSERT_EQ(prompts_.shown().size(), 1);
  EXPECT_EQ(prompts_.shown()[0].kind, RecordingPrompts::Kind::OpenFile);
  EXPECT_EQ(window_->LabelNazwa->text(), "serwis.bkf");
  EXPECT_TRUE(window_->ButtonPakiet->isVisible());
  EXPECT_EQ(window_->ButtonPakiet->text(), "Programowanie nowego pakietu");

  prompts_.chooseFile(writeBase("sklep.bkf", "ORVI_DUNA_V_1_00    "));
  window_->OtworzPlik1->trigger();
  EXPECT_EQ(window_->LabelNazwa->text(), "sklep.bkf");
  EXPECT_FALSE(window_->ButtonPakiet->isVisible());
  EXPECT_EQ(window_->LabelStatus->text(), "OFFLINE");
}

TEST_F(BaseFileCommandsTest, SaveToolButtonSavesUnderTheChosenNameAndShowsIt) {
  startWindow();
  window_->show();
  const QString target = startFolder_->filePath("nowa.bkf");
  prompts_.chooseFile(target);
  window_->SpeedButton3->click();
  ASSERT_FALSE(prompts_.shown().isEmpty());
  EXPECT_EQ(prompts_.shown()[0].kind, RecordingPrompts::Kind::SaveFile);
  EXPECT_EQ(prompts_.shown()[0].text, "Zapisz bazę danych do pliku");
  EXPECT_EQ(QFileInfo(target).size(), 205000);
  EXPECT_EQ(window_->LabelNazwa->text(), "nowa.bkf");
}

// MarkModified makes the unsaved-changes question appear; Cancel must stop before the new-base
// dialog opens.
TEST_F(BaseFileCommandsTest, NewBaseToolButtonAsksAboutUnsavedChangesAndStopsOnCancel) {
  startWindow();
  window_->show();
  session_->files().MarkModified();
  prompts_.answerCancel();
  bool dialogShown = false;
  // The callback records whether the dialog is showing, then rejects it.
  QTimer::singleShot(0, [&] {
    dialogShown = window_->nowaBaza()->isVisible();
    window_->nowaBaza()->reject();
  });
  window_->SpeedButton1->click();
  // No modal loop ran after Cancel, so the queued callback has not fired yet.
  QApplication::processEvents();  // the timer fires while its captures live
  EXPECT_EQ(prompts_.shown().size(), 1);
  EXPECT_EQ(prompts_.shown()[0].kind, RecordingPrompts::Kind::YesNoCancel);
  EXPECT_FALSE(dialogShown);
  EXPECT_EQ(window_->LabelNazwa->text(), "Bez nazwy");
}

}  // namespace

namespace {

class CreatedFormsTest : public ShellFixture {};

// Builds session and window by hand instead of startWindow, so no recorders are registered and
// CreateForms installs the real forms.
TEST_F(CreatedFormsTest, TowaryOpensTheGoodsEditorModallyOnceCreated) {
  blockWorkingCopy();
  session_ = std::make_unique<ShellSession>(prompts_, clock_, *device_);
  session_->start();
  window_ = std::make_unique<TMenuGlowne>(*session_, prompts_, clock_);
  shell::CreateForms(*window_, *session_);
  window_->show();

  QString modal;
  // Whatever modal widget opens first is closed, and its class name is kept.
  QTimer::singleShot(0, [&] {
    if (QWidget* w = QApplication::activeModalWidget()) {
      modal = QString::fromLatin1(w->metaObject()->className());
      w->close();
    }
  });
  // In state None the entry is refused with one message, and no modal loop runs, so the timer
  // waits.
  window_->openEntry(FunctionTab::Edycja, 2);  // state none: refused
  EXPECT_EQ(prompts_.messages().size(), 1);

  unblockWorkingCopy();
  // With the folder gone the startup base can be made, moving the session out of None so the entry
  // opens.
  ASSERT_TRUE(session_->files().CreateStartupBase());
  window_->openEntry(FunctionTab::Edycja, 2);
  // Runs the callback if it has not fired yet; if it already fired inside the modal loop, this
  // does nothing.
  QApplication::processEvents();
  EXPECT_EQ(modal, "TProgramowanieTowarow");
  // Besides the goods editor, CreateForms installs the forms listed below and its synchronisation
  // counterpart.
  EXPECT_TRUE(window_->hasForm("TProgramowanieTowarow"));
  EXPECT_TRUE(window_->hasForm("TSynchronizacjaBazyTowarowej"));
  for (const char* name :
       {"TProgramowanieKasjerow", "TProgramowanieRabatow", "TProgramowanieFormPlatnosci",
        "TProgramowanieWalutObcych", "TProgramowanieOpakowan", "TProgramowanieGrupTowarowych",
        "TSynchronizacjaBazyKasjerow", "TSynchronizacjaBazyRabatow",
        "TSynchronizacjaBazyFormPlatnosci", "TSynchronizacjaBazyWalut",
        "TSynchronizacjaBazyGrupTowarowych", "TSynchronizacjaBazyOpakowan"})
    EXPECT_TRUE(window_->hasForm(name)) << name;
}

// The README's "Main window" section says which entries open; it stays true as
// windows join CreateForms.
TEST_F(CreatedFormsTest, ReadmeNamesExactlyTheEntriesThatOpen) {
  // The session is never started, since only the forms CreateForms installs are inspected.
  ShellSession session(prompts_, clock_, *device_);
  TMenuGlowne created(session, prompts_, clock_);
  shell::CreateForms(created, session);
  QSet<QString> opening;
  for (FunctionTab tab : {FunctionTab::Edycja, FunctionTab::Raporty, FunctionTab::Komunikacja})
    for (int i = 0; i < functions::entryCount(tab); ++i)
      if (created.hasForm(QString::fromLatin1(functions::entry(tab, i).form)))
        opening << QString::fromUtf8(functions::entry(tab, i).text);

  // The README path is built from the DUNA_TEST_DATA macro, two folders up.
  QFile readme(QDir::cleanPath(QStringLiteral(DUNA_TEST_DATA "/../../README.md")));
  ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(readme.readAll());
  // The bullet starts at this line and runs to the next bullet's start.
  const qsizetype at = text.indexOf(QStringLiteral("\n- Entries that open their windows"));
  ASSERT_GE(at, 0) << "the README's list of entries that open";
  const qsizetype end = text.indexOf(QStringLiteral("\n- "), at + 1);
  // simplified joins wrapped lines, so a quoted name broken across two lines still matches.
  const QString bullet = text.mid(at, end - at).simplified();
  QSet<QString> named;
  static const QRegularExpression quoted(QStringLiteral("\"([^\"]+)\""));
  // Every double-quoted text in the bullet counts as a named entry.
  for (const auto& m : quoted.globalMatch(bullet)) named << m.captured(1);
  // Two set differences: rows that open but go unnamed, and names that open nothing.
  QStringList missing(opening.begin(), opening.end());
  missing.removeIf([&](const QString& e) { return named.contains(e); });
  QStringList extra(named.begin(), named.end());
  extra.removeIf([&](const QString& e) { return opening.contains(e); });
  EXPECT_TRUE(missing.isEmpty()) << "opens, not in the README: "
                                 << missing.join(", ").toStdString();
  EXPECT_TRUE(extra.isEmpty()) << "in the README, opens nothing: "
                               << extra.join(", ").toStdString();
}

}  // namespace
