/*
 * Tests BaseCurrencyEditor, which either converts every amount and rate in the image by a ratio
 * (ChangeInBase) or sends a base-currency change to the register (ChangeInRegister). The fixture
 * writes goods, two currencies, three discounts and one packaging record into the image. It gives
 * the editor a getter and a counting setter for the currency symbol. The tests check truncated
 * amounts and rates rounded to eight digits. They also check that each refusal leaves the image
 * byte-identical with no symbol set, the bytes of the 'E' frame, and which register replies
 * produce a prompt.
 */
#include <QFile>

#include "EditorFixture.h"
#include "ScriptedAnswers.h"
#include "editors/BaseCurrencyEditor.h"
#include "editors/TableRecords.h"
#include "image/ImageLayout.h"
#include "image/NewImage.h"
#include "platform/Cp1250.h"

namespace {

// Message expected for every rate that ChangeInBase cannot parse or accept.
const QString kBadRate = QString::fromUtf8(CurrencyRate::kNotConverted);

class BaseCurrencyEditorTest : public EditorFixture {
 protected:
  // Goods 2 and discount 3 sit near the top of the eight-digit range, so any limit on results
  // shows. Currency 1 is 4,1567000 (mantissa 41567000, 7 decimals) and currency 3 is 0,011234567.
  BaseCurrencyEditorTest() {
    Put(1, QStringLiteral("Chleb"), 101);  // odd hundredths
    Put(2, QStringLiteral("Samochód"), 99999999);
    Put(3, QStringLiteral("Guma"), 100);
    Currency(1, "Euro", 41567000, 7, "EUR");
    Currency(3, "Forint", 11234567, 9, "HUF");
    Discount(1, "Stały klient", 0, 1050);  // 10,50 %
    Discount(2, "Bon", 1, 2001);           // 20,01
    Discount(3, "Hurt", 1, 99999998);
    Packaging(1, "Butelka", 51);
  }
  // Each helper encodes a record with its table layout and writes it at the table's slot offset. A
  // failing ASSERT_TRUE inside a void helper ends only the helper, not the test.
  void Currency(int n, const char* name, qint32 m, quint8 d, const char* symbol) {
    CurrencyRecord r;
    r.Number = quint8(n);
    r.Name = QString::fromUtf8(name);
    r.Mantissa = m;
    r.Decimals = d;
    r.Symbol = QString::fromUtf8(symbol);
    ASSERT_TRUE(image.WriteBytes(image::kCurrencies.recordOffset(n),
                                 EncodeTableRecord(kCurrencyLayout, CurrencyRecord::kSize, r)));
  }
  void Discount(int n, const char* name, quint8 type, qint32 value) {
    DiscountRecord r;
    r.Number = quint8(n);
    r.Name = QString::fromUtf8(name);
    r.Type = type;
    r.Value = value;
    ASSERT_TRUE(image.WriteBytes(image::kDiscounts.recordOffset(n),
                                 EncodeTableRecord(kDiscountLayout, DiscountRecord::kSize, r)));
  }
  void Packaging(int n, const char* name, qint32 price) {
    PackagingRecord r;
    r.Number = quint8(n);
    r.Name = QString::fromUtf8(name);
    r.Price = price;
    ASSERT_TRUE(image.WriteBytes(image::kPackaging.recordOffset(n),
                                 EncodeTableRecord(kPackagingLayout, PackagingRecord::kSize, r)));
  }
  qint32 Price(int n) { return image.ReadGoodsRecord(n).Price; }
  // Reads the rate back as a 32-bit mantissa at record offset 22 and a decimals byte at offset 26.
  CurrencyRate Rate(int n) {
    const int at = image::kCurrencies.recordOffset(n);
    return {image.ReadI32(at + 22), image.ReadByte(at + 26)};
  }
  qint32 DiscountValue(int n) { return image.ReadI32(image::kDiscounts.recordOffset(n) + 24); }
  qint32 Halo(int i) { return image.ReadI32(image::HaloOffset(i)); }

