/*
 * Each test drives one or more editors built on EditorFixture's shared session and fills forms
 * with helpers such as Cashier, Payment, Group, Currency, Discount and Packaging. Results are
 * checked in three places: the returned status or rows, the raw image bytes, and the simulated
 * register's model and received frames. The prompts and modifiedMarks record what the user would
 * see and whether the base was marked changed. The `state` value switches the connection state,
 * and engine.faults() makes the register answer with an error, silence or a wait.
 */
#include <QStringList>

#include "editors/CashierEditor.h"
#include "editors/CurrencyEditor.h"
#include "editors/DiscountEditor.h"
#include "editors/EditorFixture.h"
#include "editors/GoodsGroupEditor.h"
#include "editors/PackagingEditor.h"
#include "editors/PaymentFormEditor.h"
#include "editors/RecordEditorCases.h"
#include "image/ImageLayout.h"
#include "link/RegisterErrorTable.h"

// What every member of the record editors shares: loading, pre-filled number,
// replacing without a question, deletes, the states that write, and sending
// the image's bytes with the register's answer read.
namespace {

using Status = RecordEditor::AddResult::Status;

class RecordEditorTest : public EditorFixture {
 protected:
  // Asserts that the add was stored, so later checks start from known slots.
  void PutCashier(int n, const char* name) {
    RecordForm f = Cashier(QString::number(n), name);
    ASSERT_EQ(cashiers.Add(f).status, Status::Stored);
  }
  CashierEditor cashiers{session};
  PaymentFormEditor payments{session};
  GoodsGroupEditor groups{session};
  PackagingEditor packaging{session};
};

// A new base already holds cashier 1 ("Kierownik"). After adding 2 and 5, the rows come in number
// order and the lowest gap is 3.
TEST_F(RecordEditorTest, GridListsUsedSlotsInOrderAndPrefillsTheLowestFree) {
  PutCashier(2, "Anna");
  PutCashier(5, "Ewa");
  const auto rows = cashiers.Rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].cells, (QStringList{"1", "Kierownik"}));
  EXPECT_EQ(rows[1].cells, (QStringList{"2", "Anna"}));
  EXPECT_EQ(rows[2].cells, (QStringList{"5", "Ewa"}));
  EXPECT_EQ(cashiers.FirstFree(), 3);
}

// The cashier editor offers only 1..10. Once payments 1..10 are used, none is offered, and groups
// start at 2.
TEST_F(RecordEditorTest, PrefillLooksOnlyInTheEditorsRange) {
  for (int n = 2; n <= 10; ++n) PutCashier(n, "K");
  EXPECT_EQ(cashiers.FirstFree(), std::nullopt);  // 11..20 are free, yet not offered
  for (int n = 1; n <= 10; ++n)
    ASSERT_EQ(payments.Add(Payment(QString::number(n), QStringLiteral("F%1").arg(n), 0)).status,
              Status::Stored);
  EXPECT_EQ(payments.FirstFree(), std::nullopt);
  EXPECT_EQ(groups.FirstFree(), 2);  // a new base holds group 1
}

// The second add at number 2 overwrites the first without a prompt, and each add counts its own
// mark.
TEST_F(RecordEditorTest, AddingReplacesAnExistingNumberWithoutAQuestion) {
  PutCashier(2, "Anna");
  PutCashier(2, "Basia");
  EXPECT_EQ(cashiers.Rows()[1].cells, (QStringList{"2", "Basia"}));
  EXPECT_EQ(prompts.shown().size(), 0);
  EXPECT_EQ(modifiedMarks, 2);
}

// With Online and no file, cashiers do not load when shown, while groups do. Cashier and discount
// adds return Ignored and write nothing.
TEST_F(RecordEditorTest, StatesWithoutABaseLeaveTheGridAndIgnoreCashierAndDiscountAdds) {
  state = ConnectionState::Online;
  EXPECT_FALSE(cashiers.LoadsOnShow());
  EXPECT_TRUE(groups.LoadsOnShow());  // groups reload whatever the state
  EXPECT_EQ(cashiers.Add(Cashier("3", "Ola")).status, Status::Ignored);
  DiscountEditor discounts{session};
  EXPECT_EQ(discounts.Add(Discount("1", "R", "5", 0, 0)).status, Status::Ignored);
  EXPECT_FALSE(cashiers.SlotUsed(3));
  EXPECT_EQ(modifiedMarks, 0);
}

