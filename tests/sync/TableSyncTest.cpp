/*
 * Drives each of the six table synchronisations in kMembers through a TableSync against the
 * simulated register held by SyncFixture, repeating most behaviours over every member in a loop. A
 * test puts records on the PC side through the member's own editor (putPc) or straight into the
 * register model (PutRegister). It then builds a TableSync, ticks entries with Tick, and uploads,
 * deletes, downloads or copies to the PC. Results are read from the frames the fixture received,
 * the sleeps the fake clock recorded, the prompts shown, the progress object and the model's
 * records. Reset must run between members because the fixture's received frames, prompts and
 * modified-mark count carry over.
 */
#include <QList>
#include <algorithm>

#include "editors/CashierEditor.h"
#include "editors/CurrencyEditor.h"
#include "editors/DiscountEditor.h"
#include "editors/GoodsGroupEditor.h"
#include "editors/PackagingEditor.h"
#include "editors/PaymentFormEditor.h"
#include "sim/RecordLayout.h"
#include "sync/SyncFixture.h"
#include "sync/TableSync.h"

// The six table synchronisations against the simulated register, in process,
// each behaviour run over every member.
namespace {

using F = sim::FieldId;

// One member with what the test needs to know about it.
struct Member {
  // Passed to SCOPED_TRACE so a failure names the member it happened on.
  const char* title;
  // Returns the member's synchronisation settings: waits, words for the prompt and the PC record
  // layout.
  const SyncMember& (*member)();
  sim::TableId table;
  // Register record layout that PutRegister and the tests use to write fields into a model slot.
  const sim::Layout& (*layout)();
  // Command character that picks the member's upload frames out of ReceivedWithCommand.
  char upload;
  // Command character of the member's delete frames, as used by the delete tests.
  char remove;
  // Stores PC record n through the member's own editor.
  void (*putPc)(const EditorSession&, int n, const QString& name);
  // Amount fields and count fields differ: cashiers' TotalTakings holds an amount, so 1234 shows
  // as 12,34, while a count such as Uses shows 1234 as it is.
  int detail;              // index of a count or amount detail
  F detailField;           // the register field behind it
  const char* detailText;  // what 1234 in that field shows
};

// Adds the form through an editor of type E bound to the session and fails unless it was stored.
// ASSERT_EQ in a void helper returns only from this helper, so the calling test goes on.
template <class E>
void Store(const EditorSession& s, RecordForm f) {
  E e{s};
  ASSERT_EQ(e.Add(f).status, RecordEditor::AddResult::Status::Stored);
}

// Only number and name are filled; members that need more set value or symbol on the returned
// form.
RecordForm NamedForm(int n, const QString& name) {
  RecordForm f;
  f.number = QString::number(n);
  f.name = name;
  return f;
}

// Tests also pick members by index (0 cashiers, 2 payment forms, 3 currencies, 4 goods groups, 5
// packaging), and the upload test pairs its expect table with this order, so entries must not be
// reordered.
const Member kMembers[] = {
    {"cashiers", &sync_members::Cashiers, sim::TableId::Cashiers, &sim::layouts::CashierRegister,
     'K', '2',
     [](const EditorSession& s, int n, const QString& name) {
       Store<CashierEditor>(s, NamedForm(n, name));
     },
     1, F::TotalTakings, "12,34"},
    {"discounts", &sync_members::Discounts, sim::TableId::Discounts,
     &sim::layouts::DiscountRegister, 'R', '1',
     [](const EditorSession& s, int n, const QString& name) {
       RecordForm f = NamedForm(n, name);
       f.value = QStringLiteral("5");
       Store<DiscountEditor>(s, f);
     },
     1, F::Uses, "1234"},
    {"payment forms", &sync_members::PaymentForms, sim::TableId::PaymentForms,
     &sim::layouts::PaymentRegister, 'F', '3',
     [](const EditorSession& s, int n, const QString& name) {
       Store<PaymentFormEditor>(s, NamedForm(n, name));
     },
     1, F::Uses, "1234"},
    {"currencies", &sync_members::Currencies, sim::TableId::Currencies,
     &sim::layouts::CurrencyRegister, 'W', '4',
     [](const EditorSession& s, int n, const QString& name) {
       RecordForm f = NamedForm(n, name);
       f.value = QStringLiteral("4,1567");
       // Gives each record its own symbol, e.g. S2X for record 2.
       f.symbol = QStringLiteral("S%1X").arg(n);
       Store<CurrencyEditor>(s, f);
     },
     1, F::Uses, "1234"},
    {"goods groups", &sync_members::GoodsGroups, sim::TableId::Groups, &sim::layouts::GroupRegister,
     'G', '6',
     [](const EditorSession& s, int n, const QString& name) {
       Store<GoodsGroupEditor>(s, NamedForm(n, name));
     },
     0, F::Takings, "12,34"},
    {"packaging", &sync_members::Packaging, sim::TableId::Packaging,
     &sim::layouts::PackagingRegister, 'Z', '5',
     [](const EditorSession& s, int n, const QString& name) {
       RecordForm f = NamedForm(n, name);
       f.value = QStringLiteral("0,50");
       Store<PackagingEditor>(s, f);
     },
     3, F::TakenCount, "1234"},
};

class TableSyncTest : public SyncFixture {
 protected:
  // Writes register record n straight into the model. The whole slot is zeroed first, so no bytes
  // from an earlier record stay. With LastHour 24, packaging details show Brak instead of a
  // last-use time, as ListEntriesCarryTheMembersColumns checks.
  void PutRegister(const Member& m, int n, const QByteArray& name) {
    quint8* r = model.slot(m.table, n);
    // ASSERT_NE ends only this helper; a null slot means the table has no slot n.
    ASSERT_NE(r, nullptr);
    std::memset(r, 0, size_t(m.layout().size()));
    sim::SetField(m.layout(), r, F::Number, n);
    sim::SetText(m.layout(), r, F::Name, name);
    if (m.table == sim::TableId::Packaging) sim::SetField(m.layout(), r, F::LastHour, 24);
  }
  // Sets ticked on exactly the listed numbers and clears it on every other entry, so earlier ticks
  // never survive.
  static void Tick(std::vector<SyncEntry>& list, std::initializer_list<int> numbers) {
    for (auto& e : list)
      e.ticked = std::find(numbers.begin(), numbers.end(), e.plu) != numbers.end();
  }
  QList<int> SleepsOf(std::initializer_list<int> values) const {
    QList<int> out;
    for (int s : clock.sleeps())
      if (std::find(values.begin(), values.end(), s) != values.end()) out << s;
    return out;
  }
  // Clears what SyncFixture gathered, so each member's checks see only its own frames, prompts and
  // marks.
  void Reset() {
    received.clear();
    prompts.clear();
    modifiedMarks = 0;
  }
};

// Uploads ticked entries 2 and 5 while the register is made to answer not-ready twice. It then
// checks the frame fields, the paced waits, the end pause, the prompt and the refreshed register
// list.
TEST_F(TableSyncTest, UploadBatchNumbersItsFramesAndPacesTheWaits) {
  // PC entries 2, 3 and 5 (cashiers and groups also hold 1); 2 and 5 ticked.
  struct Expect {
    QList<quint16> fields;
  };
  // One row per kMembers entry, in the same order: the 16-bit field at byte 4 of each full upload
  // frame, in the order sent.
  const Expect expect[] = {
      {{1, 0x8002}},  // cashiers: S counts the frames
      {{1, 0x8002}},  // discounts
      {{1, 0x8003}},  // payment forms: S is the entry's position
      {{1, 0x8003}},  // currencies
      {{2, 0x8004}},  // goods groups: group 1 is the first entry
      {{1, 0x8003}},  // packaging
  };
  for (size_t i = 0; i < std::size(kMembers); ++i) {
    const Member& m = kMembers[i];
    SCOPED_TRACE(m.title);
    // PC records 2, 3 and 5 are stored, but only two of them are ticked below.
    for (int n : {2, 3, 5}) m.putPc(session, n, QStringLiteral("Rekord %1").arg(n));
    Reset();
    TableSync ts{session, m.member(), &progress};
    ts.BuildPcList();
    Tick(ts.pcEntries(), {2, 5});
    // Two not-ready answers are injected; the wait checks below must still find exactly one wait
    // before each of the two frames.
    engine.faults().notReadyFrames = 2;
    // Only sleeps recorded from here on belong to this upload.
    const int sleepsBefore = int(clock.sleeps().size());
    ts.CopyToRegister(false);
    QList<quint16> fields;
    // Frames of 11 bytes are left out; from every other frame the 16-bit field at byte offset 4 is
    // read.
    for (const QByteArray& f : ReceivedWithCommand(m.upload))
      if (f.size() != 11)
        fields << bytes::getU16(reinterpret_cast<const quint8*>(f.constData()) + 4);
    EXPECT_EQ(fields, expect[i].fields);
    const SyncMember& sm = m.member();
    const QList<int> sleeps = clock.sleeps().mid(sleepsBefore);
    QList<int> waits;
    for (int s : sleeps)
      if (s == sm.waitFirstMs || s == sm.waitMs) waits << s;
    // The low byte of the first frame's field decides the opening wait. A field of 1 opens with
    // waitFirstMs; goods groups send 2 first and so open with waitMs.
    const bool firstIsOne = (expect[i].fields[0] & 0xFF) == 1;
    EXPECT_EQ(waits, (QList<int>{firstIsOne ? sm.waitFirstMs : sm.waitMs, sm.waitMs}));
    EXPECT_TRUE(sleeps.contains(sm.endPauseMs));
    EXPECT_EQ(prompts.messages(),
              QStringList{QStringLiteral(" Zaprogramowano 2") + QString::fromUtf8(sm.words)});
    // The batch ends with a download: the register list shows what was stored.
    ASSERT_EQ(ts.registerEntries().size(),
              size_t(m.table == sim::TableId::Groups || m.table == sim::TableId::Cashiers ? 3 : 2));
    EXPECT_NE(model.record(m.table, 5), nullptr);
  }
}

// Stores and ticks three records and arms an error for the second, number 3. It checks that the
// refused record is neither counted nor stored, and that the last one is still sent.
TEST_F(TableSyncTest, ARefusedRecordIsNotCountedAndTheBatchGoesOn) {
  for (const Member& m : kMembers) {
    SCOPED_TRACE(m.title);
    for (int n : {2, 3, 4}) m.putPc(session, n, QStringLiteral("Pozycja %1").arg(n));
    Reset();
    TableSync ts{session, m.member(), &progress};
    ts.BuildPcList();
    Tick(ts.pcEntries(), {2, 3, 4});
    engine.faults().error.arm(2, 7);
    const TransferResult result = ts.CopyToRegister(false);
    EXPECT_EQ(result.done, 2);
    EXPECT_EQ(result.refused, 1);
    EXPECT_FALSE(result.failed);
    int sent = 0;
    // Counts every frame that is not 11 bytes long: all three records are sent despite the
    // refusal.
    for (const QByteArray& f : ReceivedWithCommand(m.upload)) sent += f.size() != 11;
    EXPECT_EQ(sent, 3);
    EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral(" Zaprogramowano 2") +
                                              QString::fromUtf8(m.member().words)});
    EXPECT_EQ(model.record(m.table, 3), nullptr);
  }
}

