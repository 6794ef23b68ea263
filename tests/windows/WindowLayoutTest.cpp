/*
 * These tests show each window from the fixture's window list and collect every fault as a line of
 * text, reporting them all in one failing expectation. The layout test measures each window at
 * normal size and then maximised. The other tests check shared accelerators, the Tab order against
 * a table of spoken names per window class, the Tab order of report modes after a mode is chosen,
 * and whether a transfer in the two sync windows moves any control. The static `screen` object is
 * built during static initialisation, before `main` runs, so the offscreen screen size is in place
 * before the application reads the platform variable. A last test reruns the fixture's tests in a
 * child process at 1.5 scale.
 */
#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QKeyEvent>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <map>

#include "reports/ReportDialogs.h"
#include "sync/TSynchronizacjaBazyKasjerow.h"
#include "sync/TSynchronizacjaBazyTowarowej.h"
#include "windows/WindowChecks.h"
#include "windows/WindowsFixture.h"

namespace wc = window_checks;

namespace {

// A screen of 1920x1080 instead of the offscreen default 800x600, set before
// the application starts; QT_SCALE_FACTOR=1.5 makes it 1280x720.
struct ScreenOfOurOwn {
  // Holds the generated screen file. The directory lives as long as the static object, so the file
  // outlasts the whole run.
  QTemporaryDir dir;
  ScreenOfOurOwn() {
    // The screen is replaced only when the variable is unset, empty or exactly "offscreen". For
    // example, "xcb" returns here, while "offscreen" becomes "offscreen:configfile=…".
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen" &&
        !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
      return;  // a real display (screenshots under Xvfb) keeps its own screen
    QFile f(dir.filePath(QStringLiteral("screen.json")));
    // If the file cannot be written, the default offscreen screen stays. The size check at the
    // start of the layout test then reports the difference.
    if (!f.open(QIODevice::WriteOnly)) return;
    // The offscreen platform reads this description through its configfile option: one screen at
    // the origin, 1920 by 1080, at 96 dpi.
    f.write(R"({"screens": [{"name": "duna", "x": 0, "y": 0, "width": 1920, "height": 1080,
                 "logicalDpi": 96, "logicalBaseDpi": 96}]})");
    f.close();
    // The variable is overwritten rather than appended to. It must be set before the GUI
    // application is constructed, because that is when the platform plugin reads it.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + f.fileName().toLocal8Bit());
  }
} const screen;

// Pictures of the windows for a person to look at: DUNA_SCREENSHOTS=folder.
void Keep(QWidget* w, const QString& what) {
  // Screenshots are taken only when the variable names a folder; otherwise Keep does nothing.
  const QString folder = qEnvironmentVariable("DUNA_SCREENSHOTS");
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  // The scale is part of the file name, so the normal run and the 1.5 run do not overwrite each
  // other. A window of class TNowaBazaD with no scale set is saved as
  // folder/TNowaBazaD-normal-x1.png.
  const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
  w->grab().save(QStringLiteral("%1/%2-%3-x%4.png")
                     .arg(folder, QString::fromLatin1(w->metaObject()->className()), what, scale));
}

// Puts each fault on its own line in the gtest failure message.
QString Lines(const QStringList& l) {
  return l.join(QLatin1Char('\n'));
}

// An empty subclass, so these tests get their own suite name. Together with that name, the child
// process filter in the last test picks exactly the tests below.
class WindowLayoutTest : public WindowsFixture {};

}  // namespace

