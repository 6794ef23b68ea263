/*
 * Tests NewPackage's checklist steps against an in-process simulated register: the three-port
 * test, clock, header, currency, PTU rates, NIP, test goods and clearing the goods. CabledDevice
 * models the PC's three cables over one simulated serial device. A write gets through only on the
 * cable matching the register's current routing, and a read returns data only after such a write,
 * so port switching and silent ports can be exercised. NewPackageTest builds its own link, session
 * and NewPackage on that device, while NewPackageStepsTest runs single steps on the fixture's
 * plain session. NewPackageScriptedTest feeds hand-written answers the simulator never gives.
 */
#include "EditorFixture.h"
#include "ScriptedAnswers.h"
#include "editors/NewPackage.h"
#include "image/ImageLayout.h"
#include "link/Frame.h"

namespace {

using Step = NewPackage::Step;

// The PC's three cables, one to each port of the register. Each PC port
// opens, but the register hears and answers only on the port it routes to the
// PC; what goes out on another cable is lost.
class CabledDevice : public SerialDevice {
 public:
  // These three numbers are the only PC ports open() accepts. Any other port, such as 1, fails to
  // open.
  static constexpr int kUsbCable = 3;
  static constexpr int kComACable = 5;
  static constexpr int kComBCable = 7;

  CabledDevice(sim::SimSerialDevice& inner, sim::RegisterModel& model)
      : inner_(inner), model_(model) {}

  // Routing is checked in a fixed order: usbDevice 1 wins, then comADevice 0, then comBDevice 0,
  // and otherwise USB. For example, usbDevice 0 with comADevice 0 routes to the COM A cable.
  int routedPort() const {
    return model_.usbDevice == 1    ? kUsbCable
           : model_.comADevice == 0 ? kComACable
           : model_.comBDevice == 0 ? kComBCable
                                    : kUsbCable;
  }
  OpenResult open(int port, const LineSettings& settings) override {
    if (port != kUsbCable && port != kComACable && port != kComBCable) return OpenResult::Failed;
    port_ = port;
    // The inner device is told the cable before opening, so it opens under that port number.
    inner_.setPort(port);
    return inner_.open(port, settings);
  }
  void close() override { inner_.close(); }
  bool isOpen() const override { return inner_.isOpen(); }
  int read(char* dst, int max, int timeoutMs) override {
    // Until a write goes out on the routed cable, every read returns 0 bytes, which the link sees
    // as silence.
    return live_ ? inner_.read(dst, max, timeoutMs) : 0;
  }
  WriteResult write(const char* src, int n, int timeoutMs) override {
    // The answer comes back on the cable the command went out on, even when
    // the command switched the routing.
    live_ = port_ == routedPort();
    // On a dead cable the whole write is reported done, so the sender meets no write error, only a
    // missing answer.
    if (!live_) return {WriteStatus::Done, n};
    return inner_.write(src, n, timeoutMs);
  }
  void discardInput() override { inner_.discardInput(); }
  LineStatus lineStatus() override { return inner_.lineStatus(); }

 private:
  sim::SimSerialDevice& inner_;
  sim::RegisterModel& model_;
  int port_ = 0;
  bool live_ = false;
};

QByteArray Hex(const QByteArray& frame) {
  return frame.toHex(' ');
}

class NewPackageTest : public EditorFixture {
 protected:
  NewPackageTest() {
    for (int n = 1; n <= NewPackage::kTestGoods; ++n)
      Put(n, QStringLiteral("Towar testowy %1").arg(n));
  }

  // The command byte and record field of every frame the register received,
  // acknowledgements left out.
  QStringList Sequence() const {
    QStringList out;
    for (const QByteArray& f : received) {
      const auto* p = reinterpret_cast<const quint8*>(f.constData());
      // Frames shorter than the minimum are skipped before the command byte is read, so no byte
      // past their end is touched.
      if (f.size() < frame::kMinLength || p[frame::kCommandAt] == frame::kAckKind) continue;
      const quint8 c = p[frame::kCommandAt];
      out << QStringLiteral("%1 %2")
                 .arg(c >= 0x20 && c < 0x7F ? QString(QChar(c)) : QString::number(c))
                 .arg(FrameRecordNumber(p), 4, 16, QLatin1Char('0'));
    }
    return out;
  }

