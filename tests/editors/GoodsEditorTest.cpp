/*
 * Drives the goods editor against the shared editor fixture, which supplies the database image,
 * recorded prompts, a count of modified marks, a simulated register with injectable faults and a
 * recording clock. Add is checked case by case for which check refuses a form, the exact message
 * shown, the hundredths it stores and that a refusal leaves every image byte as it was. Further
 * tests cover the full record written, the next free number, row texts, search, deletion with its
 * quick-key cleanup, sending with waits and errors, and the name-key helpers that duplicate
 * detection relies on.
 */
#include <QStringList>
#include <functional>

#include "editors/EditorFixture.h"
#include "editors/GoodsEditor.h"
#include "editors/GoodsFields.h"
#include "editors/QuickKeyRefs.h"
#include "image/ImageLayout.h"
#include "link/Frame.h"
#include "link/RegisterErrorTable.h"
#include "platform/Bytes.h"

namespace {

using Status = GoodsEditor::AddResult::Status;

// The editor is built on the fixture's session, so whatever it stores lands in the same image the
// assertions read back.
class GoodsEditorTest : public EditorFixture {
 protected:
  GoodsEditor editor{session};
};

// Sets only the three required text fields; every other field keeps its GoodsForm default.
GoodsForm Form(const QString& number, const QString& name, const QString& price) {
  GoodsForm f;
  f.number = number;
  f.name = name;
  f.price = price;
  return f;
}

// Seeds a record directly, bypassing the editor's checks, with price 100 and group 1; the
// ASSERT_TRUE here only returns from this helper, not from the calling test.
void PutIn(TDatabaseImage& image, int n, const QString& name) {
  GoodsRecord r;
  r.Number = quint16(n);
  r.Name = name;
  r.Price = 100;
  r.Group = 1;
  ASSERT_TRUE(image.WriteGoodsRecord(r));
}

// One row of the Add table: an empty `before` seeds nothing, and `storedPrice` is only compared
// when the expected status is Stored.
struct AddCase {
  const char* title;
  GoodsForm form;
  std::function<void(TDatabaseImage&)> before;  // records already in the base
  const char* message;                          // nullptr: no message
  Status status;
  int storedPrice = -1;  // price of the stored record (hundredths), when stored
};

// Seeds slot 7 under an upper-case, hyphenated spelling, so the duplicate case only passes when
// name keys ignore case and the hyphen.
void Chleb7(TDatabaseImage& image) {
  PutIn(image, 7, "CHLEB-RAZOWY");
}
// Fixed and WithBarcode take the form by value and return the changed copy, so they can wrap Form
// calls inside the case initializer.
GoodsForm Fixed(GoodsForm f) {
  f.fixedPrice = true;
  return f;
}
GoodsForm WithBarcode(GoodsForm f, const QString& code) {
  f.barcode = code;
  return f;
}

}  // namespace

