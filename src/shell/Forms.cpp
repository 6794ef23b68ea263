/*
 * Creates the forms the main menu opens, once, and registers each with TMenuGlowne under its Qt
 * class name. Editors, sync windows and the export form share one EditorSession value. Report and
 * read-out windows take the session's register link. A few forms get callbacks into ShellSession
 * that are evaluated only when called. Each form is given the main window as parent and is not
 * recreated here, so its controls keep their state between openings.
 */
#include "shell/Forms.h"

#include "editors/ReceiptTextWindow.h"
#include "editors/TDodatkoweUstawienia.h"
#include "editors/TJednostkiTowarowe.h"
#include "editors/TKlawiszeSzybkieSprzedazy.h"
#include "editors/TProgramowanieFormPlatnosci.h"
#include "editors/TProgramowanieGrupTowarowych.h"
#include "editors/TProgramowanieKasjerow.h"
#include "editors/TProgramowanieKlawiszyFunkcyjnych.h"
#include "editors/TProgramowanieKlawiszySzybkich2.h"
#include "editors/TProgramowanieNIP.h"
#include "editors/TProgramowanieNowegoPakietu.h"
#include "editors/TProgramowanieOpakowan.h"
#include "editors/TProgramowanieRabatow.h"
#include "editors/TProgramowanieStawekPTU.h"
#include "editors/TProgramowanieTablicyHalo.h"
#include "editors/TProgramowanieTowarow.h"
#include "editors/TProgramowanieWalutObcych.h"
#include "editors/TProgramowanieWalutyEwidencyjnej.h"
#include "editors/TProgramowanieZegara.h"
#include "printing/TDrukowanieKodowKreskowych.h"
#include "printing/TEksportBazy.h"
#include "printing/TWydrukKlawiatury.h"
#include "readout/TDaneInformacyjne.h"
#include "readout/TObrotGrup.h"
#include "readout/TPobieranieNaglowka.h"
#include "readout/TSciaganieSprzedazy.h"
#include "reports/ReportDialogs.h"
#include "reports/TRaportObrotuGrup.h"
#include "shell/ShellSession.h"
#include "shell/TMenuGlowne.h"
#include "sync/TSynchronizacjaBazyFormPlatnosci.h"
#include "sync/TSynchronizacjaBazyGrupTowarowych.h"
#include "sync/TSynchronizacjaBazyKasjerow.h"
#include "sync/TSynchronizacjaBazyOpakowan.h"
#include "sync/TSynchronizacjaBazyRabatow.h"
#include "sync/TSynchronizacjaBazyTowarowej.h"
#include "sync/TSynchronizacjaBazyWalut.h"

