#include <gtest/gtest.h>

#include <QPainter>
#include <map>
#include <set>

#include "printing/Code128.h"
#include "support/PdfTools.h"

namespace {

struct Case {
  const char* name;
  QString text;
  std::vector<int> values;  // start .. check; empty: nothing encodable
  int modules;              // 0 when empty
  int moduleSteps;          // 0: no bars
};

QString Repeat(char c, int n) {
  return QString(n, QLatin1Char(c));
}

// One symbol per band of an image, each module `px` pixels wide.
QImage Picture(const std::vector<QString>& moduleStrings, int px) {
  int widest = 0;
  for (const QString& m : moduleStrings) widest = std::max(widest, int(m.size()));
  constexpr int kBand = 60;
  QImage image(widest * px, int(moduleStrings.size()) * kBand * 2, QImage::Format_Grayscale8);
  image.fill(Qt::white);
  QPainter p(&image);
  for (size_t k = 0; k < moduleStrings.size(); ++k)
    for (qsizetype i = 0; i < moduleStrings[k].size(); ++i)
      if (moduleStrings[k][i] == QLatin1Char('1'))
        p.fillRect(int(i) * px, int(k) * kBand * 2 + kBand / 2, px, kBand, Qt::black);
  return image;
}

}  // namespace

TEST(Code128, TextsGiveTheirValuesModulesAndModuleWidth) {
  const Case cases[] = {
      // Pairs in set C, the odd last digit in set B.
      {"ean13", QStringLiteral("5906032785516"), {105, 59, 6, 3, 27, 85, 51, 100, 22, 46}, 143, 1},
      {"zeros", Repeat('0', 13), {105, 0, 0, 0, 0, 0, 0, 100, 16, 6}, 143, 1},
      // A letter inside digits goes in set B (never as a set C pair "A7" = 177);
      // the six digits after it go back to set C.
      {"letter",
       QStringLiteral("123456A789012"),
       {105, 12, 34, 56, 100, 33, 99, 78, 90, 12, 2},
       154,
       1},
      {"five digits", QStringLiteral("12345"), {105, 12, 34, 100, 21, 54}, 99, 2},
      // Four digits start in set B; an odd run of seven waits one digit for set C.
      {"short run", QStringLiteral("1234"), {104, 17, 18, 19, 20, 88}, 99, 2},
      {"odd run", QStringLiteral("A1234567"), {104, 33, 17, 99, 23, 45, 67, 54}, 121, 2},
      {"20 symbols", Repeat('B', 20), {}, 275, 1},
      {"21 symbols", Repeat('B', 21), {}, 286, 0},
      {"polish letter", QStringLiteral("ą"), {}, 0, 0},
      {"control", QStringLiteral("12\t34"), {}, 0, 0},
      {"empty", QString(), {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const code128::Symbol s = code128::Encode(c.text);
    if (!c.values.empty()) {
      EXPECT_EQ(s.values, c.values);
    }
    EXPECT_EQ(s.modules.size(), c.modules);
    EXPECT_EQ(s.moduleSteps, c.moduleSteps);
    EXPECT_EQ(s.HasBars(), c.moduleSteps > 0);
    if (c.modules == 0) {
      EXPECT_TRUE(s.values.empty());
      continue;
    }
    // Quiet zones of 10 light modules, dark at both ends of the symbol.
    EXPECT_EQ(s.modules.left(11), QStringLiteral("00000000001"));
    EXPECT_EQ(s.modules.right(11), QStringLiteral("10000000000"));
    EXPECT_EQ(code128::DarkModules(s.modules), c.modules - 20);
  }
  // The 20 letters: start B, 20 values 34, check (104 + 34 * 210) mod 103.
  const code128::Symbol twenty = code128::Encode(Repeat('B', 20));
  ASSERT_EQ(twenty.values.size(), 22u);
  EXPECT_EQ(twenty.values.back(), (104 + 34 * 210) % 103);
}

TEST(Code128, RunsOfDarkModulesCoverTheDarkModulesOnce) {
  const code128::Symbol s = code128::Encode(QStringLiteral("5906032785516"));
  const auto runs = code128::DarkRuns(s.modules);
  QString drawn(code128::DarkModules(s.modules), QLatin1Char('0'));
  int previousEnd = -1;
  for (const code128::Run& r : runs) {
    EXPECT_GT(r.start, previousEnd) << "runs touch or overlap";
    for (int i = r.start; i < r.start + r.length; ++i) drawn[i] = QLatin1Char('1');
    previousEnd = r.start + r.length;
  }
  EXPECT_EQ(drawn, s.modules.mid(10, s.modules.size() - 20));
  // Start C 11010011100 begins with runs of 2, 1 and 3 modules.
  ASSERT_GE(runs.size(), 3u);
  EXPECT_EQ(runs[0].length, 2);
  EXPECT_EQ(runs[1].start, 3);
  EXPECT_EQ(runs[2].length, 3);
}

// zbar reads every symbol back, so every pattern is right: every set B
// character, every set C pair, and every check value 0..102.
TEST(Code128, ZbarReadsEveryValueBack) {
  std::vector<QString> texts;
  QString printable;
  for (int c = 0x20; c <= 0x7E; ++c) printable += QChar(c);
  for (qsizetype i = 0; i < printable.size(); i += 12) texts.push_back(printable.mid(i, 12));
  QString pairs;
  for (int v = 0; v < 100; ++v) pairs += QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
  for (qsizetype i = 0; i < pairs.size(); i += 24) texts.push_back(pairs.mid(i, 24));
  std::set<int> checks;
  for (const QString& t : texts) checks.insert(code128::Encode(t).values.back());
  quint32 seed = 12345;
  const QString alphabet = QStringLiteral("0123456789ABCxyz-/. ");
  while (checks.size() < 103) {
    QString t;
    seed = seed * 1103515245u + 12345u;
    const int length = 3 + int((seed >> 16) % 10);
    for (int i = 0; i < length; ++i) {
      seed = seed * 1103515245u + 12345u;
      t += alphabet[qsizetype((seed >> 16) % quint32(alphabet.size()))];
    }
    if (checks.insert(code128::Encode(t).values.back()).second) texts.push_back(t);
  }

  // A few symbols to a picture, read as a set (zbar's order is its own).
  constexpr size_t kPerPicture = 12;
  for (size_t from = 0; from < texts.size(); from += kPerPicture) {
    std::vector<QString> modules;
    std::multiset<QString> want;
    for (size_t k = from; k < std::min(texts.size(), from + kPerPicture); ++k) {
      const code128::Symbol s = code128::Encode(texts[k]);
      ASSERT_TRUE(s.HasBars()) << texts[k].toStdString();
      modules.push_back(s.modules);
      want.insert(texts[k]);
    }
    const QStringList read = pdf_tools::Barcodes(Picture(modules, 3));
    const std::multiset<QString> got(read.begin(), read.end());
    EXPECT_EQ(got, want);
  }
}
