/*
 * Checks how the register's information frame is decoded in its short and long layouts, and how it
 * is read over the link. InfoFrame builds a complete frame whose body a fill callback writes, and
 * Demo fills every field. ValueOf looks up a decoded value by field name, so each table row or
 * case names a field and gives the text FromFrame must produce for it. The field tests need no
 * register. The fixture tests send the 'I' command through the link to either the simulated
 * register or scripted byte chunks, then check what Read returns and which prompts it raised.
 */
#include <cstring>
#include <functional>
#include <iterator>

#include "ReadoutFixture.h"
#include "platform/Bytes.h"
#include "readout/RegisterInfo.h"

namespace ri = register_info;

namespace {

// A whole information frame; fill writes the body at short-layout offsets,
// moved on by shift for fields after the NIP.
QByteArray InfoFrame(bool longLayout, const std::function<void(quint8* body, int shift)>& fill) {
  // The body is the frame length less the nine bytes MakeFrame adds around it (the 100-length
  // frame below carries 91 body bytes). The long shift of 7 is the 17-character NIP's extra width
  // over the 10-character one.
  const int length = longLayout ? ri::kLongFrame : ri::kShortFrame;
  QByteArray body(length - 9, '\0');
  fill(reinterpret_cast<quint8*>(body.data()), longLayout ? 7 : 0);
  return MakeFrame(1, quint16(length), 0x8001, 'I', body);
}

// Matches names as decoded UTF-8 so the Polish field names compare correctly, then returns the
// value at that index; QList::value gives an empty string if values is shorter than the field
// list. An unknown name records a failure but still returns an empty string, so the remaining
// checks run.
QString ValueOf(const ri::Info& info, const char* name) {
  const auto& f = ri::Fields();
  for (size_t i = 0; i < f.size(); ++i)
    if (QString::fromUtf8(f[i].name) == QString::fromUtf8(name)) return info.values.value(int(i));
  ADD_FAILURE() << "no field " << name;
  return {};
}

// Each field gets a value that exercises one decoding rule. 150 becomes "1,50" as hundredths, and
// 65535 and 4000000000 need unsigned 16- and 32-bit reads. Dates start with year bytes 20 and 14
// (2014), then month and day, and for the daily report hour and minute: {20,14,12,31,8,5} gives
// "08:05   31-12-2014".
void Demo(quint8* b, int o) {
  bytes::putU16(b, 150);
  memcpy(b + 2, "PAMIEC-001", 10);
  memcpy(b + 12, "UNIK00000001", 12);
  memcpy(b + 24, o ? "PL1234563218ABCDE" : "1234563218", o ? 17 : 10);
  // With the long NIP ending at 24 + 17 = 41, the shifted signature starts right after it, so the
  // offsets leave no gap and no overlap.
  bytes::putU16(b + 34 + o, 4321);
  b[36 + o] = 1;
  b[37 + o] = 0;
  const quint8 write[] = {20, 14, 3, 9};
  memcpy(b + 38 + o, write, 4);
  const quint8 daily[] = {20, 14, 12, 31, 8, 5};
  memcpy(b + 42 + o, daily, 6);
  bytes::putU16(b + 48 + o, 65535);
  b[50 + o] = 0;
  b[51 + o] = 3;
  bytes::putU16(b + 52 + o, 37);
  bytes::putU32(b + 54 + o, 4000000000u);
  b[58 + o] = 2;
  b[59 + o] = 0;
  b[60 + o] = 1;
  b[61 + o] = 2;
  b[62 + o] = 5;
  // The cashier field is 21 bytes wide, since the currency follows at 84; the bytes after the zero
  // must not appear in the value.
  memcpy(b + 63 + o, "Kierownik\0zzz", 13);
  memcpy(b + 84 + o, "PLN", 3);
  const quint8 set[] = {20, 14, 1, 2, 23, 59};
  memcpy(b + 87 + o, set, 6);
  b[93 + o] = 0;  // no change planned; the lines below are still filled
  memcpy(b + 94 + o, "EU\0", 3);
  // Unlike the byte-pair years above, this date's year is a 16-bit number, followed by month, day,
  // hour and minute: {2015, 1, 1, 0, 0} gives "00:00   1-1-2015".
  bytes::putU16(b + 97 + o, 2015);
  const quint8 change[] = {1, 1, 0, 0};
  memcpy(b + 99 + o, change, 4);
  b[103 + o] = 2;
  b[104 + o] = 7;  // outside the list
  b[105 + o] = 1;
  // Only the long body, 115 bytes, has room for the card size at 113, its last two bytes; the
  // short body ends with the USB port at 105.
  if (o) bytes::putU16(b + 106 + o, 2048);
}

// One row per field: its name and the text expected from the short and the long layout.
struct Expect {
  const char* name;
  const char* shortValue;
  const char* longValue;
};

TEST(RegisterInfoFields, EachFieldAtItsOffsetInBothLayouts) {
  const QByteArray s = InfoFrame(false, Demo);
  const QByteArray l = InfoFrame(true, Demo);
  const ri::Info si = ri::FromFrame(reinterpret_cast<const quint8*>(s.constData()), false);
  const ri::Info li = ri::FromFrame(reinterpret_cast<const quint8*>(l.constData()), true);
  const Expect table[] = {
      {"Wersja oprogramowania", "1,50", "1,50"},
      {"Oznaczenie pamięci z programem pracy", "PAMIEC-001", "PAMIEC-001"},
      {"Numer unikatowy", "UNIK00000001", "UNIK00000001"},
      {"NIP", "1234563218", "PL1234563218ABCDE"},
      {"Sygnatura pamięci fiskalnej", "4321", "4321"},
      {"Tryb pracy", "FISKALNY", "FISKALNY"},
      {"Stan pamięci", "OTWARTA", "OTWARTA"},
      {"Data ostatniego zapisu do pamięci fiskalnej", "9-3-2014", "9-3-2014"},
      {"Godzina i data wykonania ostatniego raportu dobowego", "08:05   31-12-2014",
       "08:05   31-12-2014"},
      {"Numer ostatniego raportu dobowego", "65535", "65535"},
      {"Numer nośnika kopii elektronicznej", "Niezainicjowany", "Niezainicjowany"},
      {"Liczba zerowań RAM", "3", "3"},
      {"Liczba wydanych paragonów od ostatniego raportu dobowego", "37", "37"},
      {"Liczba wydanych paragonów od fiskalizacji", "4000000000", "4000000000"},
      {"Sprzedaż rozpoczęta", "TAK", "TAK"},
      {"Tryb serwisowy", "NIE", "NIE"},
      {"Zaprogramowany nagłówek", "TAK", "TAK"},
      {"Ilość zapisów stawek PTU", "2", "2"},
      {"Numer kasy", "5", "5"},
      {"Nazwa zalogowanego kasjera", "Kierownik", "Kierownik"},
      {"Symbol waluty ewidencyjnej", "PLN", "PLN"},
      {"Data zaprogramowania waluty ewidencyjnej", "23:59   2-1-2014", "23:59   2-1-2014"},
      {"Zaprogramowana zmiana waluty ewidencyjnej", "NIE", "NIE"},
      {"Symbol nowej waluty ewidencyjnej", "EU", "EU"},
      {"Data zmiany waluty ewidencyjnej", "00:00   1-1-2015", "00:00   1-1-2015"},
      {"Port COM A", "Skaner", "Skaner"},
      {"Port COM B", "7", "7"},
      {"Port USB", "Komputer PC", "Komputer PC"},
      // The short frame's last two bytes are its checksum and ETX, no card size.
      {"Rozmiar karty kopii elektronicznej", "", "2048"},
  };
  // Equal counts mean every field has a row, so a field added to Fields makes this fail until its
  // expectations are written here.
  EXPECT_EQ(std::size(table), ri::Fields().size());
  for (const Expect& e : table) {
    SCOPED_TRACE(e.name);
    EXPECT_EQ(ValueOf(si, e.name), QString::fromUtf8(e.shortValue));
    EXPECT_EQ(ValueOf(li, e.name), QString::fromUtf8(e.longValue));
  }
  // Byte 93 is 0 in Demo, so no change is planned even though the new currency and its date are
  // filled in and still decoded.
  EXPECT_FALSE(si.changePlanned);
  EXPECT_EQ(ri::Fields()[size_t(ri::ChangePlannedField())].rule, ri::Rule::YesNo);
  // Lines gives "name: value" in field order; index 3 is the NIP, which shows all 17 characters in
  // the long layout.
  EXPECT_EQ(si.Lines().value(0), "Wersja oprogramowania: 1,50");
  EXPECT_EQ(li.Lines().value(3), "NIP: PL1234563218ABCDE");
}

// A change to an otherwise all-zero body, the field it should affect and that field's expected
// text; each case runs in both layouts.
struct RuleCase {
  const char* what;
  std::function<void(quint8*, int)> set;
  const char* name;
  const char* value;
};

TEST(RegisterInfoFields, ValueRules) {
  // Cases with an empty setter show how zero reads. Zero dates give brak, except the currency set
  // date, which prints its zeros. Only mode 1 is FISKALNY, so 0 and 2 both read NIEFISKALNY. COM A
  // 0 is Komputer PC and 3 is Brak, while USB 0 is Brak. Codes outside a list print as digits, as
  // COM B 4 and USB 2 do.
  const RuleCase cases[] = {
      {"version 300", [](quint8* b, int) { bytes::putU16(b, 300); }, "Wersja oprogramowania",
       "3,00"},
      {"version 5", [](quint8* b, int) { bytes::putU16(b, 5); }, "Wersja oprogramowania", "0,05"},
      {"no fiscal write", [](quint8*, int) {}, "Data ostatniego zapisu do pamięci fiskalnej",
       "brak"},
      {"no daily report", [](quint8*, int) {},
       "Godzina i data wykonania ostatniego raportu dobowego", "brak"},
      {"currency set date never brak", [](quint8*, int) {},
       "Data zaprogramowania waluty ewidencyjnej", "00:00   0-0-0"},
      {"no change date", [](quint8*, int) {}, "Data zmiany waluty ewidencyjnej", "brak"},
      {"mode 0", [](quint8*, int) {}, "Tryb pracy", "NIEFISKALNY"},
      {"mode 2", [](quint8* b, int o) { b[36 + o] = 2; }, "Tryb pracy", "NIEFISKALNY"},
      {"memory closed", [](quint8* b, int o) { b[37 + o] = 1; }, "Stan pamięci",
       "ZAMKNIĘTA. TYLKO DO ODCZYTU"},
      {"medium 12", [](quint8* b, int o) { b[50 + o] = 12; }, "Numer nośnika kopii elektronicznej",
       "12"},
      {"COM A PC", [](quint8*, int) {}, "Port COM A", "Komputer PC"},
      {"COM A none", [](quint8* b, int o) { b[103 + o] = 3; }, "Port COM A", "Brak"},
      {"COM B 4", [](quint8* b, int o) { b[104 + o] = 4; }, "Port COM B", "4"},
      {"USB none", [](quint8*, int) {}, "Port USB", "Brak"},
      {"USB 2", [](quint8* b, int o) { b[105 + o] = 2; }, "Port USB", "2"},
      {"cashier 21 characters", [](quint8* b, int o) { memset(b + 63 + o, 'K', 21); },
       "Nazwa zalogowanego kasjera", "KKKKKKKKKKKKKKKKKKKKK"},
      {"change planned", [](quint8* b, int o) { b[93 + o] = 9; },
       "Zaprogramowana zmiana waluty ewidencyjnej", "TAK"},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The same setter serves both layouts because it adds the shift it is given to every offset
    // after the NIP.
    for (bool longLayout : {false, true}) {
      const QByteArray f = InfoFrame(longLayout, c.set);
      const ri::Info info =
          ri::FromFrame(reinterpret_cast<const quint8*>(f.constData()), longLayout);
      EXPECT_EQ(ValueOf(info, c.name), QString::fromUtf8(c.value)) << longLayout;
    }
  }
  // Any non-zero byte 93 counts as planned (9 gives TAK above); this checks the boolean flag
  // itself, here with 1 in the long layout.
  const QByteArray planned = InfoFrame(true, [](quint8* b, int o) { b[93 + o] = 1; });
  EXPECT_TRUE(
      ri::FromFrame(reinterpret_cast<const quint8*>(planned.constData()), true).changePlanned);
}

class RegisterInfoSim : public ReadoutFixture {};

TEST_F(RegisterInfoSim, ReadsBothLayoutsFromTheRegister) {
  // The simulated register answers in the layout chosen by longInfo; received is cleared so each
  // pass checks only its own command.
  for (bool longLayout : {true, false}) {
    SCOPED_TRACE(longLayout);
    engine.options().longInfo = longLayout;
    received.clear();
    const std::optional<ri::Info> info = ri::Read(link);
    ASSERT_TRUE(info.has_value()) << prompts.texts().join('|').toStdString();
    EXPECT_EQ(info->longLayout, longLayout);
    // Bytes 2 and 3 hold the frame length, 0x0b = 11 for these 11 bytes; this single entry shows
    // the long information frame that comes back is not acknowledged.
    EXPECT_EQ(received, QList<QByteArray>{"02 01 0b 00 01 80 49 00 00 c2 03"});  // 'I', no ack
    EXPECT_EQ(ValueOf(*info, "NIP"), "1234563218");
    EXPECT_EQ(ValueOf(*info, "Wersja oprogramowania"), "1,50");
    EXPECT_EQ(ValueOf(*info, "Godzina i data wykonania ostatniego raportu dobowego"),
              "21:05   8-12-2026");
    EXPECT_EQ(ValueOf(*info, "Numer ostatniego raportu dobowego"), "312");
    EXPECT_EQ(ValueOf(*info, "Symbol waluty ewidencyjnej"), "PLN");
    EXPECT_EQ(ValueOf(*info, "Port USB"), "Komputer PC");
    // The short layout has no card size field, so its value is empty.
    EXPECT_EQ(ValueOf(*info, "Rozmiar karty kopii elektronicznej"), longLayout ? "2048" : "");
  }
  EXPECT_TRUE(prompts.shown().isEmpty());
}

class RegisterInfoScripted : public ScriptedReadoutFixture {};

TEST_F(RegisterInfoScripted, ShortOrCutOrStrangeAnswersFillNothing) {
  const QByteArray whole = InfoFrame(true, Demo);
  // Each inner list is every chunk delivered for one Read. The cut long frame stops at 115 bytes,
  // the short layout's size, but still fails because its header announced 124. The short one stops
  // at 114.
  const QList<QList<QByteArray>> bad = {
      {},                                                      // silence
      {whole.left(3)},                                         // 3 bytes
      {whole.left(4), whole.mid(4, 111)},                      // a long frame cut at 115 bytes
      {InfoFrame(false, Demo).left(4), QByteArray(110, 'x')},  // short frame one byte short
      {MakeFrame(1, 100, 0x8001, 'I', QByteArray(91, 'x'))},   // neither 115 nor 124
  };
  for (const auto& script : bad) {
    prompts.clear();
    // One script per Read, so each failure starts from its own chunks and a cleared prompt log.
    answers = {script};
    EXPECT_FALSE(ri::Read(link).has_value());
    // Every kind of bad answer ends in the same single message and no value.
    EXPECT_EQ(prompts.messages(), QStringList{"Brak komunikacji"});
  }
  // Nothing was ever acknowledged.
  EXPECT_FALSE(device.wire().toHex(' ').contains("02 01 0a 00 01 00 06"));
}

TEST_F(RegisterInfoScripted, TheFirstFourBytesThenTheRestInAnyChunks) {
  const QByteArray whole = InfoFrame(false, Demo);
  // The four header bytes, which include the length, arrive apart from the rest, and the frame
  // must still decode.
  answers = {{whole.left(4), whole.mid(4)}};
  const std::optional<ri::Info> info = ri::Read(link);
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(ValueOf(*info, "Port COM B"), "7");
  EXPECT_TRUE(prompts.shown().isEmpty());
}

}  // namespace
