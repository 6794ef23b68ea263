/*
 * Tests GoodsSync against the simulated register of SyncFixture: downloading the register's goods,
 * uploading ticked PC entries, deleting on either side, ticking by number, date or barcode
 * difference, and the texts of list entries and printouts. Each test prepares records on the PC
 * side (Put, image) and on the register side (RegisterGoods, model), then calls sync. It then
 * checks four things: the register tables, the frames the register received (RecordFields,
 * ReceivedWithCommand), the recorded prompts and progress calls, and the pauses taken on the
 * clock. Faults are armed on engine, or a wrapping SerialDevice changes replies, to reach the
 * error paths.
 */
#include <QDate>

#include "editors/GoodsEditor.h"
#include "image/ImageLayout.h"
#include "link/RegisterErrorTable.h"
#include "link/Replies.h"
#include "platform/Cp1250.h"
#include "support/ScriptedSerialDevice.h"
#include "sync/SyncFixture.h"

namespace {

using Panel = SyncProgress::Panel;
// ORed into a frame's record field to mark the last frame of a batch, so a batch of PLUs 2, 3 and
// 5 shows up as 2, 3, 5 | kLast.
constexpr quint16 kLast = frame::kLastFrameBit;

// Passes everything through, but turns the register's plain acknowledgement of
// the n-th goods upload into "accepted, operation complete" (status 3).
class CompletingDevice : public SerialDevice {
 public:
  CompletingDevice(SerialDevice& inner, int upload) : inner_(inner), upload_(upload) {}
  OpenResult open(int port, const LineSettings& s) override { return inner_.open(port, s); }
  void close() override { inner_.close(); }
  bool isOpen() const override { return inner_.isOpen(); }
  // Only a reply of status-frame length whose byte 6 is the acknowledgement kind is changed, and
  // only its status byte 7; rewrite_ is cleared at once, so later replies pass through unchanged.
  int read(char* dst, int max, int timeoutMs) override {
    const int got = inner_.read(dst, max, timeoutMs);
    if (rewrite_ && got == frame::kStatusFrameLength && quint8(dst[6]) == frame::kAckKind) {
      dst[7] = 3;
      rewrite_ = false;
    }
    return got;
  }
  WriteResult write(const char* src, int n, int timeoutMs) override {
    // Every 'T' frame longer than 7 bytes is counted, download requests included; when the count
    // reaches upload_ (3 in the test below), the reply to that frame gets rewritten.
    if (n > 7 && src[6] == 'T' && ++uploads_ == upload_) rewrite_ = true;
    return inner_.write(src, n, timeoutMs);
  }
  void discardInput() override { inner_.discardInput(); }
  LineStatus lineStatus() override { return inner_.lineStatus(); }

 private:
  // A reference: the wrapped device must outlive this wrapper, as the fixture's device does in the
  // test.
  SerialDevice& inner_;
  int upload_;
  int uploads_ = 0;
  bool rewrite_ = false;
};

class GoodsSyncTest : public SyncFixture {};

}  // namespace

TEST(GoodsSyncEntries, CaptionsStandOverTheirColumnsAndEntriesKeepTheirLength) {
  struct Side {
    QString caption;
    QString entry;
    int length;
  };
  for (const Side& side :
       {Side{GoodsSync::PcCaption(), GoodsSync::PcEntryText(12, "Chleb", 99999999, 'G'),
             GoodsSync::kPcEntryLength},
        Side{GoodsSync::RegisterCaption(),
             GoodsSync::RegisterEntryText(2000, "Chleb", 99999999, 'G'),
             GoodsSync::kRegisterEntryLength}}) {
    // The name column starts under "Nazwa". The price ends where "Cena" ends: indexOf("Cena") + 4
    // and indexOf("999999,99") + 9 both point just past the text, so the amounts are right-aligned
    // under the caption. 99999999 grosze shows as 999999,99.
    EXPECT_EQ(side.caption.indexOf("Nazwa"), side.entry.indexOf("Chleb"))
        << side.entry.toStdString();
    EXPECT_EQ(side.caption.indexOf("Cena") + 4, side.entry.indexOf("999999,99") + 9)
        << side.entry.toStdString();
    EXPECT_EQ(side.entry.size(), side.length);
  }
}

