/*
 * Reads and checks the command line of the command-line tool before anything is opened, and turns
 * it into one Command. Parse makes a single pass that sorts each argument into a global option, a
 * verb option, a report option passed through as written, the verb, or an operand. Whether a verb
 * option fits the verb is only checked after the loop, because the option may come before the
 * verb. Further checks then cover operand counts, port against search, table names and options
 * some verbs require. Only the first error is kept, together with the usage exit status. Helpers
 * map the Polish table names, give the order a whole base is sent in, and expand number lists such
 * as "1-20,35".
 */
#include "cli/CliCommand.h"

#include <algorithm>
#include <initializer_list>

#include "platform/PortNames.h"
#include "platform/PortSettings.h"

namespace cli {

namespace {

// One verb's spelling and how many operands it takes. Parse compares that count after the loop.
struct VerbName {
  Verb verb;
  const char* name;
  int operands;  // -1: checked by the verb
};
// Report and Overlay take -1: a report needs its name unless --list is given, and overlay's folder
// operand is optional.
constexpr VerbName kVerbs[] = {
    {Verb::Search, "search", 0},  {Verb::Info, "info", 0},     {Verb::Sales, "sales", 0},
    {Verb::Report, "report", -1}, {Verb::New, "new", 1},       {Verb::Export, "export", 2},
    {Verb::Import, "import", 3},  {Verb::Upload, "upload", 2}, {Verb::Download, "download", 1},
    {Verb::Clock, "clock", 0},    {Verb::Labels, "labels", 1}, {Verb::Overlay, "overlay", -1},
};

struct TableNameEntry {
  Table table;
  const char* name;
};
// The Polish table names used on the command line, in both directions: TableNamed reads them and
// TableName writes them.
constexpr TableNameEntry kTables[] = {
    {Table::Goods, "towary"},       {Table::Cashiers, "kasjerzy"}, {Table::Discounts, "rabaty"},
    {Table::PaymentForms, "formy"}, {Table::Currencies, "waluty"}, {Table::Packaging, "opakowania"},
    {Table::Groups, "grupy"},
};
// Accepted wherever a table name is, except by import, and never together with --numbers.
constexpr const char* kAll = "all";

// Options a verb takes besides those of every verb.
struct VerbOption {
  // The spelling that is matched. "--output" is also matched as a long form of "-o".
  const char* name;
  // True when the option takes a value, either inline or as the next argument. When false, an
  // inline "=value" is an error.
  bool value;
  // The verbs that accept the option, checked after the loop once the verb is known.
  std::initializer_list<Verb> verbs;
};
const VerbOption kVerbOptions[] = {
    {"-o", true, {Verb::Sales, Verb::Export, Verb::Labels, Verb::Overlay}},
    {"--into", true, {Verb::Download}},
    {"--set", true, {Verb::Clock}},
    {"--currency", true, {Verb::New}},
    {"--json", false, {Verb::Info}},
    {"--nonzero", false, {Verb::Sales}},
    {"--clear", false, {Verb::Sales}},
    {"--list", false, {Verb::Report}},
    {"--numbers", true, {Verb::Upload, Verb::Labels}},
};

// Wraps text in Polish quotation marks for error messages.
QString Quoted(const QString& s) {
  return QStringLiteral("„") + s + QStringLiteral("”");
}

// Same rule as the simulator's ToInt: a whole number within lo..hi, and *out is left unchanged on
// failure.
bool ToNumber(const QString& s, int lo, int hi, int* out) {
  bool ok = false;
  const int v = s.toInt(&ok);
  if (!ok || v < lo || v > hi) return false;
  *out = v;
  return true;
}

}  // namespace

// An exact, case-sensitive match; "Towary" is not a table name.
bool TableNamed(const QString& name, Table* table) {
  for (const auto& t : kTables)
    if (name == QLatin1String(t.name)) {
      *table = t.table;
      return true;
    }
  return false;
}

// All seven enumerators appear in kTables, so every Table has a name here.
QString TableName(Table table) {
  for (const auto& t : kTables)
    if (t.table == table) return QString::fromLatin1(t.name);
  return {};
}

// Built once on first use. The order is the opposite of kTables, so groups go before the goods
// that refer to them.
const std::vector<Table>& AllTables() {
  static const std::vector<Table> order{Table::Groups,       Table::Packaging, Table::Currencies,
                                        Table::PaymentForms, Table::Discounts, Table::Cashiers,
                                        Table::Goods};
  return order;
}

// Each comma-separated item is one number or a range "a-b", with each end within 1..highest. For
// example, "35, 1-3,2" with highest 40 gives 35,1,2,3,2, which becomes 1,2,3,35 after sorting and
// removing repeats. On failure, numbers keeps whatever was added before the bad item.
bool ParseNumbers(const QString& text, int highest, std::vector<int>* numbers, QString* error) {
  numbers->clear();
  const QString range = QStringLiteral("1..%1").arg(highest);
  if (text.trimmed().isEmpty()) {
    *error = QStringLiteral("pusta lista numerów");
    return false;
  }
  for (const QString& raw : text.split(QLatin1Char(','))) {
    const QString item = raw.trimmed();
    // A single number splits into one part, which serves as both first and last. "1-2-3" gives
    // three parts and fails. "-3" gives an empty first part, which fails the number check. An
    // empty item such as the one in "1,,2" fails the same way.
    const QStringList ends = item.split(QLatin1Char('-'));
    int first = 0;
    int last = 0;
    if (ends.size() > 2 || !ToNumber(ends.first().trimmed(), 1, highest, &first) ||
        !ToNumber(ends.last().trimmed(), 1, highest, &last)) {
      *error = QStringLiteral("zły numer albo zakres %1 (numery %2, np. 1-20,35)")
                   .arg(Quoted(item), range);
      return false;
    }
    // A reversed range such as "5-3" is an error; it is not swapped.
    if (first > last) {
      *error = QStringLiteral("zakres %1 zaczyna się za swoim końcem").arg(Quoted(item));
      return false;
    }
    for (int n = first; n <= last; ++n) numbers->push_back(n);
  }
  // Sorting and erasing repeats keeps the promise of ascending order without duplicates, however
  // the items overlap.
  std::sort(numbers->begin(), numbers->end());
  numbers->erase(std::unique(numbers->begin(), numbers->end()), numbers->end());
  return true;
}

Command Parse(const QStringList& args) {
  Command c;
  bool haveVerb = false;
  // Keeps only the first reason and sets the usage exit status with it. The loop goes on, so later
  // arguments are still sorted.
  auto fail = [&c](const QString& why) {
    if (c.error.isEmpty()) {
      c.error = why;
      c.exit = kUsage;
    }
  };
  // Stored under the table's own spelling, so "--output" is recorded as "-o" and the check after
  // the loop finds it by exact name.
  std::vector<QString> verbOptions;  // seen before the verb was known
  for (int i = 0; i < args.size(); ++i) {
    QString name = args[i];
    QString inlineValue;
    bool hasInline = false;
    // As in the simulator, an inline value is split off only for "--" options at the first '='.
    // Short options such as "-o" always take the next argument.
    if (const qsizetype eq = name.indexOf(QLatin1Char('='));
        name.startsWith(QLatin1String("--")) && eq > 0) {
      inlineValue = name.mid(eq + 1);
      name = name.left(eq);
      hasInline = true;
    }
    auto value = [&]() -> QString {
      if (hasInline) return inlineValue;
      if (i + 1 >= args.size()) {
        fail(QStringLiteral("brak wartości opcji %1").arg(name));
        return {};
      }
      return args[++i];
    };
    if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
      c.help = true;
    } else if (name == QLatin1String("--en")) {
      c.english = true;
    } else if (name == QLatin1String("--port")) {
      const QString v = value();
      if (!ToNumber(v, ports::kFirstPort, ports::kLastPort, &c.port))
        fail(QStringLiteral("zły numer portu %1 (porty 1..99)").arg(Quoted(v)));
    } else if (name == QLatin1String("--search")) {
      c.search = true;
    } else if (name == QLatin1String("--baud")) {
      const QString v = value();
      bool ok = false;
      const quint32 b = v.toUInt(&ok);
      // Only speeds listed in kBaudRates are accepted; any other whole number is refused.
      if (!ok || std::find(std::begin(kBaudRates), std::end(kBaudRates), b) == std::end(kBaudRates))
        fail(QStringLiteral("zła prędkość %1 (np. 9600, 19200, 57600, 115200)").arg(Quoted(v)));
      else
        c.baud = b;
    } else if (name == QLatin1String("--address")) {
      const QString v = value();
      if (!ToNumber(v, 1, 9, &c.address))
        fail(QStringLiteral("zły adres kasy %1 (adresy 1..9)").arg(Quoted(v)));
    } else if (name == QLatin1String("--trace")) {
      c.trace = value();
      if (c.trace.isEmpty()) fail(QStringLiteral("brak pliku śladu w opcji --trace"));
    } else if (name == QLatin1String("--quiet") || name == QLatin1String("-q")) {
      c.quiet = true;
    } else if (name == QLatin1String("--yes") || name == QLatin1String("-y")) {
      c.yes = true;
    } else if (const auto* o = std::find_if(std::begin(kVerbOptions), std::end(kVerbOptions),
                                            [&](const VerbOption& vo) {
                                              return name == QLatin1String(vo.name) ||
                                                     (name == QLatin1String("--output") &&
                                                      QLatin1String(vo.name) == "-o");
                                            });
               o != std::end(kVerbOptions)) {
      // A flag option still consumes nothing, so an argument that follows it is sorted on its own.
      const QString v = o->value ? value() : QString();
      if (!o->value && hasInline) fail(QStringLiteral("opcja %1 nie ma wartości").arg(name));
      const QString opt = QString::fromLatin1(o->name);
      verbOptions.push_back(opt);
      if (opt == QLatin1String("-o")) c.output = v;
      if (opt == QLatin1String("--into")) c.into = v;
      if (opt == QLatin1String("--set")) c.set = v;
      if (opt == QLatin1String("--currency")) c.currency = v;
      if (opt == QLatin1String("--numbers")) {
        c.numbers = v;
        if (v.trimmed().isEmpty()) fail(QStringLiteral("pusta lista numerów"));
      }
      if (opt == QLatin1String("--json")) c.json = true;
      if (opt == QLatin1String("--nonzero")) c.nonzero = true;
      if (opt == QLatin1String("--clear")) c.clear = true;
      if (opt == QLatin1String("--list")) c.list = true;
    } else if (haveVerb && c.verb == Verb::Report && name.startsWith(QLatin1Char('-'))) {
      // The report's own options, read by the report.
      c.options << args[i];
    } else if (name.startsWith(QLatin1Char('-')) && name.size() > 1) {
      fail(QStringLiteral("nieznana opcja %1").arg(args[i]));
    } else if (!haveVerb) {
      const auto* v = std::find_if(std::begin(kVerbs), std::end(kVerbs), [&](const VerbName& vn) {
        return name == QLatin1String(vn.name);
      });
      if (v == std::end(kVerbs)) {
        fail(QStringLiteral("nieznane polecenie %1").arg(Quoted(name)));
      } else {
        c.verb = v->verb;
        haveVerb = true;
      }
    } else {
      c.operands << args[i];
    }
  }
  // Help or an earlier error ends the checks here, so "--help" works without a verb and the first
  // error is not replaced by a later one.
  if (c.help || !c.error.isEmpty()) return c;
  if (!haveVerb) {
    fail(QStringLiteral("brak polecenia"));
    return c;
  }