  // The cabled device wraps the fixture's device and model. The session's lambda reads the
  // fixture's state on every call, so a test that changes state affects the next step.
  CabledDevice cabled{device, model};
  TRegisterLink cabledLink{cabled, prompts, clock};
  EditorSession cabledSession{image, cabledLink, prompts, clock, [this] { return state; }, {}};
  NewPackage package{cabledSession};
};

TEST_F(NewPackageTest, FullRunSendsEveryFrameByteForByteAndMarksEveryStep) {
  // The fixture's own link is closed before the package's link opens a cable on the same simulated
  // device.
  link.ClosePort();
  const QDateTime when(QDate(2031, 5, 6), QTime(7, 8, 9));
  ASSERT_TRUE(package.TestPorts());
  ASSERT_TRUE(package.ProgramClock(when));
  ASSERT_TRUE(package.ProgramHeader());
  ASSERT_TRUE(package.ProgramCurrency(QStringLiteral("PLN"), when.date()));
  ASSERT_TRUE(package.ProgramPtuRates());
  ASSERT_TRUE(package.ProgramNip(QStringLiteral("123456")));
  ASSERT_TRUE(package.ProgramTestGoods());
  EXPECT_EQ(model.count(sim::TableId::Goods), 5);
  ASSERT_TRUE(package.ClearTestGoods());
  for (int s = 0; s < NewPackage::kSteps; ++s) EXPECT_TRUE(package.Marked(Step(s))) << s;
  EXPECT_EQ(prompts.messages(), QStringList{QString::fromUtf8(NewPackage::kAfterGoods)});

  // In the port test, '9' frames alternate with '8' frames. The three '8' bodies below switch to
  // COM B, then COM A, then USB.
  EXPECT_EQ(Sequence(),
            (QStringList{"9 8001", "8 8001", "9 8001", "8 8001", "9 8001", "8 8001", "9 8001",
                         "C 8001", "N 8001", "E 8001", "P 8001", "I 8001", "c 8001", "T 0001",
                         "T 0002", "T 0003", "T 0004", "T 8005", "s 0001", "T 0001", "0 0001",
                         "0 0002", "0 0003", "0 0004", "0 8005"}));
  QList<QByteArray> sent;
  for (const QByteArray& f : received)
    if (f.size() > frame::kCommandAt && quint8(f[frame::kCommandAt]) != frame::kAckKind) sent << f;
  ASSERT_EQ(sent.size(), 25);
  // A frame's body is everything after the header except its last 9 bytes of overhead. A 14-byte
  // switch frame leaves the 5 bytes "00 03 06 00 06", and the 9-byte first frame has none.
  auto body = [&](int i) { return Hex(sent[i].mid(frame::kBodyAt, sent[i].size() - 9)); };
  EXPECT_EQ(Hex(sent[0]), "02 01 09 00 01 80 39 b0 03");
  EXPECT_EQ(body(1), "00 03 06 00 06");  // COM B
  EXPECT_EQ(body(3), "00 00 06 03 06");  // COM A
  EXPECT_EQ(body(5), "01 03 06 03 06");  // USB, last
  // The year is little-endian, ef 07 = 0x07EF = 2031, followed by month 5, day 6 and 07:08:09.
  EXPECT_EQ(body(7), "ef 07 05 06 07 08 09 00");
  EXPECT_EQ(sent[8].mid(frame::kBodyAt, 259), image.ReadBytes(image::kHeader.offset, 259));
  // Rate 1 as 10000000 with 7 decimals, symbol, byte 15 = 1, no print, date.
  EXPECT_EQ(body(9), "80 96 98 00 07 50 4c 4e 01 00 ef 07 05 06");
  EXPECT_EQ(sent[10].mid(frame::kBodyAt, 21), image.ReadBytes(image::kPtuRates.offset, 21));
  // NIP "123456" goes as ASCII, right-padded with '0' to ten digits, then with zero bytes up to
  // 16.
  EXPECT_EQ(body(11), "31 32 33 34 35 36 30 30 30 30 00 00 00 00 00 00");
  EXPECT_EQ(body(12), "01");
  for (int n = 1; n <= 5; ++n) {
    const QByteArray& t = sent[12 + n];
    EXPECT_EQ(t.size(), 77);
    EXPECT_EQ(t.mid(frame::kBodyAt, 67), image.ReadBytes(image::kGoods.recordOffset(n), 67));
    EXPECT_EQ(int(t[74]), 0) << "no confirmation from the register's keyboard";
  }
  EXPECT_EQ(body(18), "01 01 00 d0 07 01 00");  // 1..2000, zeroing, no zero records
  // The download request that follows the 's' frame must match MakeFrame's output for these
  // arguments byte for byte.
  EXPECT_EQ(Hex(sent[19]), Hex(MakeFrame(1, 11, 1, 'T', QByteArray(2, '\0'))));
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(sent[19 + n].size(), 54);
    // Each delete frame starts with the goods number as two little-endian bytes, followed by the
    // name zero-padded to 42 bytes.
    EXPECT_EQ(sent[19 + n].mid(frame::kBodyAt, 2), QByteArray(1, char(n)) + '\0');
    EXPECT_EQ(sent[19 + n].mid(frame::kBodyAt + 2, 42),
              QStringLiteral("Towar testowy %1").arg(n).toLatin1().leftJustified(42, '\0'));
  }

