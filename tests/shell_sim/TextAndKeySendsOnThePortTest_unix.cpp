#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <functional>

#include "editors/EditorSession.h"
#include "editors/KeySends.h"
#include "editors/QuickKeyEditor.h"
#include "editors/QuickKeyRefs.h"
#include "editors/ReceiptTextEditor.h"
#include "image/NewImage.h"
#include "image/TDatabaseImage.h"
#include "link/Frame.h"
#include "link/TRegisterLink.h"
#include "platform/Clock.h"
#include "platform/QtSerialDevice.h"
#include "support/RecordingPrompts.h"
#include "support/SimProcess.h"

// The header, footer and key sends over the program's own serial line to the
// duna-sim program on a pseudo-terminal, checked byte for byte in the
// register's journal: what the in-process tests cannot see (the real port,
// the line's timeouts, bytes the PC sends that nobody reads an answer to).
namespace {

using rich_text::Align;
using rich_text::Document;

constexpr int kCom = 3;
constexpr quint8 kAddress = 2;  // not 1, so a frame to the wrong address shows

// Pauses as the program asks them, waited a tenth as long so the register's
// answers still come in between; the asked lengths are kept.
class ShortClock : public Clock {
 public:
  void sleep(int ms) override {
    asked.append(ms);
    QThread::msleep(ulong(ms / 10));
  }
  qint64 nowMs() const override { return timer_.elapsed(); }
  QList<int> asked;

 private:
  QElapsedTimer timer_ = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
};

QByteArray Bytes(std::initializer_list<int> b) {
  QByteArray out;
  for (int v : b) out.append(char(v));
  return out;
}

// A line centred in 42 columns: the odd space goes to the end.
QByteArray Centred(const QByteArray& text) {
  const int front = (42 - int(text.size())) / 2;
  return (QByteArray(front, ' ') + text).leftJustified(42, ' ');
}

Document CentredLines(const QStringList& lines) {
  Document d;
  for (const QString& l : lines) d.append({Align::Centre, {{l, {}}}});
  return d;
}

QString Rx(const QByteArray& frame) {
  return "RX " + QString::fromLatin1(frame.toHex(' ').toUpper());
}
QString Tx(const QByteArray& frame) {
  return "TX " + QString::fromLatin1(frame.toHex(' ').toUpper());
}
// The register's answers, always from its own address.
QString Status(quint8 kind, quint8 status) {
  return Tx(MakeFrame(kAddress, 10, 0x8001, kind, Bytes({status})));
}
const QString kAccepted = Status(0x06, 0);
const QString kComplete = Status(0x06, 3);
const QString kNotReady = Status(0x41, 8);
QString Error(int code) {
  return Tx(MakeFrame(kAddress, 11, 0x8001, 0x41, Bytes({0, code})));
}

class TextAndKeySendsOnThePortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QFileInfo(DUNA_SIM_PROGRAM).isExecutable()) << DUNA_SIM_PROGRAM;
    journal_ = dir_.filePath(QStringLiteral("journal.txt"));
    savedPortDir_ = qgetenv("DUNA_PORT_DIR");
    qputenv("DUNA_PORT_DIR", dir_.filePath(QStringLiteral("ports")).toLocal8Bit());
    // The demo register knows cashiers 1..4 and goods 1..15; the operator
    // confirms a footer on its keyboard after 100 ms.
    ASSERT_TRUE(
        sim_process::Start(sim_, {"--port-dir", dir_.filePath(QStringLiteral("ports")), "--com",
                                  QString::number(kCom), "--address", QString::number(kAddress),
                                  "--demo", "--confirm-ms", "100", "--journal", journal_})
            .startsWith("COM3 "));

    ASSERT_TRUE(image_.Open(dir_.filePath(QStringLiteral("BDTemp.bdt"))));
    ASSERT_TRUE(image_.Replace(new_image::Build(1, QStringLiteral("PLN"))));
    link_.PortSettings.Port = kCom;
    link_.RegisterAddress = kAddress;
    ASSERT_EQ(link_.OpenPort(true), 0) << prompts_.lastText().toStdString();
  }
  void TearDown() override {
    link_.ClosePort();
    sim_process::Stop(sim_);
    savedPortDir_.isNull() ? qunsetenv("DUNA_PORT_DIR") : qputenv("DUNA_PORT_DIR", savedPortDir_);
  }

  QStringList Journal() const {
    QFile f(journal_);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(f.readAll()).split('\n', Qt::SkipEmptyParts);
  }
  // The journal once it holds count lines (the register writes a frame down
  // a moment after it read or sent it), or as it is after five seconds.
  QStringList JournalOf(int count) const {
    QElapsedTimer t;
    t.start();
    QStringList lines = Journal();
    while (lines.size() < count && t.elapsed() < 5000) {
      QThread::msleep(10);
      lines = Journal();
    }
    QThread::msleep(50);  // nothing more may follow
    return Journal();
  }
  // What the register answers on its console (standard error), once it has
  // been quiet for a moment.
  QString Console(const QByteArray& command) {
    sim_.setReadChannel(QProcess::StandardError);
    sim_.readAll();
    sim_.write(command + '\n');
    QString out;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 5000) {
      if (sim_.waitForReadyRead(200))
        out += QString::fromUtf8(sim_.readAll());
      else if (!out.isEmpty())
        break;
    }
    return out;
  }

  QTemporaryDir dir_;
  QString journal_;
  QByteArray savedPortDir_;
  QProcess sim_;
  TDatabaseImage image_;
  RecordingPrompts prompts_;
  ShortClock clock_;
  QtSerialDevice device_;
  TRegisterLink link_{device_, prompts_, clock_};
  EditorSession session_{
      image_, link_, prompts_, clock_, [] { return ConnectionState::OnlineWithFile; }, {}};
};

