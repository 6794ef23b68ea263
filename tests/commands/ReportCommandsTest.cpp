/*
 * Checks report-request frames for the register. ReportFrame turns a ReportRequest and a register
 * address into one whole frame, which is compared byte for byte with hex strings. A report paired
 * with a mode it lacks yields an empty frame. ReportName and ReportNamed are checked to map each
 * report both ways. SendReport is checked to take the link's address and to return false when no
 * frame is built or no port is chosen. Req and With build the requests for the table.
 */
#include "CommandsFixture.h"
#include "commands/ReportCommands.h"

namespace {

using R = ReportCommand;
using M = ReportMode;

// One table row: a label for SCOPED_TRACE, the request, and the expected frame written as
// space-separated lowercase hex, the form QByteArray::toHex(' ') produces.
struct ReportCase {
  const char* name;
  ReportRequest request;
  const char* hex;  // whole frame to address 1, checksum included
};

// Every field other than report and mode keeps ReportRequest's default, so a row states only what
// differs from those defaults.
ReportRequest Req(R report, M mode = M::Single) {
  ReportRequest r;
  r.report = report;
  r.mode = mode;
  return r;
}
// Takes the request by value, lets the lambda change that copy and returns it, so each row stays a
// single expression inside the aggregate initializer.
ReportRequest With(ReportRequest r, const std::function<void(ReportRequest&)>& set) {
  set(r);
  return r;
}

// Every row of the register's report table, with the documented examples to
// the byte (checksums worked out apart from the
// program: XOR of bytes 1..L-3).
TEST(ReportCommands, FramesToTheByte) {
  // Worked check of a row: the inactive-goods frame has ten bytes, matching its length field 0a
  // 00, and XOR of bytes 1..7 is 01^0a^00^01^00^6e^01 = 65, its next-to-last byte. Multi-byte
  // numbers go low byte first: 2014 is de 07 and PLU 300 is 2c 01.
  const ReportCase cases[] = {
      {"periodic monthly 05-2014 full",
       With(Req(R::Periodic, M::Monthly),
            [](auto& r) {
              r.full = true;
              r.from = {2014, 5, 0};
            }),
       "02 01 13 00 01 80 6f 02 ff de 07 05 ff ff ff ff ff 22 03"},
      {"periodic monthly short",
       With(Req(R::Periodic, M::Monthly),
            [](auto& r) {
              r.from = {2014, 5, 0};
            }),
       "02 01 13 00 01 80 6f 03 ff de 07 05 ff ff ff ff ff 23 03"},
      {"periodic by dates 1-31 March 2014 short",
       With(Req(R::Periodic, M::Dates),
            [](auto& r) {
              r.from = {2014, 3, 1};
              r.to = {2014, 3, 31};
            }),
       "02 01 13 00 01 00 6f 01 00 de 07 03 01 de 07 03 1f 63 03"},
      {"periodic by numbers 5..5 full",
       With(Req(R::Periodic, M::Numbers),
            [](auto& r) {
              r.full = true;
              r.first = r.last = 5;
            }),
       "02 01 13 00 01 00 6f 00 01 05 00 05 00 ff ff ff ff 7d 03"},
      {"sales whole base, zeroing, no zero records",
       With(Req(R::Sales, M::WholeBase), [](auto& r) { r.zeroing = true; }),
       "02 01 10 00 01 00 73 01 01 00 d0 07 01 00 b5 03"},
      {"sales group 20, zeroing",
       With(Req(R::Sales, M::Group),
            [](auto& r) {
              r.first = 20;
              r.zeroing = true;
            }),
       "02 01 10 00 01 00 73 02 14 ff ff ff 01 00 8b 03"},
      {"sales PLU 10..300, zero records",
       With(Req(R::Sales, M::PluRange),
            [](auto& r) {
              r.first = 10;
              r.last = 300;
              r.zeroRecords = true;
            }),
       "02 01 10 00 01 00 73 03 0a 00 2c 01 00 01 46 03"},
      {"base with VAT whole, zero records",
       With(Req(R::BaseWithVat, M::WholeBase), [](auto& r) { r.zeroRecords = true; }),
       "02 01 0f 00 01 00 70 01 01 00 d0 07 01 a9 03"},
      {"base with VAT group 3", With(Req(R::BaseWithVat, M::Group), [](auto& r) { r.first = 3; }),
       "02 01 0f 00 01 00 70 02 03 ff ff ff 00 81 03"},
      {"full PLU base 10..10",
       With(Req(R::FullPluBase, M::PluRange), [](auto& r) { r.first = r.last = 10; }),
       "02 01 0f 00 01 00 62 03 0a 00 0a 00 00 6e 03"},
      {"inactive goods", Req(R::InactiveGoods), "02 01 0a 00 01 00 6e 01 65 03"},
      {"cashier 10, only full",
       With(Req(R::Cashier),
            [](auto& r) {
              r.first = 10;
              r.full = true;
            }),
       "02 01 0c 00 01 80 6b 0a 00 01 ec 03"},
      {"shift sales, zero records", With(Req(R::ShiftSales), [](auto& r) { r.zeroRecords = true; }),
       "02 01 0c 00 01 00 7a 01 00 00 77 03"},
      {"discounts, zeroing", With(Req(R::Discounts), [](auto& r) { r.zeroing = true; }),
       "02 01 0c 00 01 00 72 00 01 00 7f 03"},
      {"packaging", Req(R::Packaging), "02 01 0c 00 01 00 61 00 00 00 6d 03"},
      {"payment forms", Req(R::PaymentForms), "02 01 0c 00 01 00 66 00 00 00 6a 03"},
      {"goods groups", Req(R::GoodsGroups), "02 01 0c 00 01 00 67 00 00 00 6b 03"},
      {"fixed texts", Req(R::FixedTexts), "02 01 0a 00 01 00 77 01 7c 03"},
      {"VAT rates", Req(R::VatRates), "02 01 0a 00 01 00 76 01 7d 03"},
      {"register state", Req(R::RegisterState), "02 01 0a 00 01 00 74 01 7f 03"},
      {"quick keys", Req(R::QuickKeys), "02 01 0a 00 01 00 68 01 63 03"},
  };
  // All rows share one EXPECT line, so the trace names the row that failed.
  for (const ReportCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReportFrame(1, c.request).toHex(' '), QByteArray(c.hex));
  }
}

