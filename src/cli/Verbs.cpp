/*
 * Carries out each duna-cli verb over one Session. Run sets the console's quiet mode, builds the
 * session and switches on the verb. Each verb checks its arguments first and reports mistakes as
 * kUsage through Usage. It then opens a base through WorkingBase, connects to the register, or
 * both, and drives the same logic the windows use: table syncs, CSV exchange, reports, clock and
 * printing. ConsoleProgress shows counts and Interrupted reports Ctrl+C. Results meant for scripts
 * go to standard output through Out or WriteOut, and messages go to the console on standard error.
 * Most failures pass through Session::Finish, so an unanswered prompt becomes kUsage.
 */
#include "cli/Verbs.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>

#include "cli/Console.h"
#include "cli/ConsoleProgress.h"
#include "cli/Interrupt.h"
#include "cli/Session.h"
#include "cli/WorkingBase.h"
#include "commands/ControlCommands.h"
#include "editors/ClockAndNip.h"
#include "image/BaseFiles.h"
#include "image/GoodsRecord.h"
#include "image/ImageLayout.h"
#include "image/NewImage.h"
#include "link/Replies.h"
#include "platform/PortNames.h"
#include "platform/WholeFile.h"
#include "printing/BarcodeLabels.h"
#include "printing/CsvExchange.h"
#include "printing/KeyboardPage.h"
#include "printing/KeyboardTemplate.h"
#include "printing/TDrukowanieKodowKreskowych.h"
#include "readout/RegisterInfo.h"
#include "readout/SalesTable.h"
#include "reports/ReportMember.h"
#include "reports/ReportOptions.h"
#include "reports/ReportOrder.h"
#include "sync/GoodsSync.h"
#include "sync/SyncMember.h"
#include "sync/TableSync.h"