// Leaves the second frame unanswered. The batch must fail with one record done, show the
// transmission error prompt with that count, and leave progress not busy.
TEST_F(TableSyncTest, AnUnconfirmedAnswerStopsTheBatchWithTheCount) {
  for (const Member& m : kMembers) {
    SCOPED_TRACE(m.title);
    for (int n : {2, 3}) m.putPc(session, n, QStringLiteral("Cisza %1").arg(n));
    Reset();
    TableSync ts{session, m.member(), &progress};
    ts.BuildPcList();
    Tick(ts.pcEntries(), {2, 3});
    engine.faults().silence.arm(2);
    const TransferResult result = ts.CopyToRegister(false);
    EXPECT_TRUE(result.failed);
    EXPECT_EQ(result.done, 1);
    EXPECT_EQ(prompts.messages(),
              QStringList{QStringLiteral("Wystąpił błąd transmisji. Zaprogramowano 1") +
                          QString::fromUtf8(m.member().words)});
    EXPECT_EQ(progress.busy.last(), false);
  }
}

// Requests a cancel on the second progress pump of a three-record upload. The frame then sent must
// close the batch, so record 5 never reaches the register and the result is still ok.
TEST_F(TableSyncTest, ACancelMakesTheNextFrameTheBatchsLastAndSkipsTheRefresh) {
  for (const Member& m : kMembers) {
    SCOPED_TRACE(m.title);
    for (int n : {2, 3, 5}) m.putPc(session, n, QStringLiteral("Rekord %1").arg(n));
    Reset();
    TableSync ts{session, m.member(), &progress};
    ts.BuildPcList();
    Tick(ts.pcEntries(), {2, 3, 5});
    progress.pumps = 0;
    progress.cancelAt = 2;
    const TransferResult result = ts.CopyToRegister(false);
    // Switched off again before the checks, so the cancel cannot affect later members.
    progress.cancelAt = -1;
    QList<quint16> fields;
    // Unlike the first test, frames of every size are counted here, so the assertion covers every
    // frame sent with the upload command.
    for (const QByteArray& f : ReceivedWithCommand(m.upload))
      fields << bytes::getU16(reinterpret_cast<const quint8*>(f.constData()) + 4);
    ASSERT_EQ(fields.size(), 2) << "no download after the cancelled batch";
    // The second frame's field is one more than the first, with the last-frame bit added.
    EXPECT_EQ(fields[1], quint16(fields[0] + 1) | frame::kLastFrameBit);
    EXPECT_EQ(result.done, 2);
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(model.record(m.table, 5), nullptr);
    EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral(" Zaprogramowano 2") +
                                              QString::fromUtf8(m.member().words)});
  }
}

