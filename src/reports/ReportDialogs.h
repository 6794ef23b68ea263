/*
 * Declares one dialog class per report. Each is a ReportWindow whose constructor only forwards the
 * link, the Today function and the parent, together with a fixed ReportMember from report_members.
 * Texts, the report command and the option block all come from that member's data, so the classes
 * differ only in which member they pass.
 */
#pragma once

#include <utility>

#include "reports/ReportWindow.h"

// The fifteen report dialogs: one window, one member each.

class TWykonywanieRaportuOkresowego : public ReportWindow {
  Q_OBJECT
 public:
  // The periodic member offers the Periodic block: monthly, by dates or by report numbers, with
  // "Raport pełny". An empty Today is passed on as is.
  explicit TWykonywanieRaportuOkresowego(TRegisterLink& link, Today today = {},
                                         QWidget* parent = nullptr)
      : ReportWindow(link, report_members::Periodic(), std::move(today), parent) {}
};

class TWykonywanieRaportuSprzedazy : public ReportWindow {
  Q_OBJECT
 public:
  // Sales is the only member with zeroingChoice set, so this goods dialog alone adds the "Raport
  // zerujący?" radio group. ReportOptionNames likewise gives --zerujacy only to this goods report.
  explicit TWykonywanieRaportuSprzedazy(TRegisterLink& link, Today today = {},
                                        QWidget* parent = nullptr)
      : ReportWindow(link, report_members::Sales(), std::move(today), parent) {}
};

class TWykonywanieRaportuTowarowNieaktywnych : public ReportWindow {
  Q_OBJECT
 public:
  // Inactive goods offers no options, and its member is the only one whose closesAfterSending is
  // true.
  explicit TWykonywanieRaportuTowarowNieaktywnych(TRegisterLink& link, Today today = {},
                                                  QWidget* parent = nullptr)
      : ReportWindow(link, report_members::InactiveGoods(), std::move(today), parent) {}
};

class TWykonywanieRaportuBazyZPTU : public ReportWindow {
  Q_OBJECT
 public:
  // Goods block without the zeroing group: whole base, one goods group or a PLU range.
  explicit TWykonywanieRaportuBazyZPTU(TRegisterLink& link, Today today = {},
                                       QWidget* parent = nullptr)
      : ReportWindow(link, report_members::BaseWithVat(), std::move(today), parent) {}
};

class TWykonywaniePelnegoRaportuBazyPLU : public ReportWindow {
  Q_OBJECT
 public:
  // Same option set as the base-with-VAT dialog.
  explicit TWykonywaniePelnegoRaportuBazyPLU(TRegisterLink& link, Today today = {},
                                             QWidget* parent = nullptr)
      : ReportWindow(link, report_members::FullPluBase(), std::move(today), parent) {}
};

class TWykonywanieRaportuKasjera : public ReportWindow {
  Q_OBJECT
 public:
  // Cashier block: the cashier number, "Raport zerujący" and "Raport pełny".
  explicit TWykonywanieRaportuKasjera(TRegisterLink& link, Today today = {},
                                      QWidget* parent = nullptr)
      : ReportWindow(link, report_members::Cashier(), std::move(today), parent) {}
};

class TWykonywanieRaportuZmianowegoSprzedazy : public ReportWindow {
  Q_OBJECT
 public:
  // First of five Totals dialogs (shift sales, discounts, packaging, payment forms, goods groups).
  // Each offers a "Drukować rekordy zerowe?" group and "Raport zerujący".
  explicit TWykonywanieRaportuZmianowegoSprzedazy(TRegisterLink& link, Today today = {},
                                                  QWidget* parent = nullptr)
      : ReportWindow(link, report_members::ShiftSales(), std::move(today), parent) {}
};

class TWykonywanieRaportuRabatow : public ReportWindow {
  Q_OBJECT
 public:
  explicit TWykonywanieRaportuRabatow(TRegisterLink& link, Today today = {},
                                      QWidget* parent = nullptr)
      : ReportWindow(link, report_members::Discounts(), std::move(today), parent) {}
};

class TWykonywanieRaportuOpakowan : public ReportWindow {
  Q_OBJECT
 public:
  explicit TWykonywanieRaportuOpakowan(TRegisterLink& link, Today today = {},
                                       QWidget* parent = nullptr)
      : ReportWindow(link, report_members::Packaging(), std::move(today), parent) {}
};

class TWykonywanieRaportuFormPlatnosci : public ReportWindow {
  Q_OBJECT
 public:
  explicit TWykonywanieRaportuFormPlatnosci(TRegisterLink& link, Today today = {},
                                            QWidget* parent = nullptr)
      : ReportWindow(link, report_members::PaymentForms(), std::move(today), parent) {}
};

class TWykonywanieRaportuGrupTowarowych : public ReportWindow {
  Q_OBJECT
 public:
  // The goods-groups member carries its own zero-records caption literal rather than the shared
  // one.
  explicit TWykonywanieRaportuGrupTowarowych(TRegisterLink& link, Today today = {},
                                             QWidget* parent = nullptr)
      : ReportWindow(link, report_members::GoodsGroups(), std::move(today), parent) {}
};

class TWykonywanieRaportuNapisowStalych : public ReportWindow {
  Q_OBJECT
 public:
  // Fixed texts, VAT rates, register state and quick keys take no options, like inactive goods.
  // ReportOptionNames returns an empty list for each.
  explicit TWykonywanieRaportuNapisowStalych(TRegisterLink& link, Today today = {},
                                             QWidget* parent = nullptr)
      : ReportWindow(link, report_members::FixedTexts(), std::move(today), parent) {}
};

class TWykonywanieRaportuStawekPTU : public ReportWindow {
  Q_OBJECT
 public:
  explicit TWykonywanieRaportuStawekPTU(TRegisterLink& link, Today today = {},
                                        QWidget* parent = nullptr)
      : ReportWindow(link, report_members::VatRates(), std::move(today), parent) {}
};

class TWykonywanieRaportuStanuKasy : public ReportWindow {
  Q_OBJECT
 public:
  explicit TWykonywanieRaportuStanuKasy(TRegisterLink& link, Today today = {},
                                        QWidget* parent = nullptr)
      : ReportWindow(link, report_members::RegisterState(), std::move(today), parent) {}
};

class TWykonywanieRaportuKlawiszySzybkich : public ReportWindow {
  Q_OBJECT
 public:
  explicit TWykonywanieRaportuKlawiszySzybkich(TRegisterLink& link, Today today = {},
                                               QWidget* parent = nullptr)
      : ReportWindow(link, report_members::QuickKeys(), std::move(today), parent) {}
};