TEST_F(WindowLayoutTest, EveryWindowShowsItsContentWholeNormalAndMaximised) {
  // The screen size is checked only on the offscreen platform, where the config file applies. The
  // expected size is the configured screen divided by the scale: at 1.5, 1920x1080 becomes
  // 1280x720.
  if (QGuiApplication::platformName() == QStringLiteral("offscreen")) {
    const double scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
    EXPECT_EQ(QGuiApplication::primaryScreen()->availableGeometry().size(),
              (QSizeF(1920, 1080) / scale).toSize());
  }
  QStringList faults;
  for (QWidget* w : windows()) {
    showWindow(w);
    // Normal-size faults are collected before the window is resized. The window's size and each
    // view's size are recorded so the maximised state can be compared with them.
    faults << wc::CutTexts(w) << wc::OffScreen(w) << wc::MisplacedCaptions(w);
    Keep(w, QStringLiteral("normal"));
    const QSize normal = w->size();
    const QHash<QWidget*, QSize> views = wc::ViewSizes(w);

    w->setWindowState(Qt::WindowMaximized);
    // Lets the maximise request and the relayout it causes run before the new size is read.
    QApplication::processEvents();
    const QSize big = w->size();
    // When maximising leaves the size unchanged, for instance on a fixed-size window, the
    // maximised checks and the second screenshot are skipped.
    if (big != normal) {
      for (const QString& f : wc::CutTexts(w) + wc::MisplacedCaptions(w))
        faults << QStringLiteral("maximised ") + f;
      for (auto it = views.begin(); it != views.end(); ++it) {
        const QSize now = it.key()->size();
        // A view only has to grow in a direction in which the window grew. For example, going from
        // 800x600 to 1920x1080, a view of 300x200 must end wider than 300 and taller than 200. If
        // the window's width had stayed 800, any view width would pass.
        const bool wider = big.width() <= normal.width() || now.width() > it.value().width();
        const bool taller = big.height() <= normal.height() || now.height() > it.value().height();
        if (!wider || !taller)
          faults << QStringLiteral("%1: %2 stays %3x%4 when the window grows")
                        .arg(WindowsFixture::ClassOf(w), wc::SpokenName(it.key()))
                        .arg(now.width())
                        .arg(now.height());
      }
      Keep(w, QStringLiteral("maximised"));
    }
    hideWindow(w);
  }
  EXPECT_TRUE(faults.isEmpty()) << Lines(faults).toStdString();
}

TEST_F(WindowLayoutTest, NoWindowSharesAnAccelerator) {
  QStringList faults;
  // Accelerators are checked without showing the windows.
  for (QWidget* w : windows()) faults << wc::SharedAccelerators(w);
  EXPECT_TRUE(faults.isEmpty()) << Lines(faults).toStdString();
}

