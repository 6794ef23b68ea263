/*
 * Holds the three fixed function tables behind the main window's tab lists, and decides whether an
 * entry may open for a given tab, index and connection state. Each entry carries four things: its
 * list text, the form class name used to find an opener, a bit mask of allowed states and a flag
 * to redraw the status afterwards. The helper table() maps a tab to its array and length.
 * entryCount, entry and verdict all go through table(), so the order of each array is both the row
 * order of its list and the meaning of any index a caller passes.
 */
#include "shell/FunctionLists.h"

#include <iterator>

namespace functions {
namespace {

// Most rows use kNotNone (0b1110, states 1 to 3), so they are refused only in state 0. The one
// kAny row is allowed even with no base and no port. Four rows set refreshAfter, so the status
// panel is redrawn after their window closes.
const FunctionEntry kEdycja[] = {
    {"Grupy towarowe", "TProgramowanieGrupTowarowych", kNotNone, false},
    {"Opakowania zwrotne", "TProgramowanieOpakowan", kNotNone, false},
    {"Towary", "TProgramowanieTowarow", kNotNone, false},
    {"Kasjerzy", "TProgramowanieKasjerow", kNotNone, false},
    {"Rabaty i narzuty", "TProgramowanieRabatow", kNotNone, false},
    {"Formy płatności", "TProgramowanieFormPlatnosci", kNotNone, false},
    {"Waluty obce", "TProgramowanieWalutObcych", kNotNone, false},
    {"Stawki PTU", "TProgramowanieStawekPTU", kNotNone, false},
    {"Klawisze szybkie", "TProgramowanieKlawiszySzybkich2", kNotNone, true},
    {"Tablica HALO", "TProgramowanieTablicyHalo", kNotNone, false},
    {"Zmiana waluty ewidencyjnej", "TProgramowanieWalutyEwidencyjnej", kNotNone, true},
    {"Wydruk klawiatury", "TWydrukKlawiatury", kAny, false},
    {"Eksport/import bazy do pliku CSV", "TEksportBazy", kNotNone, true},
    {"Wydruk kodów kreskowych", "TDrukowanieKodowKreskowych", kNotNone, true},
};

// Every row is kOnline (0b1100), so reports open only in states 2 and 3. In states 0 and 1 they
// are refused with no message, because verdict gives messages only for the first tab.
const FunctionEntry kRaporty[] = {
    {"Wykonywanie raportu okresowego", "TWykonywanieRaportuOkresowego", kOnline, false},
    {"Wykonywanie raportu sprzedaży", "TWykonywanieRaportuSprzedazy", kOnline, false},
    {"Wykonywanie raportu towarów nieaktywnych", "TWykonywanieRaportuTowarowNieaktywnych", kOnline,
     false},
    {"Wykonywanie raportu bazy z PTU", "TWykonywanieRaportuBazyZPTU", kOnline, false},
    {"Wykonywanie pełnego raportu bazy PLU", "TWykonywaniePelnegoRaportuBazyPLU", kOnline, false},
    {"Wykonywanie raportu kasjera", "TWykonywanieRaportuKasjera", kOnline, false},
    {"Wykonywanie raportu zmianowego sprzedaży", "TWykonywanieRaportuZmianowegoSprzedazy", kOnline,
     false},
    {"Wykonywanie raportu rabatów", "TWykonywanieRaportuRabatow", kOnline, false},
    {"Wykonywanie raportu opakowań", "TWykonywanieRaportuOpakowan", kOnline, false},
    {"Wykonywanie raportu form płatności", "TWykonywanieRaportuFormPlatnosci", kOnline, false},
    {"Wykonywanie raportu grup towarowych", "TWykonywanieRaportuGrupTowarowych", kOnline, false},
    {"Wykonywanie raportu napisów stałych", "TWykonywanieRaportuNapisowStalych", kOnline, false},
    {"Wykonywanie raportu stawek PTU", "TWykonywanieRaportuStawekPTU", kOnline, false},
    {"Wykonywanie raportu stanu kasy", "TWykonywanieRaportuStanuKasy", kOnline, false},
    {"Wykonywanie raportu klawiszy szybkich", "TWykonywanieRaportuKlawiszySzybkich", kOnline,
     false},
    {"Wykonywanie raportu obrotu grup towarowych", "TRaportObrotuGrup", kOnline, false},
};

// The synchronisation rows use kOnlineWithFile (0b1000) and so open only in state 3. The other
// rows need states 2 or 3. "TProgramowanieStawekPTU" also appears in the first table with
// kNotNone, so both rows reach the same registered opener under different state masks.
const FunctionEntry kKomunikacja[] = {
    {"Programowanie bazy grup towarowych", "TSynchronizacjaBazyGrupTowarowych", kOnlineWithFile,
     false},
    {"Programowanie bazy opakowań", "TSynchronizacjaBazyOpakowan", kOnlineWithFile, false},
    {"Programowanie bazy towarowej", "TSynchronizacjaBazyTowarowej", kOnlineWithFile, false},
    {"Programowanie bazy kasjerów", "TSynchronizacjaBazyKasjerow", kOnlineWithFile, false},
    {"Programowanie bazy rabatów i narzutów", "TSynchronizacjaBazyRabatow", kOnlineWithFile, false},
    {"Programowanie bazy form płatności", "TSynchronizacjaBazyFormPlatnosci", kOnlineWithFile,
     false},
    {"Programowanie bazy walut", "TSynchronizacjaBazyWalut", kOnlineWithFile, false},
    {"Programowanie stawek PTU", "TProgramowanieStawekPTU", kOnline, false},
    {"Dane informacyjne kasy", "TDaneInformacyjne", kOnline, false},
    {"Programowanie zegara", "TProgramowanieZegara", kOnline, false},
    {"Programowanie nagłówka", "TProgramowanieNaglowka", kOnline, false},
    {"Pobieranie nagłówka", "TPobieranieNaglowka", kOnline, false},
    {"Programowanie stopki", "TProgramowanieStopki", kOnline, false},
    {"Programowanie NIP (szkoleniowo)", "TProgramowanieNIP", kOnline, false},
    {"Ściąganie sprzedaży", "TSciaganieSprzedazy", kOnline, false},
    {"Dane konfiguracyjne kasy", "TDodatkoweUstawienia", kOnline, false},
    {"Programowanie klawiszy funkcyjnych", "TProgramowanieKlawiszyFunkcyjnych", kOnline, false},
    {"Programowanie klawiszy szybkich funkcji sprzedaży", "TKlawiszeSzybkieSprzedazy", kOnline,
     false},
    {"Programowalne jednostki towarowe", "TJednostkiTowarowe", kOnline, false},
    {"Obrót grup towarowych", "TObrotGrup", kOnline, false},
};

// Pointer-and-length view of one static array, so callers do not need each array's own type or
// size.
struct TabTable {
  const FunctionEntry* entries;
  int count;
};

// FunctionTab::Komunikacja breaks out of the switch, and so does any value outside the three
// enumerators, for example FunctionTab(7). Both fall through to kKomunikacja, so every tab value
// gets a valid table.
TabTable table(FunctionTab tab) {
  switch (tab) {
    case FunctionTab::Edycja: return {kEdycja, int(std::size(kEdycja))};
    case FunctionTab::Raporty: return {kRaporty, int(std::size(kRaporty))};
    case FunctionTab::Komunikacja: break;
  }
  return {kKomunikacja, int(std::size(kKomunikacja))};
}

}  // namespace

int entryCount(FunctionTab tab) {
  return table(tab).count;
}

// The range is checked only by Q_ASSERT, which Qt compiles out in release builds. Callers must
// keep 0 <= index < entryCount(tab); verdict checks this bound before calling.
const FunctionEntry& entry(FunctionTab tab, int index) {
  const TabTable t = table(tab);
  Q_ASSERT(index >= 0 && index < t.count);
  return t.entries[index];
}

// The '&' marks the tab's mnemonic letter. buildList in the main window strips it to form the
// list's accessible name, and it falls back to the third title for any other tab value, as table()
// does.
QString tabTitle(FunctionTab tab) {
  switch (tab) {
    case FunctionTab::Edycja: return QStringLiteral("&Edycja bazy");
    case FunctionTab::Raporty: return QStringLiteral("Wykonywanie &raportów");
    case FunctionTab::Komunikacja: break;
  }
  return QStringLiteral("Ko&munikacja z kasą");
}

// The bounds are checked first, so an out-of-range index (such as -1 from an empty selection) or
// state never reaches entry's assertion. The state selects one bit of the mask. For example, state
// 2 gives 1u<<2 = 0b0100, and kOnline 0b1100 & 0b0100 is nonzero, so the result is Open.
EntryVerdict verdict(FunctionTab tab, int index, int state) {
  if (index < 0 || index >= entryCount(tab) || state < 0 || state >= kStateCount)
    return EntryVerdict::Nothing;
  if (entry(tab, index).allowedStates & (1u << state)) return EntryVerdict::Open;
  // A refusal on the first tab returns Message. For example, state 0 with kNotNone gives 0b1110 &
  // 0b0001 = 0. On the other tabs a refusal returns Nothing.
  return tab == FunctionTab::Edycja ? EntryVerdict::Message : EntryVerdict::Nothing;
}

}  // namespace functions