  // Always found, because c.verb was taken from kVerbs by this point.
  const auto* verb = std::find_if(std::begin(kVerbs), std::end(kVerbs),
                                  [&](const VerbName& vn) { return vn.verb == c.verb; });
  const QString verbName = QString::fromLatin1(verb->name);
  for (const QString& opt : verbOptions) {
    const auto* o =
        std::find_if(std::begin(kVerbOptions), std::end(kVerbOptions),
                     [&](const VerbOption& vo) { return opt == QLatin1String(vo.name); });
    if (std::find(o->verbs.begin(), o->verbs.end(), c.verb) == o->verbs.end())
      fail(QStringLiteral("opcja %1 nie dotyczy polecenia %2").arg(opt, verbName));
  }
  // The message quotes the first extra operand. For example, export with three operands reports
  // operand index 2, the third word after the verb.
  if (verb->operands >= 0 && c.operands.size() != verb->operands) {
    fail(c.operands.size() < verb->operands
             ? QStringLiteral("polecenie %1 potrzebuje więcej argumentów").arg(verbName)
             : QStringLiteral("zbędny argument %1").arg(Quoted(c.operands.value(verb->operands))));
  }
  if (c.port != 0 && c.search) fail(QStringLiteral("podaj --port albo --search, nie oba naraz"));
  if (c.verb == Verb::Search && (c.port != 0 || c.search))
    fail(QStringLiteral("polecenie search samo sprawdza porty 1..99"));

