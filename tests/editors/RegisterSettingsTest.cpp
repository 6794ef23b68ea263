/*
 * Checks the clock, training NIP, HALO table, units and additional settings against the simulated
 * register reached through the fixture's link. The checks read the frames the register received,
 * its model, the prompts shown and the database image. Each expected frame size is 7 header bytes,
 * plus the payload read from byte 7, plus 2 more. Fault hooks on the engine are armed before a
 * call and shape only the register's next answers. NipAnswersTest uses ScriptedAnswers instead, to
 * give replies the simulator does not.
 */
#include "EditorFixture.h"
#include "ScriptedAnswers.h"
#include "editors/AdditionalSettingsEditor.h"
#include "editors/ClockAndNip.h"
#include "editors/HaloEditor.h"
#include "editors/UnitsEditor.h"
#include "image/ImageLayout.h"

// Clock, NIP, HALO, units and register settings against the register.
namespace {

namespace settings = additional_settings;

class RegisterSettingsTest : public EditorFixture {
 protected:
  // Reads HALO entry i from the image: the window's fields 0 to 8 map to entries 1 to 9, and entry
  // 0 lies outside them.
  qint32 Halo(int i) { return image.ReadI32(image::HaloOffset(i)); }
  // The nine amounts a new base holds, in the text form Load returns.
  QStringList NewBaseHalo() {
    return {"1,00", "2,00", "5,00", "10,00", "20,00", "30,00", "50,00", "100,00", "500,00"};
  }
};

TEST_F(RegisterSettingsTest, ClockBytesAndAnswers) {
  EXPECT_EQ(clock_and_nip::SendClockSetting(link, QDate(2014, 3, 9), QTime(8, 5, 7, 900)),
            ReplyDone);
  EXPECT_TRUE(prompts.shown().isEmpty());
  const QByteArray f = ReceivedWithCommand('C').value(0);
  ASSERT_EQ(f.size(), 17);
  // The year 2014 goes as de 07, two bytes with the low byte first, followed by month, day, hour,
  // minute and second at one byte each. The last byte is zero even though the time holds 900 ms.
  EXPECT_EQ(f.mid(7, 8).toHex(' '), QByteArray("de 07 03 09 08 05 07 00"));
  EXPECT_EQ(model.now().date(), QDate(2014, 3, 9));

  // The first reply carries error 93, which is shown with the register's message and returned as
  // ReplyError.
  engine.faults().error.arm(1, 93);
  EXPECT_EQ(clock_and_nip::SendClockSetting(link, QDate(2014, 3, 9), QTime(9, 0)), ReplyError);
  EXPECT_EQ(prompts.texts(), QStringList{QString::fromUtf8("Błąd 93: Za duża zmiana godziny")});

  prompts.clear();
  // No reply at all gives ReplyFailed and the kClockFailed prompt.
  engine.faults().silence.arm();
  EXPECT_EQ(clock_and_nip::SendClockSetting(link, QDate(2014, 3, 9), QTime(9, 0)), ReplyFailed);
  EXPECT_EQ(prompts.texts().value(0), QString::fromUtf8(clock_and_nip::kClockFailed));

  prompts.clear();
  // One not-ready answer makes the sender wait kReplyWaitMs and try again, ending done with no
  // prompt.
  engine.faults().notReadyFrames = 1;
  EXPECT_EQ(clock_and_nip::SendClockSetting(link, QDate(2014, 3, 10), QTime(9, 0)), ReplyDone);
  EXPECT_TRUE(clock.sleeps().contains(clock_and_nip::kReplyWaitMs));
  EXPECT_TRUE(prompts.shown().isEmpty());
}

TEST_F(RegisterSettingsTest, NipIsPaddedToTenAndRefusedBeyondSixteen) {
  struct Case {
    const char* typed;
    const char* sent;  // nullptr: refused, nothing sent
  };
  // Shorter NIPs are padded with '0' to ten characters, and ten to sixteen characters go as typed.
  // An empty field becomes ten zeros, and seventeen characters are refused before anything is
  // sent.
  const Case cases[] = {
      {"123456", "1234560000"},
      {"1234567890123", "1234567890123"},
      {"", "0000000000"},
      {"1234567890123456", "1234567890123456"},
      {"12345678901234567", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    prompts.clear();
    received.clear();
    // Recording the sleep count first limits the check to sleeps caused by this send, and the
    // first of those must be kNipPauseMs.
    const qsizetype sleeps = clock.sleeps().size();
    const auto r = clock_and_nip::SendTrainingNip(link, QString::fromUtf8(c.typed));
    if (!c.sent) {
      EXPECT_FALSE(r);
      EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Zbyt długi NIP!")});
      EXPECT_TRUE(ReceivedWithCommand('I').isEmpty());
      continue;
    }
    EXPECT_EQ(r, ReplyDone);
    EXPECT_TRUE(prompts.shown().isEmpty());
    const QByteArray f = ReceivedWithCommand('I').value(0);
    ASSERT_EQ(f.size(), 25);
    // The NIP field is sixteen bytes, zero-filled after the text, while the model keeps only the
    // text.
    EXPECT_EQ(f.mid(7, 16), QByteArray(c.sent).leftJustified(16, '\0'));
    EXPECT_EQ(model.nip, QByteArray(c.sent));
    EXPECT_EQ(clock.sleeps().mid(sleeps).value(0), clock_and_nip::kNipPauseMs);
  }
}

class NipAnswersTest : public ScriptedAnswers {};

TEST_F(NipAnswersTest, FailuresAreSaid) {
  struct Case {
    const char* title;
    QList<QByteArray> answer;
    ReplyResult result;
    const char* message;
  };
  // Replies here come from the script, so Ok gives ReplyOk rather than the ReplyDone the simulator
  // produces. An empty list queues nothing, so the register stays silent and kNipFailed is shown.
  const Case cases[] = {
      {"ok", {Ok()}, ReplyOk, nullptr},
      {"silence", {}, ReplyFailed, clock_and_nip::kNipFailed},
      {"error", {Error(19)}, ReplyError, nullptr},
      {"not ready, then ok", {NotReady(), Ok()}, ReplyOk, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    prompts.clear();
    AnswerNext(c.answer);
    EXPECT_EQ(clock_and_nip::SendTrainingNip(link, QStringLiteral("1234")), c.result);
    if (c.result == ReplyError) {
      ASSERT_EQ(prompts.texts().size(), 1);
      EXPECT_TRUE(prompts.texts()[0].startsWith(QStringLiteral("Błąd 19: ")));
    } else {
      EXPECT_EQ(prompts.texts(),
                c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
    }
  }
}

TEST_F(RegisterSettingsTest, HaloFieldsAreStoredExactlyOrRefused) {
  HaloEditor halo(session);
  EXPECT_EQ(halo.Load(), NewBaseHalo());
  struct Case {
    const char* text;
    qint64 stored;  // entry 1; kRefused: nothing stored
  };
  // Far outside the qint32 range, so it can never equal a stored value.
  constexpr qint64 kRefused = -1000000000000;
  // Dot and comma both work, and amounts are kept in hundredths, so 12 gives 1200. Digits past the
  // second decimal are cut, so 8,555 gives 855. 21474836,47 is the largest qint32, while 21474837
  // (2147483700 hundredths) overflows.
  const Case cases[] = {
      {"0.5", 50},
      {"0,5", 50},
      {"12", 1200},
      {"0,29", 29},
      {"8,555", 855},
      {"-5", -500},
      {"-0,5", -50},
      {"21474836,47", 2147483647},
      {"21474837", kRefused},
      {"-21474837", kRefused},
      {"abc", kRefused},
      {"", kRefused},
      {"1,000,5", kRefused},
  };
  // Entry 0 gets a marker that every case checks is left alone.
  ASSERT_TRUE(image.WriteI32(image::HaloOffset(0), 4242));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    prompts.clear();
    // Entry 1 is reset each round so that a refusal cannot pass on an earlier store. A refused
    // Store must leave every image byte and the mark count unchanged.
    ASSERT_TRUE(image.WriteI32(image::HaloOffset(1), 100));
    const QByteArray before = image.Bytes();
    const int marks = modifiedMarks;
    QStringList fields = NewBaseHalo();
    fields[0] = QString::fromUtf8(c.text);
    const bool stored = halo.Store(fields);
    if (c.stored == kRefused) {
      EXPECT_FALSE(stored);
      EXPECT_EQ(prompts.texts(), QStringList{QString::fromUtf8(HaloEditor::kBadFields)});
      EXPECT_TRUE(image.Bytes() == before);
      EXPECT_EQ(modifiedMarks, marks);
    } else {
      EXPECT_TRUE(stored);
      EXPECT_EQ(Halo(1), c.stored);
      EXPECT_EQ(modifiedMarks, marks + 1);
    }
    EXPECT_EQ(Halo(0), 4242);
    // Entry 9 keeps 500,00 as 50000 hundredths through every case.
    EXPECT_EQ(Halo(9), 50000);
  }
  ASSERT_TRUE(halo.Store([&] {
    QStringList f = NewBaseHalo();
    f[0] = QStringLiteral("0.5");
    return f;
  }()));
  // A stored 0.5 reads back with a comma and two decimals.
  EXPECT_EQ(halo.Load().value(0), QStringLiteral("0,50"));
}

TEST_F(RegisterSettingsTest, HaloSendsTheStoredEntriesAndShowsARefusal) {
  HaloEditor halo(session);
  QStringList fields = NewBaseHalo();
  fields[8] = QStringLiteral("12.34");
  // Send stores first: the 36-byte payload, nine four-byte entries, equals the image from entry 1
  // on, and 12.34 arrives as 1234 in both the model and the image.
  EXPECT_EQ(halo.Send(fields), ReplyDone);
  EXPECT_TRUE(prompts.shown().isEmpty());
  const QByteArray f = ReceivedWithCommand('L').value(0);
  ASSERT_EQ(f.size(), 45);
  EXPECT_EQ(f.mid(7, 36), image.ReadBytes(image::HaloOffset(1), 36));
  EXPECT_EQ(model.halo[8], 1234);
  EXPECT_EQ(Halo(9), 1234);

  // The register keeps prices 0..999999,99.
  fields[8] = QStringLiteral("-1");
  // A negative amount passes the local check, and the register answers with error 78.
  EXPECT_EQ(halo.Send(fields), ReplyError);
  EXPECT_EQ(prompts.texts(), QStringList{QString::fromUtf8("Błąd 78: Cena poza zakresem")});

  prompts.clear();
  received.clear();
  // An amount beyond qint32 is refused locally, so no 'L' frame goes out.
  fields[8] = QStringLiteral("21474837");
  EXPECT_FALSE(halo.Send(fields));
  EXPECT_EQ(prompts.texts(), QStringList{QString::fromUtf8(HaloEditor::kBadFields)});
  EXPECT_TRUE(ReceivedWithCommand('L').isEmpty());
}

TEST_F(RegisterSettingsTest, HaloWithoutABaseSendsTheTypedAmounts) {
  // With the image closed nothing can be stored and no mark is counted, yet Load still gives the
  // new-base amounts and Send still sends the typed ones. A bad field still stops the send.
  state = ConnectionState::Online;
  image.Close();
  HaloEditor halo(session);
  EXPECT_FALSE(halo.CanStore());
  EXPECT_EQ(halo.Load(), NewBaseHalo());
  QStringList fields = NewBaseHalo();
  fields[0] = QStringLiteral("0,29");
  EXPECT_FALSE(halo.Store(fields));
  EXPECT_EQ(halo.Send(fields), ReplyDone);
  EXPECT_EQ(model.halo[0], 29);
  EXPECT_EQ(model.halo[8], 50000);
  EXPECT_EQ(modifiedMarks, 0);
  fields[0] = QStringLiteral("x");
  received.clear();
  EXPECT_FALSE(halo.Send(fields));
  EXPECT_TRUE(ReceivedWithCommand('L').isEmpty());
}

TEST_F(RegisterSettingsTest, UnitsAreReadWithoutPaddingAndSentPadded) {
  const auto units = units_editor::Refresh(link);
  ASSERT_TRUE(units);
  EXPECT_EQ(*units, (units_editor::Units{"szt", "kg", "l"}));
  EXPECT_EQ(units_editor::Send(link, {"kg", "l", "szt"}), ReplyDone);
  // Each unit takes three space-padded bytes, 9 in all, and Refresh trims that padding off again.
  EXPECT_EQ(ReceivedWithCommand('q').value(0).mid(7, 9), QByteArray("kg l  szt"));
  EXPECT_EQ(model.units, QByteArray("kg l  szt"));
  EXPECT_EQ(*units_editor::Refresh(link), (units_editor::Units{"kg", "l", "szt"}));

  // An error reply leaves the model's units as they were last sent.
  engine.faults().error.arm(1, 19);
  EXPECT_EQ(units_editor::Send(link, {"m", "", ""}), ReplyError);
  ASSERT_EQ(prompts.texts().size(), 1);
  EXPECT_TRUE(prompts.texts()[0].startsWith(QStringLiteral("Błąd 19: ")));
  EXPECT_EQ(model.units, QByteArray("kg l  szt"));

  prompts.clear();
  // On silence, Refresh gives an empty optional and the reader prompts with the reason.
  engine.faults().silence.arm();
  EXPECT_FALSE(units_editor::Refresh(link));
  EXPECT_FALSE(prompts.shown().isEmpty());  // the reader says why
}

// Fills only the five free-text fields with values inside their ranges, leaving every other field
// at its default, so a test can break one field at a time.
settings::Values ValidSettings() {
  settings::Values v;
  v[3].text = QStringLiteral("30");    // power off
  v[4].text = QStringLiteral("200");   // drawer pulse
  v[7].text = QStringLiteral("0");     // maximum receipt
  v[15].text = QStringLiteral("55");   // operator backlight
  v[16].text = QStringLiteral("100");  // customer backlight
  return v;
}

TEST_F(RegisterSettingsTest, SettingsAreSentByteForByte) {
  settings::Values v = ValidSettings();
  v[0].position = 0;  // "Numer kasy" 1
  v[1].position = 1;
  v[7].text = QStringLiteral("2147483647");
  v[8].position = 2;
  v[14].position = 4;
  v[17].position = 1;  // byte 27: automatic drawer opening
  v[18].position = 0;  // byte 28: daily report reminder
  EXPECT_EQ(settings::Send(link, v), ReplyDone);
  EXPECT_TRUE(prompts.shown().isEmpty());
  const QByteArray f = ReceivedWithCommand(3).value(0);
  ASSERT_EQ(f.size(), 31);
  // Each field is one byte, except the maximum receipt, which takes four bytes low first. So 30
  // goes as 1e, 200 as c8, 2147483647 as ff ff ff 7f, 55 as 37 and 100 as 64. Each list field's
  // byte is its position.
  EXPECT_EQ(f.mid(7, 22).toHex(' '),
            QByteArray("00 01 00 1e c8 00 00 ff ff ff 7f 02 00 00 00 00 00 04 37 64 01 00"));
  EXPECT_EQ(model.settings, f.mid(7, 22));
}

TEST_F(RegisterSettingsTest, SettingsOutsideTheirLabelsAreRefusedAndNothingIsSent) {
  struct Case {
    int field;
    const char* text;
    const char* label;
  };
  // One field is broken per case, and the prompt names it by its label, which carries the range.
  // For example, 2,5 is refused where only whole numbers fit, and 2147483648 is one past the value
  // the previous test sent.
  const Case cases[] = {
      {3, "", "Czas wyłączenia bez zasilacza (5-60min)"},
      {3, "4", "Czas wyłączenia bez zasilacza (5-60min)"},
      {3, "61", "Czas wyłączenia bez zasilacza (5-60min)"},
      {4, "300", "Długość impulsu ster. szuflady (0-255ms)"},
      {4, "-1", "Długość impulsu ster. szuflady (0-255ms)"},
      {4, "2,5", "Długość impulsu ster. szuflady (0-255ms)"},
      {7, "2147483648", "Maksymalna wartość paragonu (0-brak ograniczenia)"},
      {7, "abc", "Maksymalna wartość paragonu (0-brak ograniczenia)"},
      {15, "4", "Podświetlenie panelu operatora (5-100)%"},
      {16, "101", "Podświetlenie panelu klienta (5-100)%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.label) + " " + c.text);
    prompts.clear();
    settings::Values v = ValidSettings();
    v[size_t(c.field)].text = QString::fromUtf8(c.text);
    EXPECT_FALSE(settings::Send(link, v));
    EXPECT_EQ(prompts.texts(), QStringList{QString::fromUtf8("Błędna wartość w polu ") +
                                           QString::fromUtf8(c.label)});
  }
  // Across all the refused cases, not one settings frame was sent.
  EXPECT_TRUE(ReceivedWithCommand(3).isEmpty());
  // The edges of each range are taken.
  settings::Values v = ValidSettings();
  // The lower and upper edges of the ranges are accepted.
  v[3].text = QStringLiteral("5");
  v[4].text = QStringLiteral("255");
  v[15].text = QStringLiteral("5");
  EXPECT_EQ(settings::Send(link, v), ReplyDone);
}

}  // namespace
