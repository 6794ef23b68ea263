/*
 * Checks SendStoredHeader, which takes the 259-byte header block already in the image and sends it
 * to the simulated register in an 'N' frame, waiting 650 ms when the register is not ready. The
 * register's stored header, the frames it received, the clock's sleeps and the prompts show
 * success, a register refusal with its error text, a retry after a not-ready reply and a silent
 * register.
 */
#include "EditorFixture.h"
#include "editors/HeaderSend.h"
#include "image/ImageLayout.h"

namespace {

constexpr int kLine = 42;

// A header block of six lines, each the given text centred in 42 columns.
QByteArray SixLines(const QByteArray& text) {
  QByteArray line = QByteArray((kLine - text.size()) / 2, ' ') + text;
  line = line.leftJustified(kLine, ' ');
  QByteArray block = line.repeated(6);
  block.append(char(6));
  block.append(QByteArray(6, '\0'));
  return block;
}

class HeaderSendTest : public EditorFixture {
 protected:
  ReplyResult Send(const QByteArray& block) {
    EXPECT_TRUE(image.WriteBytes(image::kHeader.offset, block));
    // 650 is the wait passed to the sender; the not-ready test looks for that same value among the
    // clock's sleeps.
    return SendStoredHeader(link, image, 650);
  }
};

TEST_F(HeaderSendTest, SixCentredLinesAreTakenByteForByte) {
  const QByteArray block = SixLines("SKLEP SPOZYWCZY");
  EXPECT_EQ(Send(block), ReplyDone);
  EXPECT_TRUE(prompts.shown().isEmpty());
  EXPECT_EQ(model.header, block);
  const QList<QByteArray> frames = ReceivedWithCommand('N');
  ASSERT_EQ(frames.size(), 1);
  // A 268-byte frame with the block starting at byte 7 leaves two bytes after the 259-byte body.
  EXPECT_EQ(frames[0].size(), 268);
  EXPECT_EQ(frames[0].mid(7, 259), block);
}

TEST_F(HeaderSendTest, RegisterErrorIsShownWithItsText) {
  // 6 x 41 letters: the register counts 246 printed characters.
  EXPECT_EQ(Send(SixLines(QByteArray(41, 'A'))), ReplyError);
  EXPECT_EQ(prompts.messages(),
            QStringList{QString::fromUtf8("Błąd 88: Za duża liczba znaków w nagłówku (max 240)")});
  // The refused header is not kept, so the register's copy stays all zeros.
  EXPECT_EQ(model.header, QByteArray(259, '\0'));
}

TEST_F(HeaderSendTest, NotReadyIsReadAgainAfterThePause) {
  engine.faults().notReadyFrames = 1;
  EXPECT_EQ(Send(SixLines("ABC")), ReplyDone);
  EXPECT_TRUE(clock.sleeps().contains(650));
  EXPECT_TRUE(prompts.shown().isEmpty());
}

TEST_F(HeaderSendTest, NoAnswerIsAFailureWithoutRegisterText) {
  engine.faults().silence.arm();
  EXPECT_EQ(Send(SixLines("ABC")), ReplyFailed);
  // A silent register has no error code to report, so no message may use the register's "Błąd"
  // form.
  for (const QString& m : prompts.messages())
    EXPECT_FALSE(m.startsWith(QString::fromUtf8("Błąd ")));
}

}  // namespace