// Deletes register records 2 and 5 out of 2, 5 and 6 with two not-ready answers injected. It
// checks the delete frame fields, the 800 and 250 ms waits, that only record 6 is left and that no
// prompt appears.
TEST_F(TableSyncTest, DeleteBatchNumbersFramesPacesWaitsAndEmptiesTheList) {
  for (const Member& m : kMembers) {
    SCOPED_TRACE(m.title);
    PutRegister(m, 2, "Drugi");
    PutRegister(m, 5, "Piaty");
    PutRegister(m, 6, "Szosty");
    Reset();
    TableSync ts{session, m.member(), &progress};
    // Cashiers and goods groups also hold record 1, so their download finds 4 records instead of
    // 3.
    ASSERT_EQ(ts.Download(),
              m.table == sim::TableId::Cashiers || m.table == sim::TableId::Groups ? 4 : 3);
    Tick(ts.registerEntries(), {2, 5});
    engine.faults().notReadyFrames = 2;
    const int sleepsBefore = int(clock.sleeps().size());
    // Clears the download's frames, so only delete frames are counted below.
    received.clear();
    ts.DeleteOnRegister(false);
    QList<quint16> fields;
    for (const QByteArray& f : ReceivedWithCommand(m.remove))
      fields << bytes::getU16(reinterpret_cast<const quint8*>(f.constData()) + 4);
    EXPECT_EQ(fields, (QList<quint16>{1, 0x8002}));
    QList<int> waits;
    for (int s : clock.sleeps().mid(sleepsBefore))
      if (s == TableSync::kDeleteWaitFirstMs || s == TableSync::kDeleteWaitMs) waits << s;
    if (m.table != sim::TableId::Packaging) {  // packaging waits inside ReadReportReply
      EXPECT_EQ(waits, (QList<int>{800, 250}));
    }
    EXPECT_EQ(model.record(m.table, 2), nullptr);
    EXPECT_EQ(model.record(m.table, 5), nullptr);
    EXPECT_FALSE(ts.RegisterSlotUsed(2));
    EXPECT_FALSE(ts.RegisterSlotUsed(5));
    EXPECT_TRUE(ts.RegisterSlotUsed(6));
    EXPECT_TRUE(prompts.messages().isEmpty());
  }
}

