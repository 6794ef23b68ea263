/*
 * Checks the header and turnover readouts. header_readout::Lines turns a 259-byte header block
 * into six 42-byte text lines. Both Download functions talk over TRegisterLink, either to the demo
 * register (ReadoutFixture) or to a scripted line (ScriptedReadoutFixture). They turn the answers
 * into text lines and report failures through the prompts. The helpers build answer frames with
 * MakeFrame and the expected text of one month.
 */
#include <cstring>

#include "ReadoutFixture.h"
#include "platform/Bytes.h"
#include "platform/Cp1250.h"
#include "readout/HeaderTurnover.h"

namespace {

QByteArray HeaderFrame(const QByteArray& block) {
  // The block is padded with zeros to 259 bytes. It is sent with 0x8001, the value TurnoverFrame
  // uses for a last frame.
  return MakeFrame(1, 268, 0x8001, 'N', block.leftJustified(259, '\0'));
}

// One turnover frame: month, year, group turnovers from group 1 on.
QByteArray TurnoverFrame(int month, int year, const QList<qint32>& groups, bool last) {
  // Layout: month in byte 0, year in bytes 1 to 2, then 4 bytes per group from byte 3. 3 + 4 × 20
  // = 83 leaves room for 20 groups.
  QByteArray body(83, '\0');
  auto* p = reinterpret_cast<quint8*>(body.data());
  p[0] = quint8(month);
  bytes::putU16(p + 1, quint16(year));
  for (int g = 0; g < groups.size(); ++g) bytes::putI32(p + 3 + 4 * g, groups[g]);
  return MakeFrame(1, 92, last ? 0x8001 : 1, 6, body);
}

// Each month gives 22 lines: the title, 20 group lines (groups not listed read "0,00") and a
// closing " ".
QStringList MonthLines(int month, int year, const QStringList& groups) {
  QStringList l{QStringLiteral("Obrót w miesiącu %1-%2").arg(month).arg(year)};
  for (int g = 1; g <= 20; ++g)
    l << QStringLiteral("Grupa towarowa nr. %1: %2").arg(g).arg(groups.value(g - 1, "0,00"));
  l << " ";
  return l;
}

TEST(HeaderLines, EachLineIsItsFortyTwoBytesWithoutZeros) {
  QByteArray block(259, '\0');
  block.replace(42, 5, "ABCDE");                           // second line: five letters
  block.replace(84, 11, QByteArray("Ul.\0\0 Dluga", 11));  // zeros inside are left out
  const QByteArray polish = cp1250::encode(QStringLiteral("Łódź"));
  block.replace(126, polish.size(), polish);
  // A line filling all 42 bytes has no terminating zero and is kept whole.
  block.replace(210, 42, QByteArray(42, 'x'));
  const QStringList lines =
      header_readout::Lines(reinterpret_cast<const quint8*>(block.constData()));
  EXPECT_EQ(lines,
            (QStringList{"", "ABCDE", "Ul. Dluga", QStringLiteral("Łódź"), "", QString(42, 'x')}));
}

class HeaderTurnoverSim : public ReadoutFixture {};

TEST_F(HeaderTurnoverSim, HeaderOfTheRegister) {
  // Only the second line of the demo header is replaced. The others keep the demo text.
  model.header.replace(42, 42, QByteArray("ABCDE").leftJustified(42, '\0'));
  const std::optional<QStringList> lines = header_readout::Download(link);
  ASSERT_TRUE(lines.has_value()) << prompts.texts().join('|').toStdString();
  EXPECT_EQ(*lines, (QStringList{QStringLiteral("SKLEP SPOŻYWCZY \"POD DĘBEM\""), "ABCDE",
                                 "00-001 Warszawa", "NIP 123-456-32-18", "", ""}));
  EXPECT_EQ(commands().value(0), "02 01 0b 00 01 80 4e 00 00 c5 03");
  EXPECT_TRUE(prompts.shown().isEmpty());
}

TEST_F(HeaderTurnoverSim, HeaderNotAnsweredSaysSo) {
  // With the register silent, the download gives no lines and exactly one message.
  engine.faults().silence.arm();
  EXPECT_FALSE(header_readout::Download(link).has_value());
  EXPECT_EQ(prompts.messages(), QStringList{"Brak komunikacji."});
}

TEST_F(HeaderTurnoverSim, TurnoverOfEveryMonthTheRegisterKeeps) {
  QList<QStringList> added;
  const turnover_readout::Outcome out =
      turnover_readout::Download(link, [&](const QStringList& l) { added << l; });
  EXPECT_FALSE(out.failed);
  ASSERT_EQ(added.size(), 3);  // October to December 2026 in the demo
  EXPECT_EQ(added[0], MonthLines(10, 2026, {"124,68", "224,68", "324,68", "424,68", "524,68"}));
  EXPECT_EQ(added[2], MonthLines(12, 2026, {"100,00", "200,00", "300,00", "400,00", "500,00"}));
  // Three months of 22 lines each.
  EXPECT_EQ(out.lines.size(), 3 * 22);
  EXPECT_EQ(commands().value(0), "02 01 0b 00 01 80 06 00 00 8d 03");
  EXPECT_TRUE(prompts.shown().isEmpty());
}

class HeaderTurnoverScripted : public ScriptedReadoutFixture {};

TEST_F(HeaderTurnoverScripted, LeftoverBytesAreDiscardedBeforeTheRequest) {
  // The stale bytes wait on the line before the request. The readout must drop them, or they would
  // spoil the answer frame that follows.
  device.queueRead("stale bytes of an earlier answer");
  QByteArray block(259, '\0');
  block.replace(0, 5, "HELLO");
  answers = {{HeaderFrame(block)}};
  const std::optional<QStringList> lines = header_readout::Download(link);
  ASSERT_TRUE(lines.has_value()) << prompts.texts().join('|').toStdString();
  EXPECT_EQ(lines->value(0), "HELLO");

  device.queueRead("more stale bytes");
  answers = {{TurnoverFrame(3, 2014, {98765}, true)}};
  const turnover_readout::Outcome t = turnover_readout::Download(link);
  EXPECT_FALSE(t.failed);
  EXPECT_EQ(t.lines, MonthLines(3, 2014, {"987,65"}));
  EXPECT_TRUE(prompts.shown().isEmpty()) << prompts.texts().join('|').toStdString();
}

TEST_F(HeaderTurnoverScripted, MonthZeroAddsNothingAndTheReadingGoesOn) {
  // A frame for month 0 adds no lines but does not end the reading. -5 hundredths reads "-0,05".
  answers = {{TurnoverFrame(0, 0, {}, false), TurnoverFrame(3, 2014, {98765, -5}, true)}};
  const turnover_readout::Outcome t = turnover_readout::Download(link);
  EXPECT_EQ(t.lines, MonthLines(3, 2014, {"987,65", "-0,05"}));
}

TEST_F(HeaderTurnoverScripted, AFailedReadKeepsTheLinesAndSaysSoTwice) {
  // The only frame is not marked last, so the readout waits for more and gets silence. The month
  // already read is kept.
  answers = {{TurnoverFrame(3, 2014, {98765}, false)}};  // then silence
  const turnover_readout::Outcome t = turnover_readout::Download(link);
  EXPECT_TRUE(t.failed);
  EXPECT_EQ(t.lines, MonthLines(3, 2014, {"987,65"}));
  EXPECT_EQ(prompts.messages(), (QStringList{"Brak komunikacji.", "Wystapił błąd transmisji"}));
}

TEST_F(HeaderTurnoverScripted, ABadChecksumIsAnsweredWithRepeatAndEnds) {
  QByteArray bad = TurnoverFrame(3, 2014, {98765}, true);
  // Flipping bits in byte 90 spoils the 92-byte frame's checksum. The readout sends the frame
  // expected at the end of the wire and then stops, with no lines.
  bad[90] = char(bad[90] ^ 0x55);
  answers = {{bad}};
  const turnover_readout::Outcome t = turnover_readout::Download(link);
  EXPECT_TRUE(t.failed);
  EXPECT_TRUE(t.lines.isEmpty());
  EXPECT_TRUE(device.wire().toHex(' ').endsWith("02 01 0a 00 01 00 06 01 0d 03"));
  EXPECT_EQ(prompts.messages().value(1), QStringLiteral("Błąd CRC!"));
}

}  // namespace