namespace shell {

namespace {

// The key is the class name reported by Qt's meta-object, so each form is registered under its own
// class name. Opening a form runs it modally with exec(), and the result of exec() is dropped.
template <class Form>
void add(TMenuGlowne& window, Form* form) {
  window.registerForm(QString::fromLatin1(form->metaObject()->className()),
                      [form] { form->exec(); });
}

}  // namespace

void CreateForms(TMenuGlowne& window, ShellSession& session) {
  // Copied once and handed to the editors, sync windows and export forms below.
  const EditorSession s = session.editorSession();
  // The goods editor is created first because its sync window takes a reference to it.
  auto* goods = new TProgramowanieTowarow(s, &window);
  add(window, goods);
  add(window, new TSynchronizacjaBazyTowarowej(s, *goods, &window));

  add(window, new TProgramowanieKasjerow(s, &window));
  // The lambda captures the session by reference, so the currency is read at each call and the
  // session must outlive this form.
  add(window, new TProgramowanieRabatow(
                  s, [&session] { return session.currency(); }, &window));
  add(window, new TProgramowanieFormPlatnosci(s, &window));
  add(window, new TProgramowanieWalutObcych(s, &window));
  add(window, new TProgramowanieOpakowan(s, &window));
  add(window, new TProgramowanieGrupTowarowych(s, &window));
  add(window, new TProgramowanieKlawiszySzybkich2(s, &window));
  add(window, new TProgramowanieStawekPTU(s, &window));
  // Reads the currency and writes the symbol back through the session's files, both at call time.
  add(window, new TProgramowanieWalutyEwidencyjnej(
                  s, [&session] { return session.currency(); },
                  [&session](const QString& symbol) { session.files().SetCurrencySymbol(symbol); },
                  &window));
  add(window, new TProgramowanieTablicyHalo(s, &window));
  add(window, new TProgramowanieZegara(s, &window));
  add(window, new TProgramowanieNIP(s, &window));
  add(window, new TJednostkiTowarowe(s, &window));
  add(window, new TDodatkoweUstawienia(s, &window));

  add(window, new TProgramowanieNaglowka(s, &window));
  add(window, new TProgramowanieStopki(s, &window));
  add(window, new TProgramowanieKlawiszyFunkcyjnych(s, &window));
  add(window, new TKlawiszeSzybkieSprzedazy(s, &window));
  // Opened by the button the main window shows for a service base.
  add(window, new TProgramowanieNowegoPakietu(s, {}, &window));

  add(window, new TSynchronizacjaBazyKasjerow(s, &window));
  add(window, new TSynchronizacjaBazyRabatow(s, &window));
  add(window, new TSynchronizacjaBazyFormPlatnosci(s, &window));
  add(window, new TSynchronizacjaBazyWalut(s, &window));
  add(window, new TSynchronizacjaBazyGrupTowarowych(s, &window));
  add(window, new TSynchronizacjaBazyOpakowan(s, &window));

  // One link reference serves every report and read-out window below. The empty Today given to
  // TRaportObrotuGrup makes it use the system date when it is built.
  TRegisterLink& link = session.link();
  add(window, new TWykonywanieRaportuOkresowego(link, {}, &window));
  add(window, new TWykonywanieRaportuSprzedazy(link, {}, &window));
  add(window, new TWykonywanieRaportuTowarowNieaktywnych(link, {}, &window));
  add(window, new TWykonywanieRaportuBazyZPTU(link, {}, &window));
  add(window, new TWykonywaniePelnegoRaportuBazyPLU(link, {}, &window));
  add(window, new TWykonywanieRaportuKasjera(link, {}, &window));
  add(window, new TWykonywanieRaportuZmianowegoSprzedazy(link, {}, &window));
  add(window, new TWykonywanieRaportuRabatow(link, {}, &window));
  add(window, new TWykonywanieRaportuOpakowan(link, {}, &window));
  add(window, new TWykonywanieRaportuFormPlatnosci(link, {}, &window));
  add(window, new TWykonywanieRaportuGrupTowarowych(link, {}, &window));
  add(window, new TWykonywanieRaportuNapisowStalych(link, {}, &window));
  add(window, new TWykonywanieRaportuStawekPTU(link, {}, &window));
  add(window, new TWykonywanieRaportuStanuKasy(link, {}, &window));
  add(window, new TWykonywanieRaportuKlawiszySzybkich(link, {}, &window));
  add(window, new TRaportObrotuGrup(link, {}, &window));

  add(window, new TSciaganieSprzedazy(link, {}, &window));
  add(window, new TDaneInformacyjne(link, &window));
  add(window, new TPobieranieNaglowka(link, &window));
  add(window, new TObrotGrup(link, &window));

  // The export path is resolved at each call: the base path when it is set, otherwise the base
  // name.
  add(window, new TEksportBazy(
                  s,
                  [&session] {
                    const QString path = session.files().BasePath();
                    return path.isEmpty() ? session.files().BaseName() : path;
                  },
                  &window));
  add(window, new TDrukowanieKodowKreskowych(s, &window));
  // This form takes the prompts and the startup folder instead of the editor session.
  add(window, new TWydrukKlawiatury(session.prompts(), session.startupFolder(), &window));
}

}  // namespace shell
