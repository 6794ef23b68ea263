/*
 * Defines the six table-synchronisation descriptions, each a function-local static SyncMember that
 * is built on its first call and returned by reference from then on. Each aggregate fills the
 * struct's fields in declaration order, so a value's meaning comes only from its position:
 * caption, PC table, listed count, name width, register record size, capacity, commands, pacing,
 * byte copies, click and error handling, tail, details, then window texts. Small adapters in the
 * unnamed namespace give the delete commands the common Delete signature. The tail functions build
 * the list columns after an entry's name from a record in the PC's layout.
 */
#include "commands/UploadCommands.h"
#include "editors/CurrencyRate.h"
#include "editors/TableRecords.h"
#include "image/FormatAmount.h"
#include "platform/Cp1250.h"
#include "sync/SyncMember.h"

namespace sync_members {
namespace {

using K = SyncMember::Detail::Kind;
using S = SyncMember::Sequence;
using E = SyncMember::BatchEnd;
using D = SyncMember::DeleteErrors;
using C = SyncMember::PcClick;

// Characters that discount and packaging amounts are right-justified to in an entry's tail; both
// tailWidth values below count on it.
constexpr int kValueWidth = 10;
// Offset of the first of the seven one-byte cashier rights in the register record. It is used both
// for the byte copy to the PC record and for the seven Right details at +0 to +6, so moving it
// moves both.
constexpr int kCashierRightsAt = 224;
// Bytes of each amount field; for example, the cashiers' cash takings span 26 to 29 and their
// total takings span 30 to 33.
constexpr int kAmountWidth = 4;
// First-frame wait for five of the six tables; cashiers use 2300 ms instead.
constexpr int kFirstWaitMs = 1000;

// Tail for tables whose entries show only number and name; it is always paired with a tailWidth of
// 0.
QString NoTail(const QByteArray&) {
  return {};
}
// Kind picks the bracketed marker and Type picks the closing word. The widest result is 3 + 10 + 1
// + 7 ("kwotowy") = 21 characters, which matches the discounts' tailWidth; an amount wider than 10
// characters is not cut.
QString DiscountTail(const QByteArray& r) {
  const auto d = DecodeTableRecord(kDiscountLayout, r);
  return (d.Kind ? QStringLiteral("[N]") : QStringLiteral("[R]")) +
         FormatAmount(d.Value).rightJustified(kValueWidth) + QLatin1Char(' ') +
         (d.Type ? QStringLiteral("kwotowy") : QStringLiteral("%"));
}
// A space followed by the payment type's text.
QString PaymentTail(const QByteArray& r) {
  return QLatin1Char(' ') + PaymentTypeText(DecodeTableRecord(kPaymentFormLayout, r).Type);
}
// The symbol is read raw from byte 27 of the PC record, not taken from the decoded fields. It is
// decoded as CP1250 and padded to kSymbolWidth, so a short symbol still fills its column.
QString CurrencyTail(const QByteArray& r) {
  const auto c = DecodeTableRecord(kCurrencyLayout, r);
  return QLatin1Char(' ') + CurrencyRate{c.Mantissa, c.Decimals}.Text() + QLatin1Char(' ') +
         cp1250::decode(r.mid(27, CurrencyRecord::kSymbolWidth))
             .leftJustified(CurrencyRecord::kSymbolWidth);
}
// One space, 10 characters of price and an 8-character word give 19 characters, the packaging
// tailWidth.
QString PackagingTail(const QByteArray& r) {
  const auto p = DecodeTableRecord(kPackagingLayout, r);
  return QLatin1Char(' ') + FormatAmount(p.Price).rightJustified(kValueWidth) +
         (p.Changeable ? QStringLiteral(" sztywna") : QStringLiteral(" ruchoma"));
}

// The PC-side commands, in one shape.
bool DeleteCashierAny(TRegisterLink& l, int n, const QString& name, bool, quint16 s) {
  // The confirm argument is dropped here and in the three adapters below, because these delete
  // commands take none. DeleteDiscount and DeletePaymentForm already have the Delete shape and are
  // used directly.
  return DeleteCashier(l, n, name, s);
}
bool DeleteCurrencyAny(TRegisterLink& l, int n, const QString& name, bool, quint16 s) {
  return DeleteCurrency(l, n, name, s);
}
bool DeletePackagingAny(TRegisterLink& l, int n, const QString& name, bool, quint16 s) {
  return DeletePackaging(l, n, name, s);
}
bool DeleteGroupAny(TRegisterLink& l, int n, const QString& name, bool, quint16 s) {
  return DeleteGoodsGroup(l, n, name, s);
}

}  // namespace

const SyncMember& Cashiers() {
  // Cashier records are 324 bytes and the register holds 20 of them; both waits are longer than
  // any other table's. Two byte copies build the PC record: register bytes 0 to 25 go to PC bytes
  // 0 to 25, then the rights bytes from 224 follow at PC byte 26. The detail offsets lie in the
  // register record; the last, work time at 243 to 245, ends well inside the 324 bytes. There are
  // no list captions, and the confirm box is hidden for this table.
  static const SyncMember m{
      "Podgląd bazy kasjerów",
      image::kCashiers,
      10,
      CashierRecord::kNameWidth,
      324,
      20,
      downloads::kCashiers,
      &SendCashier,
      &DeleteCashierAny,
      S::PerTickedRecord,
      2300,
      1700,
      E::MessagePauseDownload,
      400,
      " kasjerów.",
      {{0, 0, 26}, {kCashierRightsAt, 26, CashierRecord::kRights}},
      D::Shown,
      C::Cashier,
      21,
      &NoTail,
      0,
      {
          {"Utarg gotówkowy", 26, kAmountWidth, K::Amount},
          {"Utarg całkowity", 30, kAmountWidth, K::Amount},
          {"Liczba wydanych paragonów", 34, 2, K::Count},
          {"Liczba anulowanych paragonów", 36, 2, K::Count},
          {"Kwota anulowanych paragonów", 38, kAmountWidth, K::Amount},
          {"Liczba storno", 42, 2, K::Count},
          {"Kwota storno", 44, kAmountWidth, K::Amount},
          {"Wpłaty do kasy", 48, kAmountWidth, K::Amount},
          {"Wypłaty z kasy", 52, kAmountWidth, K::Amount},
          {"Zwroty opakowań zwrotnych", 56, kAmountWidth, K::Amount},
          {"Wydania opakowań zwrotnych", 60, kAmountWidth, K::Amount},
          {"Możliwość wykonywania raportów niezerujących", kCashierRightsAt, 1, K::Right},
          {"Możliwość wykonywania raportów zerujących", kCashierRightsAt + 1, 1, K::Right},
          {"Możliwość ręcznego udzielania rabatów", kCashierRightsAt + 2, 1, K::Right},
          {"Możliwość udzielania rabatów z bazy", kCashierRightsAt + 3, 1, K::Right},
          {"Możliwość anulowania paragonu", kCashierRightsAt + 4, 1, K::Right},
          {"Możliwość wykonywania operacji storno", kCashierRightsAt + 5, 1, K::Right},
          {"Możliwość wykonywania wpłat i wypłat z kasy", kCashierRightsAt + 6, 1, K::Right},
          {"Ostatnie logowanie:", 231, 6, K::LogTime},
          {"Ostatnie wylogowanie:", 237, 6, K::LogTime},
          {"Całkowity czas pracy:", 243, 3, K::WorkTime},
      },
      "Baza kasjerów PC",
      "Baza kasjerów Orvi Duna",
      {},
      "Skopiuj zaznaczone\nrekordy do kasy",
      "Skopiuj zaznaczone\nrekordy do PC",
      "Usuń",
      "Potwierdzaj wprowadzanie kasjerów z klawiatury kasy",
      true};
  // The same object is returned on every call, so callers may keep the reference.
  return m;
}

const SyncMember& Discounts() {
  // Each whole 36-byte record is copied to the PC, and refused deletes go on silently. The
  // captions start at characters 0, 4, 30 and 39 of an entry, and the value column begins where
  // the 21-character tail does. The use count is 4 bytes wide here, against 2 for the cashiers'
  // counts.
  static const SyncMember m{"Podgląd bazy rabatów",
                            image::kDiscounts,
                            20,
                            DiscountRecord::kNameWidth,
                            36,
                            20,
                            downloads::kDiscounts,
                            &SendDiscount,
                            &DeleteDiscount,
                            S::PerTickedRecord,
                            kFirstWaitMs,
                            390,
                            E::MessagePauseDownload,
                            400,
                            " rabatów.",
                            {{0, 0, DiscountRecord::kSize}},
                            D::Silent,
                            C::Blanks,
                            21,
                            &DiscountTail,
                            21,
                            {{"Obrót rabatu/narzutu:", 28, kAmountWidth, K::Amount},
                             {"Ilość użyć rabatu/narzutu:", 32, 4, K::Count}},
                            "Baza",
                            "Kasa",
                            {{"Numer", 0}, {"Nazwa", 4}, {" Wartość", 30}, {"Rodzaj", 39}},
                            "Skopiuj zaznaczone\nrekordy do kasy",
                            "Skopiuj Zaznaczone\nrekordy do PC",
                            "Usuń zaznaczone\nrekordy z kasy",
                            "Potwierdzaj wprowadzanie rabatów z klawiatury kasy",
                            false};
  return m;
}

// After the last record of a batch this table pauses first, then shows its message, then
// downloads.
const SyncMember& PaymentForms() {
  // Bytes 0 to 21 and byte 26 of the 31-byte register record reach the PC, the second landing at
  // PC byte 22. The details read the turnover at 22 to 25 and the use count at 27 to 30 of the
  // register record. S follows each entry's position in the PC list rather than a count of frames.
  static const SyncMember m{"Podgląd bazy form płatności",
                            image::kPaymentForms,
                            10,
                            PaymentFormRecord::kNameWidth,
                            31,
                            10,
                            downloads::kPaymentForms,
                            &SendPaymentForm,
                            &DeletePaymentForm,
                            S::PerListEntry,
                            kFirstWaitMs,
                            390,
                            E::PauseMessageDownload,
                            450,
                            " form płatnosci.",
                            {{0, 0, 22}, {26, 22, 1}},
                            D::Silent,
                            C::Blanks,
                            21,
                            &PaymentTail,
                            16,
                            {{"Obrót formy płatności:", 22, kAmountWidth, K::Amount},
                             {"Ilość użyć formy płatności", 27, 4, K::Count}},
                            "Baza",
                            "Kasa",
                            {{"Numer", 0}, {"Nazwa", 4}, {"Rodzaj", 26}},
                            "Skopiuj zaznaczone\nrekordy do kasy",
                            "Skopiuj zaznaczone\nrekordy do PC",
                            "Usuń",
                            "Potwiedzaj wprowadzanie form płatności z klawiatury kasy",
                            false};
  return m;
}

// Currencies copy register bytes 0 to 21, then bytes 26 to 33 to PC bytes 22 to 29. A single click
// on a PC entry does nothing.
const SyncMember& Currencies() {
  static const SyncMember m{
      "Podgląd bazy walut obcych",
      image::kCurrencies,
      10,
      CurrencyRecord::kNameWidth,
      42,
      10,
      downloads::kCurrencies,
      &SendCurrency,
      &DeleteCurrencyAny,
      S::PerListEntry,
      kFirstWaitMs,
      390,
      E::MessagePauseDownload,
      430,
      " walut.",
      {{0, 0, 22}, {26, 22, 8}},
      D::Silent,
      C::Ignored,
      21,
      &CurrencyTail,
      16,
      {{"Obrót:", 22, kAmountWidth, K::Amount}, {"Ilość użyć:", 34, 4, K::Count}},
      "Baza PC",
      "Kasa",
      {{"Numer", 0}, {"Nazwa", 4}, {"Kurs", 26}, {"Symbol", 36}},
      "Skopiuj zaznaczone\nrekordy do kasy",
      "Skopiuj zaznaczone\nrekordy do PC",
      "Usuń",
      "Potwierdzaj wprowadzanie walut z klawiatury kasy",
      false};
  return m;
}

// Each whole 26-byte group record is copied, and a refused delete shows the register's error. No
// tail is used, so only the number and name captions are given. This batch ends with a pause, then
// the download, then the message.
const SyncMember& GoodsGroups() {
  static const SyncMember m{"Podgląd bazy grup towarowych",
                            image::kGoodsGroups,
                            20,
                            GoodsGroupRecord::kNameWidth,
                            26,
                            20,
                            downloads::kGoodsGroups,
                            &SendGoodsGroup,
                            &DeleteGroupAny,
                            S::PerListEntry,
                            kFirstWaitMs,
                            450,
                            E::PauseDownloadMessage,
                            430,
                            " grup towarowych.",
                            {{0, 0, GoodsGroupRecord::kSize}},
                            D::Shown,
                            C::Blanks,
                            21,
                            &NoTail,
                            0,
                            {{"Utarg wybranej grupy towarowej:", 22, kAmountWidth, K::Amount}},
                            "Baza",
                            "Kasa",
                            {{"Numer", 0}, {"Nazwa", 4}},
                            "Skopiuj wszystkie\nrekordy do kasy",
                            "Skopiuj wszystkie\nrekordy do PC",
                            "Usuń",
                            "Potwierdzaj wprowadzanie grup towarowych z klawiatury kasy",
                            false};
  return m;
}

// The 66-byte record loses bytes 47 to 64 on the way to the PC; byte 65 lands at PC byte 47. The
// entry name column is 22 characters, one wider than in the other tables, and the end pause is the
// longest at 1300 ms. Deletes read their first answer as a report answer, which shows any errors
// itself.
const SyncMember& Packaging() {
  static const SyncMember m{"Podgląd bazy opakowań",
                            image::kPackaging,
                            20,
                            PackagingRecord::kNameWidth,
                            66,
                            20,
                            downloads::kPackaging,
                            &SendPackaging,
                            &DeletePackagingAny,
                            S::PerListEntry,
                            kFirstWaitMs,
                            450,
                            E::PauseDownloadMessage,
                            1300,
                            " opakowań.",
                            {{0, 0, 47}, {65, 47, 1}},
                            D::Packaging,
                            C::Ignored,
                            22,
                            &PackagingTail,
                            19,
                            {{"Wartość przyjęć:", 47, kAmountWidth, K::Amount},
                             {"Wartość zwrotów:", 51, kAmountWidth, K::Amount},
                             {"Data ostatniej sprzedaży:", 55, 6, K::SaleTime},
                             {"Liczba przyjęć opakowań zwrotnych:", 61, 2, K::Count},
                             {"Liczba zwrotów opakowań zwrotnych:", 63, 2, K::Count}},
                            "Baza",
                            "Kasa",
                            {{"Numer", 0}, {"Nazwa", 4}, {"Cena", 33}},
                            "Skopiuj wszystkie\nrekordy do kasy",
                            "Skopiuj wszystkie\nrekordy do PC",
                            "Usuń",
                            "Potwierdzaj wprowadzanie opakowań z klawiatury kasy",
                            false};
  return m;
}

}  // namespace sync_members
