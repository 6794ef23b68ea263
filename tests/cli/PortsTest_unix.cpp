#include "cli/CliFixture.h"
#include "image/GoodsRecord.h"
#include "image/NewImage.h"
#include "image/TDatabaseImage.h"

// Many registers at once: the search, and the lock that keeps a second user
// off a port while a transfer runs on it.
namespace {

class Ports : public CliFixture {};

TEST_F(Ports, SearchListsEveryPortARegisterAnswersOn) {
  Result none = Cli({"search"});
  EXPECT_EQ(none.exit, 1);
  EXPECT_EQ(none.err.trimmed(), "Nie wykryto żadnej kasy podłączonej do tego komputera.");
  EXPECT_TRUE(none.out.isEmpty());

  ASSERT_NE(StartSim(2), nullptr);
  ASSERT_NE(StartSim(6, {"--address", "3"}), nullptr);  // answers only its own address
  const Result r = Cli({"search"});
  EXPECT_EQ(r.exit, 0) << r.err.toStdString();
  const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 1) << r.out.toStdString();
  EXPECT_EQ(lines[0], "COM2 " + QFileInfo(Path("ports/COM2")).canonicalFilePath());
  const Result three = Cli({"search", "--address", "3"});
  EXPECT_TRUE(three.out.startsWith("COM6 /dev/")) << three.out.toStdString();
}

TEST_F(Ports, ASecondUserOfABusyPortIsRefusedAndTheTransferGoesOn) {
  Sim* sim = StartSim(2, {"--demo"});
  ASSERT_NE(StartSim(6), nullptr);
  ASSERT_NE(sim, nullptr);
  // Three goods: the goods upload pauses a second after each, long enough to meet it.
  TDatabaseImage image;
  const QString base = Work("baza.bkf");
  ASSERT_TRUE(image.Open(base));
  ASSERT_TRUE(image.Replace(new_image::Build(1, QStringLiteral("PLN"))));
  for (int n : {21, 22, 23}) {
    GoodsRecord g;
    g.Number = quint16(n);
    g.Name = QStringLiteral("Zajęty %1").arg(n);
    g.PtuLetter = 'A';
    g.Price = 100;
    g.Group = 1;
    g.WholePieces = 1;
    ASSERT_TRUE(image.WriteGoodsRecord(g));
  }
  image.Close();

  auto first = StartCli({"upload", base, "towary", "--port", "2"});
  WaitForJournal(*sim, [](const QStringList& l) { return !l.isEmpty(); });

  const Result second = Cli({"download", "towary", "--into", base, "--port", "2"});
  EXPECT_EQ(second.exit, 1);
  EXPECT_EQ(second.err.trimmed(), "Port COM2 jest zajęty: korzysta z niego inny program.");
  const Result search = Cli({"search"});
  EXPECT_EQ(search.exit, 0);
  EXPECT_TRUE(search.out.startsWith("COM6 ")) << search.out.toStdString();
  EXPECT_FALSE(search.out.contains("COM2"));
  EXPECT_EQ(search.err.trimmed(), "Zajęte przez inny program, nie sprawdzone: COM2.");

  const Result done = Finish(*first);
  EXPECT_EQ(done.exit, 0) << done.err.toStdString();
  EXPECT_EQ(done.err.trimmed(), "Zaprogramowano 3 towarów.");
  // Only the first command's frames reached the register: a batch 1, 2, 3|last.
  int goodsFrames = 0;
  for (const QString& l : Lines(sim->journal)) goodsFrames += l.startsWith("RX 02 01 4D 00");
  EXPECT_EQ(goodsFrames, 3);
}

}  // namespace
