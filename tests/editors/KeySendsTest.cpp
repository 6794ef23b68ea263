#include "EditorFixture.h"
#include "editors/KeySends.h"

namespace {

class KeySendsTest : public EditorFixture {
 protected:
  KeySendsTest() {
    // A register at address 2: 'O' still goes to address 1, 'X' to 2.
    engine.options().address = 2;
    link.RegisterAddress = 2;
  }
};

TEST_F(KeySendsTest, FunctionKeysGoToAddressOneWithTheirCodes) {
  std::array<int, key_sends::kKeys> positions{0, 16, 1, 15, 22, 0, 0, 0, 0, 0};
  EXPECT_EQ(key_sends::SendFunctionKeys(link, 4, positions), 10);
  const QList<QByteArray> frames = ReceivedWithCommand('O');
  ASSERT_EQ(frames.size(), 10);
  const int codes[] = {16, 25, 1, 15, 31, 16, 16, 16, 16, 16};
  for (int k = 0; k < 10; ++k) {
    SCOPED_TRACE(k + 1);
    EXPECT_EQ(frames[k].size(), 13);
    EXPECT_EQ(int(frames[k][1]), 1);
    EXPECT_EQ(frames[k].mid(7, 4).toHex(' '), QByteArray::fromRawData("\x04", 1).toHex() + ' ' +
                                                  QByteArray(1, char(k + 1)).toHex() + ' ' +
                                                  QByteArray(1, char(codes[k])).toHex() + " 00");
    EXPECT_EQ(model.functionKeys[size_t(3 * 10 + k)], codes[k]);
  }
  EXPECT_EQ(clock.sleeps(), QList<int>(10, key_sends::kPauseMs));
  EXPECT_TRUE(prompts.shown().isEmpty());
}

TEST_F(KeySendsTest, QuickSaleKeyCarriesCashierAndKey) {
  // Cashier 3, F7, "Szybkie storno" (position 2), "Procentowy", number 12.
  ASSERT_TRUE(key_sends::SendQuickSaleKey(link, 3, 7, {2, 1, 11}));
  const QList<QByteArray> frames = ReceivedWithCommand('X');
  ASSERT_EQ(frames.size(), 1);
  EXPECT_EQ(frames[0].size(), 14);
  EXPECT_EQ(int(frames[0][1]), 2);
  EXPECT_EQ(frames[0].mid(7, 5).toHex(' '), "03 07 03 01 0c");
  EXPECT_EQ(model.quickSaleKeys[2 * 10 + 6], (sim::RegisterModel::QuickSaleKey{3, 1, 12}));
  EXPECT_EQ(clock.sleeps(), QList<int>{key_sends::kPauseMs});
}

TEST_F(KeySendsTest, SendingAllStopsAtTheFirstFailure) {
  std::array<key_sends::QuickSaleRow, key_sends::kKeys> rows{};
  for (int k = 0; k < 10; ++k) rows[size_t(k)] = {k % 8, k % 2, k};
  // The fourth frame is refused: the register's text, and no fifth frame.
  engine.faults().error.arm(4, 75);
  EXPECT_EQ(key_sends::SendQuickSaleKeys(link, 10, rows), 3);
  EXPECT_EQ(ReceivedWithCommand('X').size(), 4);
  EXPECT_EQ(prompts.messages().size(), 1);
  EXPECT_TRUE(prompts.messages().value(0).startsWith(QString::fromUtf8("Błąd 75")));

  // A register that answers "not ready" is read again after 650 ms.
  received.clear();
  const qsizetype pauses = clock.sleeps().count(key_sends::kPauseMs);
  engine.faults().notReadyFrames = 1;
  std::array<int, key_sends::kKeys> positions{};
  EXPECT_EQ(key_sends::SendFunctionKeys(link, 1, positions), 10);
  EXPECT_EQ(clock.sleeps().count(key_sends::kPauseMs) - pauses, 11);

  // No answer at all: the first key fails and nothing more is sent.
  received.clear();
  engine.faults().silence.arm();
  EXPECT_EQ(key_sends::SendFunctionKeys(link, 1, positions), 0);
  EXPECT_EQ(ReceivedWithCommand('O').size(), 1);
}

}  // namespace