// Windows are matched to the table by class name from ClassOf. A listed window must produce
// exactly these stops in this order, starting with its first focus. An unlisted window only has to
// open on an input when it has one.
TEST_F(WindowLayoutTest, FocusOpensOnTheFirstFieldAndTabGoesThroughInputsThenButtons) {
  // Each window's Tab stops from its first focus, by what a screen reader says
  // (a combo box by its current item). The edit dialog and the tandem list
  // open on their main button: Enter confirms what they show.
  std::map<QString, QStringList> expected = {
      {"TUstawieniaTrans",
       {"COM 1", "Pokazuj tylko dostępne porty", "115200", "8", "Brak", "1", "Xon / Xoff",
        "RTS / CTS", "1", "Zamknij", "Zastosuj"}},
      {"TNowaBazaD", {"Nazwa nowej bazy danych", "Symbol waluty ewidencyjnej", "OK", "Anuluj"}},
      {"TOProgramie",
       {"Kontakt: kontakt@orvi-duna.example",
        "Pytania i uwagi dotyczące kasy Orvi Duna: kasa@orvi-duna.example",
        "Pytania i uwagi dotyczące programu serwisowego: serwis@orvi-duna.example", "Powrót"}},
      {"TProgramowanieTowarow",
       {"Nazwa towaru",
        "Numer towaru w kasie",
        "Cena",
        "Kod kreskowy",
        "A",
        "Cena sztywna",
        "Sprzedaż na sztuki",
        "1. Grupa podstawowa",
        "Brak",
        "Brak",
        "brak",
        "Szukany tekst",
        "Baza towarowa",
        "Potwierdzaj wprowadzanie towarów z klawiatury kasy",
        "Po dodaniu do bazy automatycznie wysyłaj towar do kasy",
        "Szukaj",
        "Dodaj do bazy PC",
        "Edytuj towar",
        "Usuń z bazy PC",
        "Wyślij do kasy",
        "Wydruk bazy",
        "Anuluj"}},
      {"TEdycjaTowaru",
       {"Zapisz", "Anuluj", "Nazwa", "G", "Cena", "Kod kreskowy", "20 Artykuły przemysłowe",
        "4 Skrzynka plastikowa na butelki 0,5 l x 20", "9", "Cena sztywna", "Sprzedaż na sztuki"}},
      // The checklist opens on its first step, the port test.
      {"TProgramowanieNowegoPakietu",
       {"Wykonaj test portów", "Programuj zegar", "Programuj domyślny nagłówek",
        "Programuj walutę ewidencyjną", "Programuj stawki PTU", "Programuj NIP szkoleniowo",
        "Programuj towary testowe", "Kasuj towary", "Nowy pakiet", "Data (rrrr-mm-dd)",
        "Godzina (gg:mm:ss)", "Symbol waluty", "NIP"}},
      {"TDrukowanieKodowKreskowych",
       {"Towary", "Wysokość kodu kreskowego", "Drukuj tablicę kodów kreskowych", "Anuluj"}},
      {"TListaTowarowTandem",
       {"Potwierdź usunięcie opakowania", "Anuluj", "Towary powiązane z opakowaniem"}},
      {"TSynchronizacjaBazyTowarowej",
       {"Baza towarowa PC", "Baza towarowa kasy Orvi Duna", "Liczba dni bez sprzedaży",
        "Numery PLU od", "Numery PLU do", "Potwierdzaj wprowadzanie towarów z klawiatury kasy",
        "Zaznacz/odznacz wszystko", "Skopiuj zaznaczone rekordy do kasy",
        "Skopiuj zaznaczone rekordy do PC", "Usuń zaznaczone rekordy z kasy",
        "Usuń zaznaczone rekordy z PC", "Odśwież", "Edytuj towar", "Weryfikuj kody kreskowe",
        "Zaznacz/odznacz wszystko", "Zaznacz nieużywane towary", "Zaznacz wg numerów",
        "Numer jednostki towarowej"}},
      {"TProgramowanieKasjerow",
       {"Nazwa kasjera", "Hasło dostępu", "Wykonywanie raportów niezerujących",
        "Wykonywanie raportów zerujących", "Udzielanie rabatów ręcznie",
        "Udzielanie rabatów z bazy", "Możliwosc anulowania paragonu",
        "Możliwość wykonywania operacji storno", "Wykonywania wpłat i wypłat z kasy",
        "Edycja bazy kasjerów PC", "Potwierdzaj wprowadzanie kasjerów z klawiatury kasy",
        "Numer kasjera", "Dodaj do bazy PC", "Anuluj", "Usuń kasjera z bazy", "Wyślij do kasy",
        "Pokaż hasło kasjera"}},
      {"TProgramowanieRabatow",
       {"Nazwa rabatu/narzutu", "Wartosc", "Rabat", "Procentowy",
        "Programowanie rabatów / narzutów", "Potwierdzaj wprowadzanie rabatów z klawiatury kasy",
        "Numer rabatu/narzutu", "Dodaj do bazy PC", "Anuluj", "Usuń rabat/narzut",
        "Wyśilj do kasy"}},
      {"TProgramowanieFormPlatnosci",
       {"Nazwa formy platnosci", "Karta płatnicza", "Edycja bazy form płatności",
        "Potwierdzenie z klawiatury kasy", "Numer formy płatnosci", "Dodaj do bazy PC", "Anuluj",
        "Usuń z bazy", "Wyślij do kasy"}},
      {"TProgramowanieWalutObcych",
       {"Nazwa waluty", "Kurs", "Symbol waluty", "Edycja bazy walut obcych PC",
        "Potwiedzenie z klawiatury kasy", "Numer waluty w bazie danych", "Dodaj do bazy PC",
        "Anuluj", "Usuń walutę", "Wyślij do kasy"}},
      {"TProgramowanieOpakowan",
       {"Nazwa opakowania", "Cena", "Programowanie opakowań", "Potwiedzenie z klawiatury kasy", "5",
        "Dodaj do bazy PC", "Anuluj", "Usuń opakowanie", "Wyślij do kasy"}},
      {"TProgramowanieGrupTowarowych",
       {"Nazwa grupy towarowej", "Edycja bazy grup towarowych PC", "Potwiedzenie z klawiatury kasy",
        "6", "Dodaj do bazy PC", "Anuluj", "Usuń grupę towarową", "Wyślij do kasy"}},
      {"TSynchronizacjaBazyKasjerow",
       {"Baza kasjerów PC", "Baza kasjerów Orvi Duna", "Zaznacz/odznacz wszystko",
        "Zaznacz/odznacz wszystko", "Skopiuj zaznaczone rekordy do kasy",
        "Skopiuj zaznaczone rekordy do PC", "Odśwież", "Usuń", "Pokaż hasło"}},
      {"TSynchronizacjaBazyRabatow",
       {"Baza", "Kasa", "Potwierdzaj wprowadzanie rabatów z klawiatury kasy",
        "Zaznacz/odznacz wszystko", "Zaznacz/odznacz wszystko",
        "Skopiuj zaznaczone rekordy do kasy", "Skopiuj Zaznaczone rekordy do PC", "Odśwież",
        "Usuń zaznaczone rekordy z kasy"}},
      {"TSynchronizacjaBazyFormPlatnosci",
       {"Baza", "Kasa", "Potwiedzaj wprowadzanie form płatności z klawiatury kasy",
        "Zaznacz/odznacz wszystko", "Zaznacz/odznacz wszystko",
        "Skopiuj zaznaczone rekordy do kasy", "Skopiuj zaznaczone rekordy do PC", "Odśwież",
        "Usuń"}},
      {"TSynchronizacjaBazyWalut",
       {"Baza PC", "Kasa", "Potwierdzaj wprowadzanie walut z klawiatury kasy",
        "Zaznacz/odznacz wszystko", "Zaznacz/odznacz wszystko",
        "Skopiuj zaznaczone rekordy do kasy", "Skopiuj zaznaczone rekordy do PC", "Odśwież",
        "Usuń"}},
      {"TSynchronizacjaBazyGrupTowarowych",
       {"Baza", "Kasa", "Potwierdzaj wprowadzanie grup towarowych z klawiatury kasy",
        "Zaznacz/odznacz wszystko", "Zaznacz/odznacz wszystko", "Skopiuj wszystkie rekordy do kasy",
        "Skopiuj wszystkie rekordy do PC", "Odśwież", "Usuń"}},
      {"TSynchronizacjaBazyOpakowan",
       {"Baza", "Kasa", "Potwierdzaj wprowadzanie opakowań z klawiatury kasy",
        "Zaznacz/odznacz wszystko", "Zaznacz/odznacz wszystko", "Skopiuj wszystkie rekordy do kasy",
        "Skopiuj wszystkie rekordy do PC", "Odśwież", "Usuń"}},
      {"TProgramowanieNaglowka",
       {"Programowanie nagłówka", "Linia 1", "Linia 2", "Linia 3", "Linia 4", "Linia 5", "Linia 6",
        "Tekst pogrubiony", "Otwórz z pliku...", "Zapisz do pliku...", "Wyślij do kasy", "Anuluj"}},
      {"TProgramowanieStopki",
       {"Programowanie stopki", "Potwiedzenie z klawiatury kasy", "Tekst pogrubiony",
        "Otwórz z pliku...", "Zapisz do pliku...", "Wyślij do kasy", "Anuluj"}},
      // No key is chosen yet and the text field waits for "Edytuj": the
      // keys come first, row by row.
      {"TWydrukKlawiatury",
       {"Klawisz 1: F3 / F8",
        "Klawisz 2: F4 / F9",
        "Klawisz 3: F5 / F10",
        "Klawisz 4: ILOŚĆ / strzałka w prawo",
        "Klawisz 5: CENA / strzałka w lewo",
        "Klawisz 6: F2 / F7",
        "Klawisz 7: SYMBOLE / 7 / WALUTA",
        "Klawisz 8: ABC / 8 / WPŁATA",
        "Klawisz 9: DEF / 9 / WYPŁATA",
        "Klawisz 10: A/a / strzałka w górę",
        "Klawisz 11: F1 / F6",
        "Klawisz 12: GHI / 4 / PŁATNOŚCI",
        "Klawisz 13: JKL / 5 / STORNO",
        "Klawisz 14: MNO / 6 / ANULUJ",
        "Klawisz 15: strzałka w dół",
        "Klawisz 16: F / FUNKCJE",
        "Klawisz 17: PQRS / 1 / RABAT",
        "Klawisz 18: TUV / 2 / NARZUT",
        "Klawisz 19: WXYZ / 3 / KAUCJA",
        "Klawisz 20: KOD",
        "Klawisz 21: C",
        "Klawisz 22: SPACJA / 0 / SZUFLADA",
        "Klawisz 23: , / PAPIER",
        "Klawisz 24: RAZEM",
        "Edytuj tekst górny",
        "Edytuj tekst środkowy",
        "Edytuj tekst dolny",
        "Kolor tekstu górnego",
        "Kolor tekstu środkowego",
        "Kolor tekstu dolnego",
        "Kolor tła",
        "Kopiuj kolory na wszystkie klawisze",
        "Drukuj szablon klawiatury"}},
      // The main window opens on the chosen list; the tab bar beside it is heard
      // by its current tab. The link's wait dialog has one button.
      {"TMenuGlowne",
       {"Komunikacja z kasą", "Komunikacja z kasą", "Automatyczne połączenie z kasą",
        "Nowa baza danych", "Otwórz bazę danych", "Zapisz"}},
      {"TCzekajNaRS", {"Przerwij"}},
      // The register settings editors open on their first value.
      {"TProgramowanieStawekPTU",
       {"PTU A", "PTU A Opodatkowana", "PTU B", "PTU B Opodatkowana", "PTU C", "PTU C Opodatkowana",
        "PTU D", "PTU D Opodatkowana", "PTU E Opodatkowana", "PTU F Opodatkowana",
        "PTU G Opodatkowana", "Potwiedzenie z klawiatury kasy", "Zapisz w bazie PC",
        "Wyślij do kasy", "Anuluj"}},
      {"TProgramowanieWalutyEwidencyjnej",
       {"Kurs wymiany na starą walutę ewidencyjną", "Symbol nowej waluty ewidencyjnej",
        "Data zmiany (rrrr-mm-dd)", "Drukowanie przelicznika walut", "Zmiana w kasie",
        "Zmiana w bazie", "Anuluj"}},
      {"TProgramowanieTablicyHalo",
       {"HALO 1", "HALO 2", "HALO 3", "HALO 4", "HALO 5", "HALO 6", "HALO 7", "HALO 8", "HALO 9",
        "Zapisz w bazie PC", "Zapisz i wyślij do kasy", "Anuluj"}},
      {"TProgramowanieZegara",
       {"Data (rrrr-mm-dd)", "Godzina (gg:mm:ss)", "Wyślij do kasy", "Anuluj"}},
      {"TProgramowanieNIP", {"NIP", "Programuj", "Anuluj"}},
      {"TJednostkiTowarowe",
       {"Jednostka nr 1", "Jednostka nr 2", "Jednostka nr 3", "Odśwież", "Wyślij do kasy",
        "Anuluj"}},
      {"TDodatkoweUstawienia",
       {"1",
        "złotówki",
        "nie",
        "Czas wyłączenia bez zasilacza (5-60min)",
        "Długość impulsu ster. szuflady (0-255ms)",
        "przed pozycją",
        "brak",
        "Maksymalna wartość paragonu (0-brak ograniczenia)",
        "maksymalna",
        "wyłączone",
        "wyłączone",
        "DUNA",
        "wyłączone",
        "wyłączone",
        "1",
        "Podświetlenie panelu operatora (5-100)%",
        "Podświetlenie panelu klienta (5-100)%",
        "wyłączone",
        "wyłączone",
        "Wyślij",
        "Anuluj"}},
      // The report windows open on their first choice; a mode is one Tab stop
      // (the chosen one), its fields follow while the mode is on.
      {"TWykonywanieRaportuOkresowego",
       {"Miesiąc mm-rrrr", "Miesięczny", "Raport pełny", "Wykonaj", "Anuluj"}},
      {"TWykonywanieRaportuSprzedazy",
       {"Raport całej bazy", "Raport zerujący? Nie", "Drukować rekordy zerowe? Nie", "Wykonaj",
        "Anuluj"}},
      {"TWykonywanieRaportuTowarowNieaktywnych", {"Wykonaj", "Anuluj"}},
      {"TWykonywanieRaportuBazyZPTU",
       {"Raport całej bazy", "Drukować rekordy zerowe? Nie", "Wykonaj", "Anuluj"}},
      {"TWykonywaniePelnegoRaportuBazyPLU",
       {"Raport całej bazy", "Drukować rekordy zerowe? Nie", "Wykonaj", "Anuluj"}},
      {"TWykonywanieRaportuKasjera", {"1", "Raport zerujący", "Raport pełny", "Wykonaj", "Anuluj"}},
      {"TWykonywanieRaportuZmianowegoSprzedazy",
       {"Drukować rekordy zerowe? Nie", "Raport zerujący", "Wykonaj", "Anuluj"}},
      {"TWykonywanieRaportuRabatow",
       {"Drukować rekordy zerowe? Nie", "Raport zerujący", "Wykonaj", "Anuluj"}},
      {"TWykonywanieRaportuOpakowan",
       {"Drukować rekordy zerowe? Nie", "Raport zerujący", "Wykonaj", "Anuluj"}},
      {"TWykonywanieRaportuFormPlatnosci",
       {"Drukować rekordy zerowe? Nie", "Raport zerujący", "Wykonaj", "Anuluj"}},
      {"TWykonywanieRaportuGrupTowarowych",
       {"Drukować rekordy zerowe? Nie", "Raport zerujący", "Wykonaj", "Anuluj"}},
      {"TWykonywanieRaportuNapisowStalych", {"Wykonaj", "Anuluj"}},
      {"TWykonywanieRaportuStawekPTU", {"Wykonaj", "Anuluj"}},
      {"TWykonywanieRaportuStanuKasy", {"Wykonaj", "Anuluj"}},
      {"TWykonywanieRaportuKlawiszySzybkich", {"Wykonaj", "Anuluj"}},
      // Each month list is heard by its current month; the start's month and
      // year come before the end's. It prints and stays open: no "Anuluj".
      {"TRaportObrotuGrup",
       {"Styczeń", "Data początkowa: rok", "Styczeń", "Data końcowa: rok", "Wydruk na kasie",
        "Raport pełny", "Drukowanie rekordów zerowych", "Wykonaj"}},
      // The read-outs open on what they show.
      {"TSciaganieSprzedazy",
       {"Sprzedaż", "Ściągaj tylko niezerowe rekordy", "Ściągnij sprzedaż", "Kasuj sprzedaż",
        "Eksportuj do CSV", "Anuluj"}},
      {"TDaneInformacyjne", {"Pobierz dane informacyjne", "Anuluj"}},
      {"TPobieranieNaglowka", {"Nagłówek", "Pobierz nagłówek"}},
      {"TObrotGrup", {"Obrót grup towarowych", "Odśwież", "Anuluj"}},
      {"TEksportBazy", {"Baza towarowa", "Eksportuj bazę", "Importuj bazę"}},
  };
  // The key windows: the cashier, each key's fields in key order, then each
  // key's send button. The quick key editor opens on the quantity, and the
  // goods list the keys are filled from comes next.
  QStringList functions{"1"}, quickSale{"1"}, quickKeys{"Dodawana ilość", "Baza towarowa PC"};
  // Each key contributes its own fields in key order. The send buttons are added in a second loop,
  // so all fields come before any send button. For example, the function-key list ends up as "1",
  // ten "Brak funkcji", ten "Wyslij F1" to "Wyslij F10", then the send-all button: 22 stops.
  for (int k = 1; k <= 10; ++k) {
    functions << "Brak funkcji";
    quickSale << "Brak"
              << "Kwotowy"
              << "1";
    quickKeys << QStringLiteral("Klawisz F%1").arg(k)
              << QStringLiteral("Kończenie paragonu F%1").arg(k);
  }
  for (int k = 1; k <= 10; ++k) {
    functions << QStringLiteral("Wyslij F%1").arg(k);
    quickSale << QStringLiteral("Wyslij F%1").arg(k);
  }
  const QString sendAll = QStringLiteral("Wyślij do kasy wszystkie klawisze");
  // `<<` appends to the local list and returns it, and the map receives a copy of the finished
  // list.
  expected["TProgramowanieKlawiszyFunkcyjnych"] = functions << sendAll;
  expected["TKlawiszeSzybkieSprzedazy"] = quickSale << sendAll << "Anuluj";
  expected["TProgramowanieKlawiszySzybkich2"] = quickKeys << "1 Kierownik" << sendAll;
  QStringList faults;
  for (QWidget* w : windows()) {
    showWindow(w);
    const QString name = WindowsFixture::ClassOf(w);
    // A stuck or unreturning Tab walk is reported for every window, listed or not.
    const wc::TabWalk walk = wc::WalkTab(w);
    if (!walk.problem.isEmpty()) faults << name + QStringLiteral(": ") + walk.problem;
    // An unlisted window falls into the weaker check; a listed one is compared against the table
    // in full.
    const auto row = expected.find(name);
    if (row == expected.end()) {
      // A window not in the table: its focus opens on an input or list when it has one.
      if (wc::HasInput(w) && (!walk.first || !wc::IsInput(walk.first)))
        faults << name + QStringLiteral(": focus opens on \"%1\", not on an input")
                             .arg(walk.first ? wc::SpokenName(walk.first) : QString());
    } else if (row->second != walk.stops) {
      // Both whole sequences are printed joined by " | ", so the point where they part can be read
      // off directly.
      faults << name + QStringLiteral(": Tab goes\n    ") + walk.stops.join(QStringLiteral(" | ")) +
                    QStringLiteral("\n  expected\n    ") + row->second.join(QStringLiteral(" | "));
    }
    hideWindow(w);
  }
  EXPECT_TRUE(faults.isEmpty()) << Lines(faults).toStdString();
}