  // Tables: TABLE is the second operand of export and upload, the first of download.
  Table t{};
  // Download names its table first; export, upload and import name it second. The bounds check
  // below skips the test when too few operands were given, because that error is already recorded.
  const int tableAt = c.verb == Verb::Download ? 0
                      : (c.verb == Verb::Export || c.verb == Verb::Upload || c.verb == Verb::Import)
                          ? 1
                          : -1;
  if (tableAt >= 0 && tableAt < c.operands.size()) {
    const QString name = c.operands[tableAt];
    const bool all = name == QLatin1String(kAll);
    // Import refuses "all", and its unknown-table message leaves out "albo all" to match.
    if (all && c.verb == Verb::Import)
      fail(QStringLiteral("import przyjmuje jedną tabelę naraz"));
    else if (!all && !TableNamed(name, &t))
      fail(
          QStringLiteral("nieznana tabela %1 (towary, kasjerzy, rabaty, formy, waluty, "
                         "opakowania, grupy%2)")
              .arg(Quoted(name), c.verb == Verb::Import ? QString() : QStringLiteral(" albo all")));
    // Even an unknown table name reaches this check, but it only applies to "all".
    if (all && !c.numbers.isEmpty())
      fail(QStringLiteral("opcja --numbers dotyczy jednej tabeli, nie all"));
  }
  // Checks after the loop for options a verb needs. Download needs a target base, labels and
  // overlay need an output file, and report needs a name unless --list asks for the list of names.
  if (c.verb == Verb::Download && c.into.isEmpty())
    fail(QStringLiteral("polecenie download potrzebuje opcji --into BAZA"));
  if ((c.verb == Verb::Labels || c.verb == Verb::Overlay) && c.output.isEmpty())
    fail(QStringLiteral("polecenie %1 potrzebuje opcji -o PLIK.pdf").arg(verbName));
  if (c.verb == Verb::Report && !c.list && c.operands.isEmpty())
    fail(QStringLiteral("podaj nazwę raportu (report --list wypisuje nazwy)"));
  return c;
}

