/*
 * Tests QuickKeyEditor, which lists goods and cashiers and edits quick-key records in the image.
 * Each record is one cashier's key holding up to five goods entries, with quantities in
 * ten-thousandths, a count and a receipt-closing byte. Drop adds or replaces an entry, Trash
 * removes one and closes the gap, and SetClosesReceipt writes its byte at once. SendAll and
 * SendKey transmit keys as 'S' frames taken from the image bytes. The file also tests the
 * decimal_text helpers that scale typed numbers into integers.
 */
#include "EditorFixture.h"
#include "editors/DecimalText.h"
#include "editors/QuickKeyEditor.h"
#include "editors/QuickKeyRefs.h"
#include "image/ImageLayout.h"
#include "link/Frame.h"

namespace {

class QuickKeyEditorTest : public EditorFixture {
 protected:
  // Puts four goods into the image: number, name and price in hundredths, so 450 lists as "4,50".
  // It then sets up the simulated register's tables.
  QuickKeyEditorTest() {
    Put(1, QStringLiteral("Chleb"), 450);
    Put(2, QStringLiteral("Bułka kajzerka z makiem i solą"), 5);
    Put(3, QStringLiteral("Mleko"), 389);
    Put(12, QStringLiteral("Masło"), 799);
    // The register knows cashiers 1..4 and goods 1 and 3.
    for (int c = 1; c <= 4; ++c)
      sim::SetField(sim::layouts::CashierRegister(), model.slot(sim::TableId::Cashiers, c),
                    sim::FieldId::Number, c);
    for (int g : {1, 3})
      sim::SetField(sim::layouts::GoodsRegister(), model.slot(sim::TableId::Goods, g),
                    sim::FieldId::Number, g);
  }
  // Returns the list line for a goods number, which is what Drop takes as its source. Returns an
  // empty string if the number is not listed.
  QString Line(int goods) {
    for (const QuickKeyGoodsRow& r : editor.GoodsRows())
      if (r.number == goods) return r.line();
    return {};
  }
  // Reads a record straight through quick_key_refs, independent of the editor.
  QuickKeyRecord Key(int cashier, int key) { return quick_key_refs::Read(image, cashier, key); }
  // Packs the given entries from index 0 and sets count to how many were given; later entries keep
  // their defaults.
  void SetKey(int cashier, int key, std::initializer_list<QuickKeyRecord::Entry> entries) {
    QuickKeyRecord r;
    r.cashier = quint8(cashier);
    r.key = quint8(key);
    int i = 0;
    for (const auto& e : entries) r.entries[size_t(i++)] = e;
    r.count = quint8(i);
    ASSERT_TRUE(quick_key_refs::Write(image, r));
  }

