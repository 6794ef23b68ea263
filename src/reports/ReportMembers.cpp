/*
 * Defines the fifteen ReportMember records, one per report dialog. Each is a function-local static
 * built on first call and returned by const reference, so every caller shares one object for the
 * program's lifetime. Fields follow ReportMember's declaration order: class name, window caption,
 * title, report command, option block, zeroing choice, zero-records caption, and whether the
 * window closes after sending. The option blocks chosen here match kindOf in ReportOptions.cpp:
 * Goods for sales and the two base reports, Totals for five, None for five, plus one each for
 * Periodic and Cashier.
 */
#include "reports/ReportMember.h"

namespace report_members {
namespace {

using O = ReportMember::Options;
using R = ReportCommand;

// Shared caption for the zero-records radio group. Every member but GoodsGroups points at it,
// including members whose option block shows no such group.
constexpr const char* kZeroRecords = "Drukować rekordy zerowe?";

}  // namespace

const ReportMember& Periodic() {
  // Caption and title are the same text. It has no zeroing radio group and stays open after
  // sending; "Raport pełny" belongs to the Periodic block itself.
  static const ReportMember m{"TWykonywanieRaportuOkresowego",
                              "Wykonywanie raportu okresowego",
                              "Wykonywanie raportu okresowego",
                              R::Periodic,
                              O::Periodic,
                              false,
                              kZeroRecords,
                              false};
  return m;
}

const ReportMember& Sales() {
  // The only member with zeroingChoice true, so its Goods block also shows the "Raport zerujący?"
  // group. The caption is written without Polish diacritics, unlike the title.
  static const ReportMember m{"TWykonywanieRaportuSprzedazy",
                              "Wykonywanie raportu sprzedazy",
                              "Wykonywanie raportu sprzedaży",
                              R::Sales,
                              O::Goods,
                              true,
                              kZeroRecords,
                              false};
  return m;
}

const ReportMember& InactiveGoods() {
  // The only member whose closesAfterSending is true. With Options None there is nothing to choose
  // before sending.
  static const ReportMember m{"TWykonywanieRaportuTowarowNieaktywnych",
                              "Wykonywanie raportu towarow nieaktywnych",
                              "Wykonywanie raportu towarów nieaktywnych",
                              R::InactiveGoods,
                              O::None,
                              false,
                              kZeroRecords,
                              true};
  return m;
}

const ReportMember& BaseWithVat() {
  // Goods block without the zeroing group. The caption and title are worded differently, and the
  // title is the bold label.
  static const ReportMember m{"TWykonywanieRaportuBazyZPTU",
                              "Wykonywanie raporty bazy z PTU",
                              "Wykonywanie raportu bazy PTU",
                              R::BaseWithVat,
                              O::Goods,
                              false,
                              kZeroRecords,
                              false};
  return m;
}

const ReportMember& FullPluBase() {
  // Same option set as BaseWithVat.
  static const ReportMember m{"TWykonywaniePelnegoRaportuBazyPLU",
                              "Wykonywanie pelnego raportu bazy z PLU",
                              "Wykonywanie raportu bazy PLU",
                              R::FullPluBase,
                              O::Goods,
                              false,
                              kZeroRecords,
                              false};
  return m;
}

const ReportMember& Cashier() {
  // The zeroing choice is part of the Cashier block itself. zeroingChoice stays false because that
  // field only adds a group to the Goods block.
  static const ReportMember m{"TWykonywanieRaportuKasjera",
                              "Wykonywanie raportu kasjera",
                              "Wykonywanie raportu kasjera",
                              R::Cashier,
                              O::Cashier,
                              false,
                              kZeroRecords,
                              false};
  return m;
}

const ReportMember& ShiftSales() {
  // First of the five Totals members, each getting the zero-records group and "Raport zerujący".
  static const ReportMember m{"TWykonywanieRaportuZmianowegoSprzedazy",
                              "Wykonywanie raportu zmianowego sprzedaży",
                              "Wykonywanie raportu zmianowego sprzedaży",
                              R::ShiftSales,
                              O::Totals,
                              false,
                              kZeroRecords,
                              false};
  return m;
}

const ReportMember& Discounts() {
  static const ReportMember m{"TWykonywanieRaportuRabatow",
                              "Wykonywanie raportu rabatow",
                              "Wykonywanie raportu rabatów",
                              R::Discounts,
                              O::Totals,
                              false,
                              kZeroRecords,
                              false};
  return m;
}

const ReportMember& Packaging() {
  static const ReportMember m{"TWykonywanieRaportuOpakowan",
                              "Wykonywanie raportu opakowań",
                              "Wykonywanie raportu opakowań",
                              R::Packaging,
                              O::Totals,
                              false,
                              kZeroRecords,
                              false};
  return m;
}

const ReportMember& PaymentForms() {
  static const ReportMember m{"TWykonywanieRaportuFormPlatnosci",
                              "WykonywanieRaportu form platnosci",
                              "Wykonywanie raportu form płatności",
                              R::PaymentForms,
                              O::Totals,
                              false,
                              kZeroRecords,
                              false};
  return m;
}

const ReportMember& GoodsGroups() {
  // Passes its own caption literal instead of kZeroRecords. The text differs from it by a trailing
  // space and reaches the group's caption as written.
  static const ReportMember m{"TWykonywanieRaportuGrupTowarowych",
                              "Wykonywanie raportu grup towarowych",
                              "Wykonywanie raportu grup towarowych",
                              R::GoodsGroups,
                              O::Totals,
                              false,
                              "Drukować rekordy zerowe? ",
                              false};
  return m;
}

const ReportMember& FixedTexts() {
  // This and the next three members have Options None and, unlike InactiveGoods, keep the window
  // open after sending.
  static const ReportMember m{"TWykonywanieRaportuNapisowStalych",
                              "Wykonywanie raportu napisow stalych",
                              "Wykonywanie raportu napisów stałych",
                              R::FixedTexts,
                              O::None,
                              false,
                              kZeroRecords,
                              false};
  return m;
}

const ReportMember& VatRates() {
  static const ReportMember m{"TWykonywanieRaportuStawekPTU",
                              "Wykonywanie raportu stawek PTU",
                              "Wykonywanie raportu stawek PTU",
                              R::VatRates,
                              O::None,
                              false,
                              kZeroRecords,
                              false};
  return m;
}

const ReportMember& RegisterState() {
  // The title names the register's information report while the caption names the register state;
  // each is used where its field is shown.
  static const ReportMember m{"TWykonywanieRaportuStanuKasy",
                              "Wykonywanie raportu stanu kasy",
                              "Wykonywanie raportu informacyjnego kasy",
                              R::RegisterState,
                              O::None,
                              false,
                              kZeroRecords,
                              false};
  return m;
}

const ReportMember& QuickKeys() {
  static const ReportMember m{"TWykonywanieRaportuKlawiszySzybkich",
                              "Wykonywanie raportu klawiszy szybkich",
                              "Wykonywanie raportu klawiszy szybkich",
                              R::QuickKeys,
                              O::None,
                              false,
                              kZeroRecords,
                              false};
  return m;
}

}  // namespace report_members
