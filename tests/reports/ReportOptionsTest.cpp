/*
 * Checks that ReadReportOptions turns option strings for one report command into the ReportInputs
 * the dialog would have, or refuses them with a reason. The first test walks a table of cases.
 * Each case gives a report, its options, the mode it should pick and a predicate over the filled
 * inputs. The second test only requires a false return and a non-empty error. It does not check
 * the error's wording.
 */
#include <gtest/gtest.h>

#include "reports/ReportOptions.h"

namespace {

using R = ReportCommand;
using M = ReportMode;

// Written options become the dialog's inputs, so that the order checks them
// with the dialog's own messages and frames.
TEST(ReportOptions, OptionsBecomeTheDialogsInputs) {
  // A fixed today in January makes the default month cross the year: with no --miesiac the
  // periodic case expects 12-2026, the month before 2027-01-20.
  const QDate today(2027, 1, 20);
  struct Case {
    const char* name;
    R report;
    QStringList options;
    M mode;
    // Checks only the fields that matter for its case; the mode is compared separately for every
    // case, so the predicate never repeats it.
    std::function<bool(const ReportInputs&)> holds;
  } cases[] = {
      {"periodic default: last month, full",
       R::Periodic,
       {},
       M::Monthly,
       [](const ReportInputs& in) { return in.month == "12-2026" && in.full; }},
      {"periodic short, a month",
       R::Periodic,
       {"--miesiac=05-2014", "--skrocony"},
       M::Monthly,
       [](const ReportInputs& in) { return in.month == "05-2014" && !in.full; }},
      {"periodic by dates",
       R::Periodic,
       {"--od=2014-03-01", "--do=2014-03-31"},
       M::Dates,
       [](const ReportInputs& in) {
         return in.from == QDate(2014, 3, 1) && in.to == QDate(2014, 3, 31);
       }},
      {"periodic by numbers, -1 left to the range check",
       R::Periodic,
       {"--od=-1", "--do=5"},
       M::Numbers,
       [](const ReportInputs& in) { return in.first == "-1" && in.last == "5"; }},
      {"sales whole base, zeroing",
       R::Sales,
       {"--zerujacy"},
       M::WholeBase,
       [](const ReportInputs& in) { return in.zeroing && !in.zeroRecords; }},
      {"base PLU range",
       R::BaseWithVat,
       {"--od=10", "--do=10", "--zerowe"},
       M::PluRange,
       [](const ReportInputs& in) { return in.first == "10" && in.zeroRecords; }},
      {"full base, group 20",
       R::FullPluBase,
       {"--grupa=20"},
       M::Group,
       [](const ReportInputs& in) { return in.group == 20; }},
      {"cashier 10 full",
       R::Cashier,
       {"--kasjer=10", "--pelny"},
       M::Single,
       [](const ReportInputs& in) { return in.cashier == 10 && in.full && !in.zeroing; }},
      {"discounts zeroing",
       R::Discounts,
       {"--zerujacy"},
       M::Single,
       [](const ReportInputs& in) { return in.zeroing; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReportInputs in;
    QString error;
    // ASSERT ends the case when the options are refused and prints the reader's error, so holds
    // never runs on inputs that were never filled.
    ASSERT_TRUE(ReadReportOptions(c.report, c.options, today, &in, &error)) << error.toStdString();
    EXPECT_EQ(in.mode, c.mode);
    EXPECT_TRUE(c.holds(in));
  }
}

// Each case mixes options in a way the reader must refuse: a flag the report does not take, an
// out-of-range group or cashier, an impossible or mixed-kind date pair, a lone bound, two modes at
// once, or a flag given a value or missing one.
TEST(ReportOptions, WrongOptionsAreRefusedWithAReason) {
  struct Case {
    R report;
    QStringList options;
  } cases[] = {
      {R::VatRates, {"--zerujacy"}},
      {R::BaseWithVat, {"--zerujacy"}},
      {R::Periodic, {"--grupa=3"}},
      {R::Sales, {"--grupa=21"}},
      {R::Cashier, {"--kasjer=0"}},
      {R::Periodic, {"--od=2014-02-30", "--do=5"}},
      {R::Periodic, {"--od=1"}},
      {R::Periodic, {"--od=2014-03-01", "--do=5"}},
      {R::Sales, {"--grupa=2", "--od=1", "--do=2"}},
      {R::Periodic, {"--miesiac=05-2014", "--od=1", "--do=2"}},
      {R::Sales, {"--zerowe=1"}},
      {R::Sales, {"--grupa"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options.join(' ').toStdString());
    ReportInputs in;
    QString error;
    EXPECT_FALSE(ReadReportOptions(c.report, c.options, QDate(2026, 12, 12), &in, &error));
    // A refusal must always carry a reason, because the error string is what the user is shown
    // instead of an order.
    EXPECT_FALSE(error.isEmpty());
  }
}

}  // namespace