TEST_F(GoodsSyncTest, DownloadFillsTheRegisterCopyFromAFilledRegister) {
  model.fillDemo();
  const int inRegister = model.count(sim::TableId::Goods);
  ASSERT_GT(inRegister, 3);

  EXPECT_EQ(sync.Download(), inRegister);

  ASSERT_EQ(int(sync.registerEntries().size()), inRegister);
  const int plu = sync.registerEntries().front().plu;
  // registerCopy holds the records by PLU from 1, so the bytes of PLU p start at (p - 1) * kSize;
  // for PLU 3 that is 2 * kSize.
  const QByteArray want(reinterpret_cast<const char*>(model.record(sim::TableId::Goods, plu)),
                        RegisterGoodsRecord::kSize);
  EXPECT_EQ(
      sync.registerCopy().mid((plu - 1) * RegisterGoodsRecord::kSize, RegisterGoodsRecord::kSize),
      want);
  EXPECT_EQ(progress.panels.value(0).first, Panel::Import);
  EXPECT_EQ(progress.counts.size(), inRegister);
  // busy is set once and cleared once for the whole download, not for each record.
  EXPECT_EQ(progress.busy, (QList<bool>{true, false}));
  EXPECT_EQ(RecordFields('T'), (QList<quint16>{1})) << "request with record number 1";
  EXPECT_TRUE(prompts.messages().isEmpty());
}

TEST_F(GoodsSyncTest, DownloadIgnoresRecordsOutsideTheTable) {
  // A scripted line in place of the simulated register lets the test hand the link frames that the
  // register would not send, such as a PLU outside the table.
  ScriptedSerialDevice line;
  line.setOpen(true);
  TRegisterLink scripted(line, prompts, clock);
  scripted.PortSettings.Port = 1;
  EditorSession other{
      image, scripted, prompts, clock, [] { return ConnectionState::OnlineWithFile; }, {}};
  GoodsSync s(other);
  auto dataFrame = [](int plu, quint16 field) {
    // Record body: the PLU as a 16-bit value in bytes 0 and 1, the name from byte 2, the rest
    // zero.
    QByteArray body(81, '\0');
    bytes::putU16(reinterpret_cast<quint8*>(body.data()), quint16(plu));
    body.replace(2, 5, "Towar");
    return MakeFrame(1, 91, field, 'T', body);
  };
  line.queueSilence();  // the flush before the request
  // PLU 2500 comes first and is dropped. The second frame carries kLast, so the download ends
  // there and counts only PLU 3.
  line.queueRead(dataFrame(2500, 1));
  line.queueRead(dataFrame(3, 2 | kLast));
  EXPECT_EQ(s.Download(), 1);
  ASSERT_EQ(s.registerEntries().size(), 1u);
  EXPECT_EQ(s.registerEntries()[0].plu, 3);
}

TEST_F(GoodsSyncTest, BadChecksumDuringDownloadAsksForRepeatAndStops) {
  for (int n = 1; n <= 5; ++n) RegisterGoods(n, "Towar " + QByteArray::number(n));
  // The replies show what arm(2) does: the first record is answered AckNext and the second
  // AckRepeat, after which the download stops with one record and reports the CRC message.
  engine.faults().badChecksum.arm(2);
  EXPECT_EQ(sync.Download(), 1);
  Settle();
  EXPECT_EQ(AckStatuses(), (QList<int>{frame::AckNext, frame::AckRepeat}));
  EXPECT_TRUE(prompts.messages().contains("Błąd CRC!"));
  EXPECT_TRUE(sync.lastDownload().failed);
  EXPECT_EQ(sync.lastDownload().done, 1);
}

TEST_F(GoodsSyncTest, CancelDuringDownloadStoresTheNextRecordAndAborts) {
  for (int n = 1; n <= 50; ++n) RegisterGoods(n, "Towar " + QByteArray::number(n));
  // Cancelling at the second progress count still stores the record already on its way, the third,
  // and answers it with AckAbort; hence 3 entries.
  progress.cancelAt = 2;
  EXPECT_EQ(sync.Download(), 3);
  Settle();
  EXPECT_EQ(AckStatuses(), (QList<int>{frame::AckNext, frame::AckNext, frame::AckAbort}));
  EXPECT_EQ(sync.registerEntries().size(), 3u);
}