// A report's mode is one Tab stop: once another mode is chosen (here as a
// screen reader presses it, without the focus), the window opens on it and
// Tab goes through that mode's fields, then the options below.
TEST_F(WindowLayoutTest, AReportOpensOnTheChosenModeAndTabGoesThroughItsFields) {
  // Both report windows must be among the fixture's windows; ASSERT ends the test when either is
  // missing.
  auto* periodic = find<TWykonywanieRaportuOkresowego>();
  auto* sales = find<TWykonywanieRaportuSprzedazy>();
  ASSERT_TRUE(periodic && sales);
  const QStringList salesOptions{"Raport zerujący? Nie", "Drukować rekordy zerowe? Nie", "Wykonaj",
                                 "Anuluj"};
  const QStringList periodicOptions{"Raport pełny", "Wykonaj", "Anuluj"};
  // Each case pairs a window with the mode button to choose and the stops expected afterwards. The
  // stops are the mode's own label and fields, followed by the window's shared options.
  const struct {
    ReportWindow* window;
    QRadioButton* mode;
    QStringList stops;
  } cases[] = {
      {periodic, periodic->RadioButton2,
       QStringList{"Okresowy", "Okresowy od", "Okresowy do"} + periodicOptions},
      {periodic, periodic->RadioButton3,
       QStringList{"Według numerów", "Numer raportu od", "Numer raportu do"} + periodicOptions},
      {periodic, periodic->RadioButton1,
       QStringList{"Miesiąc mm-rrrr", "Miesięczny"} + periodicOptions},
      {sales, sales->RadioButton2, QStringList{"Raport grupy towarowej", "1"} + salesOptions},
      {sales, sales->RadioButton3,
       QStringList{"Raport według numerów PLU", "Numer PLU od", "Numer PLU do"} + salesOptions},
  };
  QStringList faults;
  for (const auto& c : cases) {
    showWindow(c.window);
    // The window is hidden and shown again after the click, so the walk starts from the first
    // focus a fresh showing gives.
    c.mode->click();
    hideWindow(c.window);
    showWindow(c.window);
    const wc::TabWalk walk = wc::WalkTab(c.window);
    // A walk that matches but reports a problem still counts as a fault; the problem text is
    // printed next to the stops.
    if (walk.stops != c.stops || !walk.problem.isEmpty())
      faults << QStringLiteral("%1 with \"%2\": Tab goes\n    %3 %4\n  expected\n    %5")
                    .arg(WindowsFixture::ClassOf(c.window), c.mode->text(),
                         walk.stops.join(QStringLiteral(" | ")), walk.problem,
                         c.stops.join(QStringLiteral(" | ")));
    hideWindow(c.window);
  }
  EXPECT_TRUE(faults.isEmpty()) << Lines(faults).toStdString();

  // Arrows move between the modes and choose them.
  showWindow(sales);
  // RadioButton1 is checked and focused first, so the Down key starts from a known mode.
  sales->RadioButton1->click();
  sales->RadioButton1->setFocus();
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  // The key is sent straight to the button and handled synchronously. Focus and the checked state
  // are therefore readable on the next line without processing events.
  QApplication::sendEvent(sales->RadioButton1, &down);
  EXPECT_EQ(sales->focusWidget(), sales->RadioButton2);
  EXPECT_TRUE(sales->RadioButton2->isChecked());
  hideWindow(sales);
}