namespace cli {

namespace {

// Results go to standard output, apart from console messages on standard error, so a script can
// capture them alone. Each line is flushed at once so it appears in order with the messages.
void Out(const QString& line) {
  const QByteArray b = line.toLocal8Bit() + '\n';
  std::fwrite(b.constData(), 1, size_t(b.size()), stdout);
  std::fflush(stdout);
}

// A wrong command line found once the verb knows what its arguments mean.
int Usage(Console& console, const QString& why) {
  console.line(QStringLiteral("duna-cli: %1 (zobacz --help)").arg(why));
  return kUsage;
}

// The worse of two outcomes: the first failure a script should hear about.
int Worse(int a, int b) {
  // Keeps the first status that is not kDone. Worse(kDone, kRegisterFailed) is kRegisterFailed,
  // and Worse(kRegisterFailed, kDone) stays kRegisterFailed, so a later success never hides an
  // earlier failure.
  return a != kDone ? a : b;
}

// The table's synchronisation member; none for the goods, which have their own.
const SyncMember* MemberOf(Table t) {
  switch (t) {
    case Table::Cashiers: return &sync_members::Cashiers();
    case Table::Discounts: return &sync_members::Discounts();
    case Table::PaymentForms: return &sync_members::PaymentForms();
    case Table::Currencies: return &sync_members::Currencies();
    case Table::Packaging: return &sync_members::Packaging();
    case Table::Groups: return &sync_members::GoodsGroups();
    case Table::Goods: break;
  }
  // Table::Goods arrives here, and this null result is what sends WithSync and Highest to the
  // goods' own handling.
  return nullptr;
}

// The table as the main window's function list names it.
QString Caption(Table t) {
  switch (t) {
    case Table::Goods: return QStringLiteral("Towary");
    case Table::Cashiers: return QStringLiteral("Kasjerzy");
    case Table::Discounts: return QStringLiteral("Rabaty i narzuty");
    case Table::PaymentForms: return QStringLiteral("Formy płatności");
    case Table::Currencies: return QStringLiteral("Waluty obce");
    case Table::Packaging: return QStringLiteral("Opakowania zwrotne");
    case Table::Groups: return QStringLiteral("Grupy towarowe");
  }
  return {};
}

// The highest record number the table's synchronisation lists.
int Highest(Table t) {
  const SyncMember* m = MemberOf(t);
  // Goods have no SyncMember, so their limit is GoodsRecord::kLastNumber.
  return m ? m->pcListed : GoodsRecord::kLastNumber;
}

// The tables TABLE|all names, already checked by the parser.
std::vector<Table> TablesOf(const QString& name) {
  Table t{};
  // Any name that TableNamed does not recognise gives every table from AllTables.
  if (TableNamed(name, &t)) return {t};
  return AllTables();
}

// Runs fn over the table's synchronisation, the goods' or a small table's.
template <class Fn>
int WithSync(Session& s, WorkingBase& base, Table t, Fn fn) {
  // The progress line is labelled with the table's window name. Its Ctrl+C check sets UserAbort on
  // the session's link.
  ConsoleProgress progress(s.console(), s.link(), Caption(t));
  const EditorSession editing = s.Editing(&base);
  int status = kDone;
  // fn is generic because TableSync and GoodsSync are different types that are called through the
  // same member names.
  if (const SyncMember* m = MemberOf(t)) {
    TableSync sync(editing, *m, &progress);
    status = fn(sync);
  } else {
    GoodsSync sync(editing, &progress);
    status = fn(sync);
  }
  // Closes any progress line the sync left open, whatever fn returned, so the next messages start
  // on a fresh line.
  s.console().endProgress();
  return status;
}

int OpenBase(Session& s, WorkingBase& base, const QString& path) {
  QString problem;
  // On failure, the problem text from WorkingBase::Open is said even under --quiet, and the status
  // is kFileFailed.
  if (base.Open(path, &problem)) return kDone;
  s.Say(problem);
  return kFileFailed;
}

int RunSearch(Session& s) {
  TRegisterLink& link = s.link();
  // Search does not go through Session::Connect. It sets baud and address itself, defaulting to
  // kSearchBaud and address 1, and never reads the settings file.
  link.PortSettings.BaudRate = s.command().baud != 0 ? s.command().baud : kSearchBaud;
  link.RegisterAddress = quint8(s.command().address != 0 ? s.command().address : 1);
  QStringList busy;
  // A port another program is using is not disturbed; it is named instead.
  const auto mayProbe = [&busy](int p) {
    if (Interrupted()) return false;
    const QString name = PortLockName(p);
    if (name.isEmpty()) return true;
    // The lock exists only inside this lambda and is released before the probe opens the port. It
    // only tests whether another program holds the port.
    InstanceLock lock(name);
    if (lock.acquire()) return true;
    busy << QStringLiteral("COM%1").arg(p);
    return false;
  };
  int found = 0;
  // Each search starts one past the port just found, so each answering port is listed once. For
  // example, with ports 3 and 7 answering, the loop runs twice and the third search returns 0.
  for (int port = SearchRegister(link, ports::kFirstPort, mayProbe); port != 0;
       port = SearchRegister(link, port + 1, mayProbe)) {
    ++found;
    // The device itself, not the port folder's link to it, as duna-sim names it.
    const QString device = ports::deviceFor(port);
    const QString target = QFileInfo(device).canonicalFilePath();
    Out(QStringLiteral("COM%1 %2").arg(port).arg(target.isEmpty() ? device : target));
    // The found port is closed before the next search, so the link can open another port.
    link.ClosePort();
  }
  if (!busy.isEmpty())
    s.Say(QStringLiteral("Zajęte przez inny program, nie sprawdzone: %1.")
              .arg(busy.join(QStringLiteral(", "))));
  // An interrupt outranks the count: even after ports were listed, the status is kInterrupted.
  if (Interrupted()) return kInterrupted;
  if (found == 0) {
    s.Say(QString::fromUtf8(kNoRegisterFound));
    return kRegisterFailed;
  }
  return kDone;
}

int RunNew(Session& s) {
  const QString path = s.command().operands[0];
  // A folder path is refused before any question about overwriting.
  if (QFileInfo(path).isDir()) {
    s.Say(QStringLiteral("„%1” jest folderem, a nie plikiem bazy danych.").arg(path));
    return kFileFailed;
  }
  // A refused or unanswered overwrite question ends with kUsage, and no file is written.
  if (QFileInfo::exists(path) &&
      !s.prompts().askYesNo(
          QStringLiteral("Plik ") + path + QStringLiteral(" już istnieje. Kontynuować? "), {},
          PromptIcon::Warning))
    return s.Finish(kUsage);
  // An empty --currency uses new_image::kDefaultCurrency. The symbol is padded by
  // PadCurrencySymbol before the image is built.
  const QString symbol = s.command().currency.isEmpty()
                             ? QString::fromLatin1(new_image::kDefaultCurrency)
                             : s.command().currency;
  QString problem;
  if (!BaseFiles::WriteBaseFile(
          path, new_image::Build(image::kFormatByte, new_image::PadCurrencySymbol(symbol)),
          problem)) {
    s.Say(problem);
    return kFileFailed;
  }
  s.Tell(QStringLiteral("Zapisano plik ") + path);
  return kDone;
}

int RunUpload(Session& s) {
  const Command& c = s.command();
  // operands[0] is the base file and operands[1] is a table name or all.
  const std::vector<Table> tables = TablesOf(c.operands[1]);
  std::vector<int> numbers;
  QString why;
  // --numbers is checked against the highest number of the first table in the list only.
  if (!c.numbers.isEmpty() && !ParseNumbers(c.numbers, Highest(tables.front()), &numbers, &why))
    return Usage(s.console(), why);
  WorkingBase base;
  // The base is opened before connecting, so a bad base file fails without touching the port.
  if (const int opened = OpenBase(s, base, c.operands[0]); opened != kDone) return opened;
  if (const int connected = s.Connect(); connected != kDone) return connected;

  int status = kDone;
  bool lineFailed = false;
  for (Table t : tables) {
    const int done = WithSync(s, base, t, [&](auto& sync) {
      sync.BuildPcList();
      int ticked = 0;
      for (SyncEntry& e : sync.pcEntries()) {
        // Without --numbers every PC record is ticked. With them, binary_search needs the numbers
        // in ascending order, and a record is ticked when its plu is among them.
        e.ticked = numbers.empty() || std::binary_search(numbers.begin(), numbers.end(), e.plu);
        ticked += e.ticked ? 1 : 0;
      }
      // A table with nothing ticked is reported and counts as done, so it does not stop the
      // remaining tables.
      if (ticked == 0) {
        s.Tell(Caption(t) + QStringLiteral(": w bazie nie ma rekordów do wysłania."));
        return int(kDone);
      }
      const TransferResult r = sync.CopyToRegister(false);
      // Only the latest table's line failure is kept, which is enough because the loop stops on
      // it.
      lineFailed = r.failed;
      if (Interrupted()) return int(kInterrupted);
      return r.ok() ? int(kDone) : int(kRegisterFailed);
    });
    status = Worse(status, done);
    // A refused record does not stop the other tables; a failed line does.
    if (done == kInterrupted || lineFailed || s.prompts().unanswered()) break;
  }
  return s.Finish(status);
}

int RunDownload(Session& s) {
  const Command& c = s.command();
  WorkingBase base;
  if (const int opened = OpenBase(s, base, c.into); opened != kDone) return opened;
  if (const int connected = s.Connect(); connected != kDone) return connected;

  for (Table t : TablesOf(c.operands[0])) {
    const int done = WithSync(s, base, t, [&](auto& sync) {
      // Download goes first; nothing reaches the image until it has finished without interruption
      // or failure.
      sync.Download();
      // Stopped or failed: the base file stays as it was; what came is not half-kept.
      if (Interrupted()) return int(kInterrupted);
      if (sync.lastDownload().failed) return int(kRegisterFailed);
      // Every downloaded record is ticked, so CopyToPc takes all of them into the image.
      for (SyncEntry& e : sync.registerEntries()) e.ticked = true;
      sync.CopyToPc();
      s.Tell(
          QStringLiteral("%1: pobrano z kasy %2.").arg(Caption(t)).arg(sync.lastDownload().done));
      return int(kDone);
    });
    // Any failure returns before Save, so the file on disk is unchanged even when earlier tables
    // were already copied into the image.
    if (done != kDone || s.prompts().unanswered()) return s.Finish(done);
  }
  QString problem;
  // The file is saved once, after every table has been copied in.
  if (!base.Save(&problem)) {
    s.Say(problem);
    return kFileFailed;
  }
  s.Tell(QStringLiteral("Zapisano plik ") + base.path());
  return kDone;
}

namespace te = table_exchange;

te::Table ExchangeTable(Table t) {
  switch (t) {
    case Table::Goods: return te::Table::Goods;
    case Table::Cashiers: return te::Table::Cashiers;
    case Table::Discounts: return te::Table::Discounts;
    case Table::PaymentForms: return te::Table::PaymentForms;
    case Table::Currencies: return te::Table::Currencies;
    case Table::Packaging: return te::Table::Packaging;
    case Table::Groups: return te::Table::Groups;
  }
  // Reached only with a value outside the listed enumerators, where Goods is used.
  return te::Table::Goods;
}

// The export window's logic over the base, its file dialog answered with path.
CsvExchange Exchange(Session& s, WorkingBase& base, const QString& path) {
  // The prompts answer the window's file dialog with path, so the exchange writes or reads exactly
  // that file.
  s.prompts().setFileAnswer(path);
  const QString basePath = QFileInfo(base.path()).absoluteFilePath();
  return CsvExchange(s.Editing(&base), [basePath] { return basePath; });
}

int RunExport(Session& s) {
  const Command& c = s.command();
  const bool all = c.operands[1] == QLatin1String("all");
  std::vector<Table> tables;
  // A whole base in the order of the window's list.
  for (const te::TableSpec& spec : te::Tables())
    for (Table t : TablesOf(c.operands[1]))
      if (ExchangeTable(t) == spec.id) tables.push_back(t);

  // Where each file goes: the name the window proposes, beside the base file
  // or in the folder -o names; one table may be given its own file.
  const QString basePath = QFileInfo(c.operands[0]).absoluteFilePath();
  const QFileInfo out(c.output);
  // Files go into a folder when -o is given and either all tables are exported or -o is an
  // existing folder. A single table with -o naming anything else is written to exactly that path.
  const bool intoFolder = !c.output.isEmpty() && (all || out.isDir());
  // For all, an existing -o that is not a folder is refused before the base is even opened.
  if (all && !c.output.isEmpty() && out.exists() && !out.isDir()) {
    s.Say(QStringLiteral("„%1” nie jest folderem: export all zapisuje siedem plików.")
              .arg(QDir::toNativeSeparators(c.output)));
    return kFileFailed;
  }
  WorkingBase base;
  if (const int opened = OpenBase(s, base, c.operands[0]); opened != kDone) return opened;
  // mkpath also succeeds when the folder already exists.
  if (intoFolder && !QDir().mkpath(c.output)) {
    s.Say(
        QStringLiteral("Nie można utworzyć folderu „%1”.").arg(QDir::toNativeSeparators(c.output)));
    return kFileFailed;
  }

  for (Table t : tables) {
    // ProposedName builds the window's suggested name from the base's absolute path. Inside a
    // folder, only its file name is reused.
    const QString proposed = te::ProposedName(basePath, ExchangeTable(t));
    const QString path = c.output.isEmpty() ? proposed
                         : intoFolder ? QDir(c.output).filePath(QFileInfo(proposed).fileName())
                                      : c.output;
    const QString done = Exchange(s, base, path).ExportTable(ExchangeTable(t));
    // An empty result means the export failed. Files written for earlier tables stay.
    if (done.isEmpty()) return s.Finish(kFileFailed);
    s.Tell(QStringLiteral("%1: %2").arg(done, QDir::toNativeSeparators(path)));
  }
  return kDone;
}

int RunImport(Session& s) {
  const Command& c = s.command();
  Table table{};
  TableNamed(c.operands[1], &table);
  const QString file = c.operands[2];
  WorkingBase base;
  if (const int opened = OpenBase(s, base, c.operands[0]); opened != kDone) return opened;
  QString problem;
  // The file is read and parsed here to check it, so its problems are reported before anything
  // changes in the base.
  const std::optional<QByteArray> bytes = te::ReadFile(file, &problem);
  if (!bytes) {
    s.Say(problem);
    return kFileFailed;
  }
  // The file must hold the table the command names, every line of it right.
  const te::ImportResult checked = te::Parse(*bytes);
  // The table check comes before ok(), so a wrong-table file gets this message rather than a parse
  // error. A file with no recognised spec skips this check.
  if (checked.spec && checked.spec->id != ExchangeTable(table)) {
    s.Say(QStringLiteral("Plik „%1” zawiera tabelę %2, a nie %3.")
              .arg(QDir::toNativeSeparators(file), QString::fromUtf8(checked.spec->title),
                   Caption(table)));
    return kFileFailed;
  }
  if (!checked.ok()) {
    s.Say(checked.error);
    return kFileFailed;
  }
  const QString done = Exchange(s, base, file).ImportFile();
  // An empty result is a failed import, and the base is then not saved.
  if (done.isEmpty()) return s.Finish(kFileFailed);
  // The base is saved only after a successful import, so a failed import leaves the base file as
  // it was.
  if (!base.Save(&problem)) {
    s.Say(problem);
    return kFileFailed;
  }
  s.Tell(QStringLiteral("%1: %2").arg(done, QDir::toNativeSeparators(base.path())));
  return kDone;
}

// The reports in the order of the reports list.
const std::vector<const ReportMember*>& Reports() {
  namespace rm = report_members;
  // The list is built once, on the first call. Its order is the order --list prints.
  static const std::vector<const ReportMember*> list{
      &rm::Periodic(),    &rm::Sales(),         &rm::InactiveGoods(), &rm::BaseWithVat(),
      &rm::FullPluBase(), &rm::Cashier(),       &rm::ShiftSales(),    &rm::Discounts(),
      &rm::Packaging(),   &rm::PaymentForms(),  &rm::GoodsGroups(),   &rm::FixedTexts(),
      &rm::VatRates(),    &rm::RegisterState(), &rm::QuickKeys()};
  return list;
}

int RunReportList(Session& s) {
  const Command& c = s.command();
  // --list takes no report name and no options.
  if (!c.operands.isEmpty() || !c.options.isEmpty())
    return Usage(s.console(),
                 QStringLiteral("report --list nie przyjmuje nazwy ani opcji raportu"));
  for (const ReportMember* m : Reports()) {
    const QString name = ReportName(m->report);
    // The name is left-aligned in 17 characters. With the separating space, titles start at column
    // 19, which is where the option line's 18 spaces place the options.
    Out(QStringLiteral("%1 %2").arg(name, -17).arg(QString::fromUtf8(m->title)));
    const QStringList options = ReportOptionNames(m->report);
    if (!options.isEmpty()) Out(QString(18, QLatin1Char(' ')) + options.join(QLatin1Char(' ')));
  }
  return kDone;
}

int RunReport(Session& s) {
  const Command& c = s.command();
  if (c.list) return RunReportList(s);
  if (c.operands.size() > 1)
    return Usage(s.console(), QStringLiteral("zbędny argument „%1”").arg(c.operands[1]));
  // The name is looked up before the options are read, because which options are read depends on
  // the report.
  const std::optional<ReportCommand> report = ReportNamed(c.operands[0]);
  if (!report)
    return Usage(
        s.console(),
        QStringLiteral("nieznany raport „%1” (report --list wypisuje nazwy)").arg(c.operands[0]));
  ReportInputs inputs;
  QString why;
  if (!ReadReportOptions(*report, c.options, QDate::currentDate(), &inputs, &why))
    return Usage(s.console(), why);
  // The dialog's own checks, with its messages, before anything is opened.
  const OrderFrame order =
      ReportOrder::Make(quint8(c.address != 0 ? c.address : 1), *report, inputs);
  // An empty frame means the dialog's checks refused the inputs. order.message says why, and no
  // port has been opened yet.
  if (order.frame.isEmpty()) return Usage(s.console(), order.message);
  if (const int connected = s.Connect(); connected != kDone) return connected;
  // Only a confirmed order counts as done. Any other end gives kRegisterFailed, unless an
  // unanswered prompt makes it kUsage.
  const OrderEnd end = ReportOrder(s.link()).Order(*report, inputs);
  return s.Finish(end == OrderEnd::Confirmed ? kDone : kRegisterFailed);
}

// --set: "now" (also when absent) or "RRRR-MM-DD GG:MM", seconds 0.
bool ClockTime(const QString& text, std::optional<QDateTime>* when) {
  if (text.isEmpty() || text == QLatin1String("now")) {
    when->reset();
    return true;
  }
  // simplified trims and collapses whitespace, so extra spaces between the date and the time still
  // match. The format has no seconds, so they come out as 0.
  const QDateTime t = QDateTime::fromString(text.simplified(), QStringLiteral("yyyy-MM-dd HH:mm"));
  if (!t.isValid()) return false;
  *when = t;
  return true;
}

int RunClock(Session& s) {
  std::optional<QDateTime> when;
  if (!ClockTime(s.command().set, &when))
    return Usage(s.console(),
                 QStringLiteral("zła data i godzina „%1” (now albo \"RRRR-MM-DD GG:MM\")")
                     .arg(s.command().set));
  if (const int connected = s.Connect(); connected != kDone) return connected;
  // As the clock window's "Wyślij do kasy", the time taken when it is sent.
  const QDateTime sent = when.value_or(QDateTime::currentDateTime());
  const ReplyResult r = clock_and_nip::SendClockSetting(s.link(), sent.date(), sent.time());
  // Both ReplyOk and ReplyDone count as success.
  if (r != ReplyOk && r != ReplyDone) return s.Finish(kRegisterFailed);
  s.Tell(QStringLiteral("Zegar kasy ustawiono na %1.")
             .arg(sent.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
  return kDone;
}

// A JSON string: quotes, backslashes and control characters escaped.
QString JsonString(const QString& text) {
  QString out = QStringLiteral("\"");
  for (const QChar ch : text) {
    if (ch == QLatin1Char('"') || ch == QLatin1Char('\\')) {
      out += QLatin1Char('\\');
      out += ch;
    } else if (ch.unicode() < 0x20) {
      out += QStringLiteral("\\u%1").arg(int(ch.unicode()), 4, 16, QLatin1Char('0'));
    } else {
      out += ch;
    }
  }
  return out + QLatin1Char('"');
}

int RunInfo(Session& s) {
  if (const int connected = s.Connect(); connected != kDone) return connected;
  // As the information window's "Pobierz dane informacyjne".
  const std::optional<register_info::Info> info = register_info::Read(s.link());
  if (!info) return s.Finish(kRegisterFailed);
  if (!s.command().json) {
    for (const QString& line : info->Lines()) Out(line);
    return kDone;
  }
  // The same names and values, in the window's order.
  const auto& fields = register_info::Fields();
  QStringList members;
  // values.value(i) gives an empty string for an index past the values read, so every field name
  // is still printed.
  for (size_t i = 0; i < fields.size(); ++i)
    members << QStringLiteral("  %1: %2")
                   .arg(JsonString(QString::fromUtf8(fields[i].name)),
                        JsonString(info->values.value(int(i))));
  // Members are joined with a comma and newline, giving one name per line, indented two spaces,
  // inside the braces.
  Out(QStringLiteral("{\n") + members.join(QStringLiteral(",\n")) + QStringLiteral("\n}"));
  return kDone;
}

// Standard output as the file: the CSV's own bytes, Windows-1250.
bool WriteOut(const QByteArray& bytes) {
  // Succeeds only when every byte is written and the flush succeeds. A short write or a failed
  // flush returns false.
  return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size()) &&
         std::fflush(stdout) == 0;
}

int RunSales(Session& s) {
  const Command& c = s.command();
  if (!c.output.isEmpty()) {
    const QFileInfo out(c.output);
    const QString shown = QDir::toNativeSeparators(out.absoluteFilePath());
    // A folder is refused before the register is connected.
    if (out.isDir()) {
      s.Say(QStringLiteral("„%1” jest folderem, a nie plikiem CSV.").arg(shown));
      return kFileFailed;
    }
    // The export's question, asked before the register is read rather than after.
    if (out.exists() && !s.prompts().askYesNo(QStringLiteral("Plik ") + shown +
                                                  QStringLiteral(" już istnieje. Kontynuować? "),
                                              {}, PromptIcon::Warning))
      return s.Finish(kUsage);
  }
  if (const int connected = s.Connect(); connected != kDone) return connected;

  // As the sales window's "Ściągnij sprzedaż", its panel's count the progress line.
  SalesTable table;
  ConsoleProgress progress(s.console(), s.link(), QStringLiteral("Sprzedaż"));
  // Each stored count is shown with a total of 0, which leaves ConsoleProgress's total at zero, so
  // the line reads "Sprzedaż: N". processEvents turns Ctrl+C into the link's abort.
  const SalesDownload d = sales::Download(s.link(), table, c.nonzero, [&](int stored) {
    progress.setCount(stored, 0);
    progress.processEvents();
  });
  // The progress line is closed before any message or CSV output.
  s.console().endProgress();
  // Stopped or failed: no file, and the totals are not cleared.
  if (Interrupted()) return kInterrupted;
  if (d.failed) return s.Finish(kRegisterFailed);

  if (c.output.isEmpty()) {
    // Without -o, the CSV bytes go unchanged to standard output.
    if (!WriteOut(table.Csv())) {
      s.Say(QStringLiteral("Nie udało się zapisać sprzedaży na standardowe wyjście."));
      return kFileFailed;
    }
  } else {
    s.prompts().setFileAnswer(c.output);
    if (sales::Export(s.prompts(), table, QDate::currentDate(), {}).isEmpty())
      return s.Finish(kFileFailed);
    s.Tell(QStringLiteral("Zapisano plik %1 (%2 towarów).")
               .arg(QDir::toNativeSeparators(QFileInfo(c.output).absoluteFilePath()))
               .arg(table.Count()));
  }
  // Only once the whole file is written.
  if (c.clear && sales::ClearConfirmed(s.link()) != sales::ClearEnd::Cleared)
    return s.Finish(kRegisterFailed);
  return kDone;
}

// -o FILE: not a folder, and an existing file only replaced with --yes, as
// the windows' save dialogs ask; kDone or the exit status after the message.
int CheckOutput(Session& s, const QString& path, const QString& kind) {
  const QFileInfo out(path);
  const QString shown = QDir::toNativeSeparators(out.absoluteFilePath());
  if (out.isDir()) {
    s.Say(QStringLiteral("„%1” jest folderem, a nie plikiem %2.").arg(shown, kind));
    return kFileFailed;
  }
  // Answering no, or leaving the question unanswered, gives kUsage through Finish.
  if (out.exists() && !s.prompts().askYesNo(QStringLiteral("Plik ") + shown +
                                                QStringLiteral(" już istnieje. Kontynuować? "),
                                            {}, PromptIcon::Warning))
    return s.Finish(kUsage);
  return kDone;
}

// A window's print to a PDF printer, into a file beside the target that
// takes its place only when the print succeeded.
int PrintToPdf(Session& s, const QString& output, const std::function<bool(QPrinter&)>& print) {
  const QFileInfo target(output);
  const QString path = target.absoluteFilePath();
  // The temporary folder sits in the target's folder. It and the part file are removed when beside
  // goes out of scope.
  QTemporaryDir beside(target.absolutePath() + QStringLiteral("/.duna-cli-XXXXXX"));
  const QString part = beside.filePath(QStringLiteral("wydruk.pdf"));
  bool printed = false;
  // If the temporary folder cannot be made, printed stays false and the failure message below is
  // said.
  if (beside.isValid()) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(part);
    printer.setPageOrientation(QPageLayout::Portrait);
    printed = print(printer);
  }
  // The finished print replaces the target in one step: removing the old
  // file first would lose it if the rename then failed.
  QFile done(part);
  // A failed print, an unreadable part file or a failed write of the target all give the same
  // message, which names the target.
  if (!printed || !done.open(QIODevice::ReadOnly) || !whole_file::Written(path, done.readAll())) {
    s.Say(QStringLiteral("Nie udało się zapisać pliku ") + QDir::toNativeSeparators(path));
    return kFileFailed;
  }
  return kDone;
}

int RunLabels(Session& s) {
  const Command& c = s.command();
  std::vector<int> numbers;
  QString why;
  if (!c.numbers.isEmpty() && !ParseNumbers(c.numbers, GoodsRecord::kLastNumber, &numbers, &why))
    return Usage(s.console(), why);
  WorkingBase base;
  if (const int opened = OpenBase(s, base, c.operands[0]); opened != kDone) return opened;
  if (const int checked = CheckOutput(s, c.output, QStringLiteral("PDF")); checked != kDone)
    return checked;
  namespace bl = barcode_labels;
  // The window's list, every goods ticked or those numbered.
  std::vector<int> ticked;
  // Entries come from the base image, and numbers must be ascending for binary_search. A number
  // that is not in the base is simply not ticked.
  for (const bl::Entry& e : bl::Entries(base.image()))
    if (numbers.empty() || std::binary_search(numbers.begin(), numbers.end(), e.number))
      ticked.push_back(e.number);
  // When nothing is ticked, because the base is empty or no numbers match, the command fails
  // before any PDF is made.
  if (ticked.empty()) {
    s.Say(QString::fromUtf8(TDrukowanieKodowKreskowych::kNothingTicked));
    return kFileFailed;
  }
  int pages = 0;
  if (const int printed = PrintToPdf(s, c.output,
                                     [&](QPrinter& printer) {
                                       bl::UseLabelResolution(printer);
                                       // pages is captured so the final message can report it.
                                       // Zero pages counts as a failed print.
                                       pages = bl::Print(printer, bl::Labels(base.image(), ticked),
                                                         bl::kDefaultHeight);
                                       return pages > 0;
                                     });
      printed != kDone)
    return printed;
  s.Tell(QStringLiteral("Zapisano plik %1: %2 etykiet, %3 str.")
             .arg(QDir::toNativeSeparators(QFileInfo(c.output).absoluteFilePath()))
             .arg(ticked.size())
             .arg(pages));
  return kDone;
}

int RunOverlay(Session& s) {
  const Command& c = s.command();
  if (c.operands.size() > 1)
    return Usage(s.console(), QStringLiteral("zbędny argument „%1”").arg(c.operands[1]));
  // The template the window keeps in the program's folder: here the folder
  // named, else the current one.
  const QString folder = c.operands.isEmpty() ? QDir::currentPath() : c.operands[0];
  if (!QFileInfo(folder).isDir()) {
    s.Say(QStringLiteral("„%1” nie jest folderem z plikiem %2.")
              .arg(QDir::toNativeSeparators(folder),
                   QString::fromLatin1(keyboard_template::kFileName)));
    return kFileFailed;
  }
  if (const int checked = CheckOutput(s, c.output, QStringLiteral("PDF")); checked != kDone)
    return checked;
  const keyboard_template::Template layout = keyboard_template::Load(folder);
  if (const int printed = PrintToPdf(
          s, c.output,
          [&](QPrinter& printer) { return keyboard_page::PrintTemplate(printer, layout); });
      printed != kDone)
    return printed;
  s.Tell(QStringLiteral("Zapisano plik ") +
         QDir::toNativeSeparators(QFileInfo(c.output).absoluteFilePath()));
  return kDone;
}

}  // namespace

int Run(const Command& command, Console& console) {
  // The console's quiet mode only silences the progress line. Session::Tell leaves out information
  // lines by reading command.quiet itself.
  console.setQuiet(command.quiet);
  // The session lasts for the whole verb. Its destructor closes the port, and the port lock goes
  // with it.
  Session s(command, console);
  switch (command.verb) {
    case Verb::Search: return RunSearch(s);
    case Verb::New: return RunNew(s);
    case Verb::Upload: return RunUpload(s);
    case Verb::Download: return RunDownload(s);
    case Verb::Info: return RunInfo(s);
    case Verb::Sales: return RunSales(s);
    case Verb::Report: return RunReport(s);
    case Verb::Export: return RunExport(s);
    case Verb::Import: return RunImport(s);
    case Verb::Clock: return RunClock(s);
    case Verb::Labels: return RunLabels(s);
    case Verb::Overlay: return RunOverlay(s);
  }
  // Reached only with a verb value outside the listed cases.
  return kUsage;
}

}  // namespace cli