// Copies register record 3 to the PC. The image must change only in slot 3, which must hold what
// PcRecordOf builds: number byte 3, then the name.
TEST_F(TableSyncTest, CopyToThePcWritesExactlyOneSlotAndMarksTheBase) {
  for (const Member& m : kMembers) {
    SCOPED_TRACE(m.title);
    PutRegister(m, 3, "Z kasy");
    Reset();
    TableSync ts{session, m.member(), &progress};
    ts.Download();
    Tick(ts.registerEntries(), {3});
    const QByteArray before = image.Bytes();
    ts.CopyToPc();
    const auto& pc = m.member().pc;
    const QByteArray slot = image.ReadBytes(pc.recordOffset(3), pc.recordSize);
    EXPECT_EQ(slot, ts.PcRecordOf(ts.RegisterRecord(3)));
    EXPECT_EQ(quint8(slot[0]), 3);
    EXPECT_EQ(slot.mid(1, 6), QByteArray("Z kasy"));
    QByteArray after = image.Bytes();
    // Puts the old slot bytes back into the new image, so any other byte that changed makes the
    // comparison fail.
    after.replace(pc.recordOffset(3), pc.recordSize, before.mid(pc.recordOffset(3), pc.recordSize));
    EXPECT_TRUE(after == before);
    EXPECT_EQ(modifiedMarks, 1);
    // At most one frame with the upload command may appear during the copy.
    EXPECT_TRUE(received.isEmpty() ||
                ReceivedWithCommand(m.upload).size() <= 1);  // the request only
  }
}