TEST_F(GoodsSyncTest, BatchNumbersEveryEntryWalkedAndMarksTheLast) {
  for (int n = 1; n <= 5; ++n) Put(n, "Towar " + QString::number(n));
  GoodsRecord halo = Goods(5, "Towar 5");
  halo.HaloIndex = 4;
  ASSERT_TRUE(image.WriteGoodsRecord(halo));
  sync.BuildPcList();
  TickPc({2, 3, 5});

  sync.CopyToRegister(false);

  EXPECT_EQ(RecordFields('T'), (QList<quint16>{2, 3, quint16(5 | kLast)}));
  // The clock records one 1000 ms and one 50 ms pause for each uploaded record: three pairs for
  // PLUs 2, 3 and 5.
  EXPECT_EQ(clock.sleeps(), (QList<int>{1000, 50, 1000, 50, 1000, 50}));
  EXPECT_EQ(prompts.messages(), QStringList{" Zaprogramowano 3 towarów."});
  EXPECT_EQ(progress.counts, (QList<int>{1, 2, 3}));
  for (int n : {2, 3, 5}) EXPECT_NE(model.record(sim::TableId::Goods, n), nullptr);
  EXPECT_EQ(model.record(sim::TableId::Goods, 1), nullptr);
  // The register copy follows the image, HALO index included.
  ASSERT_EQ(sync.registerEntries().size(), 3u);
  EXPECT_EQ(sync.RegisterRecord(5).halo, 4);
  EXPECT_EQ(sync.RegisterRecord(5).name, "Towar 5");
}

TEST_F(GoodsSyncTest, NotReadyRegisterGetsTheLongerPauseOnTheFirstFrame) {
  for (int n = 1; n <= 2; ++n) Put(n, "Towar " + QString::number(n));
  sync.BuildPcList();
  TickPc({1, 2});
  engine.faults().notReadyFrames = 2;
  sync.CopyToRegister(false);
  // When the register is not ready, the pause after the first frame is kSendWaitFirstMs and not
  // the 50 ms of the previous test. kSendWaitMs turns up among the later pauses, and progress
  // counts two printing waits for the two frames set above.
  EXPECT_EQ(clock.sleeps().mid(0, 2), (QList<int>{1000, GoodsSync::kSendWaitFirstMs}));
  EXPECT_TRUE(clock.sleeps().contains(GoodsSync::kSendWaitMs));
  EXPECT_EQ(progress.printing, 2);
}

TEST_F(GoodsSyncTest, StatusThreeMidBatchEndsTheWalk) {
  // CompletingDevice turns the reply to the third upload into status 3. So uploads 4 and 5 are
  // never sent, and no frame carries kLast.
  CompletingDevice completing(device, 3);
  TRegisterLink other(completing, prompts, clock);
  other.PortSettings.Port = 1;
  EditorSession s{image, other, prompts, clock, [] { return ConnectionState::OnlineWithFile; }, {}};
  GoodsSync batch(s);
  for (int n = 1; n <= 5; ++n) Put(n, "Towar " + QString::number(n));
  batch.BuildPcList();
  GoodsSync::TickAll(batch.pcEntries(), true);

  batch.CopyToRegister(false);

  EXPECT_EQ(RecordFields('T'), (QList<quint16>{1, 2, 3}));
  EXPECT_EQ(prompts.messages(), QStringList{" Zaprogramowano 3 towarów."});
}

TEST_F(GoodsSyncTest, RefusedRecordGoesIntoTheErrorReportAndTheBatchGoesOn) {
  for (int n = 1; n <= 3; ++n) Put(n, "Towar " + QString::number(n));
  GoodsRecord inactive = Goods(2, "Towar 2");
  inactive.PtuLetter = 'E';  // an inactive rate on the register
  ASSERT_TRUE(image.WriteGoodsRecord(inactive));
  sync.BuildPcList();
  GoodsSync::TickAll(sync.pcEntries(), true);

  const TransferResult result = sync.CopyToRegister(false);

  // A refusal is counted apart from done and does not set failed. The batch goes on to PLU 3, and
  // a second message lists each refused goods as "PLU.name - error text".
  EXPECT_EQ(result.done, 2);
  EXPECT_EQ(result.refused, 1);
  EXPECT_FALSE(result.failed);
  EXPECT_EQ(prompts.messages(),
            (QStringList{" Zaprogramowano 2 towarów. Nie udało się zaprogramować 1 towarów.",
                         "Niezaprogramowane towary:\n2.Towar 2 - " + RegisterErrorText(7)}));
  EXPECT_EQ(progress.errors, 1);
  EXPECT_EQ(model.record(sim::TableId::Goods, 2), nullptr);
  EXPECT_NE(model.record(sim::TableId::Goods, 3), nullptr);
}

