/*
 * Describes the register settings form as a fixed table of 19 fields, each either a pick list or a
 * typed integer with bounds, and turns the form's values into command 3 settings. SettingsOf walks
 * Fields() and the values in the same index order. It clamps list positions, checks typed integers
 * against the field's range, then copies each value into its AdditionalSettings member by the
 * Index names. Send checks first and shows a warning without touching the link on refusal;
 * otherwise it flushes input, sends and reads the answer.
 */
#include "editors/AdditionalSettingsEditor.h"

#include <limits>

#include "editors/RegisterAnswer.h"
#include "link/TRegisterLink.h"
#include "platform/Prompts.h"

namespace additional_settings {
namespace {

QStringList OffOn() {
  return {QString::fromUtf8("wyłączone"), QString::fromUtf8("włączone")};
}
// Inclusive on both ends: Numbers(1, 5) gives five items, so the stored position 0..4 stands for
// "1".."5", not the number itself.
QStringList Numbers(int first, int last) {
  QStringList out;
  for (int i = first; i <= last; ++i) out << QString::number(i);
  return out;
}
// A list field gets bounds 0..0, which SettingsOf never reads because it tests items first.
Field List(const char* label, QStringList items) {
  return {label, std::move(items), 0, 0};
}
// The empty items list is what makes SettingsOf treat this field as a typed integer.
Field Number(const char* label, qint64 lowest, qint64 highest) {
  return {label, {}, lowest, highest};
}

// Positions of the fields in Fields().
enum Index {
  // Must follow the order of the entries in Fields(); SettingsOf reads v[] by these names, so
  // reordering one without the other puts values into the wrong members.
  kRegisterNumber,
  kPaymentFormat,
  kMandatoryPayments,
  kPowerOff,
  kDrawerPulse,
  kDiscountPlacement,
  kSpareCard,
  kMaxReceipt,
  kPrintSpeed,
  kAutoSale,
  kPrintPcData,
  kTransmission,
  kSounds,
  kPowerSaving,
  kSleepTime,
  kOperatorLight,
  kCustomerLight,
  kAutoDrawer,
  kReportReminder,
};

}  // namespace

// Function-local static, built on the first call and shared by every later caller; its 19 entries
// follow the Index order.
const std::array<Field, kFields>& Fields() {
  static const std::array<Field, kFields> fields = {
      List("Numer kasy", Numbers(1, 9)),
      List("Format wpłat", {QString::fromUtf8("złotówki"), QStringLiteral("grosze")}),
      List("Wpłaty obowiązkowe", {QStringLiteral("nie"), QStringLiteral("tak")}),
      Number("Czas wyłączenia bez zasilacza (5-60min)", 5, 60),
      Number("Długość impulsu ster. szuflady (0-255ms)", 0, 255),
      List("Udzielanie rabatów",
           {QString::fromUtf8("przed pozycją"), QStringLiteral("po pozycji")}),
      List("Karta zapasowa", {QStringLiteral("brak"), QStringLiteral("obecna")}),
      Number("Maksymalna wartość paragonu (0-brak ograniczenia)", 0,
             std::numeric_limits<qint32>::max()),
      List("Szybkość druku", {QStringLiteral("maksymalna"), QString::fromUtf8("podwyższona"),
                              QStringLiteral("normalna")}),
      List("Automatyczne wchodzenie do sprzedaży", OffOn()),
      List("Wydruk danych przesyłanych z PC", OffOn()),
      List("Rodzaj transmisji", {QStringLiteral("DUNA"), QStringLiteral("DUNA 8k")}),
      List("Dźwięki klawiatury", OffOn()),
      List("Oszczędzanie energii", OffOn()),
      List("Czas uśpienia (minuty)", Numbers(1, 5)),
      Number("Podświetlenie panelu operatora (5-100)%", 5, 100),
      Number("Podświetlenie panelu klienta (5-100)%", 5, 100),
      List("Automatyczne otwieranie szuflady", OffOn()),
      List("Przypominanie o raporcie dobowym", OffOn()),
  };
  return fields;
}

std::optional<AdditionalSettings> SettingsOf(const Values& values, QString* message) {
  // Zero-initialised, and 64-bit so a typed value is range-checked whole before it is narrowed.
  std::array<qint64, kFields> v{};
  for (int i = 0; i < kFields; ++i) {
    const Field& f = Fields()[size_t(i)];
    const Value& value = values[size_t(i)];
    if (!f.items.isEmpty()) {
      // A list position outside the items is clamped, not refused: position 7 on a two-item list
      // becomes 1, and -1 becomes 0.
      v[size_t(i)] = qBound(0, value.position, int(f.items.size()) - 1);
      continue;
    }
    // Checked before a byte is taken from it: 300 is no drawer pulse of 44 ms.
    bool ok = false;
    // Surrounding spaces are accepted; an empty or non-numeric text leaves ok false and is refused
    // like an out-of-range number.
    const qint64 n = value.text.trimmed().toLongLong(&ok);
    if (!ok || n < f.lowest || n > f.highest) {
      // The field's label follows kBadValue so the message names the field; the first bad field
      // ends the loop.
      if (message) *message = QString::fromUtf8(kBadValue) + QString::fromUtf8(f.label);
      return std::nullopt;
    }
    v[size_t(i)] = n;
  }
  AdditionalSettings s;
  // Each narrowing keeps the value: byte members get list positions below 10 or typed ranges
  // within 0..255, and maxReceiptValue is bounded by the qint32 maximum.
  s.registerNumber = quint8(v[kRegisterNumber]);
  s.paymentFormat = quint8(v[kPaymentFormat]);
  s.mandatoryPayments = quint8(v[kMandatoryPayments]);
  s.powerOffMinutes = quint8(v[kPowerOff]);
  s.drawerPulseMs = quint8(v[kDrawerPulse]);
  s.discountPlacement = quint8(v[kDiscountPlacement]);
  s.spareCard = quint8(v[kSpareCard]);
  s.maxReceiptValue = qint32(v[kMaxReceipt]);
  s.printSpeed = quint8(v[kPrintSpeed]);
  s.autoSale = quint8(v[kAutoSale]);
  s.printPcData = quint8(v[kPrintPcData]);
  s.transmissionKind = quint8(v[kTransmission]);
  s.keyboardSounds = quint8(v[kSounds]);
  s.powerSaving = quint8(v[kPowerSaving]);
  s.sleepTime = quint8(v[kSleepTime]);
  s.operatorBacklight = quint8(v[kOperatorLight]);
  s.customerBacklight = quint8(v[kCustomerLight]);
  s.autoOpenDrawer = quint8(v[kAutoDrawer]);
  s.dailyReportReminder = quint8(v[kReportReminder]);
  return s;
}

std::optional<ReplyResult> Send(TRegisterLink& link, const Values& values) {
  QString message;
  const auto settings = SettingsOf(values, &message);
  if (!settings) {
    // A refusal returns nothing, which callers can tell apart from ReplyFailed, a send that did
    // not go out.
    link.prompts().showMessage(message, {}, PromptIcon::Warning);
    return std::nullopt;
  }
  // Stale bytes are dropped before sending so the answer read next belongs to this command.
  link.FlushInput();
  if (!SendAdditionalSettings(link, *settings)) return ReplyFailed;
  // The answer is read with kReplyWaitMs as its wait.
  return register_answer::Read(link, kReplyWaitMs);
}

}  // namespace additional_settings
