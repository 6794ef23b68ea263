/*
 * Tests the readers that classify what the register answers, the acknowledgement frames sent back,
 * the record receiver and download loop, and the table of the register's error texts. Each
 * LinkTest case queues scripted chunks or silence on the device, runs one function against link,
 * then checks the result, the prompts shown, the bytes written on the wire and what is left
 * unread. The frames used here open with 0x02 and the address, carry a little-endian 16-bit length
 * in bytes 2 and 3, and end with a checksum byte before the last byte. Waits run on a virtual
 * clock, so busy polls and five-minute questions are counted without real time passing.
 */
#include "LinkFixture.h"
#include "link/RegisterErrorTable.h"
#include "link/Replies.h"

namespace {

using Reader = ReplyResult (*)(TRegisterLink&);

// Adds delta to the checksum byte, second from the end, so the frame keeps its length but no
// longer checks out; the sum wraps within one byte.
QByteArray withChecksum(QByteArray f, int delta) {
  f[f.size() - 2] = char(quint8(f[f.size() - 2]) + delta);
  return f;
}

// One scripted answer and what each reader must return; only ReadReportReply may show messages.
struct ReplyCase {
  const char* name;
  QList<QByteArray> answer;  // chunks, in order
  ReplyResult reply;         // ReadReply
  ReplyResult report;        // ReadReportReply
  QStringList reportMessages;
};

TEST_F(LinkTest, ReadersClassifyEveryAnswer) {
  // Both bytes of the length field set to 0xFF make a 10-byte status frame claim 65535 bytes.
  QByteArray lying = statusFrame(frame::kAckKind, 1);
  lying[2] = char(0xFF);
  lying[3] = char(0xFF);
  QByteArray lyingLowTen = statusFrame(frame::kAckKind, 1);
  lyingLowTen[3] = 1;  // 266 bytes declared, low byte still 10
  // A bad checksum still lets an accepted answer through but turns the bad-frame status into a
  // plain failure; a code with no text shows only its number followed by an empty text.
  const ReplyCase cases[] = {
      {"silence", {}, ReplyFailed, ReplyFailed, {}},
      {"7 bytes", {statusFrame(6, 0).left(7)}, ReplyFailed, ReplyFailed, {}},
      {"accepted", {statusFrame(6, 0)}, ReplyOk, ReplyOk, {}},
      {"accepted, bad checksum", {withChecksum(statusFrame(6, 0), 1)}, ReplyOk, ReplyOk, {}},
      {"complete", {statusFrame(6, 3)}, ReplyDone, ReplyDone, {}},
      {"not ready", {statusFrame(0x41, 8)}, ReplyWait, ReplyWait, {}},
      {"bad frame", {statusFrame(6, 1)}, ReplyBadFrame, ReplyBadFrame, {}},
      {"bad frame, bad checksum",
       {withChecksum(statusFrame(6, 1), 1)},
       ReplyFailed,
       ReplyFailed,
       {}},
      {"bad sequence", {statusFrame(6, 2)}, ReplyBadSequence, ReplyBadSequence, {}},
      {"other ack status", {statusFrame(6, 7)}, ReplyFailed, ReplyFailed, {}},
      {"other kind", {statusFrame('Q', 0)}, ReplyFailed, ReplyFailed, {}},
      {"empty base", {statusFrame(0x41, 0x10)}, ReplyFailed, ReplyFailed, {}},
      {"error 19",
       {errorFrame(19)},
       ReplyError,
       ReplyError,
       {"Błąd 19: Nazwa kasjera już występuje w bazie"}},
      {"error 115", {errorFrame(115)}, ReplyError, ReplyError, {"Błąd 115: "}},
      {"error frame in two pieces",
       {errorFrame(6).left(10), errorFrame(6).mid(10)},
       ReplyError,
       ReplyError,
       {"Błąd 6: Numer towaru poza zakresem (więcej niż 2000)"}},
      {"length field 0xFFFF", {lying}, ReplyFailed, ReplyFailed, {}},
      {"length field 266", {lyingLowTen}, ReplyFailed, ReplyFailed, {}},
  };
  // For these answers both readers give the same result; only ReadReportReply shows the error
  // text.
  for (Reader reader : {Reader(ReadReply), Reader(ReadReportReply)}) {
    const bool report = reader == Reader(ReadReportReply);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (report ? " (report)" : ""));
      prompts.clear();
      device.clearRecords();
      for (const auto& chunk : c.answer) device.queueRead(chunk);
      EXPECT_EQ(reader(link), report ? c.report : c.reply);
      EXPECT_EQ(prompts.messages(), report ? c.reportMessages : QStringList());
      // An error frame is read to its end, so nothing is left for the next answer.
      EXPECT_EQ(device.pendingChunks(), 0);
      // None of these answers makes a reader write anything back.
      EXPECT_TRUE(device.wire().isEmpty());
    }
  }
}

