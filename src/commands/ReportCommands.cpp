/*
 * Turns a ReportRequest into the frame that orders one printed report, and maps reports to the
 * short names used on the command line. A table of rows keyed by report and mode gives the frame
 * length, the record field and a list of byte placements. Each placement says at which offset and
 * over how many bytes a value goes, and whether that value is a constant or comes from the
 * request. ReportFrame finds the first matching row, writes its placements in turn and seals the
 * frame; SendReport sends it through the link.
 */
#include "commands/ReportCommands.h"

#include <iterator>
#include <span>

#include "commands/CommandFrame.h"
#include "link/TRegisterLink.h"

namespace {

constexpr quint16 kFirstFrame = 1;
// Filler for body positions a layout does not use.
constexpr quint8 kUnused = 0xFF;

// Where a body byte comes from.
enum class Src : quint8 {
  Number,       // value, little-endian over the width
  Fill,         // every byte of the width is value
  FullMonthly,  // 2 full, 3 short
  ShortFlag,    // 0 full, 1 short
  // Full sends 1 for a full report, Zeroing and ZeroRecords 1 when their request flags are set;
  // First, Last and the From and To entries copy request fields.
  Full,
  Zeroing,
  ZeroRecords,
  First,
  Last,
  FromYear,
  FromMonth,
  FromDay,
  ToYear,
  ToMonth,
  ToDay,
};

// One placement: width bytes from frame offset at, taken from src; value matters only for Number
// and Fill.
struct Put {
  int at;
  int width;
  Src src;
  int value = 0;
};

// Monthly periodic report: flag at 7, 0xFF at 8, year at 9..10, month at 11, and 0xFF over 12..16.
constexpr Put kMonthly[] = {{7, 1, Src::FullMonthly},
                            {8, 1, Src::Fill, kUnused},
                            {9, 2, Src::FromYear},
                            {11, 1, Src::FromMonth},
                            {12, 5, Src::Fill, kUnused}};
// Covers 7..16 in full: short flag, a 0 at 8, then the first and last day each as a two-byte year,
// a month and a day.
constexpr Put kDates[] = {{7, 1, Src::ShortFlag},  {8, 1, Src::Number, 0}, {9, 2, Src::FromYear},
                          {11, 1, Src::FromMonth}, {12, 1, Src::FromDay},  {13, 2, Src::ToYear},
                          {15, 1, Src::ToMonth},   {16, 1, Src::ToDay}};
// Puts 1 at 8 where the date layout puts 0, then the first and last report numbers in two bytes
// each.
constexpr Put kNumbers[] = {{7, 1, Src::ShortFlag},
                            {8, 1, Src::Number, 1},
                            {9, 2, Src::First},
                            {11, 2, Src::Last},
                            {13, 4, Src::Fill, kUnused}};

// The goods reports: mode, range, then their option bytes from offset 12.
constexpr Put kSalesWhole[] = {{7, 1, Src::Number, 1},
                               {8, 2, Src::Number, 1},
                               {10, 2, Src::Number, kReportRangeLast},
                               {12, 1, Src::Zeroing},
                               {13, 1, Src::ZeroRecords}};
// Group mode sends 2 and a one-byte group at 8, padding 9..11 with 0xFF so the options still start
// at 12.
constexpr Put kSalesGroup[] = {{7, 1, Src::Number, 2},
                               {8, 1, Src::First},
                               {9, 3, Src::Fill, kUnused},
                               {12, 1, Src::Zeroing},
                               {13, 1, Src::ZeroRecords}};
constexpr Put kSalesRange[] = {{7, 1, Src::Number, 3},
                               {8, 2, Src::First},
                               {10, 2, Src::Last},
                               {12, 1, Src::Zeroing},
                               {13, 1, Src::ZeroRecords}};
// Base reports have no zeroing option, so zero records sits at 12 and their frames are 15 bytes,
// not 16.
constexpr Put kBaseWhole[] = {{7, 1, Src::Number, 1},
                              {8, 2, Src::Number, 1},
                              {10, 2, Src::Number, kReportRangeLast},
                              {12, 1, Src::ZeroRecords}};
constexpr Put kBaseGroup[] = {{7, 1, Src::Number, 2},
                              {8, 1, Src::First},
                              {9, 3, Src::Fill, kUnused},
                              {12, 1, Src::ZeroRecords}};
constexpr Put kBaseRange[] = {
    {7, 1, Src::Number, 3}, {8, 2, Src::First}, {10, 2, Src::Last}, {12, 1, Src::ZeroRecords}};

constexpr Put kOne[] = {{7, 1, Src::Number, 1}};
// The cashier number, the zeroing flag and the full flag, one byte each.
constexpr Put kCashier[] = {{7, 1, Src::First}, {8, 1, Src::Zeroing}, {9, 1, Src::Full}};
// Shared by five reports; byte 9 is always 0.
constexpr Put kTurnover[] = {
    {7, 1, Src::ZeroRecords}, {8, 1, Src::Zeroing}, {9, 1, Src::Number, 0}};

// A report-mode pair that yields a frame, with its total length and the record field it carries.
struct Row {
  ReportCommand report;
  ReportMode mode;
  quint16 length;
  quint16 record;
  std::span<const Put> body;
};

using R = ReportCommand;
using M = ReportMode;
// Only these pairs produce a frame; Sales with Monthly has no row, so ReportFrame returns an empty
// array for it. Periodic Monthly and Cashier carry frame::kSingleFrame, every other row record
// field 1.
const Row kRows[] = {
    {R::Periodic, M::Monthly, 19, frame::kSingleFrame, kMonthly},
    {R::Periodic, M::Dates, 19, kFirstFrame, kDates},
    {R::Periodic, M::Numbers, 19, kFirstFrame, kNumbers},
    {R::Sales, M::WholeBase, 16, kFirstFrame, kSalesWhole},
    {R::Sales, M::Group, 16, kFirstFrame, kSalesGroup},
    {R::Sales, M::PluRange, 16, kFirstFrame, kSalesRange},
    {R::BaseWithVat, M::WholeBase, 15, kFirstFrame, kBaseWhole},
    {R::BaseWithVat, M::Group, 15, kFirstFrame, kBaseGroup},
    {R::BaseWithVat, M::PluRange, 15, kFirstFrame, kBaseRange},
    {R::FullPluBase, M::WholeBase, 15, kFirstFrame, kBaseWhole},
    {R::FullPluBase, M::Group, 15, kFirstFrame, kBaseGroup},
    {R::FullPluBase, M::PluRange, 15, kFirstFrame, kBaseRange},
    {R::InactiveGoods, M::Single, 10, kFirstFrame, kOne},
    {R::Cashier, M::Single, 12, frame::kSingleFrame, kCashier},
    {R::ShiftSales, M::Single, 12, kFirstFrame, kTurnover},
    {R::Discounts, M::Single, 12, kFirstFrame, kTurnover},
    {R::Packaging, M::Single, 12, kFirstFrame, kTurnover},
    {R::PaymentForms, M::Single, 12, kFirstFrame, kTurnover},
    {R::GoodsGroups, M::Single, 12, kFirstFrame, kTurnover},
    {R::FixedTexts, M::Single, 10, kFirstFrame, kOne},
    {R::VatRates, M::Single, 10, kFirstFrame, kOne},
    {R::RegisterState, M::Single, 10, kFirstFrame, kOne},
    {R::QuickKeys, M::Single, 10, kFirstFrame, kOne},
};

struct Named {
  ReportCommand report;
  const char* name;
};
// Plain ASCII names, read with fromLatin1 and matched exactly, case included, by ReportNamed.
const Named kNames[] = {
    {R::Periodic, "okresowy"},          {R::Sales, "sprzedaz"},
    {R::BaseWithVat, "baza-ptu"},       {R::FullPluBase, "baza-plu"},
    {R::InactiveGoods, "nieaktywne"},   {R::Cashier, "kasjer"},
    {R::ShiftSales, "zmianowy"},        {R::Discounts, "rabaty"},
    {R::Packaging, "opakowania"},       {R::PaymentForms, "formy-platnosci"},
    {R::GoodsGroups, "grupy"},          {R::FixedTexts, "napisy"},
    {R::VatRates, "stawki-ptu"},        {R::RegisterState, "stan-kasy"},
    {R::QuickKeys, "klawisze-szybkie"},
};

// Constant sources return the placement's value; the rest read the request and turn each flag into
// the byte the layout asks for.
int valueOf(const Put& p, const ReportRequest& r) {
  switch (p.src) {
    case Src::Number:
    case Src::Fill: return p.value;
    case Src::FullMonthly: return r.full ? 2 : 3;
    case Src::ShortFlag: return r.full ? 0 : 1;
    case Src::Full: return r.full ? 1 : 0;
    case Src::Zeroing: return r.zeroing ? 1 : 0;
    case Src::ZeroRecords: return r.zeroRecords ? 1 : 0;
    case Src::First: return r.first;
    case Src::Last: return r.last;
    case Src::FromYear: return r.from.year;
    case Src::FromMonth: return r.from.month;
    case Src::FromDay: return r.from.day;
    case Src::ToYear: return r.to.year;
    case Src::ToMonth: return r.to.month;
    case Src::ToDay: return r.to.day;
  }
  // Reached only for a src outside the enumerators.
  return 0;
}

}  // namespace