  QString current = QStringLiteral("PLN");
  int symbolSets = 0;
  // The setter stores the new symbol and counts its calls, so tests can tell whether a refusal
  // left the symbol untouched.
  BaseCurrencyEditor editor{session, [this] { return current; },
                            [this](const QString& s) {
                              current = s;
                              ++symbolSets;
                            }};
};

// The ratio is accepted with a dot. Amounts are cut, not rounded: 101 gives 50, 99999999 gives
// 49999999, discount 2001 gives 1000 and packaging 51 gives 25. Halo slot 0 keeps its 777 while
// slots 1..9 become half their defaults. The prompt shows the symbol padded to " EU", hence the
// double space.
TEST_F(BaseCurrencyEditorTest, HalfConvertsEveryAmountExactly) {
  ASSERT_TRUE(image.WriteI32(image::HaloOffset(0), 777));
  const auto r = editor.ChangeInBase(QStringLiteral("0.5"), QStringLiteral("EU"));
  EXPECT_TRUE(r.closes);
  EXPECT_EQ(
      prompts.texts(),
      QStringList{QString::fromUtf8("Zamieniono walutę ewidencyjną na  EU. Kurs wymiany: 0,5")});
  EXPECT_EQ(Price(1), 50);
  EXPECT_EQ(Price(2), 49999999);
  EXPECT_EQ(Price(3), 50);
  EXPECT_EQ(Rate(1), (CurrencyRate{20783500, 7}));
  EXPECT_EQ(Rate(1).Text(), QStringLiteral("2,0783500"));
  // 0,011234567 / 2 = 0,0056172835, half up to 8 digits.
  EXPECT_EQ(Rate(3), (CurrencyRate{56172835, 10}));
  EXPECT_EQ(DiscountValue(1), 1050);  // a percentage is no amount
  EXPECT_EQ(DiscountValue(2), 1000);
  EXPECT_EQ(DiscountValue(3), 49999999);
  EXPECT_EQ(image.ReadI32(image::kPackaging.recordOffset(1) + 43), 25);
  EXPECT_EQ(Halo(0), 777);
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(Halo(i), new_image::kHaloDefaults[i] / 2) << i;
  // Free slots stay all zero.
  for (int n : {2, 4, 10, 20})
    EXPECT_EQ(image.ReadBytes(image::kCurrencies.recordOffset(n), 30), QByteArray(30, '\0')) << n;
  EXPECT_EQ(image.ReadBytes(image::kGoods.recordOffset(4), 68), QByteArray(68, '\0'));
  EXPECT_EQ(modifiedMarks, 1);
}

// A two-letter symbol is padded on the left to three characters. Only the changed-symbol bytes
// take it, while the original symbol stays PLN. Reading the file at image.Path() shows the change
// reached disk.
TEST_F(BaseCurrencyEditorTest, SymbolIsWrittenPaddedAndReadBackAfterReopening) {
  ASSERT_TRUE(editor.ChangeInBase(QStringLiteral("4,1567"), QStringLiteral("EU")).closes);
  EXPECT_EQ(current, QStringLiteral(" EU"));
  EXPECT_EQ(image.ReadBytes(image::kChangedCurrencySymbolAt, 3), QByteArray(" EU"));
  EXPECT_EQ(image.ReadBytes(image::kCurrencySymbolAt, 3), QByteArray("PLN"));
  QFile stored(image.Path());
  ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
  EXPECT_EQ(new_image::CurrencySymbolOf(stored.readAll()), QStringLiteral(" EU"));
  EXPECT_EQ(editor.RatioCaption(QStringLiteral("USD")), QStringLiteral("(USD/ EU)"));
}

// The image is restored from fresh before each row, so the rates never compound. Products are
// truncated: 0,29 x 999999,99 = 289999,9971 becomes 28999999, and 0,001 x 1,01 becomes 0. Under
// rate 43, goods 2 stops at 99999999 and the 999999,98 discount stays 99999998.
TEST_F(BaseCurrencyEditorTest, RatesAreComputedExactlyAndClamped) {
  struct Case {
    const char* rate;
    qint32 goods1, goods2, goods3;  // 1,01; 999999,99; 1,00
    qint32 bigDiscount;             // 999999,98
  };
  const Case cases[] = {
      {"0,29", 29, 28999999, 29, 28999999},  // 0,29 x 1,00 stays 29
      {"43", 4343, 99999999, 4300, 99999998},
      {"1", 101, 99999999, 100, 99999998},
      {"0,001", 0, 99999, 0, 99999},
  };
  const QByteArray fresh = image.Bytes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    ASSERT_TRUE(image.Replace(fresh));
    prompts.clear();
    ASSERT_TRUE(editor.ChangeInBase(QString::fromUtf8(c.rate), QStringLiteral("USD")).closes);
    EXPECT_EQ(Price(1), c.goods1);
    EXPECT_EQ(Price(2), c.goods2);
    EXPECT_EQ(Price(3), c.goods3);
    EXPECT_EQ(DiscountValue(3), c.bigDiscount);
  }
}