  // The register ends routed to USB, the PC on the USB cable.
  EXPECT_EQ(model.usbDevice, 1);
  EXPECT_EQ(cabledLink.PortSettings.Port, CabledDevice::kUsbCable);
  EXPECT_TRUE(cabledLink.isOpen());
  // PcPortOf remembers, for each register port, the PC cable it answered on during the port test.
  EXPECT_EQ(package.PcPortOf(NewPackage::kComA), CabledDevice::kComACable);
  EXPECT_EQ(package.PcPortOf(NewPackage::kComB), CabledDevice::kComBCable);
  EXPECT_EQ(model.count(sim::TableId::Goods), 0);
  EXPECT_EQ(model.nip, "1234560000");
  EXPECT_EQ(model.baseCurrency, "PLN");
  EXPECT_EQ(model.now().date(), when.date());
  EXPECT_TRUE(model.serviceMode);

  package.NewRegister();
  for (int s = 0; s < NewPackage::kSteps; ++s) EXPECT_FALSE(package.Marked(Step(s))) << s;
  for (auto p : {NewPackage::kUsb, NewPackage::kComA, NewPackage::kComB})
    EXPECT_FALSE(package.PortAnswered(p));
}

TEST_F(NewPackageTest, PortTestEndsOnUsbWhereverTheRegisterWasFound) {
  // Found on COM A: COM B is switched to, COM A needs no second look, USB last.
  link.ClosePort();
  // With USB unrouted and COM A at 0, the register is first heard on the COM A cable, so the test
  // needs five frames instead of seven.
  model.usbDevice = 0;
  model.comADevice = 0;
  ASSERT_TRUE(package.TestPorts());
  EXPECT_EQ(Sequence(), (QStringList{"9 8001", "8 8001", "9 8001", "8 8001", "9 8001"}));
  EXPECT_EQ(model.usbDevice, 1);
  EXPECT_EQ(cabledLink.PortSettings.Port, CabledDevice::kUsbCable);
  // Ending on USB also leaves the link at 115200 baud.
  EXPECT_EQ(cabledLink.PortSettings.BaudRate, 115200u);
  EXPECT_TRUE(prompts.shown().isEmpty());
}