namespace {

// Where every shown control of the window stands, in the window.
std::map<QWidget*, QRect> Places(QWidget* window) {
  // Only shown controls that belong to this window are recorded; a child whose `window()` is
  // another top-level window is left out. Positions are taken relative to the window.
  std::map<QWidget*, QRect> out;
  for (QWidget* w : window->findChildren<QWidget*>())
    if (w->isVisible() && w->window() == window)
      out[w] = QRect(w->mapTo(window, QPoint(0, 0)), w->size());
  // The window itself is recorded at its origin, so a change in its size is reported as a move.
  out[window] = QRect(QPoint(0, 0), window->size());
  return out;
}

// Controls shown in both pictures that stand elsewhere in the second.
QStringList Moved(const std::map<QWidget*, QRect>& before, const std::map<QWidget*, QRect>& after,
                  const QString& when) {
  QStringList out;
  for (const auto& [w, place] : before) {
    // Controls missing from the second map, such as ones hidden since, are ignored, and so are
    // ones that have newly appeared. A change of size alone also counts as a move, because whole
    // rectangles are compared.
    const auto now = after.find(w);
    if (now != after.end() && now->second != place)
      out << QStringLiteral("%1: %2 \"%3\" moves %4")
                 .arg(WindowsFixture::ClassOf(w->window()), WindowsFixture::ClassOf(w),
                      wc::SpokenName(w), when);
  }
  return out;
}

}  // namespace

