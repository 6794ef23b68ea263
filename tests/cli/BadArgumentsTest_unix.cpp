/*
 * Checks that every malformed command line is refused with its exit status and exactly one error
 * line, with nothing on standard output. No byte may reach the simulated register and no file may
 * change. The test builds a work folder with two image files, a 100-byte file, a folder named like
 * an image and two CSV files, and hashes both images. It then runs each case through Cli, and
 * afterwards checks the simulator's journal, the hashes, the sizes and the folder's file count. It
 * finally checks that the help in Polish and in English lists every command.
 */
#include <QFile>
#include <utility>

#include "cli/CliFixture.h"
#include "image/NewImage.h"

// Every argument is checked before the port is opened: one table of wrong
// command lines, each with its exit status and its one Polish line, and not a
// byte on the line nor a file touched by any of them.
namespace {

class BadArguments : public CliFixture {};

TEST_F(BadArguments, EachIsRefusedWithItsStatusAndLineBeforeAnythingIsOpened) {
  // The well-formed cases name port 9, the one given to StartSim; the single port 8 case expects
  // the port not to open.
  Sim* sim = StartSim(9);
  ASSERT_NE(sim, nullptr);
  const QString base = Work("baza.bkf");
  const QString other = Work("inna.bkf");
  for (const QString& f : {base, other}) {
    QFile out(f);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // Both files get the same built image, so any write by a refused command would show in their
    // hashes.
    out.write(new_image::Build(1, QStringLiteral("PLN")));
  }
  {
    QFile shortFile(Work("krotka.bkf"));
    ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly));
    // 100 bytes of 'x', too short for an image, which the expected message reports as 100 bytes.
    shortFile.write(QByteArray(100, 'x'));
  }
  // A folder with an image-like name, for the cases that must report a folder where a file
  // belongs.
  ASSERT_TRUE(QDir().mkpath(Work("folder.bkf")));
  // CSV files: one with a bad line, one of another table.
  for (const auto& [name, text] : {std::pair{"zly.csv", "Towary\nNumer;Nazwa\n12x;Chleb\n"},
                                   std::pair{"kasjerzy.csv", "Kasjerzy\nNumer;Nazwa\n"}}) {
    QFile csv(Work(name));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write(text);
  }
  // Hashes are taken before any case runs and compared after all of them.
  const QByteArray baseHash = Hash(base);
  const QByteArray otherHash = Hash(other);

  struct Case {
    QStringList args;
    int exit;
    // Compared as a substring of standard error, not the whole line.
    QString says;  // part of the one line on standard error
  };
  const QString p = QStringLiteral("--port");
  // Exit 2 marks argument errors, 3 marks files that are missing, too short, folders or the wrong
  // CSV, and 1 appears only for the port that cannot be opened. brak.bkf and brak.csv are never
  // created.
  const Case cases[] = {
      {{}, 2, "brak polecenia"},
      {{"wyslij"}, 2, "nieznane polecenie „wyslij”"},
      {{"upload", base, "stoly", p, "9"}, 2, "nieznana tabela „stoly”"},
      {{"import", base, "all", "t.csv", p, "9"}, 2, "import przyjmuje jedną tabelę"},
      {{"info", p, "0"}, 2, "zły numer portu „0” (porty 1..99)"},
      {{"info", p, "100"}, 2, "zły numer portu „100”"},
      {{"info", p, "COM3"}, 2, "zły numer portu „COM3”"},
      {{"info", p}, 2, "brak wartości opcji --port"},
      {{"upload", base, "towary", p, "9", "--numbers", "5-2"},
       2,
       "zakres „5-2” zaczyna się za swoim końcem"},
      {{"upload", base, "towary", p, "9", "--numbers", "0"}, 2, "zły numer albo zakres „0”"},
      {{"upload", base, "towary", p, "9", "--numbers", "1-20,2001"},
       2,
       "zły numer albo zakres „2001” (numery 1..2000"},
      {{"upload", base, "rabaty", p, "9", "--numbers", "21"}, 2, "(numery 1..20"},
      {{"upload", base, "towary", p, "9", "--numbers", "1-2-3"}, 2, "„1-2-3”"},
      {{"upload", base, "towary", p, "9", "--numbers", ""}, 2, "pusta lista numerów"},
      {{"upload", base, "all", p, "9", "--numbers", "1"}, 2, "--numbers dotyczy jednej tabeli"},
      {{"upload", base, p, "9"}, 2, "polecenie upload potrzebuje więcej argumentów"},
      {{"upload", base, "towary", "nadmiar", p, "9"}, 2, "zbędny argument „nadmiar”"},
      {{"upload", base, "towary", p, "9", "--clear"},
       2,
       "opcja --clear nie dotyczy polecenia upload"},
      {{"upload", base, "towary", p, "9", "--zapisz"}, 2, "nieznana opcja --zapisz"},
      {{"upload", base, "towary", p, "9", "--baud", "1234"}, 2, "zła prędkość „1234”"},
      {{"upload", base, "towary", p, "9", "--address", "10"}, 2, "zły adres kasy „10”"},
      {{"upload", base, "towary", p, "9", "--search"}, 2, "nie oba naraz"},
      {{"search", p, "9"}, 2, "search samo sprawdza porty"},
      {{"download", "towary", p, "9"}, 2, "potrzebuje opcji --into"},
      {{"labels", base}, 2, "potrzebuje opcji -o PLIK.pdf"},
      {{"upload", base, "towary"}, 2, "Nie wybrano portu: podaj --port N albo --search."},
      {{"new", other}, 2, "już istnieje. Kontynuować? – bez odpowiedzi: potwierdź opcją --yes."},
      {{"upload", Work("brak.bkf"), "towary", p, "9"}, 3, "plik nie istnieje"},
      {{"upload", Work("krotka.bkf"), "towary", p, "9"},
       3,
       "nie jest plikiem bazy danych: ma 100 bajtów"},
      {{"upload", Work("folder.bkf"), "all", p, "9"}, 3, "jest folderem"},
      {{"download", "all", "--into", Work("krotka.bkf"), p, "9"}, 3, "nie jest plikiem bazy"},
      {{"new", Work("folder.bkf")}, 3, "jest folderem"},
      {{"upload", base, "towary", p, "8"}, 1, "Nie mogę otworzyć portu COM8."},
      {{"sales", "-o", Work("folder.bkf"), p, "9"}, 3, "jest folderem, a nie plikiem CSV."},
      {{"info", "--nonzero", p, "9"}, 2, "opcja --nonzero nie dotyczy polecenia info"},
      {{"report", p, "9"}, 2, "podaj nazwę raportu (report --list wypisuje nazwy)"},
      {{"report", "tygodniowy", p, "9"}, 2, "nieznany raport „tygodniowy”"},
      {{"report", "kasjer", "zbędny", p, "9"}, 2, "zbędny argument „zbędny”"},
      {{"report", "--list", "kasjer"}, 2, "report --list nie przyjmuje nazwy"},
      {{"report", "kasjer", "--kasjer=11", p, "9"}, 2, "kasjer musi być liczbą 1-10"},
      {{"report", "stawki-ptu", "--zerujacy", p, "9"},
       2,
       "raport stawki-ptu nie przyjmuje opcji --zerujacy"},
      {{"report", "okresowy", "--od", p, "9"}, 2, "opcja --od potrzebuje wartości"},
      {{"report", "okresowy", "--od=5", "--do=2", p, "9"},
       2,
       "Raport końcowy musi mieć większy numer niż raport początkowy"},
      {{"report", "baza-ptu", "--od=0", "--do=2", p, "9"},
       2,
       "Numery towarów muszą zawierać się w przedziale 1-2000"},
      {{"report", "kasjer", "-o", "r.txt", p, "9"}, 2, "opcja -o nie dotyczy polecenia report"},
      {{"clock", "--set", "2026-13-01 10:00", p, "9"}, 2, "zła data i godzina „2026-13-01 10:00”"},
      {{"clock", "--set", "jutro", p, "9"}, 2, "zła data i godzina „jutro”"},
      {{"export", base, "stoly"}, 2, "nieznana tabela „stoly”"},
      {{"export", base}, 2, "polecenie export potrzebuje więcej argumentów"},
      {{"export", Work("krotka.bkf"), "all"}, 3, "nie jest plikiem bazy danych"},
      {{"export", base, "all", "-o", other}, 3, "nie jest folderem: export all zapisuje siedem"},
      {{"export", base, "towary", "-o", Work("zly.csv")},
       2,
       "już istnieje. Kontynuować? – bez odpowiedzi: potwierdź opcją --yes."},
      {{"import", base, "towary"}, 2, "polecenie import potrzebuje więcej argumentów"},
      {{"import", base, "towary", Work("brak.csv")}, 3, "nie jest plikiem CSV"},
      {{"import", base, "towary", Work("zly.csv")},
       3,
       "Błąd w wierszu 3: kolumna „Numer”, wartość „12x”: to nie jest liczba całkowita. Nie "
       "zaimportowano żadnego rekordu."},
      {{"import", base, "towary", Work("kasjerzy.csv")},
       3,
       "zawiera tabelę Kasjerzy, a nie Towary."},
      {{"import", Work("krotka.bkf"), "towary", Work("zly.csv")}, 3, "nie jest plikiem bazy"},
  };
  for (const Case& c : cases) {
    // Puts the command line into every failure message of this case.
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const Result r = Cli(c.args);
    EXPECT_EQ(r.exit, c.exit);
    EXPECT_TRUE(r.err.contains(c.says)) << r.err.toStdString();
    // Exactly one newline: the refusal is a single line ending in a newline.
    EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
  }
  // Nothing reached the register, and no file changed.
  EXPECT_TRUE(Lines(sim->journal).isEmpty()) << Lines(sim->journal).join('\n').toStdString();
  EXPECT_EQ(Hash(base), baseHash);
  EXPECT_EQ(Hash(other), otherHash);
  EXPECT_EQ(QFileInfo(Work("krotka.bkf")).size(), 100);
  EXPECT_FALSE(QFileInfo::exists(Work("brak.bkf")));
  // Five files: baza.bkf, inna.bkf, krotka.bkf, zly.csv and kasjerzy.csv. folder.bkf is a
  // directory, which QDir::Files does not count, and no refused command left a file such as r.txt
  // or an export behind.
  EXPECT_EQ(QDir(Path("work")).entryList(QDir::Files).size(), 5);  // no file left beside

  // Help, in both languages, on standard output.
  const Result pl = Cli({"--help"});
  // Help is not a refusal: it exits 0 and writes to standard output.
  EXPECT_EQ(pl.exit, 0);
  EXPECT_TRUE(pl.out.startsWith("Użycie: duna-cli")) << pl.out.toStdString();
  const Result en = Cli({"--help", "--en"});
  EXPECT_EQ(en.exit, 0);
  EXPECT_TRUE(en.out.startsWith("Usage: duna-cli"));
  for (const char* verb : {"search", "info", "sales", "report", "new", "export", "import", "upload",
                           "download", "clock", "labels", "overlay"}) {
    // Each command must appear as an indented entry, two spaces before it and one after.
    EXPECT_TRUE(pl.out.contains(QStringLiteral("  %1 ").arg(verb))) << verb;
    EXPECT_TRUE(en.out.contains(QStringLiteral("  %1 ").arg(verb))) << verb;
  }
}

}  // namespace