TEST_F(TextAndKeySendsOnThePortTest, FramesAndAnswersAreByteExactInTheRegistersJournal) {
  ReceiptTextEditor header(session_, kHeaderText);
  ReceiptTextEditor footer(session_, kFooterText);
  QuickKeyEditor keys(session_);

  // Cashier 2's F1 sells two of goods 1 and closes the receipt; F2..F10 are empty.
  QuickKeyRecord f1;
  f1.cashier = 2;
  f1.key = 1;
  f1.count = 1;
  f1.entries[0] = {1, 20000};
  f1.closesReceipt = 1;
  ASSERT_TRUE(quick_key_refs::Write(image_, f1));

  const QByteArray sixLines = Centred("SKLEP") + Centred("SPO\xAFYWCZY") +
                              Centred("ul. D\xB3uga 5") + Centred("00-950 Warszawa") +
                              Centred("NIP 525-000-00-00") + Centred("Zapraszamy");
  const QByteArray header41 = Centred(QByteArray(41, 'A')).repeated(6);
  const QByteArray footerText =
      (Centred("Dzi\xEAkujemy") + Centred("Zapraszamy")).leftJustified(126, '\0');
  const QByteArray emptyKey(32, '\0');
  QByteArray soldKey = Bytes({1, 1, 0, 0x20, 0x4E, 0, 0});
  soldKey = soldKey.leftJustified(31, '\0') + Bytes({1});

  QStringList quickKeys;  // ten 'S', records 1..9, then 10 marked last
  for (int k = 1; k <= 10; ++k) {
    const quint16 number = quint16(k == 10 ? 0x800A : k);
    quickKeys << Rx(MakeFrame(kAddress, 44, number, 'S',
                              Bytes({2, k}) + (k == 1 ? soldKey : emptyKey) + Bytes({0})))
              << (k == 10 ? kComplete : kAccepted);
  }

  const QString kBadHeader =
      QString::fromUtf8("Błąd 88: Za duża liczba znaków w nagłówku (max 240)");
  const QString kNoCashier = QString::fromUtf8("Błąd 86: Kasjer niezaprogramowany");
  struct Step {
    const char* what;
    std::function<bool()> send;  // true when the register took it
    QStringList messages;
    QStringList journal;
  };
  const Step steps[] =
      {
          {"a six-line header",
           [&] {
             return header.Send(CentredLines({"SKLEP", QString::fromUtf8("SPOŻYWCZY"),
                                              QString::fromUtf8("ul. Długa 5"), "00-950 Warszawa",
                                              "NIP 525-000-00-00", "Zapraszamy"}),
                                {true, false, false, false, false, false}, false) == ReplyDone;
           },
           {},
           {Rx(MakeFrame(kAddress, 268, 0x8001, 'N', sixLines + Bytes({6, 1, 0, 0, 0, 0, 0}))),
            kComplete}},
          {"six lines of 41 letters: 246 printed characters",
           [&] {
             return header.Send(CentredLines(QStringList(6, QString(41, 'A'))), {}, false) ==
                    ReplyDone;
           },
           {kBadHeader},
           {Rx(MakeFrame(kAddress, 268, 0x8001, 'N', header41 + Bytes({6, 0, 0, 0, 0, 0, 0}))),
            Error(88)}},
          {"a footer confirmed on the register's keyboard",
           [&] {
             return footer.Send(CentredLines({QString::fromUtf8("Dziękujemy"), "Zapraszamy"}), {},
                                true) == ReplyDone;
           },
           {},
           {Rx(MakeFrame(kAddress, 140, 0x8001, 'D', footerText + Bytes({2, 0, 0, 0, 1}))),
            kNotReady, kComplete}},
          {"cashier 2's ten quick keys",
           [&] { return keys.SendAll(2) == ReplyDone; },
           {},
           quickKeys},
          {"cashier 5 is not in the register: its error, then nothing",
           [&] { return keys.SendAll(5) == ReplyDone; },
           {kNoCashier},
           {Rx(MakeFrame(kAddress, 44, 1, 'S', Bytes({5, 1}) + emptyKey + Bytes({0}))), Error(86)}},
          {"function keys go to address 1: 'Brak funkcji' is 16, 'Raport klawiszy szybkich' 25",
           [&] {
             return key_sends::SendFunctionKey(link_, 3, 1, 0) &&
                    key_sends::SendFunctionKey(link_, 3, 2, 16);
           },
           {},
           {Rx(MakeFrame(1, 13, 0x8001, 'O', Bytes({3, 1, 16, 0}))), kComplete,
            Rx(MakeFrame(1, 13, 0x8001, 'O', Bytes({3, 2, 25, 0}))), kComplete}},
          {"cashier 3, F7, quick storno, percentage, number 12",
           [&] { return key_sends::SendQuickSaleKey(link_, 3, 7, {2, 1, 11}); },
           {},
           {Rx(MakeFrame(kAddress, 14, 0x8001, 'X', Bytes({3, 7, 3, 1, 12}))), kComplete}},
      };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    prompts_.clear();
    const qsizetype before = Journal().size();
    EXPECT_EQ(s.send(), s.messages.isEmpty());
    EXPECT_EQ(prompts_.messages(), s.messages);
    const QStringList lines = JournalOf(int(before + s.journal.size())).mid(before);
    EXPECT_EQ(lines.join('\n').toStdString(), s.journal.join('\n').toStdString());
  }

  // The pauses the program asked for: the footer's "not ready" read again
  // after 4,4 s, 300 ms after each quick key, 650 ms after each 'O' and 'X'.
  QList<int> pauses{QuickKeyEditor::kReplyWaitMs};
  pauses << QList<int>(10, QuickKeyEditor::kBetweenKeysMs) << QList<int>(3, key_sends::kPauseMs);
  EXPECT_EQ(clock_.asked, pauses);

  // The register holds what the frames carried.
  const QString held = Console("klawisze 3");
  EXPECT_TRUE(held.contains("F1: funkcja 16")) << held.toStdString();
  EXPECT_TRUE(held.contains("F2: funkcja 25")) << held.toStdString();
  EXPECT_TRUE(held.contains(QString::fromUtf8("F7: sprzedaż: funkcja 3, procentowy, numer 12")))
      << held.toStdString();
}

}  // namespace