TEST_F(GoodsSyncTest, SilenceStopsTheBatchWithTheTransmissionMessage) {
  for (int n = 1; n <= 3; ++n) Put(n, "Towar " + QString::number(n));
  sync.BuildPcList();
  GoodsSync::TickAll(sync.pcEntries(), true);
  engine.faults().silence.arm(2);  // the previous answer stays in the buffer's first bytes

  const TransferResult result = sync.CopyToRegister(false);

  // The second upload gets no answer. done stays 1, PLU 3 is never sent, and busy still ends
  // false.
  EXPECT_TRUE(result.failed);
  EXPECT_EQ(result.done, 1);
  EXPECT_EQ(prompts.messages(), QStringList{"Wystąpił błąd transmisji. Zaprogramowano 1 towarów."});
  EXPECT_EQ(RecordFields('T'), (QList<quint16>{1, 2})) << "nothing sent after the silence";
  EXPECT_EQ(progress.busy.last(), false);
}

TEST_F(GoodsSyncTest, CancelDuringABatchMarksTheNextFrameLast) {
  for (int n = 1; n <= 5; ++n) Put(n, "Towar " + QString::number(n));
  sync.BuildPcList();
  GoodsSync::TickAll(sync.pcEntries(), true);
  // Cancelling at the second progress count sends that frame as the last, 2 | kLast, and PLUs 3 to
  // 5 are never sent.
  progress.cancelAt = 2;

  sync.CopyToRegister(false);

  EXPECT_EQ(RecordFields('T'), (QList<quint16>{1, quint16(2 | kLast)}));
  EXPECT_EQ(prompts.messages(), QStringList{" Zaprogramowano 2 towarów."});
}

TEST_F(GoodsSyncTest, NothingTickedDoesNothing) {
  Put(1, "Kawa");
  RegisterGoods(1, "Kawa");
  sync.Download();
  sync.BuildPcList();
  // Cleared after Download, so the download request does not count among the frames checked below.
  received.clear();
  sync.CopyToRegister(false);
  // With nothing ticked on either list, all four operations return without sending a frame, asking
  // a question, deleting the PC slot or marking the base modified.
  sync.DeleteOnRegister(false);
  sync.DeleteOnPc();
  sync.CopyToPc();
  EXPECT_TRUE(ReceivedWithCommand('T').isEmpty());
  EXPECT_TRUE(ReceivedWithCommand('0').isEmpty());
  EXPECT_TRUE(prompts.shown().isEmpty());
  EXPECT_TRUE(image.IsGoodsSlotUsed(1));
  EXPECT_EQ(modifiedMarks, 0);
}

TEST_F(GoodsSyncTest, CopyToPcMapsTheRecordAndKeepsThePcUnit) {
  // The register's barcode field, given here with spaces, is read into the PC record as
  // 5901204000000, as checked below.
  quint8* r = RegisterGoods(4, cp1250::encode("Sok jabłkowy"), 499, "59012 4     ");
  r[RegisterGoodsRecord::kTandemAt] = 2;
  r[RegisterGoodsRecord::kHaloAt] = 3;
  RegisterGoods(9, "Woda", 150);
  GoodsRecord pc = Goods(4, "Stary sok");
  // The PC record's unit must survive the copy. Goods 9 has no PC record, so it gets unit 0.
  pc.Unit = 6;
  ASSERT_TRUE(image.WriteGoodsRecord(pc));
  sync.Download();
  TickRegister({4, 9});

  sync.CopyToPc();

  const GoodsRecord got = image.ReadGoodsRecord(4);
  EXPECT_EQ(got.Name, "Sok jabłkowy");
  EXPECT_EQ(got.Price, 499);
  EXPECT_EQ(got.Barcode, "5901204000000");
  EXPECT_EQ(got.Tandem, 2);
  EXPECT_EQ(got.HaloIndex, 3);
  EXPECT_EQ(got.Unit, 6);
  EXPECT_EQ(image.ReadGoodsRecord(9).Unit, 0);
  EXPECT_EQ(modifiedMarks, 1) << "copied goods are protected by the exit question";
  EXPECT_EQ(sync.pcEntries().size(), 2u);
  // CopyToPc sends nothing; the one 'T' frame is the earlier download request.
  EXPECT_TRUE(ReceivedWithCommand('T').size() == 1) << "only the download request";
}