  QuickKeyEditor editor{session};
};

TEST_F(QuickKeyEditorTest, ListsGoodsCashiersAndKeys) {
  const auto rows = editor.GoodsRows();
  ASSERT_EQ(rows.size(), 4u);
  // Lines use fixed columns: the number right-aligned before ". ", the name in a padded field,
  // then the price with two decimals and a trailing letter.
  EXPECT_EQ(rows[0].line().toStdString(), "   1. Chleb                      4,50 A");
  // The name is cut to 20; a price of 5 hundredths is 0,05.
  EXPECT_EQ(rows[1].line().toStdString(), "   2. Bułka kajzerka z mak       0,05 A");
  EXPECT_EQ(rows[3].line().left(6).toStdString(), "  12. ");
  const QStringList cashiers = editor.CashierItems();
  // Ten cashier entries. Entry 1 has more text after its number; entry 2, which has no record in
  // the image, is only its number.
  ASSERT_EQ(cashiers.size(), 10);
  EXPECT_TRUE(cashiers[0].startsWith("1 ")) << cashiers[0].toStdString();
  EXPECT_EQ(cashiers[1], "2");

  // Key 3 of cashier 2 is index 2 in Keys. Its lines give the full goods name, not cut to 20, and
  // the quantity with four decimals: 10000 gives "1,0000".
  SetKey(2, 3, {{1, 10000}, {2, 5000}});
  const auto keys = editor.Keys(2);
  ASSERT_EQ(keys.size(), 10u);
  EXPECT_EQ(keys[2].lines,
            (QStringList{"Chleb      1,0000",
                         QString::fromUtf8("Bułka kajzerka z makiem i solą 0,5000")}));
  EXPECT_TRUE(keys[0].lines.isEmpty());
}

// Accepted quantities are above 0 and below 100, with up to four decimals. "0,00001" truncates to
// 0 and is refused like "0". A refusal stores nothing, adds no mark and returns focus to the
// quantity field. The field shows the typed text with '.' turned into ','.
TEST_F(QuickKeyEditorTest, Quantities) {
  const struct {
    const char* typed;
    const char* shown;  // the field after the drop
    qint32 stored;      // 0: refused
  } cases[] = {
      {"0.5", "0,5", 5000},    {"2", "2", 20000},   {"99,9999", "99,9999", 999999},
      {"0,0003", "0,0003", 3}, {"100", "100", 0},   {"-1", "-1", 0},
      {"429497", "429497", 0}, {"0", "0", 0},       {"0,00001", "0,00001", 0},
      {"abc", "abc", 0},       {"1.5.", "1,5.", 0}, {"", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Clearing the whole table and the marks means the entry read back and the mark count belong
    // to this drop only.
    quick_key_refs::Clear(image);
    modifiedMarks = 0;
    const auto r = editor.Drop(1, 1, Line(1), QString::fromUtf8(c.typed), false);
    EXPECT_EQ(r.quantityText, QString::fromUtf8(c.shown));
    EXPECT_EQ(r.stored, c.stored != 0);
    EXPECT_EQ(r.focusQuantity, c.stored == 0);
    EXPECT_EQ(Key(1, 1).entries[0].quantity, c.stored);
    EXPECT_EQ(modifiedMarks, c.stored != 0 ? 1 : 0);
  }
  // QuantityText always prints four decimals: 987650 gives "98,7650", and 3 gives "0,0003".
  EXPECT_EQ(QuickKeyEditor::QuantityText(5000), "0,5000");
  EXPECT_EQ(QuickKeyEditor::QuantityText(987650), "98,7650");
  EXPECT_EQ(QuickKeyEditor::QuantityText(3), "0,0003");
}

TEST_F(QuickKeyEditorTest, DropsTrashAndClosesReceipt) {
  // Entries 1 and 3 in use: count 2; a drop puts them first, then the new one.
  QuickKeyRecord r;
  r.cashier = 3;
  r.key = 4;
  r.count = 2;
  r.entries[0] = {1, 10000};
  r.entries[2] = {3, 20000};
  ASSERT_TRUE(quick_key_refs::Write(image, r));
  // The last argument set to true sets closesReceipt on the key, as the check on k.closesReceipt
  // shows.
  ASSERT_TRUE(editor.Drop(3, 4, Line(12), "1,0000", true).stored);
  QuickKeyRecord k = Key(3, 4);
  EXPECT_EQ(k.count, 3);
  EXPECT_EQ(k.entries[0].goods, 1);
  EXPECT_EQ(k.entries[1].goods, 3);
  EXPECT_EQ(k.entries[2].goods, 12);
  EXPECT_EQ(k.closesReceipt, 1);

  // A full key: the sixth goods replaces the fifth entry.
  SetKey(1, 2, {{1, 1}, {2, 2}, {3, 3}, {12, 4}, {1, 5}});
  // "7" becomes 70000 and takes index 4, so the fifth entry {1, 5} is lost while index 3 still
  // holds goods 12.
  ASSERT_TRUE(editor.Drop(1, 2, Line(2), "7", false).stored);
  k = Key(1, 2);
  EXPECT_EQ(k.count, 5);
  EXPECT_EQ(k.entries[4].goods, 2);
  EXPECT_EQ(k.entries[4].quantity, 70000);
  EXPECT_EQ(k.entries[3].goods, 12);

  // The trash clears the entry on the dragged line and closes the gap.
  modifiedMarks = 0;
  // Entries before the trash are 1, 2, 3, 12, 2. Removing index 1 leaves 1, 3, 12, 2 with count 4
  // and index 4 zeroed.
  ASSERT_TRUE(editor.Trash(1, 2, 1));
  k = Key(1, 2);
  EXPECT_EQ(k.count, 4);
  EXPECT_EQ(k.entries[0].goods, 1);
  EXPECT_EQ(k.entries[1].goods, 3);
  EXPECT_EQ(k.entries[4].goods, 0);
  EXPECT_EQ(modifiedMarks, 1);
  // Index 4 is now past the count of 4, so there is nothing to trash.
  EXPECT_FALSE(editor.Trash(1, 2, 4));

  // "Kończenie paragonu" writes byte 33 at once; the same value again changes nothing.
  modifiedMarks = 0;
  // Writes straight into the image at byte 33 of cashier 5's key 10. The repeat call with the same
  // value adds no second mark.
  editor.SetClosesReceipt(5, 10, true);
  EXPECT_EQ(image.ReadByte(image::QuickKeyOffset(5, 10) + 33), 1);
  editor.SetClosesReceipt(5, 10, true);
  EXPECT_EQ(modifiedMarks, 1);
  // Other cashiers' keys were not touched.
  EXPECT_EQ(Key(2, 4).count, 0);
}

// An entry with goods 2001 is noticed only when its own cashier's keys are listed. The editor then
// zeroes the whole 3400-byte table, shows kRepaired, adds one mark and returns empty keys.
TEST_F(QuickKeyEditorTest, A2001IsRepairedByClearingTheTable) {
  SetKey(1, 1, {{1, 10000}});
  SetKey(7, 5, {{3, 10000}, {2001, 10000}});
  // Another cashier's keys do not show it.
  editor.Keys(1);
  EXPECT_TRUE(prompts.shown().isEmpty());
  const auto keys = editor.Keys(7);
  EXPECT_EQ(prompts.messages(), QStringList{QString::fromUtf8(QuickKeyEditor::kRepaired)});
  EXPECT_EQ(image.ReadBytes(image::kQuickKeys.offset, 3400), QByteArray(3400, '\0'));
  EXPECT_EQ(modifiedMarks, 1);
  for (const auto& k : keys) EXPECT_TRUE(k.lines.isEmpty());
}

// SendAll sends ten 44-byte frames. They are numbered 1..9, with 0x800A on the tenth. Byte 7 is
// the cashier, byte 8 the key, bytes 9..40 the record's 32 bytes after its first two, and byte 41
// the confirmation flag.
TEST_F(QuickKeyEditorTest, SendingAllKeysAsOneBatch) {
  SetKey(2, 1, {{1, 10000}, {3, 5000}});
  ASSERT_EQ(editor.SendAll(2), ReplyDone);
  const QList<QByteArray> frames = ReceivedWithCommand('S');
  ASSERT_EQ(frames.size(), 10);
  for (int k = 1; k <= 10; ++k) {
    SCOPED_TRACE(k);
    const QByteArray& f = frames[k - 1];
    ASSERT_EQ(f.size(), 44);
    const int number = quint8(f[4]) | quint8(f[5]) << 8;
    EXPECT_EQ(number, k == 10 ? 0x800A : k);
    EXPECT_EQ(int(f[7]), 2);
    EXPECT_EQ(int(f[8]), k);
    EXPECT_EQ(f.mid(9, 32), image.ReadBytes(image::QuickKeyOffset(2, k) + 2, 32));
    EXPECT_EQ(int(f[41]), 0);
  }
  // One kBetweenKeysMs pause per key, ten in all. The model stores 32 bytes per key, ten keys per
  // cashier, so cashier 2 key 1 starts at (1 * 10 + 0) * 32.
  EXPECT_EQ(clock.sleeps(), QList<int>(10, QuickKeyEditor::kBetweenKeysMs));
  EXPECT_EQ(model.quickKeys.mid((1 * 10 + 0) * 32, 32),
            image.ReadBytes(image::QuickKeyOffset(2, 1) + 2, 32));
  EXPECT_TRUE(prompts.shown().isEmpty());

  // A cashier the register does not know: its error, then nothing more.
  received.clear();
  // Cashier 5 is unknown to the register. The first frame's error is shown and the batch stops
  // after that single frame.
  EXPECT_EQ(editor.SendAll(5), ReplyError);
  EXPECT_EQ(prompts.messages(),
            QStringList{QString::fromUtf8("Błąd 86: Kasjer niezaprogramowany")});
  EXPECT_EQ(ReceivedWithCommand('S').size(), 1);

  // One key, by the right-click menu.
  received.clear();
  EXPECT_EQ(editor.SendKey(2, 1), ReplyDone);
  ASSERT_EQ(ReceivedWithCommand('S').size(), 1);
  EXPECT_EQ(ReceivedWithCommand('S')[0].mid(4, 2), QByteArray("\x01\x80", 2));
}

// Online without a base, both sends fail with kNoBaseToSend before any frame, and the goods list
// is empty.
TEST_F(QuickKeyEditorTest, WithoutABaseKeysAreNotSent) {
  state = ConnectionState::Online;
  image.Close();
  EXPECT_EQ(editor.SendAll(1), ReplyFailed);
  EXPECT_EQ(editor.SendKey(1, 1), ReplyFailed);
  EXPECT_EQ(prompts.messages(), QStringList(2, QString::fromUtf8(QuickKeyEditor::kNoBaseToSend)));
  EXPECT_TRUE(ReceivedWithCommand('S').isEmpty());
  EXPECT_TRUE(editor.GoodsRows().empty());
}

// Scaled reads ',' as the separator and multiplies by 10^decimals, dropping extra digits: "12,345"
// at 2 gives 1234. It returns nullopt for non-numbers, a second separator, empty or lone "-",
// exponents and results outside qint64. Fourteen nines at 4 decimals fit; fifteen do not.
TEST(DecimalText, ScaledIsExactAndTruncates) {
  const struct {
    const char* text;
    int decimals;
    std::optional<qint64> value;
  } cases[] = {
      {"0,5", 4, 5000},
      {"99,9999", 4, 999999},
      {"0,00019", 4, 1},
      {"-1,25", 2, -125},
      {",5", 2, 50},
      {"7,", 2, 700},
      {"12,345", 2, 1234},
      {"abc", 4, std::nullopt},
      {"1,2,3", 2, std::nullopt},
      {"", 2, std::nullopt},
      {"-", 2, std::nullopt},
      {"1e5", 2, std::nullopt},
      {"99999999999999", 4, 999999999999990000},
      {"999999999999999", 4, std::nullopt},
      {"1234567890123456", 2, 123456789012345600},
      {"12345678901234567", 2, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(decimal_text::Scaled(QString::fromUtf8(c.text), c.decimals), c.value);
  }
  // TenThousandths scales to four decimals ("429497" gives 4294970000) and Hundredths to two,
  // truncating "1,999" to 199.
  EXPECT_EQ(decimal_text::TenThousandths("429497"), 4294970000);
  EXPECT_EQ(decimal_text::Hundredths("1,999"), 199);
}

}  // namespace