// Each CheckAll call flips only its own list between all ticked and none ticked. The first
// CheckAllPc ticks the PC list and leaves the register list unticked; two more calls untick it and
// tick it again.
TEST_F(TableSyncTest, CheckAllAlternatesPerList) {
  for (const Member& m : kMembers) {
    SCOPED_TRACE(m.title);
    m.putPc(session, 4, QStringLiteral("Cztery"));
    PutRegister(m, 4, "Cztery");
    TableSync ts{session, m.member(), &progress};
    ts.BuildPcList();
    ts.Download();
    auto all = [](const std::vector<SyncEntry>& l, bool t) {
      return std::all_of(l.begin(), l.end(), [t](const SyncEntry& e) { return e.ticked == t; });
    };
    ts.CheckAllPc();
    EXPECT_TRUE(all(ts.pcEntries(), true));
    EXPECT_TRUE(all(ts.registerEntries(), false));
    ts.CheckAllRegister();
    EXPECT_TRUE(all(ts.registerEntries(), true));
    ts.CheckAllPc();
    EXPECT_TRUE(all(ts.pcEntries(), false));
    ts.CheckAllPc();
    EXPECT_TRUE(all(ts.pcEntries(), true));
  }
}

// Sets the member's detail field to 1234 on register record 2. Only that record's details must
// show detailText at the member's detail index, and a blank details set must leave that value
// empty.
TEST_F(TableSyncTest, DetailsOfTheSelectedRegisterRecord) {
  for (const Member& m : kMembers) {
    SCOPED_TRACE(m.title);
    PutRegister(m, 1, "Jeden");
    PutRegister(m, 2, "Dwa");
    sim::SetField(m.layout(), model.slot(m.table, 2), m.detailField, 1234);
    TableSync ts{session, m.member(), &progress};
    ts.Download();
    EXPECT_EQ(ts.RegisterDetails(2).values[size_t(m.detail)], QString::fromLatin1(m.detailText));
    EXPECT_NE(ts.RegisterDetails(1).values[size_t(m.detail)], QString::fromLatin1(m.detailText));
    EXPECT_TRUE(ts.Blank().values[size_t(m.detail)].isEmpty());
  }
}