TEST_F(GoodsSyncTest, DeleteOnPcRemovesTickedEntriesAndMarksTheBaseModified) {
  for (int n = 1; n <= 4; ++n) Put(n, "Towar " + QString::number(n));
  sync.BuildPcList();
  TickPc({1, 3});
  sync.DeleteOnPc();
  EXPECT_FALSE(image.IsGoodsSlotUsed(1));
  EXPECT_FALSE(image.IsGoodsSlotUsed(3));
  ASSERT_EQ(sync.pcEntries().size(), 2u);
  EXPECT_EQ(sync.pcEntries()[0].plu, 2);
  EXPECT_EQ(modifiedMarks, 1) << "the exit question must offer to save the delete";
  EXPECT_TRUE(prompts.shown().isEmpty());
}

TEST_F(GoodsSyncTest, DeleteOnPcWithoutABaseSaysSoAndKeepsTheList) {
  for (int n = 1; n <= 3; ++n) Put(n, "Towar " + QString::number(n));
  sync.BuildPcList();
  TickPc({2});
  // The check runs twice against the same list: once with the image closed, once with the state
  // Online, which is not OnlineWithFile. Each run must give the same message and change nothing.
  for (const bool closed : {false, true}) {
    SCOPED_TRACE(closed ? "image closed" : "state without a base");
    prompts.clear();
    if (closed)
      image.Close();
    else
      state = ConnectionState::Online;
    sync.DeleteOnPc();
    EXPECT_EQ(prompts.messages(), QStringList{"Brak otwartej bazy danych."});
    EXPECT_EQ(sync.pcEntries().size(), 3u) << "the entries stay, as the records do";
    EXPECT_EQ(modifiedMarks, 0);
  }
}

TEST_F(GoodsSyncTest, DeleteOnRegisterStopsAtTheFirstRefusal) {
  for (int n = 1; n <= 3; ++n) RegisterGoods(n, "Towar " + QByteArray::number(n));
  // Goods 2 has sales, which the register will not delete.
  sim::SetField(sim::layouts::GoodsRegister(), model.slot(sim::TableId::Goods, 2),
                sim::FieldId::SoldValue, 500);
  sync.Download();
  GoodsSync::TickAll(sync.registerEntries(), true);

  sync.DeleteOnRegister(true);

  // The first delete frame carries the name from byte 9 and a flag byte at 51. Goods 2 is refused,
  // so goods 3 is never sent, the message starts with "Błąd ", and only goods 1 leaves the
  // register and its copy.
  const auto frames = ReceivedWithCommand('0');
  ASSERT_EQ(frames.size(), 2);
  EXPECT_EQ(frames[0].mid(9, 7), "Towar 1");
  EXPECT_EQ(quint8(frames[0][51]), 1) << "confirmation flag";
  EXPECT_EQ(RecordFields('0'), (QList<quint16>{1, 2}));
  EXPECT_EQ(model.record(sim::TableId::Goods, 1), nullptr);
  EXPECT_NE(model.record(sim::TableId::Goods, 2), nullptr);
  ASSERT_EQ(prompts.messages().size(), 1);
  EXPECT_TRUE(prompts.messages()[0].startsWith("Błąd ")) << prompts.messages()[0].toStdString();
  EXPECT_EQ(sync.registerEntries().size(), 2u);
}