// A report with no table row for the given mode builds an empty QByteArray rather than a partial
// frame; SendReport treats that as a failure.
TEST(ReportCommands, ModesAReportDoesNotHaveGiveNoFrame) {
  EXPECT_TRUE(ReportFrame(1, Req(R::Cashier, M::Monthly)).isEmpty());
  EXPECT_TRUE(ReportFrame(1, Req(R::Periodic, M::Single)).isEmpty());
  EXPECT_TRUE(ReportFrame(1, Req(R::Sales, M::Dates)).isEmpty());
}

// Each listed report needs a non-empty name that ReportNamed maps back to the same value; a string
// naming no report gives std::nullopt.
TEST(ReportCommands, NamesRoundTrip) {
  for (R r : {R::Periodic, R::Sales, R::BaseWithVat, R::FullPluBase, R::InactiveGoods, R::Cashier,
              R::ShiftSales, R::Discounts, R::Packaging, R::PaymentForms, R::GoodsGroups,
              R::FixedTexts, R::VatRates, R::RegisterState, R::QuickKeys}) {
    ASSERT_FALSE(ReportName(r).isEmpty());
    EXPECT_EQ(ReportNamed(ReportName(r)), r);
  }
  EXPECT_EQ(ReportNamed("nic"), std::nullopt);
}

// Only byte 1 and the checksum differ from the address-1 frame: 7b is 7d XOR 01 XOR 07. SendReport
// returns false for a mode with no frame and for a link whose port is kNoPort.
TEST_F(CommandsTest, SendReportUsesTheLinkAddressAndItsFailure) {
  link.RegisterAddress = 7;
  ASSERT_TRUE(SendReport(link, Req(R::VatRates)));
  EXPECT_EQ(sentFrame().toHex(' '), QByteArray("02 07 0a 00 01 00 76 01 7b 03"));
  EXPECT_FALSE(SendReport(link, Req(R::VatRates, M::Group)));
  link.PortSettings.Port = TPortSettings::kNoPort;
  EXPECT_FALSE(SendReport(link, Req(R::VatRates)));
}

}  // namespace