// Empty fields only set markers and show no prompt. Zero, negative, malformed or ten-digit rates
// show kBadRate. Rate 2 turns currency 5's 500000,00 into 1000000,00, beyond 999999,99, so the
// whole change is refused. After every case the image must equal the bytes taken before.
TEST_F(BaseCurrencyEditorTest, RefusalsChangeNothing) {
  Currency(5, "Dolar zimbabwe", 50000000, 2, "ZWL");  // 500000,00
  struct Case {
    const char* rate;
    const char* symbol;
    unsigned markers;
    QString message;
  };
  const Case cases[] = {
      {"", "EU", BaseCurrencyEditor::kMarkRate, {}},
      {"", "", BaseCurrencyEditor::kMarkRate | BaseCurrencyEditor::kMarkSymbol, {}},
      {"2", "", BaseCurrencyEditor::kMarkSymbol, {}},
      {"0", "EU", 0, kBadRate},
      {"-1", "EU", 0, kBadRate},
      {"0,000", "EU", 0, kBadRate},
      {"abc", "EU", 0, kBadRate},
      {"1,5,5", "EU", 0, kBadRate},
      {"1234567890", "EU", 0, kBadRate},
      {"2", "EU", 0,
       QString::fromUtf8("Kurs waluty ZWL po przeliczeniu przekracza 999999,99. Bazy nie "
                         "zmieniono.")},
  };
  const QByteArray before = image.Bytes();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rate) + "/" + c.symbol);
    prompts.clear();
    const auto r = editor.ChangeInBase(QString::fromUtf8(c.rate), QString::fromUtf8(c.symbol));
    EXPECT_FALSE(r.closes);
    EXPECT_EQ(r.markers, c.markers);
    EXPECT_EQ(prompts.texts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
    EXPECT_TRUE(image.Bytes() == before);
  }
  EXPECT_EQ(symbolSets, 0);
  EXPECT_EQ(modifiedMarks, 0);
}

// With the connection state set to Online, the editor shows kNoBase and converts nothing.
TEST_F(BaseCurrencyEditorTest, WithoutABaseNothingIsConverted) {
  state = ConnectionState::Online;
  const QByteArray before = image.Bytes();
  EXPECT_FALSE(editor.ChangeInBase(QStringLiteral("0,5"), QStringLiteral("EU")).closes);
  EXPECT_EQ(prompts.texts(), QStringList{QString::fromUtf8(BaseCurrencyEditor::kNoBase)});
  EXPECT_TRUE(image.Bytes() == before);
  EXPECT_EQ(symbolSets, 0);
}

TEST_F(BaseCurrencyEditorTest, RateRoundingKeepsEightDigitsHalfUp) {
  const auto half = *BaseCurrencyEditor::ParseRatio(QStringLiteral("0,25"));
  // 1,0000005 x 0,25 = 0,250000125: the ninth digit 5 rounds up.
  EXPECT_EQ(BaseCurrencyEditor::ScaleRate({10000005, 7}, half), (CurrencyRate{25000013, 8}));
  // 99999999 rounded up carries into a ninth digit: one decimal less.
  const auto r = *BaseCurrencyEditor::ParseRatio(QStringLiteral("1,000000001"));
  // 999999,99 x 1,000000001 = 999999,990999..., which rounds back to 99999999 at two decimals.
  EXPECT_EQ(BaseCurrencyEditor::ScaleRate({99999999, 2}, r), (CurrencyRate{99999999, 2}));
  const auto tiny = *BaseCurrencyEditor::ParseRatio(QStringLiteral("1,00000001"));
  EXPECT_EQ(BaseCurrencyEditor::ScaleRate({99999999, 3}, tiny), (CurrencyRate{10000000, 2}));
  // 999999,99 is the most; the mantissa always fits 32 bits.
  const auto big = *BaseCurrencyEditor::ParseRatio(QStringLiteral("999999999"));
  // 0,1 x 999999999 = 99999999,9, far above 999999,99, so ScaleRate returns an empty result.
  EXPECT_FALSE(BaseCurrencyEditor::ScaleRate({10000000, 8}, big));
  // 0,999999999 rounds to 1,0000000.
  EXPECT_EQ(BaseCurrencyEditor::ScaleRate({10000000, 16}, big), (CurrencyRate{10000000, 7}));
}

