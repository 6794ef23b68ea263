#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

// The command line of duna-cli, read and checked before anything is opened.
namespace cli {

// Exit statuses: what a script can tell apart.
enum Exit : int {
  kDone = 0,
  kRegisterFailed = 1,  // the register refused, the line failed, the port is busy
  kUsage = 2,           // a wrong command line, or a question left unanswered
  kFileFailed = 3,      // a file that cannot be read or written, or whose content is refused
  kInterrupted = 130,   // Ctrl+C: the transfer was stopped as the window's cancel does
};

enum class Verb {
  Search,
  Info,
  Sales,
  Report,
  New,
  Export,
  Import,
  Upload,
  Download,
  Clock,
  Labels,
  Overlay
};

// The seven tables a verb can name; All stands for every one of them.
enum class Table { Goods, Cashiers, Discounts, PaymentForms, Currencies, Packaging, Groups };

struct Command {
  Verb verb = Verb::Search;
  QStringList operands;  // after the verb, in order

  // Line and output, for every verb.
  int port = 0;  // 0: from ustaw.cfg, or the search
  bool search = false;
  quint32 baud = 0;  // 0: from ustaw.cfg
  int address = 0;   // 0: 1
  QString trace;
  bool quiet = false;
  bool yes = false;

  bool help = false;
  bool english = false;

  // Options of some verbs.
  QString output;  // -o
  QString into;    // --into
  QString set;     // --set
  QString currency;
  bool json = false;
  bool nonzero = false;
  bool clear = false;
  bool list = false;
  QString numbers;      // --numbers as written; checked against the table by the verb
  QStringList options;  // report options, for the report's own reading

  // Set when the command line is wrong: one Polish line, and the exit status.
  QString error;
  int exit = kDone;
};

Command Parse(const QStringList& args);
QString HelpText(bool english);

// "towary", "kasjerzy", ...; false for a name that is none of them.
bool TableNamed(const QString& name, Table* table);
QString TableName(Table table);
// Every table in the order a whole base goes to the register: what others
// refer to (groups, packaging) before what refers to it (goods).
const std::vector<Table>& AllTables();

// "1-20,35": numbers and ranges from first to last, each within 1..highest,
// in ascending order without repeats; false with a Polish reason otherwise.
bool ParseNumbers(const QString& text, int highest, std::vector<int>* numbers, QString* error);

}  // namespace cli
