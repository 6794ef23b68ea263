#pragma once

#include <QDate>
#include <QStringList>

#include "reports/ReportOrder.h"

// A report's options written out, for callers without windows:
//   --miesiac=MM-RRRR           periodic, monthly (the default: the month before today)
//   --od=RRRR-MM-DD --do=...    periodic, by dates
//   --od=N --do=N               periodic by report numbers; goods reports by PLU numbers
//   --grupa=N                   goods reports, one goods group (1..20)
//   --kasjer=N                  cashier report (1..10, default 1)
//   --pelny, --skrocony         "Raport pełny" (the periodic report is full unless --skrocony)
//   --zerujacy                  "Raport zerujący"
//   --zerowe                    "Drukować rekordy zerowe?" Tak
// Starts from the dialog's defaults; the numbers are checked when the order is
// made, with the dialog's messages. False, with a Polish reason, for an option
// the report does not take or a value that is no date or number.
bool ReadReportOptions(ReportCommand report, const QStringList& options, const QDate& today,
                       ReportInputs* inputs, QString* error);

// The options a report takes, as the line above writes them.
QStringList ReportOptionNames(ReportCommand report);