// "Odśwież" and a send show their panel where it was kept for them: nothing
// moves, the window keeps its size and the lists their rows.
TEST_F(WindowLayoutTest, TransfersMoveNothingNormalAndMaximised) {
  // Both sync windows must be among the fixture's windows. Each one is run through a download and
  // a send, both at normal size and maximised: eight transfers in all.
  auto* goods = find<TSynchronizacjaBazyTowarowej>();
  auto* cashiers = find<TSynchronizacjaBazyKasjerow>();
  ASSERT_TRUE(goods && cashiers);
  struct Window {
    QDialog* dialog;
    QFrame* panel;
    QPushButton* refresh;
    QPushButton* tickAll;
    QPushButton* send;
    QListWidget* registerList;
  };
  QStringList faults;
  for (const Window& w : {Window{goods, goods->Panel1, goods->BitBtn7, goods->BitBtn1,
                                 goods->BitBtn3, goods->CheckListBox2},
                          Window{cashiers, cashiers->Panel1, cashiers->BitBtn7, cashiers->BitBtn1,
                                 cashiers->BitBtn3, cashiers->CheckListBox2}}) {
    for (const bool maximised : {false, true}) {
      const QString size = maximised ? QStringLiteral("maximised") : QStringLiteral("normal");
      showWindow(w.dialog);
      if (maximised) w.dialog->setWindowState(Qt::WindowMaximized);
      QApplication::processEvents();
      // Places are taken once per size, before either transfer. Every later comparison, including
      // those after the send, is against this first layout.
      const auto still = Places(w.dialog);
      for (const auto& [what, button] : {std::pair{QStringLiteral("download"), w.refresh},
                                         std::pair{QStringLiteral("send"), w.send}}) {
        bool seen = false;
        // The first moment the transfer lets the window paint, or pauses.
        auto during = [&, what = what] {
          if (seen || !w.panel->isVisible()) return;
          seen = true;
          QApplication::processEvents();
          faults << Moved(still, Places(w.dialog), QStringLiteral("during the ") + what)
                 << wc::CutTexts(w.dialog);
          Keep(w.dialog, what + QLatin1Char('-') + size);
        };
        // The fixture clock's sleep hook runs the measurement whenever the transfer pauses; the
        // hook's int argument is ignored.
        clock_.setOnSleep([&](int) { during(); });
        // A zero-delay timer runs the measurement the next time events are processed, for example
        // when the transfer lets the window paint. The dialog is the timer's context object.
        QTimer::singleShot(0, w.dialog, during);
        if (button == w.send && !w.panel->isVisible()) w.tickAll->click();
        button->click();
        // The hook captures this iteration's locals by reference, so it is cleared before they go
        // out of scope. Otherwise a later sleep would call into them.
        clock_.setOnSleep({});
        QApplication::processEvents();
        // `seen` stays false if the panel was never visible at a sleep or when the timer fired.
        if (!seen)
          faults << WindowsFixture::ClassOf(w.dialog) + QStringLiteral(": no panel during the ") +
                        what;
        faults << Moved(still, Places(w.dialog), QStringLiteral("after the ") + what);
        if (button == w.refresh) {
          // The second register record's details fill their place, and nothing moves.
          w.registerList->setCurrentRow(1);
          QApplication::processEvents();
          faults << Moved(still, Places(w.dialog), QStringLiteral("when a record is shown"))
                 << wc::CutTexts(w.dialog);
          Keep(w.dialog, QStringLiteral("refreshed-") + size);
        }
      }
      // The window is hidden after both transfers; the next pass shows it again and maximises it
      // first when needed.
      hideWindow(w.dialog);
    }
  }
  EXPECT_TRUE(faults.isEmpty()) << Lines(faults).toStdString();
}

