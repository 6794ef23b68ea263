/*
 * Turns command-line style report options into ReportInputs for a ReportCommand. kindOf groups the
 * commands into the same five kinds as the dialogs' option blocks, and ReportOptionNames lists
 * what each kind takes. ReadReportOptions resets the inputs to that kind's defaults, checks each
 * option against that list and applies it. It then settles the --od/--do pair into a mode.
 */
#include "reports/ReportOptions.h"

namespace {

// Inclusive upper bounds for --grupa and --kasjer; both ranges start at 1.
constexpr int kGroups = 20;
constexpr int kCashiers = 10;

enum class Kind { Periodic, Goods, Cashier, Totals, None };

// Commands not listed, such as InactiveGoods and the other option-less reports, fall to None.
Kind kindOf(ReportCommand r) {
  switch (r) {
    case ReportCommand::Periodic: return Kind::Periodic;
    case ReportCommand::Sales:
    case ReportCommand::BaseWithVat:
    case ReportCommand::FullPluBase: return Kind::Goods;
    case ReportCommand::Cashier: return Kind::Cashier;
    case ReportCommand::ShiftSales:
    case ReportCommand::Discounts:
    case ReportCommand::Packaging:
    case ReportCommand::PaymentForms:
    case ReportCommand::GoodsGroups: return Kind::Totals;
    default: return Kind::None;
  }
}

// Parses text as a base-10 integer and accepts it only within low..high inclusive. *value is
// written even when the check fails: "21" with 1..20 stores 21 and returns false.
bool whole(const QString& text, int low, int high, int* value) {
  bool ok = false;
  *value = text.toInt(&ok, 10);
  return ok && *value >= low && *value <= high;
}

}  // namespace

QStringList ReportOptionNames(ReportCommand report) {
  switch (kindOf(report)) {
    case Kind::Periodic:
      return {"--miesiac=MM-RRRR", "--od=RRRR-MM-DD", "--do=RRRR-MM-DD", "--od=N", "--do=N",
              "--pelny",           "--skrocony"};
    case Kind::Goods: {
      QStringList names{"--grupa=N", "--od=N", "--do=N", "--zerowe"};
      if (report == ReportCommand::Sales) names << "--zerujacy";
      return names;
    }
    case Kind::Cashier: return {"--kasjer=N", "--pelny", "--zerujacy"};
    case Kind::Totals: return {"--zerowe", "--zerujacy"};
    case Kind::None: return {};
  }
  // Reached only if kindOf returns a value the switch does not list.
  return {};
}

bool ReadReportOptions(ReportCommand report, const QStringList& options, const QDate& today,
                       ReportInputs* in, QString* error) {
  const Kind kind = kindOf(report);
  *in = ReportInputs{};
  switch (kind) {
    case Kind::Periodic:
      in->mode = ReportMode::Monthly;
      in->month = ReportOrder::PreviousMonth(today);
      in->full = true;
      break;
    case Kind::Goods: in->mode = ReportMode::WholeBase; break;
    default: in->mode = ReportMode::Single; break;
  }
  const QStringList taken = ReportOptionNames(report);
  // Matches by the part before '=', so both the "--od=RRRR-MM-DD" and "--od=N" entries make --od
  // taken.
  auto takes = [&](const QString& name) {
    for (const QString& t : taken)
      if (t.section(QLatin1Char('='), 0, 0) == name) return true;
    return false;
  };
  bool fromSeen = false, toSeen = false, monthSeen = false;
  bool datesFrom = false, datesTo = false;
  for (const QString& option : options) {
    const QString name = option.section(QLatin1Char('='), 0, 0);
    const QString value = option.section(QLatin1Char('='), 1);
    const bool hasValue = option.contains(QLatin1Char('='));
    const bool flag =
        name == "--pelny" || name == "--skrocony" || name == "--zerujacy" || name == "--zerowe";
    // A taken option that needs a value but has no '=' gets its own message before the general
    // rejection.
    if (takes(name) && !flag && !hasValue) {
      *error = QStringLiteral("opcja %1 potrzebuje wartości: %1=…").arg(name);
      return false;
    }
    // Rejects options the report does not take, and flags written with '=', such as "--pelny=1".
    // When an option repeats, the later one wins.
    if (!takes(name) || hasValue == flag) {
      *error = QStringLiteral("raport %1 nie przyjmuje opcji %2").arg(ReportName(report), option);
      return false;
    }
    if (name == "--pelny") {
      in->full = true;
    } else if (name == "--skrocony") {
      in->full = false;
    } else if (name == "--zerujacy") {
      in->zeroing = true;
    } else if (name == "--zerowe") {
      in->zeroRecords = true;
    } else if (name == "--miesiac") {
      monthSeen = true;
      // The month text is stored unchecked here.
      in->month = value;
    } else if (name == "--grupa") {
      if (!whole(value, 1, kGroups, &in->group)) {
        *error = QStringLiteral("grupa towarowa musi być liczbą 1-%1").arg(kGroups);
        return false;
      }
      in->mode = ReportMode::Group;
    } else if (name == "--kasjer") {
      if (!whole(value, 1, kCashiers, &in->cashier)) {
        *error = QStringLiteral("kasjer musi być liczbą 1-%1").arg(kCashiers);
        return false;
      }
    } else if (name == "--od" || name == "--do") {
      const bool from = name == "--od";
      const QDate d = QDate::fromString(value, Qt::ISODate);
      // A value counts as a date only for periodic reports and only with a dash after its first
      // character. So "--od=12" stays a report number, and for goods reports every --od/--do is a
      // PLU number kept as text.
      const bool isDate = kind == Kind::Periodic && value.contains(QLatin1Char('-')) &&
                          value.indexOf(QLatin1Char('-')) > 0;
      if (isDate && !d.isValid()) {
        *error = QStringLiteral("Błędna data");
        return false;
      }
      (from ? fromSeen : toSeen) = true;
      (from ? datesFrom : datesTo) = isDate;
      if (isDate) {
        (from ? in->from : in->to) = d;
      } else {
        (from ? in->first : in->last) = value;
      }
    }
  }
  if (fromSeen || toSeen) {
    // For example, --od=5 alone fails here, as does --od=5 paired with a --do date.
    if (!fromSeen || !toSeen || datesFrom != datesTo) {
      *error = QStringLiteral("podaj obie opcje --od i --do, obie daty albo obie liczby");
      return false;
    }
    // Checked after the loop, so the conflict is caught whichever order --grupa and --od appear
    // in.
    if (monthSeen || in->mode == ReportMode::Group) {
      *error = QStringLiteral("jeden zakres raportu: --od/--do albo %1")
                   .arg(monthSeen ? QStringLiteral("--miesiac") : QStringLiteral("--grupa"));
      return false;
    }
    // Only periodic and goods reports take --od/--do, so any other report reaching here is
    // periodic: Dates if both values were dates, otherwise Numbers.
    in->mode = kind == Kind::Goods ? ReportMode::PluRange
               : datesFrom         ? ReportMode::Dates
                                   : ReportMode::Numbers;
  }
  return true;
}