TEST_F(NewPackageTest, EachSilentPortGetsItsCableMessage) {
  link.ClosePort();
  struct Case {
    int queryFrame;  // the command frame answered with silence
    NewPackage::RegisterPort port;
    QList<NewPackage::RegisterPort> answered;
  };
  // queryFrame counts frames from the start of the port test. Frames 3, 5 and 7 are the queries
  // after the switches to COM B, COM A and USB, so silencing one fails only that port.
  const Case cases[] = {
      {3, NewPackage::kComB, {NewPackage::kUsb}},
      {5, NewPackage::kComA, {NewPackage::kUsb, NewPackage::kComB}},
      {7, NewPackage::kUsb, {NewPackage::kComA, NewPackage::kComB}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(NewPackage::PortName(c.port).toStdString());
    // Routing is reset before each case because the previous run switched it.
    model.usbDevice = 1;
    model.comADevice = model.comBDevice = 3;
    prompts.clear();
    engine.faults().silence.arm(c.queryFrame);
    EXPECT_FALSE(package.TestPorts());
    EXPECT_FALSE(package.Marked(Step::Ports));
    EXPECT_EQ(prompts.messages(), QStringList{NewPackage::CableMessage(c.port)});
    for (auto p : {NewPackage::kUsb, NewPackage::kComA, NewPackage::kComB})
      EXPECT_EQ(package.PortAnswered(p), c.answered.contains(p))
          << NewPackage::PortName(p).toStdString();
    // The PC stays on the USB cable only while the USB port answered.
    EXPECT_EQ(cabledLink.isOpen(), c.answered.contains(NewPackage::kUsb));
  }
  EXPECT_EQ(NewPackage::CableMessage(NewPackage::kComB),
            QString::fromUtf8("Brak odpowiedzi kasy. Sprawdź kabel w porcie COM B kasy."));

  // No register on any PC port.
  prompts.clear();
  // No device is routed at 0 or 1, so routing falls back to the USB cable, and the first frame
  // meets silence. No port answers, the link ends closed, and its port is kNoPort.
  model.usbDevice = 0;
  model.comADevice = model.comBDevice = 3;
  engine.faults().silence.arm(1);
  EXPECT_FALSE(package.TestPorts());
  EXPECT_EQ(prompts.messages(),
            QStringList{QString::fromUtf8(
                "Brak odpowiedzi kasy. Sprawdź podłączenie kabli do komputera.")});
  EXPECT_FALSE(cabledLink.isOpen());
  EXPECT_EQ(cabledLink.PortSettings.Port, TPortSettings::kNoPort);
}

TEST_F(NewPackageTest, ARefusedSwitchLeavesThatPortUnconfirmed) {
  link.ClosePort();
  engine.faults().error.arm(2, 92);  // '8' for COM B
  // A refused switch shows the register's error text followed by the faulty-port message. The
  // remaining ports are still tested, and the register is still routed back to USB.
  EXPECT_FALSE(package.TestPorts());
  EXPECT_EQ(prompts.messages().size(), 2);
  EXPECT_TRUE(prompts.messages().value(0).startsWith(QString::fromUtf8("Błąd 92")));
  EXPECT_EQ(prompts.messages().value(1), QString::fromUtf8("Wykryto niesprawny port!"));
  EXPECT_FALSE(package.PortAnswered(NewPackage::kComB));
  EXPECT_TRUE(package.PortAnswered(NewPackage::kComA));
  EXPECT_TRUE(package.PortAnswered(NewPackage::kUsb));
  EXPECT_EQ(model.usbDevice, 1);
  EXPECT_TRUE(cabledLink.isOpen());
}

// The rest of the steps over the plain in-process link.
class NewPackageStepsTest : public NewPackageTest {
 protected:
  // This NewPackage uses the fixture's plain session, not the cabled one.
  NewPackage steps{session};
  const QDateTime when{QDate(2031, 5, 6), QTime(7, 8, 9)};

  // Maps each Step to its call with fixed arguments. The default case covers the port test.
  bool Run(Step step) {
    switch (step) {
      case Step::Clock: return steps.ProgramClock(when);
      case Step::Header: return steps.ProgramHeader();
      case Step::Currency: return steps.ProgramCurrency(QStringLiteral("EUR"), when.date());
      case Step::PtuRates: return steps.ProgramPtuRates();
      case Step::Nip: return steps.ProgramNip(QStringLiteral("1234567890"));
      case Step::TestGoods: return steps.ProgramTestGoods();
      case Step::ClearGoods: return steps.ClearTestGoods();
      default: return steps.TestPorts();
    }
  }
};

TEST_F(NewPackageStepsTest, OnlyCompletionMarksClockHeaderAndRates) {
  // A register that answers status 0 where it would report completion.
  engine.options().completionStatus = false;
  struct Case {
    Step step;
    bool marked;
  };
  // Clock, header and PTU rates are marked only on a completion answer. Currency, NIP and the
  // goods steps are marked on plain acceptance.
  const Case cases[] = {{Step::Clock, false},    {Step::Header, false}, {Step::PtuRates, false},
                        {Step::Currency, true},  {Step::Nip, true},     {Step::TestGoods, true},
                        {Step::ClearGoods, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.step));
    EXPECT_EQ(Run(c.step), c.marked);
    EXPECT_EQ(steps.Marked(c.step), c.marked);
  }
  EXPECT_EQ(model.now().date(), when.date()) << "the clock was set all the same";
}