// The same checks at 150 %: a laptop's 1920x1080 screen seen as 1280x720.
// The scale is fixed when the application starts, so a second run of this
// program does them.
TEST(WindowLayoutScaled, EveryCheckHoldsAtOneAndAHalf) {
  // Any QT_SCALE_FACTOR value marks this as the child run, so the child does not start another
  // child.
  if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) GTEST_SKIP() << "this is the scaled run";
  QProcess run;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1.5"));
  // Forcing "offscreen" makes the child's static `screen` object add the 1920x1080 config file,
  // which the scale then turns into 1280x720.
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  run.setProcessEnvironment(env);
  run.setProcessChannelMode(QProcess::MergedChannels);
  // Reruns this same test binary with a filter that matches the fixture tests only, not this test.
  run.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=WindowLayoutTest.*")});
  // Waits up to 240000 ms, that is four minutes. A timeout or a failure to start makes the wait
  // return false, and the ASSERT ends the test.
  ASSERT_TRUE(run.waitForFinished(240000));
  const QString out = QString::fromLocal8Bit(run.readAll());
  EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(run.exitCode(), 0) << out.toStdString();
  // The count must equal the number of WindowLayoutTest tests, now five. Adding or removing one
  // changes the line the child prints, and this check then fails.
  EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 5 tests"))) << out.toStdString();
}