QByteArray ReportFrame(quint8 address, const ReportRequest& request) {
  for (const Row& row : kRows) {
    // The first row whose report and mode both match is used.
    if (row.report != request.report || row.mode != request.mode) continue;
    // The enumerator's value is the command byte, e.g. 'o' for Periodic.
    CommandFrame f(address, row.length, row.record, quint8(row.report));
    for (const Put& p : row.body) {
      const int v = valueOf(p, request);
      // Number goes out low byte first: first = 300 over two bytes gives 0x2C then 0x01. Fill
      // writes the same byte to each position. Only the low 8 bits per byte survive, so 70000 in
      // two bytes goes as 0x70, 0x11.
      for (int i = 0; i < p.width; ++i)
        f.put(p.at + i, quint8(p.src == Src::Fill ? v : (v >> (8 * i)) & 0xFF));
    }
    return f.sealed();
  }
  return {};
}

bool SendReport(TRegisterLink& link, const ReportRequest& request) {
  const QByteArray f = ReportFrame(link.RegisterAddress, request);
  // An empty frame means no row matched: nothing is sent and the result is false.
  return !f.isEmpty() && link.SendFrame(f) == 0;
}

QString ReportName(ReportCommand report) {
  // An unknown report gives an empty string.
  for (const Named& n : kNames)
    if (n.report == report) return QString::fromLatin1(n.name);
  return {};
}

std::optional<ReportCommand> ReportNamed(const QString& name) {
  for (const Named& n : kNames)
    if (name == QLatin1String(n.name)) return n.report;
  return std::nullopt;
}
