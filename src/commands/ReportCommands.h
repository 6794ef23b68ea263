#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class TRegisterLink;

// The reports the register prints on its own paper. The PC only orders them:
// one frame per order, whose body the register's report table lays out.
enum class ReportCommand : quint8 {
  Periodic = 'o',
  Sales = 's',
  BaseWithVat = 'p',
  FullPluBase = 'b',
  InactiveGoods = 'n',
  Cashier = 'k',
  ShiftSales = 'z',
  Discounts = 'r',
  Packaging = 'a',
  PaymentForms = 'f',
  GoodsGroups = 'g',
  FixedTexts = 'w',
  VatRates = 'v',
  RegisterState = 't',
  QuickKeys = 'h',
};

// Which range a report covers. Periodic reports: Monthly, Dates, Numbers;
// sales and the two base reports: WholeBase, Group, PluRange; the others: Single.
enum class ReportMode { Single, Monthly, Dates, Numbers, WholeBase, Group, PluRange };

// Year, month and day as the register takes them: sent as they stand, so a
// month typed as 13 reaches the register, which judges it.
struct ReportDate {
  int year = 0;
  int month = 0;
  int day = 0;
};

struct ReportRequest {
  ReportCommand report = ReportCommand::Periodic;
  ReportMode mode = ReportMode::Single;
  bool full = false;         // "Raport pełny"
  bool zeroing = false;      // "Raport zerujący"
  bool zeroRecords = false;  // "Drukować rekordy zerowe?"
  int first = 0;             // first report or PLU number; the group; the cashier
  int last = 0;              // last report or PLU number
  ReportDate from;           // monthly: year and month; by dates: the first day
  ReportDate to;             // by dates: the last day
};

inline constexpr int kReportRangeLast = 2000;  // report numbers and PLU numbers

// The frame of the order; empty when the report has no such mode.
QByteArray ReportFrame(quint8 address, const ReportRequest& request);
// Builds and sends it; false when the report has no such mode or the link did
// not send it.
bool SendReport(TRegisterLink& link, const ReportRequest& request);

// Short names of the reports for callers without windows ("okresowy",
// "sprzedaz", ...), and the report of a name.
QString ReportName(ReportCommand report);
std::optional<ReportCommand> ReportNamed(const QString& name);