// Each form holds a character the register's encoding cannot represent. The add is refused with
// one message and the image bytes stay identical.
TEST_F(RecordEditorTest, TextTheRegisterCannotStoreIsRefusedNotStoredAsQuestionMarks) {
  CurrencyEditor currencies{session};
  const struct {
    RecordEditor& editor;
    RecordForm form;
  } cases[] = {
      {cashiers, Cashier("3", QString::fromUtf8("Ola😀"))},
      {cashiers, Cashier("3", "Ola", QString::fromUtf8("12Ж"))},
      {currencies, Currency("2", "Euro", "4,25", QString::fromUtf8("€ø"))},
      {groups, Group(2, QString::fromUtf8("Pieczywo → świeże"))},
  };
  for (const auto& c : cases) {
    prompts.clear();
    const QByteArray before = image.Bytes();
    EXPECT_EQ(c.editor.Add(c.form).status, Status::Refused);
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.messages()[0].startsWith(QString::fromUtf8("Znak „")));
    EXPECT_EQ(image.Bytes(), before);
  }
  // "€" alone is accepted while "€ø" was refused, so the refusal depends on each character, not
  // the field.
  EXPECT_EQ(
      currencies
          .Add(Currency("2", QString::fromUtf8("Złoty żółty"), "4,25", QString::fromUtf8("€")))
          .status,
      Status::Stored);
}

// With the image closed, Add returns NotStored with kFileClosed instead of claiming success, and
// adds no mark.
TEST_F(RecordEditorTest, AClosedImageIsReportedNotClaimedStored) {
  image.Close();
  const auto r = payments.Add(Payment("1", "Karta", 0));
  EXPECT_EQ(r.status, Status::NotStored);
  EXPECT_EQ(prompts.lastText(), QString::fromUtf8(RecordEditor::kFileClosed));
  EXPECT_EQ(modifiedMarks, 0);
}

// Delete zeroes all 33 bytes of the record and adds no mark. Numbers 0 and 21, outside the cashier
// range, return false.
TEST_F(RecordEditorTest, DeleteZeroesTheSlotAndKeepsTheModifiedFlag) {
  PutCashier(2, "Anna");
  modifiedMarks = 0;
  EXPECT_TRUE(cashiers.Delete(2));
  EXPECT_EQ(image.ReadBytes(image::kCashiers.recordOffset(2), 33), QByteArray(33, '\0'));
  EXPECT_FALSE(cashiers.Delete(21));
  EXPECT_FALSE(cashiers.Delete(0));
  EXPECT_EQ(modifiedMarks, 0);
}

// Record 1 of cashiers and goods groups cannot be deleted. Each editor shows its own message, and
// the record's first byte is still 1.
TEST_F(RecordEditorTest, ProtectedRecordsAreNotDeleted) {
  struct {
    RecordEditor* editor;
    const char* message;
    const image::ImageTable& table;
  } cases[] = {{&cashiers, CashierEditor::kManagerDelete, image::kCashiers},
               {&groups, GoodsGroupEditor::kBasicGroupDelete, image::kGoodsGroups}};
  for (const auto& c : cases) {
    prompts.clear();
    EXPECT_FALSE(c.editor->Delete(1));
    EXPECT_EQ(prompts.lastText(), QString::fromUtf8(c.message));
    EXPECT_EQ(image.ReadByte(c.table.recordOffset(1)), 1);
  }
}

