/*
 * Tests PtuRatesEditor, which turns the 21-byte tax-rate block in the image into seven display
 * rows and back. Each rate is a letter followed by a 16-bit value in hundredths, low byte first.
 * As the tests show, 0xFFFE reads as Inactive and 0xFFFF as Exempt, and those two kinds store
 * those two values whatever their text. The tests cover reading and parsing typed rates, Store
 * writing the image with one modified mark, and Send storing first and then transmitting the block
 * in a 'P' frame. They also cover the rules without an open base, the register's refusal text, and
 * the message for each scripted answer.
 */
#include "EditorFixture.h"
#include "ScriptedAnswers.h"
#include "editors/PtuRatesEditor.h"
#include "image/ImageLayout.h"

namespace {

using Kind = PtuRow::Kind;
using Rows = PtuRatesEditor::Rows;

// The editor's own message texts, converted once so they can be compared with the prompts'
// QStrings.
const QString kBad = QString::fromUtf8(PtuRatesEditor::kBadFields);
const QString kStored = QString::fromUtf8(PtuRatesEditor::kStored);

// Builds a block in the image's layout: each rate gets the next letter from 'A', then its low
// byte, then its high byte. For example, 2300 (0x08FC) gives 'A', 0xFC, 0x08. Seven rates make the
// 21 bytes that Stored reads.
QByteArray Block(std::initializer_list<quint16> rates) {
  QByteArray b;
  char letter = 'A';
  for (quint16 r : rates) {
    b.append(letter++);
    b.append(char(r & 0xFF));
    b.append(char(r >> 8));
  }
  return b;
}
// The block a new base holds, as the first test reads it: 23.00, 8.00, 0.00, 5.00, two inactive
// rows and one exempt row.
const QByteArray kNewBase = Block({2300, 800, 0, 500, 0xFFFE, 0xFFFE, 0xFFFF});

class PtuRatesEditorTest : public EditorFixture {
 protected:
  // Reads the raw bytes at the rates offset without going through the editor, so the tests see
  // exactly what was written.
  QByteArray Stored() { return image.ReadBytes(image::kPtuRates.offset, 21); }
  // Decodes what the editor reports as stored, through the same RowsOf the tests also call
  // directly.
  Rows Shown() { return PtuRatesEditor::RowsOf(editor.StoredBlock()); }
  PtuRatesEditor editor{session};
};

TEST_F(PtuRatesEditorTest, NewBaseShowsItsRatesAndZeroIsTaxed) {
  const Rows rows = Shown();
  EXPECT_EQ(rows[0], (PtuRow{Kind::Taxed, QStringLiteral("23.00")}));
  EXPECT_EQ(rows[1], (PtuRow{Kind::Taxed, QStringLiteral("8.00")}));
  EXPECT_EQ(rows[2], (PtuRow{Kind::Taxed, QStringLiteral("0.00")}));
  EXPECT_EQ(rows[3], (PtuRow{Kind::Taxed, QStringLiteral("5.00")}));
  EXPECT_EQ(rows[4].kind, Kind::Inactive);
  EXPECT_EQ(rows[6].kind, Kind::Exempt);
  // 5 hundredths shows as 0.05; an unknown value leaves the row alone.
  PtuRow keep{Kind::Exempt, QStringLiteral("x")};
  // Value-initialised; only row 1 is set, so the check on r[1] shows that RowsOf kept the earlier
  // row rather than decoding 10000.
  Rows before{};
  before[1] = keep;
  const Rows r = PtuRatesEditor::RowsOf(Block({5, 10000, 0, 0, 0, 0, 0}), before);
  EXPECT_EQ(r[0].text, QStringLiteral("0.05"));
  EXPECT_EQ(r[1], keep);
}

// Letter B typed; stored value, or nothing stored with the message.
TEST_F(PtuRatesEditorTest, TypedRatesAreStoredOrRefused) {
  struct Case {
    const char* text;
    Kind kind;
    int stored;  // -1: refused
  };
  // Both ',' and '.' work as the separator. Digits past the second decimal are dropped, not
  // rounded: "8,555" gives 855. 100 and above, negatives, a value past 16 bits ("655.36") and
  // malformed text are refused. Exempt and Inactive ignore the text.
  const Case cases[] = {
      {"8", Kind::Taxed, 800},         {"8.5", Kind::Taxed, 850},   {"8,5", Kind::Taxed, 850},
      {"8,555", Kind::Taxed, 855},     {"0,29", Kind::Taxed, 29},   {"99.99", Kind::Taxed, 9999},
      {"0", Kind::Taxed, 0},           {"100", Kind::Taxed, -1},    {"-1", Kind::Taxed, -1},
      {"700", Kind::Taxed, -1},        {"655.36", Kind::Taxed, -1}, {"abc", Kind::Taxed, -1},
      {"", Kind::Taxed, -1},           {"8.5.5", Kind::Taxed, -1},  {"abc", Kind::Exempt, 0xFFFF},
      {"700", Kind::Inactive, 0xFFFE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    prompts.clear();
    // Every case starts from kNewBase, so a refused case can be compared with it and stored cases
    // do not build on each other.
    ASSERT_TRUE(image.WriteBytes(image::kPtuRates.offset, kNewBase));
    const int marks = modifiedMarks;
    Rows rows = Shown();
    rows[1] = {c.kind, QString::fromUtf8(c.text)};
    const auto after = editor.Store(rows);
    if (c.stored < 0) {
      EXPECT_FALSE(after);
      EXPECT_EQ(prompts.texts(), QStringList{kBad});
      EXPECT_EQ(Stored(), kNewBase);
      EXPECT_EQ(modifiedMarks, marks);
      continue;
    }
    ASSERT_TRUE(after);
    EXPECT_TRUE(prompts.shown().isEmpty());
    QByteArray expected = kNewBase;
    // Row 1's value sits at bytes 4 and 5, after its letter 'B' at byte 3. For example, 850 =
    // 0x0352 gives 0x52 then 0x03.
    expected[4] = char(c.stored & 0xFF);
    expected[5] = char(c.stored >> 8);
    EXPECT_EQ(Stored(), expected);
    EXPECT_EQ(modifiedMarks, marks + 1);
    // The rows are set again from the image: 8 reads back as 8.00.
    EXPECT_EQ((*after)[1], PtuRatesEditor::RowsOf(expected)[1]);
  }
  // The last case stored Inactive, which reads back with the text "0.00". Storing 99.99 then shows
  // a row can return from Inactive to Taxed.
  EXPECT_EQ(Shown()[1], (PtuRow{Kind::Inactive, QStringLiteral("0.00")}));
  ASSERT_TRUE(editor.Store([&] {
    Rows r = Shown();
    r[1] = {Kind::Taxed, QStringLiteral("99.99")};
    return r;
  }()));
  EXPECT_EQ(Shown()[1], (PtuRow{Kind::Taxed, QStringLiteral("99.99")}));
}

// Send stores the rows, reports kStored, fills `shown` with the rows read back ("7" becomes
// "7.00") and updates the simulated register's copy.
TEST_F(PtuRatesEditorTest, SendStoresAndTheRegisterTakesTheBlockByteForByte) {
  Rows rows = Shown();
  rows[4] = {Kind::Taxed, QStringLiteral("7")};
  Rows shown{};
  EXPECT_EQ(editor.Send(rows, false, &shown), ReplyDone);
  EXPECT_EQ(prompts.texts(), QStringList{kStored});
  const QByteArray expected = Block({2300, 800, 0, 500, 700, 0xFFFE, 0xFFFF});
  EXPECT_EQ(Stored(), expected);
  EXPECT_EQ(model.ptu, expected);
  EXPECT_EQ(shown[4].text, QStringLiteral("7.00"));
  const auto frames = ReceivedWithCommand('P');
  ASSERT_EQ(frames.size(), 1);
  EXPECT_EQ(frames[0].size(), 31);
  // Bytes 4 and 5 hold 0x8001, low byte first. A single quick key is sent with the same pair, and
  // the tenth frame of a quick-key batch carries 0x800A.
  EXPECT_EQ(quint8(frames[0][4]), 0x01);
  EXPECT_EQ(quint8(frames[0][5]), 0x80);
  // The 31-byte frame carries the block at bytes 7..27. Byte 28 is the keyboard-confirmation flag,
  // 0 because Send was given false.
  EXPECT_EQ(frames[0].mid(7, 21), expected);
  EXPECT_EQ(frames[0][28], 0);
}

// Rows that fail to parse are reported with kBad. With a base open, Send still transmits the block
// already in the image, which stays kNewBase.
TEST_F(PtuRatesEditorTest, RefusedRowsWithABaseStillSendTheStoredBlock) {
  Rows rows = Shown();
  rows[0] = {Kind::Taxed, QStringLiteral("700")};
  EXPECT_EQ(editor.Send(rows, false), ReplyDone);
  EXPECT_EQ(prompts.texts(), (QStringList{kBad, kStored}));
  EXPECT_EQ(Stored(), kNewBase);
  EXPECT_EQ(ReceivedWithCommand('P').value(0).mid(7, 21), kNewBase);
}

// Online without a base, Store is refused but Send is allowed. Invalid rows stop the send with
// kBad. Valid rows are sent as typed, with flag byte 28 set to 1, and nothing is marked modified
// because no image is written.
TEST_F(PtuRatesEditorTest, WithoutABaseTypedRowsAreSentAndNothingIsStored) {
  state = ConnectionState::Online;
  image.Close();
  EXPECT_FALSE(editor.CanStore());
  EXPECT_TRUE(editor.CanSend());
  Rows rows = Shown();  // a new base's rates
  EXPECT_EQ(PtuRatesEditor::BlockOf(rows), kNewBase);
  EXPECT_FALSE(editor.Store(rows));
  rows[1] = {Kind::Taxed, QStringLiteral("655.36")};
  EXPECT_FALSE(editor.Send(rows, false));
  EXPECT_EQ(prompts.texts(), QStringList{kBad});
  EXPECT_TRUE(ReceivedWithCommand('P').isEmpty());
  prompts.clear();
  rows[1] = {Kind::Taxed, QStringLiteral("8,5")};
  EXPECT_EQ(editor.Send(rows, true), ReplyDone);
  const QByteArray sent = Block({2300, 850, 0, 500, 0xFFFE, 0xFFFE, 0xFFFF});
  EXPECT_EQ(model.ptu, sent);
  EXPECT_EQ(ReceivedWithCommand('P').value(0)[28], 1);
  EXPECT_EQ(modifiedMarks, 0);
}

// A change count of 30 in the model makes the simulated register refuse. Its error text is shown
// as is. Because Send stores before sending, the image holds the new block while the model keeps
// its old one.
TEST_F(PtuRatesEditorTest, RegisterRefusalShowsItsText) {
  model.ptuChanges = 30;
  Rows rows = Shown();
  rows[2] = {Kind::Taxed, QStringLiteral("3")};
  EXPECT_EQ(editor.Send(rows, false), ReplyError);
  EXPECT_EQ(prompts.texts(),
            QStringList{QString::fromUtf8("Błąd 101: Maksymalna liczba zmian stawek PTU")});
  EXPECT_NE(model.ptu, Stored());
}

// Shown is read before the image is closed. Store then refuses with kFileClosed and adds no mark.
TEST_F(PtuRatesEditorTest, AClosedWorkingCopyIsSaidAndNothingIsSent) {
  state = ConnectionState::Offline;
  const Rows rows = Shown();
  image.Close();
  EXPECT_FALSE(editor.Store(rows));
  EXPECT_EQ(prompts.texts(), QStringList{QString::fromUtf8(PtuRatesEditor::kFileClosed)});
  EXPECT_EQ(modifiedMarks, 0);
}

class PtuAnswersTest : public ScriptedAnswers {};

TEST_F(PtuAnswersTest, EveryAnswerHasItsMessage) {
  struct Case {
    const char* title;
    QList<QByteArray> answer;
    bool confirm;
    ReplyResult result;
    const char* message;  // nullptr: none
  };
  // Each scripted answer maps to a ReplyResult and to one message or none. Silence with keyboard
  // confirmation fails without a message, and two NotReady replies return ReplyWait without a
  // message.
  const Case cases[] = {
      {"ok", {Ok()}, false, ReplyOk, PtuRatesEditor::kStored},
      {"done", {Done()}, false, ReplyDone, PtuRatesEditor::kStored},
      {"bad frame", {Status(6, 1)}, false, ReplyBadFrame, PtuRatesEditor::kBadFrame},
      {"bad sequence", {Status(6, 2)}, false, ReplyBadSequence, PtuRatesEditor::kBadSequence},
      {"silence", {}, false, ReplyFailed, PtuRatesEditor::kNotConfirmed},
      {"silence, keyboard confirmation", {}, true, ReplyFailed, nullptr},
      {"error 77", {Error(77)}, false, ReplyError, "Błąd 77: Niezerowa wartość totalizerów"},
      {"not ready, then done", {NotReady(), Done()}, false, ReplyDone, PtuRatesEditor::kStored},
      {"not ready twice", {NotReady(), NotReady()}, false, ReplyWait, nullptr},
  };
  PtuRatesEditor editor(session);
  const Rows rows = PtuRatesEditor::RowsOf(kNewBase);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    prompts.clear();
    // The sleep count is taken before each case so that only this case's pauses are checked.
    // kReplyWaitMs must appear exactly when the first answer is NotReady.
    const qsizetype sleeps = clock.sleeps().size();
    AnswerNext(c.answer);
    EXPECT_EQ(editor.Send(rows, c.confirm), c.result);
    EXPECT_EQ(prompts.texts(),
              c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
    EXPECT_EQ(clock.sleeps().mid(sleeps).contains(PtuRatesEditor::kReplyWaitMs),
              c.answer.value(0) == NotReady());
  }
}

}  // namespace