TEST_F(NewPackageStepsTest, NotReadyMarksOnlyAfterTheRealAnswer) {
  struct Case {
    Step step;
    QList<int> pauses;  // before reading, and after "not ready"
  };
  // Each step's sleeps are listed exactly, so a change in any pause length or count fails this
  // test.
  const Case cases[] = {{Step::Clock, {1400}},
                        {Step::Header, {1400}},
                        {Step::Currency, {100, 1000}},
                        {Step::PtuRates, {2000}},
                        {Step::Nip, {1500, 1000}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.step));
    // The real answer comes 300 ms after "not ready": in time for the second reading.
    engine.options().notReadyMs = 300;
    engine.faults().notReadyFrames = 1;
    const qsizetype before = clock.sleeps().size();
    EXPECT_TRUE(Run(c.step));
    EXPECT_EQ(clock.sleeps().mid(before), c.pauses);
    // Not ready for longer than the pause: the second reading finds nothing.
    engine.options().notReadyMs = 60000;
    engine.faults().notReadyFrames = 1;
    prompts.clear();
    EXPECT_FALSE(Run(c.step));
    EXPECT_FALSE(steps.Marked(c.step));
  }
}

TEST_F(NewPackageStepsTest, ARefusedThirdGoodsOrDeleteHidesTheMark) {
  ASSERT_TRUE(Run(Step::TestGoods));
  ASSERT_TRUE(steps.Marked(Step::TestGoods));
  // Goods 3 is erased first, so its absence afterwards shows that the refused frame stored
  // nothing.
  model.erase(sim::TableId::Goods, 3);
  prompts.clear();
  engine.faults().error.arm(4, 5);  // 'c', goods 1, goods 2, goods 3
  EXPECT_FALSE(Run(Step::TestGoods));
  EXPECT_FALSE(steps.Marked(Step::TestGoods));
  ASSERT_EQ(prompts.messages().size(), 2);
  EXPECT_TRUE(prompts.messages()[0].startsWith(QString::fromUtf8("Błąd 5")));
  // The after-goods message is shown even when a goods frame was refused.
  EXPECT_EQ(prompts.messages()[1], QString::fromUtf8(NewPackage::kAfterGoods));
  EXPECT_EQ(model.record(sim::TableId::Goods, 3), nullptr) << "the goods after it still went";
  EXPECT_NE(model.record(sim::TableId::Goods, 5), nullptr);

  // Goods 1, 2, 4, 5 on the register; the second delete refused.
  received.clear();
  prompts.clear();
  engine.faults().error.arm(4, 90);  // 's', the download request, delete 1, delete 2
  EXPECT_FALSE(Run(Step::ClearGoods));
  EXPECT_FALSE(steps.Marked(Step::ClearGoods));
  EXPECT_EQ(ReceivedWithCommand('0').size(), 4) << "the deletes after it still went";
  // The second delete is refused, so goods 2 stays and the count is 1.
  EXPECT_EQ(model.count(sim::TableId::Goods), 1);
  EXPECT_NE(model.record(sim::TableId::Goods, 2), nullptr);

  // Repeated: the one left goes, and the register's empty base counts as cleared.
  EXPECT_TRUE(Run(Step::ClearGoods));
  EXPECT_EQ(model.count(sim::TableId::Goods), 0);
  prompts.clear();
  EXPECT_TRUE(Run(Step::ClearGoods));
  EXPECT_EQ(prompts.messages(), QStringList{"Pusta baza."});
  EXPECT_TRUE(steps.Marked(Step::ClearGoods));
}

