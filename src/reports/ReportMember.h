#pragma once

#include "commands/ReportCommands.h"

// What one of the fifteen report dialogs does differently from the others,
// as data: its texts, its report and which block of options it offers. The
// frame's length and record-number field come with the report's frame layout.
struct ReportMember {
  enum class Options {
    None,      // nothing to choose
    Periodic,  // monthly, by dates or by report numbers; "Raport pełny"
    Goods,     // whole base, one goods group or a PLU range; radio groups
    Cashier,   // the cashier; "Raport zerujący", "Raport pełny"
    Totals,    // "Drukować rekordy zerowe?" radio group; "Raport zerujący"
  };

  const char* className;
  const char* caption;  // window caption, as the register's users know it
  const char* title;    // bold title label
  ReportCommand report;
  Options options;
  bool zeroingChoice;              // goods options: the "Raport zerujący?" radio group too
  const char* zeroRecordsCaption;  // caption of the "Drukować rekordy zerowe?" group
  bool closesAfterSending;
};

namespace report_members {
// In the order of the reports list.
const ReportMember& Periodic();
const ReportMember& Sales();
const ReportMember& InactiveGoods();
const ReportMember& BaseWithVat();
const ReportMember& FullPluBase();
const ReportMember& Cashier();
const ReportMember& ShiftSales();
const ReportMember& Discounts();
const ReportMember& Packaging();
const ReportMember& PaymentForms();
const ReportMember& GoodsGroups();
const ReportMember& FixedTexts();
const ReportMember& VatRates();
const ReportMember& RegisterState();
const ReportMember& QuickKeys();
}  // namespace report_members