// The Polish text below is the default; English is returned only when the caller asks for it, as
// with --en.
QString HelpText(bool english) {
  if (english)
    return QStringLiteral(
        "Usage: duna-cli [OPTIONS] COMMAND [ARGUMENTS]\n"
        "The Orvi Duna program without windows, for scripts and service technicians: the same\n"
        "transfers, messages and files as the windows.\n"
        "\n"
        "Commands:\n"
        "  search                          list the ports 1..99 a register answers on\n"
        "  info [--json]                   the register's information block\n"
        "  sales [--nonzero] [-o FILE] [--clear]\n"
        "                                  sales download to CSV (standard output without -o);\n"
        "                                  --clear clears the totals once the file is written\n"
        "  report NAME [OPTIONS] | report --list\n"
        "                                  have the register print a report; the options of\n"
        "                                  its dialog: --miesiac=MM-RRRR, --od=/--do= (dates\n"
        "                                  RRRR-MM-DD or numbers), --grupa=N, --kasjer=N,\n"
        "                                  --pelny, --skrocony, --zerujacy, --zerowe\n"
        "  new BASE [--currency SYMBOL]    create a new base file\n"
        "  export BASE TABLE|all [-o FILE|DIR]\n"
        "                                  tables to CSV, by default beside the base file\n"
        "  import BASE TABLE FILE          CSV into the base file (replaced only when all of it\n"
        "                                  was taken)\n"
        "  upload BASE TABLE|all [--numbers 1-20,35]\n"
        "                                  records of a base file to the register\n"
        "  download TABLE|all --into BASE  the register's records into a base file\n"
        "  clock [--set now|\"YYYY-MM-DD HH:MM\"]\n"
        "                                  set the register's clock (now by default)\n"
        "  labels BASE [--numbers 1-20,35] -o FILE.pdf   barcode labels\n"
        "  overlay [DIR] -o FILE.pdf       keyboard overlay template (klawiatura.ini of DIR,\n"
        "                                  the current folder by default)\n"
        "TABLE: towary, kasjerzy, rabaty, formy, waluty, opakowania, grupy.\n"
        "\n"
        "Options:\n"
        "  --port N         port COM N (1..99): the link COM<N> in the port folder\n"
        "                   ($DUNA_PORT_DIR), else the usual device; default: ustaw.cfg\n"
        "  --search         use the first port 1..99 a register answers on\n"
        "  --baud B         line speed (default: ustaw.cfg, else 115200)\n"
        "  --address A      register address 1..9 (default 1)\n"
        "  --trace FILE     write every frame to FILE for support (time in ms, TX/RX, hex)\n"
        "  --quiet, -q      no progress and no information messages; errors are always shown\n"
        "  --yes, -y        answer Yes to the program's questions (otherwise they are refused)\n"
        "  --help, -h       this text; with --en in English\n"
        "\n"
        "Exit status: 0 done; 1 the register refused, the line failed or the port is busy;\n"
        "2 a wrong command line or an unanswered question; 3 a file that cannot be read or\n"
        "written or whose content is refused (the base file stays unchanged); 130 stopped by\n"
        "Ctrl+C (the transfer is cancelled as in the window, the base file unchanged).\n");
  return QStringLiteral(
      "Użycie: duna-cli [OPCJE] POLECENIE [ARGUMENTY]\n"
      "Program Orvi Duna bez okien, dla skryptów i serwisantów: te same przesyłania, komunikaty\n"
      "i pliki co w oknach.\n"
      "\n"
      "Polecenia:\n"
      "  search                          porty 1..99, na których odpowiada kasa\n"
      "  info [--json]                   informacje o kasie\n"
      "  sales [--nonzero] [-o PLIK] [--clear]\n"
      "                                  pobranie sprzedaży do CSV (bez -o na standardowe\n"
      "                                  wyjście); --clear zeruje sprzedaż po zapisaniu pliku\n"
      "  report NAZWA [OPCJE] | report --list\n"
      "                                  wydruk raportu na kasie; opcje jego okna:\n"
      "                                  --miesiac=MM-RRRR, --od=/--do= (daty RRRR-MM-DD albo\n"
      "                                  numery), --grupa=N, --kasjer=N, --pelny, --skrocony,\n"
      "                                  --zerujacy, --zerowe\n"
      "  new BAZA [--currency SYMBOL]    nowy plik bazy\n"
      "  export BAZA TABELA|all [-o PLIK|FOLDER]\n"
      "                                  tabele do CSV, domyślnie obok pliku bazy\n"
      "  import BAZA TABELA PLIK         CSV do pliku bazy (zmieniony tylko, gdy przyjęto całość)\n"
      "  upload BAZA TABELA|all [--numbers 1-20,35]\n"
      "                                  rekordy pliku bazy do kasy\n"
      "  download TABELA|all --into BAZA rekordy kasy do pliku bazy\n"
      "  clock [--set now|\"RRRR-MM-DD GG:MM\"]\n"
      "                                  ustawienie zegara kasy (domyślnie czas komputera)\n"
      "  labels BAZA [--numbers 1-20,35] -o PLIK.pdf   etykiety z kodami kreskowymi\n"
      "  overlay [FOLDER] -o PLIK.pdf    szablon nakładki na klawiaturę (klawiatura.ini\n"
      "                                  z FOLDERU, domyślnie bieżącego)\n"
      "TABELA: towary, kasjerzy, rabaty, formy, waluty, opakowania, grupy.\n"
      "\n"
      "Opcje:\n"
      "  --port N         port COM N (1..99): dowiązanie COM<N> w folderze portów\n"
      "                   ($DUNA_PORT_DIR), inaczej zwykłe urządzenie; domyślnie z ustaw.cfg\n"
      "  --search         pierwszy port 1..99, na którym odpowiada kasa\n"
      "  --baud B         prędkość łącza (domyślnie z ustaw.cfg, inaczej 115200)\n"
      "  --address A      adres kasy 1..9 (domyślnie 1)\n"
      "  --trace PLIK     każda ramka do PLIKU dla serwisu (czas w ms, TX/RX, bajty szesnastkowo)\n"
      "  --quiet, -q      bez postępu i komunikatów informacyjnych; błędy zawsze widać\n"
      "  --yes, -y        odpowiedź Tak na pytania programu (bez niej pytanie kończy polecenie)\n"
      "  --help, -h       ten tekst; z --en po angielsku\n"
      "\n"
      "Kod wyjścia: 0 wykonano; 1 kasa odmówiła, błąd łącza albo port zajęty; 2 zły wiersz\n"
      "poleceń albo pytanie bez odpowiedzi; 3 plik, którego nie można odczytać ani zapisać\n"
      "albo którego treść odrzucono (plik bazy zostaje bez zmian); 130 przerwano Ctrl+C\n"
      "(przesyłanie anulowane jak w oknie, plik bazy bez zmian).\n");
}

}  // namespace cli