TEST_F(NewPackageStepsTest, ClearingZeroesTheSalesSoGoodsThatSoldCanGo) {
  ASSERT_TRUE(Run(Step::TestGoods));
  // Selling goods 2 leaves sales on the register, and clearing must zero them before the sold
  // goods can be deleted.
  ASSERT_EQ(model.sell(2, 30000, 1), 0);
  ASSERT_TRUE(model.anySales());
  EXPECT_TRUE(Run(Step::ClearGoods));
  EXPECT_EQ(model.count(sim::TableId::Goods), 0);
  EXPECT_FALSE(model.anySales());

  // A report the register refuses stops the step before anything is downloaded.
  ASSERT_TRUE(Run(Step::TestGoods));
  received.clear();
  prompts.clear();
  // A refused first frame ('s') stops the step before the download request, so all five goods
  // remain.
  engine.faults().error.arm(1, 73);
  EXPECT_FALSE(Run(Step::ClearGoods));
  EXPECT_TRUE(prompts.messages().value(0).startsWith(QString::fromUtf8("Błąd 73")));
  EXPECT_EQ(Sequence(), QStringList{"s 0001"});
  EXPECT_EQ(model.count(sim::TableId::Goods), 5);
}

TEST_F(NewPackageStepsTest, ImageStepsNeedTheBaseAndItsFiveGoods) {
  // Without an open base, each image step refuses with one message and sends nothing.
  state = ConnectionState::Online;
  for (Step s : {Step::Header, Step::PtuRates, Step::TestGoods}) {
    SCOPED_TRACE(int(s));
    prompts.clear();
    EXPECT_FALSE(Run(s));
    EXPECT_EQ(prompts.messages(), QStringList{QString::fromUtf8("Brak otwartej bazy danych.")});
  }
  state = ConnectionState::OnlineWithFile;
  // Blanking goods 4 in the image makes the step refuse before any frame is sent.
  ASSERT_TRUE(image.ZeroFill(image::kGoods.recordOffset(4), GoodsRecord::kSize));
  prompts.clear();
  EXPECT_FALSE(Run(Step::TestGoods));
  EXPECT_EQ(
      prompts.messages(),
      QStringList{QString::fromUtf8("W bazie brak towaru testowego numer 4. Nic nie wysłano.")});
  EXPECT_TRUE(received.isEmpty());

  // 'c' refused: no goods follow.
  Put(4, QStringLiteral("Towar testowy 4"));
  prompts.clear();
  engine.faults().error.arm(1, 75);
  EXPECT_FALSE(Run(Step::TestGoods));
  EXPECT_EQ(Sequence(), QStringList{"c 8001"});
  EXPECT_EQ(prompts.messages().size(), 1);
}