// Both frames arrive in one chunk, so the error frame must be consumed exactly to its own end for
// the status frame after it to be read whole.
TEST_F(LinkTest, ErrorCodeStaysInTheBufferAndTheNextAnswerIsNotShifted) {
  device.queueRead(errorFrame(19) + statusFrame(6, 0));
  EXPECT_EQ(ReadReportReply(link), ReplyError);
  // After ReplyError the code stays in ReceiveBuffer at kErrorCodeAt.
  EXPECT_EQ(link.ReceiveBuffer[kErrorCodeAt], 19);
  EXPECT_EQ(ReadReportReply(link), ReplyOk);
}

TEST_F(LinkTest, PaperOut) {
  // statusFrame(0x41, 2) makes the reader ask the Yes/No question checked below. After Yes an
  // accepted answer ends ReadReply with ReplyOk but ReadReportReply with ReplyFailed, since a
  // report needs the complete status; No writes one abort acknowledgement and gives ReplyCancelled
  // with a message.
  struct Case {
    const char* name;
    bool answerYes;
    QList<QByteArray> after;
    ReplyResult reply, report;
    QByteArray written;
  } cases[] = {
      {"yes, then accepted", true, {statusFrame(6, 0)}, ReplyOk, ReplyFailed, {}},
      {"yes, then complete", true, {statusFrame(6, 3)}, ReplyDone, ReplyDone, {}},
      {"yes, then silence", true, {}, ReplyFailed, ReplyFailed, {}},
      {"yes, then bad frame", true, {statusFrame(6, 1)}, ReplyFailed, ReplyFailed, {}},
      {"no", false, {}, ReplyCancelled, ReplyCancelled, ackFrame(frame::AckAbort)},
  };
  for (Reader reader : {Reader(ReadReply), Reader(ReadReportReply)}) {
    const bool report = reader == Reader(ReadReportReply);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (report ? " (report)" : ""));
      prompts.clear();
      device.clearRecords();
      device.queueRead(statusFrame(0x41, 2));
      for (const auto& chunk : c.after) device.queueRead(chunk);
      c.answerYes ? prompts.answerYes() : prompts.answerNo();
      EXPECT_EQ(reader(link), report ? c.report : c.reply);
      ASSERT_FALSE(prompts.shown().isEmpty());
      EXPECT_EQ(prompts.shown()[0].kind, RecordingPrompts::Kind::YesNo);
      EXPECT_EQ(prompts.shown()[0].text, "Brak papieru! Kontynuować?");
      EXPECT_EQ(prompts.shown()[0].caption, "UWAGA!");
      EXPECT_EQ(prompts.messages(), c.answerYes
                                        ? QStringList()
                                        : QStringList{"Komunikacja przerwana przez użytkownika."});
      // Only the No case puts anything on the wire.
      EXPECT_EQ(device.wire(), c.written);
    }
  }
}

