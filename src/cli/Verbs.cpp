#include "cli/Verbs.h"

#include <QFileInfo>
#include <algorithm>
#include <cstdio>

#include "cli/Console.h"
#include "cli/ConsoleProgress.h"
#include "cli/Interrupt.h"
#include "cli/Session.h"
#include "cli/WorkingBase.h"
#include "commands/ControlCommands.h"
#include "image/BaseFiles.h"
#include "image/GoodsRecord.h"
#include "image/ImageLayout.h"
#include "image/NewImage.h"
#include "platform/PortNames.h"
#include "sync/GoodsSync.h"
#include "sync/SyncMember.h"
#include "sync/TableSync.h"

namespace cli {

namespace {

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
  return m ? m->pcListed : GoodsRecord::kLastNumber;
}

// The tables TABLE|all names, already checked by the parser.
std::vector<Table> TablesOf(const QString& name) {
  Table t{};
  if (TableNamed(name, &t)) return {t};
  return AllTables();
}

// Runs fn over the table's synchronisation, the goods' or a small table's.
template <class Fn>
int WithSync(Session& s, WorkingBase& base, Table t, Fn fn) {
  ConsoleProgress progress(s.console(), s.link(), Caption(t));
  const EditorSession editing = s.Editing(&base);
  int status = kDone;
  if (const SyncMember* m = MemberOf(t)) {
    TableSync sync(editing, *m, &progress);
    status = fn(sync);
  } else {
    GoodsSync sync(editing, &progress);
    status = fn(sync);
  }
  s.console().endProgress();
  return status;
}

int OpenBase(Session& s, WorkingBase& base, const QString& path) {
  QString problem;
  if (base.Open(path, &problem)) return kDone;
  s.Say(problem);
  return kFileFailed;
}

int RunSearch(Session& s) {
  TRegisterLink& link = s.link();
  link.PortSettings.BaudRate = s.command().baud != 0 ? s.command().baud : kSearchBaud;
  link.RegisterAddress = quint8(s.command().address != 0 ? s.command().address : 1);
  QStringList busy;
  // A port another program is using is not disturbed; it is named instead.
  const auto mayProbe = [&busy](int p) {
    if (Interrupted()) return false;
    const QString name = PortLockName(p);
    if (name.isEmpty()) return true;
    InstanceLock lock(name);
    if (lock.acquire()) return true;
    busy << QStringLiteral("COM%1").arg(p);
    return false;
  };
  int found = 0;
  for (int port = SearchRegister(link, ports::kFirstPort, mayProbe); port != 0;
       port = SearchRegister(link, port + 1, mayProbe)) {
    ++found;
    // The device itself, not the port folder's link to it, as duna-sim names it.
    const QString device = ports::deviceFor(port);
    const QString target = QFileInfo(device).canonicalFilePath();
    Out(QStringLiteral("COM%1 %2").arg(port).arg(target.isEmpty() ? device : target));
    link.ClosePort();
  }
  if (!busy.isEmpty())
    s.Say(QStringLiteral("Zajęte przez inny program, nie sprawdzone: %1.")
              .arg(busy.join(QStringLiteral(", "))));
  if (Interrupted()) return kInterrupted;
  if (found == 0) {
    s.Say(QString::fromUtf8(kNoRegisterFound));
    return kRegisterFailed;
  }
  return kDone;
}

int RunNew(Session& s) {
  const QString path = s.command().operands[0];
  if (QFileInfo(path).isDir()) {
    s.Say(QStringLiteral("„%1” jest folderem, a nie plikiem bazy danych.").arg(path));
    return kFileFailed;
  }
  if (QFileInfo::exists(path) &&
      !s.prompts().askYesNo(
          QStringLiteral("Plik ") + path + QStringLiteral(" już istnieje. Kontynuować? "), {},
          PromptIcon::Warning))
    return s.Finish(kUsage);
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
  const std::vector<Table> tables = TablesOf(c.operands[1]);
  std::vector<int> numbers;
  QString why;
  if (!c.numbers.isEmpty() && !ParseNumbers(c.numbers, Highest(tables.front()), &numbers, &why))
    return Usage(s.console(), why);
  WorkingBase base;
  if (const int opened = OpenBase(s, base, c.operands[0]); opened != kDone) return opened;
  if (const int connected = s.Connect(); connected != kDone) return connected;

  int status = kDone;
  bool lineFailed = false;
  for (Table t : tables) {
    const int done = WithSync(s, base, t, [&](auto& sync) {
      sync.BuildPcList();
      int ticked = 0;
      for (SyncEntry& e : sync.pcEntries()) {
        e.ticked = numbers.empty() || std::binary_search(numbers.begin(), numbers.end(), e.plu);
        ticked += e.ticked ? 1 : 0;
      }
      if (ticked == 0) {
        s.Tell(Caption(t) + QStringLiteral(": w bazie nie ma rekordów do wysłania."));
        return int(kDone);
      }
      const TransferResult r = sync.CopyToRegister(false);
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
      sync.Download();
      // Stopped or failed: the base file stays as it was; what came is not half-kept.
      if (Interrupted()) return int(kInterrupted);
      if (sync.lastDownload().failed) return int(kRegisterFailed);
      for (SyncEntry& e : sync.registerEntries()) e.ticked = true;
      sync.CopyToPc();
      s.Tell(
          QStringLiteral("%1: pobrano z kasy %2.").arg(Caption(t)).arg(sync.lastDownload().done));
      return int(kDone);
    });
    if (done != kDone || s.prompts().unanswered()) return s.Finish(done);
  }
  QString problem;
  if (!base.Save(&problem)) {
    s.Say(problem);
    return kFileFailed;
  }
  s.Tell(QStringLiteral("Zapisano plik ") + base.path());
  return kDone;
}

int NotYet(Session& s, const char* verb) {
  s.Say(QStringLiteral("duna-cli: polecenie %1 nie jest jeszcze dostępne.")
            .arg(QString::fromLatin1(verb)));
  return kUsage;
}

}  // namespace

int Run(const Command& command, Console& console) {
  console.setQuiet(command.quiet);
  Session s(command, console);
  switch (command.verb) {
    case Verb::Search: return RunSearch(s);
    case Verb::New: return RunNew(s);
    case Verb::Upload: return RunUpload(s);
    case Verb::Download: return RunDownload(s);
    case Verb::Info: return NotYet(s, "info");
    case Verb::Sales: return NotYet(s, "sales");
    case Verb::Report: return NotYet(s, "report");
    case Verb::Export: return NotYet(s, "export");
    case Verb::Import: return NotYet(s, "import");
    case Verb::Clock: return NotYet(s, "clock");
    case Verb::Labels: return NotYet(s, "labels");
    case Verb::Overlay: return NotYet(s, "overlay");
  }
  return kUsage;
}

}  // namespace cli