TEST_F(GoodsEditorTest, AddChecksInTheirOrderWithTheirMessages) {
  // A name made of nothing but spaces is refused with the same message whether it is one space or
  // 42.
  const QString spaces42(42, QLatin1Char(' '));
  // Worked prices in hundredths: "12.5" gives 1250, so a point is accepted as well as a comma;
  // "0,001" gives 0; "999999,99" gives 99999999 and is the largest stored; "42949673" times 100 is
  // 4294967300, past the 4294967295 a 32-bit value holds. "same number replaces" stores over slot
  // 7 even though its name matches, so the duplicate check skips the record at the form's own
  // number. "ŻÓŁĆ!" in slot 2 matches "żółć", so the key upper-cases Polish letters and drops the
  // "!".
  const AddCase cases[] = {
      {"empty number", Form("", "Bułka", "1,00"), {}, nullptr, Status::MissingFields},
      {"empty name", Form("3", "", "1,00"), {}, nullptr, Status::MissingFields},
      {"empty price", Form("3", "Bułka", ""), {}, nullptr, Status::MissingFields},
      {"number 0", Form("0", "Bułka", "1,00"), {}, GoodsEditor::kBadNumber, Status::Refused},
      {"number 2001", Form("2001", "Bułka", "1,00"), {}, GoodsEditor::kBadNumber, Status::Refused},
      {"number text", Form("1a", "Bułka", "1,00"), {}, GoodsEditor::kBadNumber, Status::Refused},
      {"one space", Form("3", " ", "1,00"), {}, GoodsEditor::kSpacesName, Status::Refused},
      {"a letter the register lacks",
       Form("3", "Bułka→", "1,00"),
       {},
       "Znak „→” nie występuje w stronie kodowej kasy (Windows-1250) i nie może zostać "
       "zapisany. Usuń go lub zastąp innym znakiem.",
       Status::Refused},
      {"42 spaces", Form("3", spaces42, "1,00"), {}, GoodsEditor::kSpacesName, Status::Refused},
      {"duplicate of 7", Form("8", "Chleb razowy", "1,00"), Chleb7,
       "Towar Chleb razowy jest już zapisany w bazie pod numerem 7", Status::Refused},
      {"same number replaces", Form("7", "Chleb razowy", "3,20"), Chleb7, nullptr, Status::Stored,
       320},
      {"Polish letters in the key", Form("8", "żółć", "1,00"),
       [](TDatabaseImage& i) { PutIn(i, 2, "ŻÓŁĆ!"); },
       "Towar żółć jest już zapisany w bazie pod numerem 2", Status::Refused},
      {"price 12.5", Form("3", "Bułka", "12.5"), {}, nullptr, Status::Stored, 1250},
      {"price 0,001", Form("3", "Bułka", "0,001"), {}, nullptr, Status::Stored, 0},
      {"price 999999,99", Form("3", "Bułka", "999999,99"), {}, nullptr, Status::Stored, 99999999},
      {"price 1000000",
       Form("3", "Bułka", "1000000"),
       {},
       GoodsEditor::kPriceRange,
       Status::Refused},
      {"price beyond 32 bits",
       Form("3", "Bułka", "42949673"),
       {},
       GoodsEditor::kPriceRange,
       Status::Refused},
      {"negative price", Form("3", "Bułka", "-1"), {}, GoodsEditor::kPriceRange, Status::Refused},
      {"price text", Form("3", "Bułka", "12,5zł"), {}, GoodsEditor::kBadPrice, Status::Refused},
      {"price inf", Form("3", "Bułka", "inf"), {}, GoodsEditor::kBadPrice, Status::Refused},
      {"fixed price 0",
       Fixed(Form("3", "Bułka", "0,00")),
       {},
       GoodsEditor::kFixedZero,
       Status::Refused},
      {"free price 0", Form("3", "Bułka", "0,00"), {}, nullptr, Status::Stored, 0},
      {"barcode letters",
       WithBarcode(Form("3", "Bułka", "1,00"), "59012x"),
       {},
       GoodsEditor::kBadBarcode,
       Status::Refused},
  };
  for (const AddCase& c : cases) {
    SCOPED_TRACE(c.title);
    // Each case starts from a freshly built image, so records stored by earlier cases cannot turn
    // later ones into duplicates.
    ASSERT_TRUE(image.Replace(new_image::Build(1, QStringLiteral("PLN"))));
    if (c.before) c.before(image);
    // Prompts and marks are reset after seeding, so the assertions count only what this Add did.
    prompts.clear();
    modifiedMarks = 0;
    // The snapshot is taken after seeding, so a refusal is checked against the whole image byte
    // for byte.
    const QByteArray imageBefore = image.Bytes();

    const GoodsEditor::AddResult r = editor.Add(c.form);

    EXPECT_EQ(r.status, c.status);
    // Missing-field cases expect no prompt at all; their hints come back in the result flags
    // instead.
    EXPECT_EQ(prompts.messages(),
              c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
    if (c.status == Status::Stored) {
      // Only Stored cases reach here, and their number texts all parse, so toInt picks the slot
      // that was written.
      const GoodsRecord stored = image.ReadGoodsRecord(c.form.number.toInt());
      EXPECT_EQ(stored.Name, c.form.name);
      EXPECT_EQ(stored.Price, c.storedPrice);
      // A store marks the base modified exactly once.
      EXPECT_EQ(modifiedMarks, 1);
    } else {
      EXPECT_EQ(image.Bytes(), imageBefore) << "a refusal writes nothing";
      EXPECT_EQ(modifiedMarks, 0);
    }
  }
}

TEST_F(GoodsEditorTest, MissingFieldsRaiseTheirHintsTogether) {
  // All three required fields are missing at once, so all three hint flags must be set together,
  // with nothing shown in a dialog.
  const auto r = editor.Add(Form("", "", ""));
  EXPECT_TRUE(r.needNumber && r.needName && r.needPrice);
  EXPECT_TRUE(prompts.shown().isEmpty());
}

// Worked encodings: ptu 1 is stored as letter 'B', "24,99" as 2499, barcode "590123" left-padded
// with seven zeros to 13 digits, the group sentinel -1 as 0, and the two booleans as 1 and 0.
// Slots 1 and 2 are also free, yet nextNumber is 5, so the search runs upward from the stored
// number 3 and skips the used slot 4.
TEST_F(GoodsEditorTest, StoredRecordCarriesEveryFieldAndTheNextFreeNumber) {
  Put(4, "Mleko");
  GoodsForm f = Form("3", "Ser żółty", "24,99");
  f.barcode = "590123";
  f.ptu = 1;
  f.group = -1;  // no group selected
  f.tandem = 2;
  f.halo = 9;
  f.unit = 3;
  f.fixedPrice = true;
  f.wholePieces = false;
  const auto r = editor.Add(f);
  ASSERT_EQ(r.status, Status::Stored);
  GoodsRecord want;
  want.Number = 3;
  want.Name = "Ser żółty";
  want.PtuLetter = 'B';
  want.Price = 2499;
  want.Barcode = "0000000590123";
  want.Group = 0;
  want.Tandem = 2;
  want.FixedPrice = 1;
  want.WholePieces = 0;
  want.HaloIndex = 9;
  want.Unit = 3;
  EXPECT_EQ(image.ReadGoodsRecord(3), want);
  EXPECT_EQ(r.nextNumber, 5) << "4 is used";
}

TEST_F(GoodsEditorTest, FullBaseReplacesButHasNoNextNumber) {
  // Numbers 1 to 2000 are the whole valid range, since 0 and 2001 are refused, so every slot is
  // filled.
  for (int n = 1; n <= 2000; ++n) Put(n, "Towar " + QString::number(n));
  EXPECT_EQ(editor.Rows().size(), 2000u);
  EXPECT_EQ(GoodsEditor::FreeCount(2000), 0);
  // Replacing an existing number is still allowed when the base is full; only the next-number hint
  // is absent.
  const auto r = editor.Add(Form("1999", "Nowy towar", "1,00"));
  EXPECT_EQ(r.status, Status::Stored);
  EXPECT_FALSE(r.nextNumber.has_value());
}

TEST_F(GoodsEditorTest, SearchIgnoresCaseAndEmptyTextShowsAll) {
  Put(1, "Chleb razowy");
  Put(2, "Bułka");
  Put(3, "Razowiec żytni");
  auto numbers = [](const std::vector<GoodsRow>& rows) {
    QList<int> n;
    for (const auto& r : rows) n << r.number;
    return n;
  };
  // Matching ignores case, including Polish letters ("ŻYT" finds "żytni"), and results come back
  // ordered by number.
  EXPECT_EQ(numbers(editor.Search("rAZ")), (QList<int>{1, 3}));
  EXPECT_EQ(numbers(editor.Search("ŻYT")), (QList<int>{3}));
  EXPECT_TRUE(editor.Search("kawa").empty());
  EXPECT_EQ(numbers(editor.Search("")), (QList<int>{1, 2, 3}));
}

// Slot 2 of the packaging table gets a name padded with NUL to 42 bytes, so Tandem 2 should show
// that name in cell 6.
TEST_F(GoodsEditorTest, RowShowsReferencedNamesAndNoneTexts) {
  image.WriteByte(image::kPackaging.recordOffset(2), 2);
  image.WriteTextPadded(image::kPackaging.recordOffset(2) + 1, "Butelka zwrotna", '\0', 42);
  GoodsRecord r = Goods(12, "Piwo jasne", 350);
  r.Tandem = 2;
  r.HaloIndex = 4;
  r.FixedPrice = 1;
  r.Barcode = "5901234123457";
  ASSERT_TRUE(image.WriteGoodsRecord(r));
  const GoodsRow row = editor.Rows().at(0);
  // Cells in order: number, name, PTU letter, price "3,50" from 350 hundredths, barcode, group
  // number with its name, tandem name, fixed price, whole pieces, halo index, and unit, which
  // shows "Brak" when left at its default.
  const std::array<QString, GoodsRow::kColumns> want{
      "12",  "Piwo jasne", "A", "3,50", "5901234123457", "1 Grupa podstawowa", "Butelka zwrotna",
      "Tak", "Tak",        "4", "Brak"};
  EXPECT_EQ(row.cells, want);
  // Zeroed references show as "Brak", except the group, which shows a bare "0"; WholePieces 0
  // reads "Nie", and unit 7 is shown as a plain number.
  r.Group = 0;
  r.Tandem = 0;
  r.HaloIndex = 0;
  r.Unit = 7;
  r.WholePieces = 0;
  ASSERT_TRUE(image.WriteGoodsRecord(r));
  const GoodsRow bare = editor.Rows().at(0);
  EXPECT_EQ(bare.cells[5], "0");
  EXPECT_EQ(bare.cells[6], "Brak");
  EXPECT_EQ(bare.cells[8], "Nie");
  EXPECT_EQ(bare.cells[9], "Brak");
  EXPECT_EQ(bare.cells[10], "7");
}

TEST_F(GoodsEditorTest, DeleteZeroesTheRecordAndItsQuickKeyEntriesOnly) {
  Put(5, "Kawa");
  Put(6, "Herbata");
  // Cashier 2, key 3 sells 6, 5, 6 and 9; key 4 sells only 9.
  const int key = image::QuickKeyOffset(2, 3);
  // A quick-key record is 34 bytes: two leading bytes, an entry count at byte 2, then entries of 6
  // bytes each (a u16 goods number and a u32 quantity) starting at byte 3; quantities here are
  // 10000, 20000, 30000 and 40000.
  QByteArray rec(34, '\0');
  rec[0] = 2;
  rec[1] = 3;
  rec[2] = 4;
  const int goods[] = {6, 5, 6, 9};
  for (int e = 0; e < 4; ++e) {
    bytes::putU16(reinterpret_cast<quint8*>(rec.data()) + 3 + e * 6, quint16(goods[e]));
    bytes::putU32(reinterpret_cast<quint8*>(rec.data()) + 5 + e * 6, quint32(10000 * (e + 1)));
  }
  image.WriteBytes(key, rec);
  QByteArray other = rec;
  other[1] = 4;
  other[2] = 1;
  // The entry area (bytes 3 to 26) is cleared, and a single entry for goods 9 with quantity 0 is
  // written.
  other.replace(3, 24, QByteArray(24, '\0'));
  bytes::putU16(reinterpret_cast<quint8*>(other.data()) + 3, 9);
  image.WriteBytes(image::QuickKeyOffset(2, 4), other);
  const QByteArray otherBefore = image.ReadBytes(image::QuickKeyOffset(2, 4), 34);

  // Goods 6 appears twice on key 3, at entries 0 and 2; both must go.
  ASSERT_TRUE(editor.Delete(6));

  EXPECT_FALSE(image.IsGoodsSlotUsed(6));
  EXPECT_EQ(image.ReadBytes(image::kGoods.recordOffset(6), 68), QByteArray(68, '\0'));
  EXPECT_TRUE(image.IsGoodsSlotUsed(5));
  const QByteArray after = image.ReadBytes(key, 34);
  const auto* p = reinterpret_cast<const quint8*>(after.constData());
  // The two survivors, 5/20000 and 9/40000, are packed to the front in their old order; goods 9
  // stays even though no record for it exists.
  EXPECT_EQ(p[2], 2) << "count follows the entries left";
  EXPECT_EQ(bytes::getU16(p + 3), 5);
  EXPECT_EQ(bytes::getU32(p + 5), 20000u) << "each entry keeps its quantity";
  EXPECT_EQ(bytes::getU16(p + 9), 9);
  EXPECT_EQ(bytes::getU32(p + 11), 40000u);
  // Bytes 15 to 32 are cleared after the packed entries, while byte 33 lies outside this range.
  EXPECT_EQ(after.mid(15, 18), QByteArray(18, '\0'));
  // Key 4 sells only goods 9, so its bytes must be untouched.
  EXPECT_EQ(image.ReadBytes(image::QuickKeyOffset(2, 4), 34), otherBefore);
  EXPECT_EQ(modifiedMarks, 0) << "deleting leaves the modified flag alone";
}

TEST_F(GoodsEditorTest, SendWaitsOnceWhenTheRegisterIsNotReady) {
  Put(3, "Kawa");
  // The first reply says not ready, so Send must pause kReplyWaitMs and read again before
  // succeeding.
  engine.faults().notReadyFrames = 1;
  EXPECT_TRUE(editor.Send(3, true));
  EXPECT_EQ(prompts.messages(), QStringList{GoodsEditor::kSent});
  EXPECT_TRUE(clock.sleeps().contains(GoodsEditor::kReplyWaitMs));
  const auto frames = ReceivedWithCommand('T');
  ASSERT_EQ(frames.size(), 1);
  const auto* f = reinterpret_cast<const quint8*>(frames[0].constData());
  EXPECT_EQ(bytes::getU16(f + frame::kRecordAt), frame::kSingleFrame);
  EXPECT_EQ(bytes::getU16(f + frame::kBodyAt), 3);
  // The second Send argument was true, and byte 74 of the frame carries it.
  EXPECT_EQ(f[74], 1) << "confirmation flag";
  // After the send, the simulated register holds a goods record at number 3.
  EXPECT_NE(model.record(sim::TableId::Goods, 3), nullptr);
}

TEST_F(GoodsEditorTest, SendRefusedByTheRegisterSaysWhyFirst) {
  Put(3, "Kawa");
  engine.faults().error.arm(0, 7);
  EXPECT_FALSE(editor.Send(3, false));
  // The register's error text comes first, then the editor's own not-confirmed message.
  EXPECT_EQ(prompts.messages(), (QStringList{QStringLiteral("Błąd 7: ") + RegisterErrorText(7),
                                             QString::fromUtf8(GoodsEditor::kNotConfirmed)}));
}

TEST_F(GoodsEditorTest, AutoSendSendsTheStoredRecordAndReportsOnlyFailure) {
  Put(1, "Kawa");
  // The first extra argument requests sending after a successful store; on success nothing is
  // shown, and the frame body starts with number 5.
  const auto r = editor.Add(Form("5", "Herbata", "4,00"), true, false);
  EXPECT_EQ(r.status, Status::Stored);
  EXPECT_FALSE(r.sendFailed);
  EXPECT_TRUE(prompts.messages().isEmpty());
  const auto frames = ReceivedWithCommand('T');
  ASSERT_EQ(frames.size(), 1);
  EXPECT_EQ(bytes::getU16(reinterpret_cast<const quint8*>(frames[0].constData()) + 7), 5);

  // With the register silent, the record is still stored; only sendFailed and a single
  // not-confirmed prompt report the failure.
  engine.faults().silence.arm();
  const auto again = editor.Add(Form("6", "Cukier", "3,00"), true, false);
  EXPECT_EQ(again.status, Status::Stored);
  EXPECT_TRUE(again.sendFailed);
  EXPECT_EQ(prompts.messages(), QStringList{GoodsEditor::kNotConfirmed});
}

TEST_F(GoodsEditorTest, WithoutABaseNothingIsStoredOrSent) {
  // The link is online, so the absence of any 'T' frame is due to the missing base and not to the
  // connection.
  state = ConnectionState::Online;
  const QByteArray before = image.Bytes();
  const auto r = editor.Add(Form("5", "Herbata", "4,00"), true, false);
  EXPECT_EQ(r.status, Status::NotStored);
  EXPECT_EQ(image.Bytes(), before);
  EXPECT_FALSE(editor.Send(1, false));
  // Add reports first and Send second, each with its own no-base message.
  EXPECT_EQ(prompts.messages(),
            (QStringList{GoodsEditor::kNoBaseNotStored, GoodsEditor::kNoBaseToSend}));
  EXPECT_TRUE(ReceivedWithCommand('T').isEmpty());
}

TEST_F(GoodsEditorTest, ClosedImageIsReportedAndNotWritten) {
  // A closed image gives NotStored with its own message rather than the no-base one, and it marks
  // nothing modified.
  image.Close();
  const auto r = editor.Add(Form("5", "Herbata", "4,00"));
  EXPECT_EQ(r.status, Status::NotStored);
  EXPECT_EQ(prompts.messages(), QStringList{GoodsEditor::kFileClosed});
  EXPECT_EQ(modifiedMarks, 0);
}

TEST(GoodsFieldsTest, NameKeyAndNumberField) {
  namespace gf = goods_fields;
  // Keys drop spaces and hyphens and upper-case everything, Polish letters included, while digits,
  // commas, points, slashes and backslashes are kept.
  EXPECT_EQ(gf::NameKey("Chleb razowy"), gf::NameKey("CHLEB-RAZOWY"));
  EXPECT_EQ(gf::NameKey("ąćęłńóśźż"), QString("ĄĆĘŁŃÓŚŹŻ"));
  EXPECT_EQ(gf::NameKey("Sok 0,5l / 1.0\\x"), QString("SOK0,5L/1.0\\X"));
  EXPECT_NE(gf::NameKey("Kawa 1"), gf::NameKey("Kawa 2"));
  // A number field that does not parse as a whole number reads as 0, which Add treats as out of
  // range.
  EXPECT_EQ(gf::NumberOrZero("x1"), 0);
  EXPECT_EQ(gf::NumberOrZero("12"), 12);
}
