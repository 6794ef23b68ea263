/*
 * Exercises the simulator engine's reports, printing delays and injected faults through the
 * SimTest fixture, whose link, device time, virtual clock, prompts and register model each test
 * shares. ReportSim loads the demo data and gathers every printed text into paper, so a test can
 * check both the reply and what the register printed. Each test sets engine options or faults
 * before sending a frame, then checks the reply result, the model tables, the prompts shown and
 * the sleeps the PC side recorded.
 */
#include "SimFixture.h"

namespace {

class ReportSim : public SimTest {
 protected:
  void SetUp() override {
    model.fillDemo();
    // Printouts are appended, so a test clears paper between reports to check only the latest one.
    engine.onPaper = [this](const QString& text) { paper += text; };
  }
  QByteArray SalesReport(bool zeroing) {
    // Only the zeroing byte changes between calls; the same body with that byte set to 2 is
    // refused in the validation tests.
    return Frame('s', 16, 1, Bytes({1}) + U16(1) + U16(2000) + Bytes({zeroing ? 1 : 0, 0}));
  }
  QString paper;
};

TEST_F(ReportSim, ReportIsBusyWhilePrintingThenComplete) {
  engine.options().printMs = 2500;  // longer than one busy poll can wait
  const qint64 start = device.nowUs();
  EXPECT_EQ(SendReport(Frame('v', 10, 1, Bytes({1}))), ReplyDone);
  // 2500 ms is 2 500 000 µs of device time, so the reply cannot have come before printing ended.
  EXPECT_GE(device.nowUs() - start, 2500 * 1000);
  // A recorded 200 ms sleep shows the PC side kept polling instead of giving up.
  EXPECT_TRUE(clock.sleeps().contains(200));  // the PC polled the busy register
  EXPECT_TRUE(paper.contains(QString::fromUtf8("RAPORT STAWEK PTU")));
  EXPECT_TRUE(paper.contains(QString::fromUtf8("PTU A                               23,00%")));
}

TEST_F(ReportSim, ZeroingReportsResetTheTotalsTheyPrint) {
  ASSERT_TRUE(model.anySales());
  EXPECT_EQ(SendReport(SalesReport(false)), ReplyDone);
  // A report without zeroing leaves the totals as they were; only the zeroing one below clears
  // them.
  EXPECT_TRUE(model.anySales());
  EXPECT_TRUE(paper.contains(QString::fromUtf8("Chleb razowy")));
  paper.clear();
  EXPECT_EQ(SendReport(SalesReport(true)), ReplyDone);
  EXPECT_FALSE(model.anySales());
  EXPECT_TRUE(paper.contains(QString::fromUtf8("RAPORT ZERUJĄCY")));
  // Cashier 3 by the cashier report; the others keep their takings.
  const sim::Layout& cl = sim::layouts::CashierRegister();
  // The frame is sent by hand, so stale input is dropped first and the answer is read with the
  // report reader.
  link.FlushInput();
  link.SendFrame(Frame('k', 12, 0x8001, Bytes({3, 1, 1})));
  EXPECT_EQ(ReadReportReply(link), ReplyDone);
  EXPECT_EQ(sim::GetField(cl, model.record(sim::TableId::Cashiers, 3), sim::FieldId::TotalTakings),
            0);
  EXPECT_NE(sim::GetField(cl, model.record(sim::TableId::Cashiers, 2), sim::FieldId::TotalTakings),
            0);
  // The discounts report with zeroing ticked: body 00 01 00.
  EXPECT_EQ(SendReport(Frame('r', 12, 1, Bytes({0, 1, 0}))), ReplyDone);
  EXPECT_EQ(sim::GetField(sim::layouts::DiscountRegister(),
                          model.record(sim::TableId::Discounts, 1), sim::FieldId::Turnover),
            0);
}

TEST_F(ReportSim, ClearSalesCommandClearsEveryGoodsTotal) {
  // After the clear command, downloading goods totals finds nothing, and the editor reports a zero
  // sales value.
  EXPECT_EQ(Send(Frame(0xCB, 10, 0x8001, Bytes({1}))), ReplyDone);
  EXPECT_FALSE(model.anySales());
  DownloadOutcome out;
  EXPECT_TRUE(Download('X', 62, 0, 0x8001, &out).isEmpty());
  EXPECT_EQ(prompts.lastText(), QString::fromUtf8("Zerowa wartość sprzedaży."));
}

TEST_F(ReportSim, PaperOutHoldsTheReportUntilPaperIsBack) {
  engine.faults().paperOut = true;
  // With a 300 ms refill and a yes answer, the report goes on once paper is back and the paperOut
  // fault is cleared.
  engine.faults().paperRefillMs = 300;
  prompts.answerYes();
  EXPECT_EQ(SendReport(Frame('v', 10, 1, Bytes({1}))), ReplyDone);
  EXPECT_EQ(prompts.texts().value(0), QString::fromUtf8("Brak papieru! Kontynuować?"));
  EXPECT_TRUE(paper.contains(QString::fromUtf8("RAPORT STAWEK PTU")));
  EXPECT_FALSE(engine.faults().paperOut);
}

TEST_F(ReportSim, NoToThePaperQuestionDropsTheReport) {
  engine.faults().paperOut = true;
  prompts.answerNo();
  // Answering no cancels the exchange, and the user sees that the link was stopped.
  EXPECT_EQ(SendReport(SalesReport(true)), ReplyCancelled);
  EXPECT_EQ(prompts.messages().value(0),
            QString::fromUtf8("Komunikacja przerwana przez użytkownika."));
  // Advancing the engine and restoring paper afterwards shows the dropped report is not printed
  // later and zeroes nothing.
  engine.advance(device.nowUs());
  engine.setPaperOut(false, device.nowUs());
  EXPECT_TRUE(paper.isEmpty());
  EXPECT_TRUE(model.anySales());  // nothing zeroed
}

TEST_F(ReportSim, CommandWhilePrintingGetsItsOwnAnswer) {
  link.FlushInput();
  // The answer to this report frame is never read, so it is left pending on the link.
  link.SendFrame(Frame('t', 10, 1, Bytes({1})));  // a dialog that reads no answer
  // Each goods command still gets its own Done; the pending report answer is not taken in its
  // place, not even for the second command.
  EXPECT_EQ(Send(Frame('T', 77, 0x8001, GoodsBody(30, "Nowy"))), ReplyDone);
  EXPECT_EQ(Send(Frame('T', 77, 0x8001, GoodsBody(31, "Nowszy"))), ReplyDone);
}

TEST_F(SimTest, KeyboardConfirmationMakesTheRegisterWaitForItsOperator) {
  QString paper;
  engine.onPaper = [&paper](const QString& text) { paper += text; };
  engine.options().confirmMs = 1500;
  QByteArray body = GoodsBody(8, "Osiem");
  // Byte 67 of the goods body asks for confirmation on the register's keyboard.
  body[67] = 1;  // confirm on the register's keyboard
  link.FlushInput();
  link.SendFrame(Frame('T', 77, 0x8001, body));
  // Until the operator confirms, the register answers Wait and stores nothing.
  EXPECT_EQ(ReadReply(link), ReplyWait);
  EXPECT_EQ(model.record(sim::TableId::Goods, 8), nullptr);  // not yet confirmed
  // The test expects the confirmation to be through once this pause has passed, and the register
  // then prints what it received.
  clock.sleep(800);                                          // the editor's pause after "not ready"
  EXPECT_EQ(ReadReply(link), ReplyDone);
  EXPECT_NE(model.record(sim::TableId::Goods, 8), nullptr);
  EXPECT_EQ(paper, QString::fromUtf8("ODEBRANO Z PC: TOWAR 8 Osiem\n"));
}

TEST_F(SimTest, FaultOptionsMakeTheReadersFailAsWithARealRegister) {
  // One not-ready frame gives exactly one Wait before the real answer.
  engine.faults().notReadyFrames = 1;
  link.FlushInput();
  link.SendFrame(Goods(1, "Jeden"));
  EXPECT_EQ(ReadReply(link), ReplyWait);
  EXPECT_EQ(ReadReply(link), ReplyDone);

  // The armed error makes the next command fail with code 19, and the goods are not stored.
  engine.faults().error.arm(1, 19);
  EXPECT_EQ(Send(Goods(2, "Dwa")), ReplyError);
  EXPECT_EQ(ErrorCode(), 19);
  EXPECT_EQ(model.record(sim::TableId::Goods, 2), nullptr);

  // Both a silent register and a truncated answer end as Failed for a plain send.
  engine.faults().silence.arm();
  EXPECT_EQ(Send(Goods(2, "Dwa")), ReplyFailed);
  engine.faults().shortAnswer.arm();
  EXPECT_EQ(Send(Goods(3, "Trzy")), ReplyFailed);

  // Busy: a report waits it out, an editor's plain read does not.
  engine.faults().busyMs = 1200;
  EXPECT_EQ(SendReport(Frame('v', 10, 1, Bytes({1}))), ReplyDone);
  EXPECT_EQ(Send(Goods(4, "Cztery")), ReplyFailed);

  // Noise on the line of a busy register ends the PC's wait instead of keeping it.
  engine.faults().busyMs = 60000;
  engine.faults().lineNoise = true;
  link.FlushInput();
  link.SendFrame(Frame('v', 10, 1, Bytes({1})));
  // Only the polls made after this point are counted, so earlier busy waits in the test do not
  // affect the check.
  const qsizetype pollsBefore = clock.sleeps().count(kBusyPollMs);
  const ReportAnswer noisy = ReadReportAnswer(link);
  EXPECT_EQ(noisy.result, ReplyFailed);
  EXPECT_TRUE(noisy.silent);
  // The noisy line ends the wait after exactly two busy polls, and the answer is marked silent.
  EXPECT_EQ(clock.sleeps().count(kBusyPollMs) - pollsBefore, 2);
}

}  // namespace