TEST_F(NewPackageStepsTest, CurrencyStepSendsRateOneAsTheRegisterTakesIt) {
  // EUR on a later day than the register's date is accepted as a planned change, not an immediate
  // one.
  EXPECT_TRUE(Run(Step::Currency));
  // A later day: the register plans the change for it.
  EXPECT_TRUE(model.currencyChangePlanned);
  EXPECT_EQ(model.newBaseCurrency, "EUR");
  EXPECT_TRUE(prompts.shown().isEmpty());
  // The register refuses a symbol it cannot print; its text is shown.
  EXPECT_FALSE(steps.ProgramCurrency(QStringLiteral("P"), when.date()));
  EXPECT_TRUE(prompts.messages().value(0).startsWith(QString::fromUtf8("Błąd 34")));
  EXPECT_FALSE(steps.Marked(Step::Currency));
}

}  // namespace

namespace {

// Answers the simulated register does not give: the other acknowledgement
// statuses, and goods frames of 90 bytes.
class NewPackageScriptedTest : public ScriptedAnswers {
 protected:
  // The session reports an open base, as the image-based steps require.
  NewPackageScriptedTest() { state = ConnectionState::OnlineWithFile; }
  NewPackage package{session};
  const QDateTime when{QDate(2031, 5, 6), QTime(7, 8, 9)};
};

TEST_F(NewPackageScriptedTest, TheClockIsMarkedOnlyForCompletion) {
  struct Case {
    const char* name;
    QList<QByteArray> answers;
    bool marked;
    QString message;
  };
  // Only Done marks the clock, either directly or after a single NotReady. Plain acceptance, the
  // two bad-frame statuses and two NotReady answers leave it unmarked. Only error 93 shows a
  // message.
  const QList<Case> cases{
      {"accepted", {Ok()}, false, {}},
      {"bad frame", {Status(frame::kAckKind, 1)}, false, {}},
      {"bad sequence", {Status(frame::kAckKind, 2)}, false, {}},
      {"not ready twice", {NotReady(), NotReady()}, false, {}},
      {"hour changed too far",
       {Error(93)},
       false,
       QString::fromUtf8("Błąd 93: Za duża zmiana godziny")},
      {"complete", {Done()}, true, {}},
      {"complete after not ready", {NotReady(), Done()}, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prompts.clear();
    AnswerNext(c.answers);
    EXPECT_EQ(package.ProgramClock(when), c.marked);
    EXPECT_EQ(package.Marked(NewPackage::Step::Clock), c.marked);
    EXPECT_EQ(prompts.messages(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
  }
}

TEST_F(NewPackageScriptedTest, NinetyByteGoodsFramesAreClearedToo) {
  // A 90-byte frame leaves an 81-byte record after its 9 bytes of overhead, holding number 7 and
  // the name at offset 2.
  QByteArray record(81, '\0');
  record[0] = 7;
  record.replace(2, 7, "Towar 7");
  const QByteArray goods = MakeFrame(1, 90, frame::kSingleFrame, 'T', record);
  QList<QByteArray> sent;
  // Acknowledgements are ignored. Each 'T' is answered with the goods frame and anything else with
  // Done, so the third frame sent is the delete for goods 7.
  device.setOnWrite([&](const QByteArray& f) {
    const quint8 c = quint8(f[frame::kCommandAt]);
    if (c == frame::kAckKind) return;
    sent << f;
    if (c == 'T')
      device.queueRead(goods);
    else
      device.queueRead(Done());
  });
  EXPECT_TRUE(package.ClearTestGoods());
  ASSERT_EQ(sent.size(), 3);
  EXPECT_EQ(sent[2].size(), 54);
  EXPECT_EQ(sent[2].mid(frame::kBodyAt, 2).toHex(' '), "07 00");
  EXPECT_EQ(sent[2].mid(frame::kBodyAt + 2, 42), QByteArray("Towar 7").leftJustified(42, '\0'));
  // A lone delete carries record field 0x8001.
  EXPECT_EQ(FrameRecordNumber(reinterpret_cast<const quint8*>(sent[2].constData())), 0x8001);
  EXPECT_TRUE(prompts.shown().isEmpty());
}

}  // namespace