// Checks entry texts and column captions for discounts, currencies and packaging, including how
// values, rates, prices and last-use times are formatted.
TEST_F(TableSyncTest, ListEntriesCarryTheMembersColumns) {
  Store<DiscountEditor>(session, [] {
    RecordForm f = NamedForm(3, QStringLiteral("Stały"));
    f.value = QStringLiteral("12,5");
    f.kind = 1;
    return f;
  }());
  TableSync discounts{session, sync_members::Discounts()};
  discounts.BuildPcList();
  EXPECT_EQ(discounts.pcEntries()[0].text,
            QStringLiteral("3.  Stały                [N]     12,50 %"));
  // Captions over the columns: a right-aligned figure ends under the end of
  // its caption, a text starts under its caption's start.
  const QString line = discounts.CaptionLine();
  const QString entry = discounts.pcEntries()[0].text;
  // Right-aligned figures end where their caption ends: Wartość has 7 characters and 12,50 has 5,
  // so both end positions must match.
  EXPECT_EQ(line.indexOf("Wartość") + 7, entry.indexOf("12,50") + 5);
  EXPECT_EQ(line.indexOf("Rodzaj"), entry.indexOf("%"));
  EXPECT_LT(line.indexOf("Nazwa"), entry.indexOf("[N]"));
  EXPECT_EQ(entry.size(), discounts.EntryLength() - 6) << "widest tail: [R], 10 figures, kwotowy";

  const Member& cur = kMembers[3];
  // The pointer is taken before PutRegister zeroes the same slot; it stays valid, and the rate
  // fields are written after the zeroing.
  quint8* r = model.slot(cur.table, 2);
  PutRegister(cur, 2, "Euro");
  // A mantissa of 38275 with 4 decimals shows as 3,8275, and the symbol EU is padded with a space.
  sim::SetField(cur.layout(), r, F::RateMantissa, 38275);
  sim::SetField(cur.layout(), r, F::RateDecimals, 4);
  sim::SetText(cur.layout(), r, F::Symbol, "EU", ' ');
  TableSync currencies{session, sync_members::Currencies()};
  currencies.Download();
  EXPECT_EQ(currencies.registerEntries()[0].text,
            QStringLiteral("2.  Euro                  3,8275 EU "));

  const Member& pack = kMembers[5];
  PutRegister(pack, 7, "Butelka");
  // A price of 50 shows as 0,50.
  sim::SetField(pack.layout(), model.slot(pack.table, 7), F::Price, 50);
  TableSync packaging{session, sync_members::Packaging()};
  packaging.Download();
  EXPECT_EQ(packaging.registerEntries()[0].text, QStringLiteral("7.  ") +
                                                     QStringLiteral("Butelka").leftJustified(22) +
                                                     QStringLiteral("       0,50 ruchoma"));
  EXPECT_EQ(packaging.CaptionLine().indexOf("Cena") + 4,
            packaging.registerEntries()[0].text.indexOf("0,50") + 4);
  EXPECT_EQ(packaging.registerEntries()[0].text.size(), packaging.EntryLength());
  // With LastHour 24 set by PutRegister, the last-use detail shows Brak.
  EXPECT_EQ(packaging.RegisterDetails(7).values[2], QStringLiteral("Brak"));
  quint8* p = model.slot(pack.table, 7);
  sim::SetField(pack.layout(), p, F::LastYear, 2014);
  sim::SetField(pack.layout(), p, F::LastMonth, 3);
  sim::SetField(pack.layout(), p, F::LastDay, 7);
  sim::SetField(pack.layout(), p, F::LastHour, 12);
  sim::SetField(pack.layout(), p, F::LastMinute, 5);
  packaging.Download();
  // Once a real time is set, it shows as hour:minute with the minute zero-padded, then
  // day-month-year.
  EXPECT_EQ(packaging.RegisterDetails(7).values[2], QStringLiteral("12:05 7-3-2014"));
}

// Fills a cashier record with a receipt count, one right, a password, a login time, worked time
// and the logged-in flag. It checks how each of them shows in the register details and what a PC
// record's details show instead.
TEST_F(TableSyncTest, CashierDetailsShowFiguresRightsTimesAndTheLoggedInMark) {
  const Member& m = kMembers[0];
  PutRegister(m, 2, "Anna");
  quint8* r = model.slot(m.table, 2);
  const sim::Layout& l = m.layout();
  sim::SetField(l, r, F::Receipts, 17);
  sim::SetField(l, r, F::Right4, 1);
  sim::SetText(l, r, F::Password, "42");
  for (auto [f, v] : {std::pair{F::LoginYear, 2014},
                      {F::LoginMonth, 3},
                      {F::LoginDay, 7},
                      {F::LoginHour, 9},
                      {F::LoginMinute, 5},
                      {F::WorkHours, 120},
                      {F::WorkMinutes, 7},
                      {F::LoggedIn, 1}})
    sim::SetField(l, r, f, v);
  TableSync ts{session, m.member()};
  ts.Download();
  const SyncDetails d = ts.RegisterDetails(2);
  EXPECT_EQ(d.values[2], QStringLiteral("17"));
  EXPECT_EQ(d.values[11], QStringLiteral("NIE"));
  EXPECT_EQ(d.values[14], QStringLiteral("TAK"));
  // Hour and minute are zero-padded, and two spaces separate date and time.
  EXPECT_EQ(d.values[18], QStringLiteral("2014-3-7  09:05"));
  EXPECT_EQ(d.values[20], QStringLiteral("120 godzin 7 minut"));
  EXPECT_EQ(d.password, QStringLiteral("42"));
  EXPECT_TRUE(d.loggedIn);
  // A PC record shows its own password and rights, and no figures.
  const SyncDetails pc = ts.PcDetails(1);
  EXPECT_EQ(pc.values[11], QStringLiteral("TAK"));  // a new base's manager has every right
  EXPECT_TRUE(pc.values[2].isEmpty());
  EXPECT_FALSE(pc.loggedIn);
}