TEST_F(GoodsSyncTest, DeleteOnRegisterMarksTheLastTickedFrame) {
  for (int n = 1; n <= 4; ++n) RegisterGoods(n, "Towar " + QByteArray::number(n));
  sync.Download();
  TickRegister({2, 4});
  sync.DeleteOnRegister(false);
  // PLUs 2 and 4 are ticked, yet the fields read 1 and 2 | kLast: delete frames count from 1 in
  // their record field.
  EXPECT_EQ(RecordFields('0'), (QList<quint16>{1, quint16(2 | kLast)}));
  EXPECT_EQ(model.count(sim::TableId::Goods), 2);
  EXPECT_EQ(sync.registerEntries().size(), 2u);
}

TEST_F(GoodsSyncTest, TicksUnsoldGoodsByWholeDays) {
  const QDate today(2026, 12, 10);
  for (int n = 1; n <= 4; ++n) RegisterGoods(n, "Towar " + QByteArray::number(n));
  SetLastSale(1, today.addDays(-31));
  SetLastSale(2, today.addDays(-30));
  SetLastSale(3, today);
  // 4 was never sold.
  sync.Download();
  // With a limit of 30 days: 31 days ago is ticked, exactly 30 days ago is not, today is not, and
  // a goods never sold is ticked.
  sync.TickUnsold("30", today);
  QList<int> ticked;
  for (const auto& e : sync.registerEntries())
    if (e.ticked) ticked << e.plu;
  EXPECT_EQ(ticked, (QList<int>{1, 4}));
  EXPECT_EQ(sync.RegisterRecord(4).lastSaleText(), "Brak");
  EXPECT_EQ(sync.RegisterRecord(1).lastSaleText(), "2026-11-9  12:30");

  // A day count that is not a number ticks nothing, and it clears the ticks left by the previous
  // call.
  sync.TickUnsold("x", today);
  for (const auto& e : sync.registerEntries()) EXPECT_FALSE(e.ticked);
}

TEST_F(GoodsSyncTest, TicksByNumberRange) {
  for (int n : {1, 3, 5, 2000}) RegisterGoods(n, "Towar " + QByteArray::number(n));
  sync.Download();
  struct Case {
    const char* from;
    const char* to;
    QList<int> ticked;  // empty with bad = true: the message
    bool bad = false;
  } cases[] = {
      {"", "", {1, 3, 5, 2000}}, {"0", "2500", {1, 3, 5, 2000}},
      {"2", "5", {3, 5}},        {"5", "3", {}, true},
      {"x", "", {}, true},       {"3", "3", {3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + ".." + c.to);
    prompts.clear();
    // Every tick is cleared before each case, so a case's result does not depend on the one before
    // it.
    GoodsSync::TickAll(sync.registerEntries(), false);
    EXPECT_EQ(sync.TickByNumbers(c.from, c.to), !c.bad);
    QList<int> ticked;
    for (const auto& e : sync.registerEntries())
      if (e.ticked) ticked << e.plu;
    EXPECT_EQ(ticked, c.ticked);
    // Both bounds count inclusively ("3".."3" ticks 3), and empty bounds mean all. A reversed or
    // non-numeric range returns false, ticks nothing and shows kBadRange once.
    EXPECT_EQ(prompts.messages(), c.bad ? QStringList{GoodsSync::kBadRange} : QStringList{});
  }
}

// The walk covers every register entry, not only as many as the PC holds, and
// a register goods without a PC record is neither compared nor overwritten.
// Register goods 4 and 6 stand before 8 and 9, so a walk that stopped after
// the PC's three entries, or compared against empty PC slots, would send 4
// and 6 and never reach 8 and 9.
TEST_F(GoodsSyncTest, BarcodeVerificationWalksTheWholeRegisterAndSendsOnlyDifferingRecords) {
  GoodsRecord a = Goods(1, "Kawa");
  a.Barcode = "5901234123457";
  GoodsRecord b = Goods(8, "Herbata");
  b.Barcode = "123";
  GoodsRecord c = Goods(9, "Cukier");
  c.Barcode = "5900000000009";
  for (const GoodsRecord& r : {a, b, c}) ASSERT_TRUE(image.WriteGoodsRecord(r));
  RegisterGoods(1, "Kawa", 100, "5901234123457");           // equal
  RegisterGoods(4, "Tylko w kasie", 100, "1111111111111");  // no PC record
  RegisterGoods(6, "Tez tylko w kasie", 100, "2222222222222");
  RegisterGoods(8, "Herbata", 100, "5901234000000");  // differs
  RegisterGoods(9, "Cukier", 100, "0000000000000");   // differs
  const QByteArray only4(reinterpret_cast<const char*>(model.record(sim::TableId::Goods, 4)),
                         RegisterGoodsRecord::kSize);
  received.clear();

  // Returns the number of records uploaded: goods 8 and 9. Goods 1 matches, and goods 4 and 6 have
  // no PC record.
  EXPECT_EQ(sync.VerifyBarcodes(), 2);

  // Goods uploads are the 77-byte 'T' frames; the 11-byte ones are download requests.
  const auto uploaded = [this] {
    QList<quint16> numbers;
    for (const QByteArray& f : ReceivedWithCommand('T'))
      if (f.size() == 77)
        numbers << bytes::getU16(reinterpret_cast<const quint8*>(f.constData()) + 7);
    return numbers;
  };
  EXPECT_EQ(uploaded(), (QList<quint16>{8, 9}));
  EXPECT_EQ(prompts.messages(), QStringList{GoodsSync::kVerifyDiffers});
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(model.record(sim::TableId::Goods, 4)),
                       RegisterGoodsRecord::kSize),
            only4);
  // Afterwards the register copy holds all five register goods, the two not on the PC included.
  EXPECT_EQ(int(sync.registerEntries().size()), 5) << "the register copy is downloaded again";

  // "Herbata" is stored as 123 and read back as 0000000000123 from the register.
  prompts.clear();
  received.clear();
  EXPECT_EQ(sync.VerifyBarcodes(), 0);
  EXPECT_TRUE(uploaded().isEmpty());
  // The count is of PC records compared (3), not of the five register entries.
  EXPECT_EQ(prompts.messages(),
            QStringList{"Poprawnie zweryfikowano 3 towarów. Nie stwierdzono błędów."});
}