// A busy status makes ReadReportReply sleep kBusyPollMs and poll again. Two misses in all, not
// necessarily in a row, end the wait with ReplyFailed; an accepted poll counts as completion, and
// the not-ready status 0x41 with 8 is neither a miss nor an end.
TEST_F(LinkTest, BusyDuringAReportIsPolledEvery200ms) {
  struct Case {
    const char* name;
    QList<QByteArray> polls;  // empty chunk = a miss
    ReplyResult result;
    int sleeps;
  } cases[] = {
      {"two misses", {{}, {}}, ReplyFailed, 2},
      {"misses need not be in a row", {{}, statusFrame(0x41, 4), {}}, ReplyFailed, 3},
      {"completion", {statusFrame(0x41, 4), {}, statusFrame(6, 3)}, ReplyDone, 3},
      {"accepted counts as completion", {statusFrame(6, 0)}, ReplyDone, 1},
      {"other attention is ignored", {statusFrame(0x41, 8), statusFrame(6, 3)}, ReplyDone, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh clock per case, so sleeps() counts only this case's polls.
    clock = VirtualClock();
    device.queueRead(statusFrame(0x41, 4));
    // An empty chunk queues silence, which is a missed poll.
    for (const auto& p : c.polls) p.isEmpty() ? device.queueSilence() : device.queueRead(p);
    EXPECT_EQ(ReadReportReply(link), c.result);
    // One sleep of kBusyPollMs comes before every poll.
    EXPECT_EQ(clock.sleeps(), QList<int>(c.sleeps, kBusyPollMs));
  }
  // ReadReply does not wait for a busy register.
  device.queueRead(statusFrame(0x41, 4));
  EXPECT_EQ(ReadReply(link), ReplyFailed);
}

// A register busy for busyMs on the virtual clock: every poll finds a busy
// frame until then, completion after.
TEST_F(LinkTest, LongBusyAsksEveryFiveMinutesAndNoiseEndsTheWait) {
  const QString question = "Kasa nadal zgłasza zajętość. Czekać dalej?";
  // polls counts the sleeps: 1200 polls of 200 ms are the 4 minutes, the first question comes
  // after 1500 polls, at five minutes, and 3600 polls cover 12 minutes with questions at five and
  // ten.
  struct Case {
    const char* name;
    qint64 busyMs;
    QList<PromptAnswer> answers;
    QByteArray noise;  // what the line carries once the wait began, if not the register
    ReplyResult result;
    bool silent;
    int polls;
  } cases[] = {
      {"4 minutes asks nothing", 4 * 60000, {}, {}, ReplyDone, false, 1200},
      {"12 minutes, Yes, Yes",
       12 * 60000,
       {PromptAnswer::Yes, PromptAnswer::Yes},
       {},
       ReplyDone,
       false,
       3600},
      {"No at five minutes", 12 * 60000, {PromptAnswer::No}, {}, ReplyFailed, false, 1500},
      {"noise is two misses", 12 * 60000, {}, QByteArray(10, char(0x55)), ReplyFailed, true, 2},
      {"a whole frame of another kind is a miss too",
       12 * 60000,
       {},
       statusFrame('Q', 4),
       ReplyFailed,
       true,
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clock = VirtualClock();
    prompts.clear();
    device.clearRecords();
    for (PromptAnswer a : c.answers) prompts.answer(a);
    device.queueRead(statusFrame(0x41, 4));
    // Each sleep queues what the next poll will find: the noise if the case has one, otherwise
    // busy until busyMs of virtual time has passed and completion after.
    clock.setOnSleep([&](int) {
      if (!c.noise.isEmpty())
        device.queueRead(c.noise);
      else
        device.queueRead(clock.nowMs() < c.busyMs ? statusFrame(0x41, 4) : statusFrame(6, 3));
    });
    // Besides the result, ReadReportAnswer tells whether the failure was the register saying
    // nothing.
    const ReportAnswer a = ReadReportAnswer(link);
    EXPECT_EQ(a.result, c.result);
    EXPECT_EQ(a.silent, c.silent);
    EXPECT_EQ(clock.sleeps().size(), c.polls);
    // The question appears once per scripted answer and no more.
    EXPECT_EQ(prompts.texts(), QStringList(int(c.answers.size()), question));
    for (const auto& shown : prompts.shown()) EXPECT_EQ(shown.caption, "UWAGA!");
    EXPECT_TRUE(prompts.scriptUsedUp());
    // Drops whatever the sleep callback queued after the reader stopped, so the next case starts
    // with an empty line.
    device.discardInput();
  }
  // The callback holds the loop's case by reference, so it is cleared before any later sleep could
  // call it.
  clock.setOnSleep({});
}

// Which failures of a report answer are the register saying nothing.
TEST_F(LinkTest, ReportAnswerTellsSilenceFromARefusal) {
  // silent is set for silence, noise, or silence after a busy status or after Yes to paper out; a
  // well-formed frame of another kind is a refusal here, while during a busy wait it counted as a
  // miss.
  struct Case {
    const char* name;
    QList<QByteArray> chunks;  // empty = silence
    QList<PromptAnswer> answers;
    ReplyResult result;
    bool silent;
  } cases[] = {
      {"no answer", {{}}, {}, ReplyFailed, true},
      {"noise", {QByteArray(10, 'x')}, {}, ReplyFailed, true},
      {"busy, then silent", {statusFrame(0x41, 4), {}, {}}, {}, ReplyFailed, true},
      {"other kind", {statusFrame('Q', 0)}, {}, ReplyFailed, false},
      {"paper out, Yes, accepted",
       {statusFrame(0x41, 2), statusFrame(6, 0)},
       {PromptAnswer::Yes},
       ReplyFailed,
       false},
      {"paper out, Yes, silent",
       {statusFrame(0x41, 2), {}},
       {PromptAnswer::Yes},
       ReplyFailed,
       true},
      {"paper out, No", {statusFrame(0x41, 2)}, {PromptAnswer::No}, ReplyCancelled, false},
      {"refusal", {errorFrame(86)}, {}, ReplyError, false},
      {"done", {statusFrame(6, 3)}, {}, ReplyDone, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    prompts.clear();
    for (PromptAnswer a : c.answers) prompts.answer(a);
    for (const auto& p : c.chunks) p.isEmpty() ? device.queueSilence() : device.queueRead(p);
    const ReportAnswer a = ReadReportAnswer(link);
    EXPECT_EQ(a.result, c.result);
    EXPECT_EQ(a.silent, c.silent);
    device.discardInput();
  }
}

TEST_F(LinkTest, SendAckFramesAreByteForByte) {
  // Each acknowledgement is a 10-byte frame whose length field says 10; the four differ only in
  // the code byte and the checksum after it.
  const QByteArray expected[] = {
      bytesOf({0x02, 0x01, 0x0A, 0x00, 0x01, 0x00, 0x06, 0x00, 0x0C, 0x03}),
      bytesOf({0x02, 0x01, 0x0A, 0x00, 0x01, 0x00, 0x06, 0x01, 0x0D, 0x03}),
      bytesOf({0x02, 0x01, 0x0A, 0x00, 0x01, 0x00, 0x06, 0x03, 0x0F, 0x03}),
      bytesOf({0x02, 0x01, 0x0A, 0x00, 0x01, 0x00, 0x06, 0x04, 0x08, 0x03}),
  };
  const quint8 codes[] = {frame::AckNext, frame::AckRepeat, frame::AckLast, frame::AckAbort};
  for (int i = 0; i < 4; ++i) {
    device.clearRecords();
    // SendAck returns 0 for each of these.
    EXPECT_EQ(SendAck(link, codes[i]), 0);
    EXPECT_EQ(device.wire().toHex(' '), expected[i].toHex(' '));
  }
  // Another address changes byte 1 and the checksum too, so the checksum covers the address byte.
  link.RegisterAddress = 7;
  device.clearRecords();
  SendAck(link, frame::AckNext);
  EXPECT_EQ(device.wire().toHex(' '), "02 07 0a 00 01 00 06 00 0a 03");
}

// ack is the frame ReceiveRecord must write back; messages are the texts it must show.
struct RecvCase {
  const char* name;
  QByteArray answer;
  bool userAbort;
  RecvResult result;
  QStringList messages;
  QByteArray ack;
};

TEST_F(LinkTest, ReceiveRecordClassifiesEveryAnswer) {
  const QByteArray more = dataFrame(45, 3);
  // A second argument with the top bit set, here 0x8004, marks the last record; 3 has it clear and
  // means more records follow.
  const QByteArray last = dataFrame(45, 0x8004);
  QByteArray badSum = more;
  // Byte 43 is the checksum of a 45-byte frame; flipping one bit in it spoils the frame.
  badSum[43] = char(badSum[43] ^ 0x10);
  // With UserAbort set, a record saying more will follow ends as RecvLast and gets the abort code,
  // while a record that is already last is acknowledged as usual; a bad checksum shows both sums
  // and writes nothing.
  const RecvCase cases[] = {
      {"empty base", statusFrame(0x41, 0x10), false, RecvEnd, {"Pusta baza."}, {}},
      {"zero sales", statusFrame(0x41, 0x40), false, RecvEnd, {"Zerowa wartość sprzedaży."}, {}},
      {"error frame",
       errorFrame(66),
       false,
       RecvEnd,
       {"Błąd 66: Towar pod podanym numerem nie istnieje"},
       {}},
      {"silence", {}, false, RecvEnd, {"Brak komunikacji."}, {}},
      {"short frame", more.left(44), false, RecvEnd, {"Brak komunikacji."}, {}},
      {"busy", statusFrame(0x41, 4), false, RecvEnd, {"Brak komunikacji."}, {}},
      {"more", more, false, RecvMore, {}, ackFrame(frame::AckNext)},
      {"last", last, false, RecvLast, {}, ackFrame(frame::AckLast)},
      {"last, user abort", last, true, RecvLast, {}, ackFrame(frame::AckLast)},
      {"user abort", more, true, RecvLast, {}, ackFrame(frame::AckAbort)},
      {"bad checksum",
       badSum,
       false,
       RecvBadChecksum,
       {QString("CRC kasy: %1 CRC PC: %2").arg(quint8(badSum[43])).arg(quint8(more[43])),
        "Błąd CRC!"},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    prompts.clear();
    device.clearRecords();
    link.UserAbort = c.userAbort;
    if (!c.answer.isEmpty()) device.queueRead(c.answer);
    EXPECT_EQ(ReceiveRecord(link, 45), c.result);
    EXPECT_EQ(prompts.messages(), c.messages);
    EXPECT_EQ(device.wire().toHex(' '), c.ack.toHex(' '));
    EXPECT_EQ(link.UserAbort, c.userAbort);  // never cleared here
    if (c.result == RecvMore || c.result == RecvLast) {
      // The received frame is left whole at the start of ReceiveBuffer.
      EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(link.ReceiveBuffer.data()), 45), c.answer);
    }
  }
}

// For each way of reading, a frame whose length field disagrees with the bytes sent must fail as a
// bad checksum and get no acknowledgement.
TEST_F(LinkTest, LyingLengthFieldIsAChecksumFailureAndNothingOutsideIsRead) {
  struct Case {
    int length, shortest;  // as the reader is asked
    int sent;              // bytes on the line
  } reads[] = {{45, 0, 45}, {91, 90, 90}, {91, 90, 91}};
  for (const auto& read : reads) {
    for (int declared : {0, 2, 8, 30, 44, 46, 89, 92, 1000, 1025, 0xFFFF}) {
      if (declared == read.sent) continue;
      SCOPED_TRACE(std::to_string(read.sent) + " bytes declaring " + std::to_string(declared));
      prompts.clear();
      device.clearRecords();
      QByteArray f = dataFrame(read.sent, 3);
      f[2] = char(declared & 0xFF);
      f[3] = char(declared >> 8);
      // Even a checksum that matches the bytes that came does not pass.
      const int checked = read.shortest ? read.shortest : read.length;
      f[checked - 2] = char(ChecksumOver(reinterpret_cast<const quint8*>(f.constData()), checked));
      // Where the claimed length is at least kMinLength and within the bytes sent, the sum over
      // that prefix is stored instead, so a reader trusting the field would still find a matching
      // sum.
      if (declared >= frame::kMinLength && declared <= read.sent)
        f[checked - 2] =
            char(ChecksumOver(reinterpret_cast<const quint8*>(f.constData()), declared));
      device.queueRead(f);
      EXPECT_EQ(ReceiveRecord(link, read.length, read.shortest), RecvBadChecksum);
      EXPECT_EQ(prompts.lastText(), "Błąd CRC!");
      EXPECT_TRUE(device.wire().isEmpty());
      device.discardInput();  // what a lying frame left, as the next flush would
    }
  }
}

// Goods frames may be 90 or 91 bytes: the reader asks for 90 first, takes the 91st byte only when
// the length field says 91, and used reports the length taken.
TEST_F(LinkTest, GoodsFramesAreTakenByTheLengthTheyDeclare) {
  for (int length : {90, 91}) {
    SCOPED_TRACE(length);
    device.clearRecords();
    device.queueRead(dataFrame(length, 2));
    device.queueRead(dataFrame(length, 0x8003));
    int used = 0;
    EXPECT_EQ(ReceiveRecord(link, 91, 90, &used), RecvMore);
    EXPECT_EQ(used, length);
    EXPECT_EQ(ReceiveRecord(link, 91, 90, &used), RecvLast);
    EXPECT_EQ(used, length);
    EXPECT_EQ(device.pendingChunks(), 0);
    // The first read asks for at most 90 bytes, so a 90-byte frame is complete after it.
    EXPECT_EQ(device.readCalls()[0].max, 90);
    EXPECT_EQ(device.wire(), ackFrame(frame::AckNext) + ackFrame(frame::AckLast));
  }
  EXPECT_TRUE(prompts.shown().isEmpty());
  // A 90-byte frame read with a fixed 91 is short.
  device.queueRead(dataFrame(90, 2));
  // With a fixed length of 91 and no shortest length, 90 bytes are a short frame and end the
  // receive.
  EXPECT_EQ(ReceiveRecord(link, 91), RecvEnd);
  EXPECT_EQ(prompts.lastText(), "Brak komunikacji.");
}

TEST_F(LinkTest, ReadRecordsWalksADownloadToItsEnd) {
  for (int i = 1; i <= 3; ++i) device.queueRead(dataFrame(35, quint16(i), i));
  device.queueRead(dataFrame(35, 0x8004, 4));
  QList<int> firstBytes;
  int pumps = 0;
  // The first callback gets each record's frame and length; the second ran 3 times for the 4
  // records.
  const DownloadOutcome out = ReadRecords(
      link, 35, 0,
      [&](const quint8* f, int length) {
        EXPECT_EQ(length, 35);
        // The third argument of dataFrame puts the record's number at kBodyAt, so the callback saw
        // the records in order.
        firstBytes << f[frame::kBodyAt];
      },
      [&] { ++pumps; });
  EXPECT_EQ(out.records, 4);
  EXPECT_EQ(out.last, RecvLast);
  EXPECT_EQ(firstBytes, (QList<int>{1, 2, 3, 4}));
  EXPECT_EQ(pumps, 3);
  // The three records saying more follow got code 0, and the last got AckLast.
  EXPECT_EQ(device.wire(), ackFrame(0).repeated(3) + ackFrame(frame::AckLast));
}

TEST_F(LinkTest, ReadRecordsStopsOnTheFirstFailure) {
  QByteArray bad = dataFrame(35, 2);
  // Byte 33 is the checksum of a 35-byte frame.
  bad[33] = char(bad[33] ^ 1);
  device.queueRead(dataFrame(35, 1));
  device.queueRead(bad);
  const DownloadOutcome out = ReadRecords(link, 35, 0, {});
  EXPECT_EQ(out.records, 1);
  EXPECT_EQ(out.last, RecvBadChecksum);
  EXPECT_TRUE(out.failed());
  // The good record got AckNext and the bad one AckRepeat, after which ReadRecords stopped.
  EXPECT_EQ(device.wire(), ackFrame(frame::AckNext) + ackFrame(frame::AckRepeat));

  // An empty table and no sales end the download without failing it; silence fails it.
  for (quint8 nothing : {quint8(0x10), quint8(0x40)}) {
    device.clearRecords();
    // An empty table (0x10) and zero sales (0x40) end with empty set, no failure and nothing
    // written.
    device.queueRead(statusFrame(0x41, nothing));
    const DownloadOutcome none = ReadRecords(link, 35, 0, {});
    EXPECT_EQ(none.records, 0);
    EXPECT_TRUE(none.empty);
    EXPECT_FALSE(none.failed());
    EXPECT_TRUE(device.wire().isEmpty());
  }
  device.queueSilence();
  const DownloadOutcome silent = ReadRecords(link, 35, 0, {});
  // Silence fails the download and is not taken for an empty table.
  EXPECT_FALSE(silent.empty);
  EXPECT_TRUE(silent.failed());
}

TEST(RegisterErrorTable, HasAllSlotsWithTheRegistersTexts) {
  const auto& t = RegisterErrorTable();
  // 120 slots, of which 107 carry a text.
  EXPECT_EQ(t.size(), 120u);
  int named = 0;
  for (const auto& s : t) named += s.isEmpty() ? 0 : 1;
  EXPECT_EQ(named, 107);
  EXPECT_EQ(t[0], "Nierozpoznany kod rozkazu");
  EXPECT_EQ(t[2], "Długość ramki nie zgadza się z wartością pola lenght");
  EXPECT_EQ(t[11], "Zła wartość parametru „Cena stała” (dozwolone 0 lub 1)");
  EXPECT_EQ(t[71], "Zła wartość pola „Numer raportu początkowego”/”Numer raportu końcowego”");
  // Some codes share one text.
  EXPECT_EQ(t[27], t[20]);
  EXPECT_EQ(t[96], t[91]);
  EXPECT_EQ(t[111], "Brak grupy towarowej o podanym numerze");
  // These codes have no text.
  for (int code : {79, 81, 94, 95, 102, 112, 119}) EXPECT_TRUE(t[size_t(code)].isEmpty()) << code;
  // RegisterErrorText gives an empty text for codes outside the table instead of failing.
  for (int code : {-1, 120, 255, 100000}) EXPECT_TRUE(RegisterErrorText(code).isEmpty()) << code;
}

}  // namespace