TEST_F(TableSyncTest, RecordsOutsideTheCopyAreAcknowledgedAndIgnored) {
  const Member& m = kMembers[2];  // payment forms: a copy of 10
  PutRegister(m, 3, "Karta");
  PutRegister(m, 4, "Czek");
  // Byte 0 of slot 4 is overwritten with 15; Download must count only record 3.
  model.slot(m.table, 4)[0] = 15;  // the register numbers it beyond the copy
  TableSync ts{session, m.member()};
  EXPECT_EQ(ts.Download(), 1);
  ASSERT_EQ(ts.registerEntries().size(), 1u);
  EXPECT_EQ(ts.registerEntries()[0].plu, 3);
}

// A good download fills the list; then a bad checksum on the first frame of the next download must
// empty the list instead of keeping the old entries.
TEST_F(TableSyncTest, AFailedFirstFrameLeavesTheRegisterListEmpty) {
  const Member& m = kMembers[0];
  PutRegister(m, 2, "Anna");
  TableSync ts{session, m.member()};
  ts.Download();
  ASSERT_FALSE(ts.registerEntries().empty());
  EXPECT_TRUE(ts.lastDownload().ok());
  engine.faults().badChecksum.arm(1);
  ts.Download();
  EXPECT_TRUE(ts.registerEntries().empty());
  EXPECT_TRUE(ts.lastDownload().failed);
}

// An empty table gives 0 records, the empty-base prompt and an ok result, not a failure.
TEST_F(TableSyncTest, AnEmptyTableIsADownloadOfNothingNotAFailure) {
  TableSync ts{session, kMembers[5].member()};  // packaging: empty on a new register
  EXPECT_EQ(ts.Download(), 0);
  EXPECT_EQ(prompts.messages(), QStringList{"Pusta baza."});
  EXPECT_TRUE(ts.lastDownload().ok());
}

}  // namespace

namespace {

// Deletes a cashier with a 21-character name and a goods group with a 15-character name, and
// checks each delete frame's size and name bytes.
TEST_F(TableSyncTest, DeleteFramesCarryWhatTheirFieldsHold) {
  // The cashier delete has room for 16 name bytes; the group delete has no
  // confirmation byte.
  PutRegister(kMembers[0], 2, "Aleksandra Kowalewska");
  PutRegister(kMembers[4], 3, "Napoje gazowane");
  TableSync cashiers{session, sync_members::Cashiers()};
  TableSync groups{session, sync_members::GoodsGroups()};
  cashiers.Download();
  groups.Download();
  Tick(cashiers.registerEntries(), {2});
  Tick(groups.registerEntries(), {3});
  received.clear();
  cashiers.DeleteOnRegister(false);
  groups.DeleteOnRegister(true);
  const auto k = ReceivedWithCommand('2');
  ASSERT_EQ(k.size(), 1);
  EXPECT_EQ(k[0].size(), 26);
  // The cashier frame is 26 bytes, and from byte 8 it carries only the first 16 name bytes.
  EXPECT_EQ(k[0].mid(8, 16), QByteArray("Aleksandra Kowal"));
  const auto g = ReceivedWithCommand('6');
  ASSERT_EQ(g.size(), 1);
  EXPECT_EQ(g[0].size(), 31);
  // The group frame is 31 bytes, and its 21-byte name field is padded with zero bytes.
  EXPECT_EQ(g[0].mid(8, 21), QByteArray("Napoje gazowane").leftJustified(21, '\0'));
  EXPECT_EQ(model.record(sim::TableId::Cashiers, 2), nullptr);
  EXPECT_EQ(model.record(sim::TableId::Groups, 3), nullptr);
}

}  // namespace