TEST(GoodsSyncTexts, EntriesAndOccupancyColours) {
  // The name is cut to fit its column ("duży" is dropped), PLU 7 is padded to four places, and 350
  // grosze shows as 3,50.
  EXPECT_EQ(GoodsSync::PcEntryText(7, "Chleb razowy krojony duży", 350, 'A'),
            "   7. Chleb razowy krojony       3,50 A");
  EXPECT_EQ(GoodsSync::RegisterEntryText(1234, "Mleko", 5, 'B'),
            "1234. Mleko                        0,05 B");
  struct Case {
    int n;
    QColor colour;
  } cases[] = {{0, QColor(0, 250, 0)},      {999, QColor(249, 250, 0)},
               {1000, QColor(250, 250, 0)}, {1001, QColor(250, 250, 0)},
               {1500, QColor(250, 125, 0)}, {2000, QColor(250, 0, 0)}};
  // The expected colours run green to yellow over 0..1000 by raising red (999 gives 249, 999 * 250
  // / 1000 cut down) and yellow to red over 1000..2000 by lowering green (1500 gives 250 - 500 *
  // 250 / 1000 = 125).
  for (const Case& c : cases) EXPECT_EQ(GoodsSync::OccupancyColour(c.n), c.colour) << c.n;
}

TEST_F(GoodsSyncTest, ClosedImageIsNeitherSentFromNorWrittenInto) {
  Put(1, "Kawa");
  RegisterGoods(2, "Herbata");
  sync.BuildPcList();
  sync.Download();
  GoodsSync::TickAll(sync.pcEntries(), true);
  GoodsSync::TickAll(sync.registerEntries(), true);
  Settle();
  received.clear();
  image.Close();
  sync.CopyToRegister(false);
  sync.CopyToPc();
  EXPECT_EQ(sync.VerifyBarcodes(), 0);
  // Each of the three operations shows kNoBaseToSend once and sends no frame; VerifyBarcodes
  // reports 0.
  EXPECT_EQ(prompts.messages(), QStringList(3, GoodsEditor::kNoBaseToSend));
  EXPECT_TRUE(received.isEmpty());
  EXPECT_EQ(modifiedMarks, 0);
}