// An empty slot sends nothing. The 'K' frame is 43 bytes: the 33 record bytes at 7..39 and the
// confirmation flag at byte 40.
TEST_F(RecordEditorTest, SendTakesTheImageBytesAndNothingForAnEmptySlot) {
  PutCashier(4, "Ola");
  received.clear();
  cashiers.Send(7, false);  // empty slot
  EXPECT_TRUE(ReceivedWithCommand('K').isEmpty());
  cashiers.Send(4, false);
  const auto frames = ReceivedWithCommand('K');
  ASSERT_EQ(frames.size(), 1);
  EXPECT_EQ(frames[0].size(), 43);
  EXPECT_EQ(frames[0].mid(7, 33), image.ReadBytes(image::kCashiers.recordOffset(4), 33));
  EXPECT_EQ(quint8(frames[0][40]), 0);  // no keyboard confirmation
  EXPECT_NE(model.record(sim::TableId::Cashiers, 4), nullptr);
  EXPECT_TRUE(prompts.messages().isEmpty());  // accepted: silent, as written
}

// A refusal and silence are both said; an acceptance is silent.
TEST_F(RecordEditorTest, SendSaysWhenTheRegisterRefusesOrDoesNotAnswerInEveryEditor) {
  // Every editor must report the register's error 7 with its text at the end of the message,
  // report silence with a fixed message, and refuse to send with no base open. The state is
  // restored afterwards for the next editor.
  DiscountEditor discounts{session};
  CurrencyEditor currencies{session};
  ASSERT_EQ(discounts.Add(Discount("1", "R", "5", 0, 0)).status, Status::Stored);
  ASSERT_EQ(currencies.Add(Currency("1", "Euro", "4,1567", "EUR")).status, Status::Stored);
  ASSERT_EQ(payments.Add(Payment("1", "Karta", 0)).status, Status::Stored);
  ASSERT_EQ(packaging.Add(Packaging("1", "Butelka", "0,50")).status, Status::Stored);
  PutCashier(3, "Ola");
  RecordEditor* editors[] = {&cashiers, &discounts, &payments, &currencies, &packaging};
  for (RecordEditor* e : editors) {
    // The cashier was put at 3; every other editor added its record at 1.
    const int n = e == &cashiers ? 3 : 1;
    prompts.clear();
    engine.faults().error.arm(1, 7);
    e->Send(n, false);
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.lastText().endsWith(RegisterErrorText(7)))
        << prompts.lastText().toStdString();

    prompts.clear();
    engine.faults().silence.arm(1);
    e->Send(n, false);
    EXPECT_EQ(prompts.messages(), QStringList{"Brak komunikacji."});

    // ONLINE without a base: the row left in the grid has nothing behind it.
    prompts.clear();
    received.clear();
    state = ConnectionState::Online;
    e->Send(n, false);
    EXPECT_EQ(prompts.messages(), QStringList{"Brak otwartej bazy danych."});
    EXPECT_TRUE(received.isEmpty());
    state = ConnectionState::OnlineWithFile;
  }
}

// Group sends have their own messages: acceptance, even after one "not ready" wait, gives kStored;
// error 5 gives kNameInRegister; any other error or silence gives kNotConfirmed. The wait case
// adds a kReplyWaitMs pause.
TEST_F(RecordEditorTest, GroupSendReportsEveryAnswer) {
  struct {
    const char* title;
    std::function<void()> arrange;
    const char* message;
  } cases[] = {
      {"accepted", [] {}, GoodsGroupEditor::kStored},
      {"waits once, then accepted", [this] { engine.faults().notReadyFrames = 1; },
       GoodsGroupEditor::kStored},
      {"name already there (5)", [this] { engine.faults().error.arm(1, 5); },
       GoodsGroupEditor::kNameInRegister},
      {"other error", [this] { engine.faults().error.arm(1, 7); }, GoodsGroupEditor::kNotConfirmed},
      {"silence", [this] { engine.faults().silence.arm(); }, GoodsGroupEditor::kNotConfirmed},
  };
  ASSERT_EQ(groups.Add(Group(3, "Napoje")).status, Status::Stored);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    prompts.clear();
    c.arrange();
    groups.Send(3, false);
    EXPECT_EQ(prompts.lastText(), QString::fromUtf8(c.message));
  }
  EXPECT_TRUE(clock.sleeps().contains(GoodsGroupEditor::kReplyWaitMs));
}

}  // namespace