// The dot is accepted here too. 4.1567 is sent as mantissa 41567000 (18 43 7a 02, low byte first)
// and 7 decimals. Byte 15 is 01 and byte 16 holds the bool argument. The year sits low byte first
// at 17..18, with month and day at 19 and 20. The simulated register records EUR as its base
// currency, and the image stays unchanged.
TEST_F(BaseCurrencyEditorTest, ChangeInRegisterSendsTheFrameAndLeavesTheBase) {
  const QByteArray before = image.Bytes();
  const QDate today = model.now().date();
  auto r = editor.ChangeInRegister(QStringLiteral("4.1567"), QStringLiteral("EUR"), true, today);
  EXPECT_EQ(r.reply, ReplyDone);
  EXPECT_TRUE(prompts.shown().isEmpty());
  EXPECT_EQ(model.baseCurrency, QByteArray("EUR"));
  const QByteArray f = ReceivedWithCommand('E').value(0);
  ASSERT_EQ(f.size(), 23);
  EXPECT_EQ(f.mid(7, 5).toHex(' '), QByteArray("18 43 7a 02 07"));  // 41567000, 7
  EXPECT_EQ(f.mid(15, 2).toHex(' '), QByteArray("01 01"));
  EXPECT_EQ(quint8(f[17]) | quint8(f[18]) << 8, today.year());
  EXPECT_EQ(f[19], today.month());
  EXPECT_EQ(f[20], today.day());
  EXPECT_TRUE(image.Bytes() == before);

  // EU goes as a space and EU; the register wants three letters and says so.
  received.clear();
  r = editor.ChangeInRegister(QStringLiteral("4,1567"), QStringLiteral("EU"), false,
                              today.addDays(3));
  EXPECT_EQ(r.reply, ReplyError);
  // Bytes 12..14 of the 'E' frame hold the symbol, and byte 16 holds the false argument.
  EXPECT_EQ(ReceivedWithCommand('E').value(0).mid(12, 3), QByteArray(" EU"));
  EXPECT_EQ(ReceivedWithCommand('E').value(0)[16], 0);
  EXPECT_EQ(prompts.texts(),
            QStringList{QString::fromUtf8("Błąd 34: Za krótki symbol waluty (musi być 3 znaki) "
                                          "lub symbol waluty już występuje w bazie")});

  // 0,5 is 05000000: the register counts seven digits.
  prompts.clear();
  r = editor.ChangeInRegister(QStringLiteral("0,5"), QStringLiteral("USD"), false, today);
  EXPECT_EQ(r.reply, ReplyError);
  EXPECT_EQ(prompts.texts(),
            QStringList{QString::fromUtf8(
                "Błąd 33: Za mała wartość kursu waluty (minimum 8 cyfrowa liczba)")});
}

// Each input is refused before sending. Empty fields set markers. A leading zero ("05"), a missing
// integer part (",5") and trailing junk each show CurrencyRate::kBadRate, and reply is left falsy.
TEST_F(BaseCurrencyEditorTest, ChangeInRegisterRefusesInputBeforeSending) {
  struct Case {
    const char* rate;
    const char* symbol;
    unsigned markers;
    const char* message;
  };
  const Case cases[] = {
      {"", "EUR", BaseCurrencyEditor::kMarkRate, nullptr},
      {"4", "", BaseCurrencyEditor::kMarkSymbol, nullptr},
      {"05", "EUR", 0, CurrencyRate::kBadRate},
      {",5", "EUR", 0, CurrencyRate::kBadRate},
      {"4,1x", "EUR", 0, CurrencyRate::kBadRate},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    prompts.clear();
    const auto r = editor.ChangeInRegister(QString::fromUtf8(c.rate), QString::fromUtf8(c.symbol),
                                           false, QDate(2030, 1, 1));
    EXPECT_FALSE(r.reply);
    EXPECT_EQ(r.markers, c.markers);
    EXPECT_EQ(prompts.texts(),
              c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
  }
  EXPECT_TRUE(ReceivedWithCommand('E').isEmpty());
}

class BaseCurrencyAnswersTest : public ScriptedAnswers {};

// Ok and Done pass silently. A register error shows the numbered error text. No answer and a
// malformed status frame both show kCommunication. After NotReady the editor sleeps kReplyWaitMs,
// then reads the Done. ChangeInRegister runs here with both symbol callbacks empty.
TEST_F(BaseCurrencyAnswersTest, OnlyFailuresAreSaid) {
  struct Case {
    const char* title;
    QList<QByteArray> answer;
    ReplyResult result;
    const char* message;
  };
  const Case cases[] = {
      {"ok", {Ok()}, ReplyOk, nullptr},
      {"done", {Done()}, ReplyDone, nullptr},
      {"error", {Error(83)}, ReplyError, "Błąd 83: Data wsteczna"},
      {"silence", {}, ReplyFailed, BaseCurrencyEditor::kCommunication},
      {"bad frame", {Status(6, 1)}, ReplyBadFrame, BaseCurrencyEditor::kCommunication},
      {"not ready, then done", {NotReady(), Done()}, ReplyDone, nullptr},
  };
  BaseCurrencyEditor editor(session, {}, {});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    prompts.clear();
    // Sleeps already recorded are skipped, so only sleeps made during this case are searched.
    const qsizetype sleeps = clock.sleeps().size();
    AnswerNext(c.answer);
    const auto r = editor.ChangeInRegister(QStringLiteral("4,1567"), QStringLiteral("EUR"), false,
                                           QDate(2030, 1, 1));
    EXPECT_EQ(r.reply, c.result);
    EXPECT_EQ(prompts.texts(),
              c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
    EXPECT_EQ(clock.sleeps().mid(sleeps).contains(BaseCurrencyEditor::kReplyWaitMs),
              c.answer.value(0) == NotReady());
  }
}

}  // namespace
