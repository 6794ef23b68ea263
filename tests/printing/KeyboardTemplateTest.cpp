/*
 * Tests the keyboard template, which holds numbered keys with three text lines, a colour for each
 * line and a background, and the page layout that prints it. The template tests check the default
 * legends and arrow keys, the Commit and CopyColors edits, and the file: Save then Load, and
 * Decode of hand-written files in which every rejected or ignored value leaves the default. The
 * page tests check key rectangles at 600 dpi and the fitted point sizes. These run first against
 * FakeMetrics, whose widths grow exactly with the pixel size so each expected size can be worked
 * by hand, then against a real 600 dpi PDF writer's metrics, printed as a table.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFontInfo>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>
#include <map>

#include "printing/KeyboardPage.h"
#include "printing/KeyboardTemplate.h"

namespace kt = keyboard_template;
namespace kp = keyboard_page;

namespace {

// Pixels per millimetre at 600 dpi, about 23.62, which is what PageLayout takes; 13 mm gives
// 307.09, which rounds to 307, and 31 mm gives 732.28, which rounds to 732.
constexpr double k600 = 600 / 25.4;

// Every character as wide as `factor` times the font's pixel size.
kp::Metrics FakeMetrics(double factor) {
  // Width is character count × factor × pixel size; for example 10 characters at factor 0.5 and 58
  // px give 290 px. The other two callables scale with the pixel size alone.
  return {[factor](const QFont& f, const QString& t) {
            return double(t.size()) * factor * f.pixelSize();
          },
          [](const QFont& f) { return 0.8 * f.pixelSize(); },
          [](const QFont& f) { return 1.0 * f.pixelSize(); }};
}

TEST(KeyboardTemplate, DefaultsHoldTheRegistersLegends) {
  const kt::Template t = kt::Defaults();
  // The lines array is ordered Top, Middle, Bottom, the same order as int(kt::Line).
  EXPECT_EQ(t.key(1).lines, (std::array<QString, 3>{"", "F3", "F8"}));
  EXPECT_EQ(t.key(12).line(kt::Line::Bottom), QStringLiteral("PŁATNOŚCI"));
  EXPECT_EQ(t.key(4).line(kt::Line::Top), QStringLiteral("ILOŚĆ"));
  EXPECT_EQ(t.key(22).lines, (std::array<QString, 3>{"SPACJA", "0", "SZUFLADA"}));
  EXPECT_EQ(t.key(24).line(kt::Line::Middle), QStringLiteral("RAZEM"));
  // Every default key has a white background, black text and lines no longer than kMaxLine.
  for (const kt::Key& k : t.keys) {
    EXPECT_EQ(k.background, QColor(Qt::white));
    for (const QColor& c : k.colors) EXPECT_EQ(c, QColor(Qt::black));
    for (const QString& l : k.lines) EXPECT_LE(l.size(), kt::kMaxLine);
  }
  // Right, left, up, down on keys 4, 5, 10 and 15; no other key has an arrow.
  EXPECT_EQ(kt::ArrowOf(4), kt::Arrow::Right);
  EXPECT_EQ(kt::ArrowOf(5), kt::Arrow::Left);
  EXPECT_EQ(kt::ArrowOf(10), kt::Arrow::Up);
  EXPECT_EQ(kt::ArrowOf(15), kt::Arrow::Down);
  // Sums the bool results over keys 1..kKeys, so exactly the four keys above may be arrow keys.
  int arrows = 0;
  for (int n = 1; n <= kt::kKeys; ++n) arrows += kt::IsArrowKey(n);
  EXPECT_EQ(arrows, 4);
  // SpokenName puts "Klawisz N: " before the key's non-empty lines joined by " / ". On an arrow
  // key the arrow's spoken name takes the middle line's place, so key 15 says nothing else.
  EXPECT_EQ(kt::SpokenName(7, t.key(7)), QStringLiteral("Klawisz 7: SYMBOLE / 7 / WALUTA"));
  EXPECT_EQ(kt::SpokenName(4, t.key(4)), QStringLiteral("Klawisz 4: ILOŚĆ / strzałka w prawo"));
  EXPECT_EQ(kt::SpokenName(15, t.key(15)), QStringLiteral("Klawisz 15: strzałka w dół"));
}

// Commit copies the whole panel into a key. On an arrow key only the top text is kept and the
// middle and bottom text are cleared, but all three colours and the background are still copied.
// Key numbers outside 1..kKeys change nothing.
TEST(KeyboardTemplate, CommitTakesThePanelAndAnArrowKeyOnlyItsTopLine) {
  kt::Template t = kt::Defaults();
  kt::Key panel;
  panel.lines = {"A", "B", "C"};
  panel.colors = {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)};
  panel.background = QColor(Qt::yellow);

  kt::Commit(t, 12, panel);
  EXPECT_EQ(t.key(12), panel);
  kt::Commit(t, 10, panel);
  EXPECT_EQ(t.key(10).lines, (std::array<QString, 3>{"A", "", ""}));
  EXPECT_EQ(t.key(10).colors, panel.colors) << "the middle colour is the arrow's";
  EXPECT_EQ(t.key(10).background, QColor(Qt::yellow));
  // Snapshot taken so that the two out-of-range commits can be shown to change no byte of the
  // template.
  const kt::Template before = t;
  kt::Commit(t, 0, panel);
  kt::Commit(t, 25, panel);
  EXPECT_EQ(t, before) << "no key chosen: nothing changes";

  kt::Key colours;
  colours.colors = {QColor(1, 2, 3), QColor(4, 5, 6), QColor(7, 8, 9)};
  colours.background = QColor(200, 100, 0);
  // CopyColors gives every key the same three colours and background and keeps each key's text.
  kt::CopyColors(t, colours);
  for (int n = 1; n <= kt::kKeys; ++n) {
    EXPECT_EQ(t.key(n).colors, colours.colors) << n;
    EXPECT_EQ(t.key(n).background, colours.background) << n;
    EXPECT_EQ(t.key(n).lines, before.key(n).lines) << n << ": colours only";
  }
}

TEST(KeyboardTemplate, FileKeepsTheTemplateAndBadValuesTakeTheDefaults) {
  QTemporaryDir dir;
  // Loading from a folder that holds no template file yields the defaults and does not fail.
  EXPECT_EQ(kt::Load(dir.path()), kt::Defaults()) << "no file yet";

  kt::Template t = kt::Defaults();
  // The saved text has spaces, '=', brackets, ';', a quote and a non-ASCII letter, and all of it
  // must survive Save and Load unchanged.
  t.key(3).lines = {" x= ", "[1]", ";,\"é"};  // kept as written, spaces too
  t.key(24).line(kt::Line::Middle) = QStringLiteral("ŻÓŁW 12345");
  t.key(5).color(kt::Line::Middle) = QColor(0, 128, 255);
  t.key(9).background = QColor(250, 240, 10);
  t.key(13).line(kt::Line::Top).clear();
  ASSERT_TRUE(kt::Save(dir.path(), t));
  EXPECT_EQ(kt::Load(dir.path()), t);

  // Each case decodes one file and checks one key's line, that line's colour and the key's
  // background.
  struct Case {
    const char* what;
    const char* file;
    int key;
    kt::Line line;
    const char* text;  // the line afterwards
    QColor color;      // the line's colour afterwards
    QColor background;
  };
  const QColor black(Qt::black), white(Qt::white);
  // The file is INI-like: a "[KlawiszN]" section, then Dolny/Srodkowy for the bottom and middle
  // lines, KolorDolny for a line's colour and KolorTla for the background. Colours are accepted
  // only as #rrggbb in either case, CR LF line ends are accepted, a value longer than ten
  // characters or holding a control character is rejected, sections for key 0 or 25, values
  // outside a key section and an arrow key's middle line are ignored, the last of repeated values
  // wins, and an empty value clears the line.
  const Case cases[] = {
      {"a good line", "[Klawisz2]\nDolny=NOWY\nKolorDolny=#ff0000\nKolorTla=#00ff00\n", 2,
       kt::Line::Bottom, "NOWY", QColor(255, 0, 0), QColor(0, 255, 0)},
      {"CR LF", "[Klawisz2]\r\nDolny=NOWY\r\nKolorDolny=#FF0000\r\n", 2, kt::Line::Bottom, "NOWY",
       QColor(255, 0, 0), white},
      {"eleven characters", "[Klawisz2]\nDolny=12345678901\n", 2, kt::Line::Bottom, "F9", black,
       white},
      {"a control character", "[Klawisz2]\nDolny=a\tb\n", 2, kt::Line::Bottom, "F9", black, white},
      {"a colour by name", "[Klawisz2]\nKolorDolny=red\nKolorTla=#12345\n", 2, kt::Line::Bottom,
       "F9", black, white},
      {"key 25", "[Klawisz25]\nDolny=X\n[Klawisz0]\nDolny=Y\n", 2, kt::Line::Bottom, "F9", black,
       white},
      {"a value before any key", "Dolny=X\n[Inne]\nDolny=Y\n", 2, kt::Line::Bottom, "F9", black,
       white},
      {"an arrow key's middle line", "[Klawisz4]\nSrodkowy=X\nDolny=Y\n", 4, kt::Line::Middle, "",
       black, white},
      {"the later line wins", "[Klawisz2]\nSrodkowy=A\nSrodkowy=B\n", 2, kt::Line::Middle, "B",
       black, white},
      {"an empty line", "[Klawisz2]\nSrodkowy=\n", 2, kt::Line::Middle, "", black, white},
      {"binary", "\xff\xfe[\x00\x01", 2, kt::Line::Middle, "F4", black, white},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // strlen stops at the first zero byte, so the "binary" case decodes only its first three
    // bytes.
    const kt::Template d = kt::Decode(QByteArray(c.file, qsizetype(strlen(c.file))));
    EXPECT_EQ(d.key(c.key).line(c.line), QString::fromUtf8(c.text));
    EXPECT_EQ(d.key(c.key).color(c.line), c.color);
    EXPECT_EQ(d.key(c.key).background, c.background);
    // Every other key must still match the defaults, so a value can never land on the wrong key.
    for (int n = 1; n <= kt::kKeys; ++n) {
      if (n != c.key) {
        EXPECT_EQ(d.key(n), kt::Defaults().key(n)) << n;
      }
    }
  }
}

TEST(KeyboardTemplate, SaveLeavesTheOldFileWhenItCannotWrite) {
  QTemporaryDir dir;
  // Saving into a folder that does not exist returns false, and neither the folder nor
  // klawiatura.ini is created.
  EXPECT_FALSE(kt::Save(dir.filePath("brak/folderu"), kt::Defaults()));
  EXPECT_FALSE(QFile::exists(dir.filePath("brak/folderu/klawiatura.ini")));
}

// Positions at 600 dpi: the key pitch is 13 mm = 307 px, key 24 is 31 mm wide.
TEST(KeyboardPage, KeysLieOnThe13MmGridFrom100Pixels) {
  const kp::PageLayout l(k600);
  EXPECT_EQ(l.q(), 307);
  EXPECT_EQ(l.WideWidth(), 732);
  // Keys are numbered row by row, five to a row, from (100, 100). Key 16 is index 15, which is row
  // 3, column 0, and key 23 is index 22, which is row 4, column 2.
  EXPECT_EQ(l.KeyRect(1), QRect(100, 100, 307, 307));
  EXPECT_EQ(l.KeyRect(5), QRect(100 + 4 * 307, 100, 307, 307));
  EXPECT_EQ(l.KeyRect(16), QRect(100, 100 + 3 * 307, 307, 307));
  EXPECT_EQ(l.KeyRect(23), QRect(100 + 2 * 307, 100 + 4 * 307, 307, 307));
  EXPECT_EQ(l.KeyRect(24), QRect(100 + 3 * 307, 100 + 4 * 307, 732, 307));
  // The right edge is 100 + 3 × 307 + 732 = 1753.
  EXPECT_EQ(l.KeyRect(24).x() + l.KeyRect(24).width(), 1753);
  // 300 dpi: 13 mm = 153.5 rounds to 154.
  EXPECT_EQ(kp::PageLayout(300 / 25.4).q(), 154);
}

// Sizes worked out by hand from the fake widths: at 600 dpi a point size is
// round(pt * 600 / 72) pixels; a line fits when its width is at most 307 px
// (614 for the middle of key 24, no limit for its top and bottom).
TEST(KeyboardPage, FittedSizesFollowTheWidthRules) {
  const kp::PageLayout l(k600);
  struct Case {
    const char* what;
    double factor;
    int key;
    kt::Line line;
    const char* text;
    int points;
  };
  // The starting sizes are 16 pt for the middle line and 6 pt for the top and bottom lines. For
  // "F3" at 16 pt (133 px) the width is 2 × 0.5 × 133 = 133, which is within 307, so the size
  // stays 16.
  const Case cases[] = {
      // 10 * 0.5 * px <= 307: px <= 61 -> 7 pt (58 px); 8 pt is 67 px.
      {"10 characters in the middle of key 1", 0.5, 1, kt::Line::Middle, "WWWWWWWWWW", 7},
      // <= 614: px <= 122 -> 14 pt (117 px); 15 pt is 125 px.
      {"the same on key 24", 0.5, 24, kt::Line::Middle, "WWWWWWWWWW", 14},
      {"a short middle line", 0.5, 1, kt::Line::Middle, "F3", 16},
      // 10 * 0.8 * px <= 307: px <= 38 -> 4 pt (33 px); 5 pt is 42 px.
      {"a long bottom line", 0.8, 1, kt::Line::Bottom, "WWWWWWWWWW", 4},
      {"the next key's bottom line", 0.8, 2, kt::Line::Bottom, "F9", 6},
      {"the next key's top line", 0.8, 2, kt::Line::Top, "", 6},
      {"key 24's top line is never smaller", 0.8, 24, kt::Line::Top, "WWWWWWWWWW", 6},
      {"nor its bottom line", 0.8, 24, kt::Line::Bottom, "WWWWWWWWWW", 6},
      {"nothing fits: 1 pt", 100, 1, kt::Line::Middle, "W", 1},
      {"nothing fits on key 24: 1 pt", 100, 24, kt::Line::Middle, "W", 1},
      {"nor at the top", 100, 7, kt::Line::Top, "W", 1},
      {"an empty line keeps its size", 100, 7, kt::Line::Middle, "", 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(l.FittedPoints(c.key, c.line, QString::fromUtf8(c.text), FakeMetrics(c.factor)),
              c.points);
  }
  // Laid out, every line of the next key starts from its own size.
  kt::Template t = kt::Defaults();
  t.key(1).line(kt::Line::Bottom) = QStringLiteral("WWWWWWWWWW");
  // Faces is indexed from 0 for key 1. Key 1's shrunken bottom line must not carry over to key 2,
  // whose lines all start again at 6 pt.
  const auto faces = l.Faces(t, FakeMetrics(0.8));
  EXPECT_EQ(faces[0].lines[2].points, 4);
  EXPECT_EQ(faces[1].lines[0].points, 6);
  EXPECT_EQ(faces[1].lines[2].points, 6);
}

// The same with the metrics of a 600 dpi PDF and the fonts installed
// (Arial, or Liberation Sans with Arial's widths): printed as a table.
TEST(KeyboardPage, FittedSizesWithThePrintersMetrics) {
  QTemporaryDir dir;
  QPdfWriter pdf(dir.filePath("m.pdf"));
  pdf.setResolution(600);
  // The layout is built from the writer's own resolution; the assert checks it gives the same 307
  // as the fixed 600 dpi layout.
  const kp::PageLayout l = kp::PageLayout::Of(pdf);
  ASSERT_EQ(l.q(), 307);
  const kp::Metrics m = kp::DeviceMetrics(&pdf);
  std::printf("font: %s\n", qPrintable(QFontInfo(kp::LineFont(kt::Line::Top, 6, l.p())).family()));
  std::printf("%-4s %-7s %-12s %3s %8s %6s\n", "key", "line", "text", "pt", "width", "limit");
  struct Case {
    int key;
    kt::Line line;
    const char* text;
  };
  const Case cases[] = {
      {1, kt::Line::Middle, "WWWWWWWWWW"}, {24, kt::Line::Middle, "WWWWWWWWWW"},
      {1, kt::Line::Middle, "MMMMMMMMMM"}, {24, kt::Line::Middle, "MMMMMMMMMM"},
      {1, kt::Line::Middle, "RAZEM"},      {1, kt::Line::Bottom, "WWWWWWWWWW"},
      {2, kt::Line::Top, "WWWW"},          {2, kt::Line::Bottom, "F9"},
      {12, kt::Line::Bottom, "PŁATNOŚCI"}, {24, kt::Line::Bottom, "WWWWWWWWWW"},
  };
  const char* names[] = {"top", "middle", "bottom"};
  std::map<std::pair<int, QString>, int> fitted;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const QString text = QString::fromUtf8(c.text);
    const int pt = l.FittedPoints(c.key, c.line, text, m);
    // The map key is key × 10 + line index, so 11 is key 1's middle line, 241 is key 24's middle
    // line, 242 is key 24's bottom line and 20 is key 2's top line.
    fitted[std::pair{c.key * 10 + int(c.line), text}] = pt;
    auto width = [&](int points) { return m.width(kp::LineFont(c.line, points, l.p()), text); };
    const auto limit = l.WidthLimit(c.key, c.line);
    // The limit column prints "-" for the lines that have no width limit.
    std::printf("%-4d %-7s %-12s %3d %8.1f %6s\n", c.key, names[int(c.line)], c.text, pt, width(pt),
                limit ? qPrintable(QString::number(*limit)) : "-");
    ASSERT_GE(pt, 1);
    // A fitted size must fit unless it fell to the 1 pt floor. When it is below the starting size,
    // one point more must overflow, so FittedPoints gives the largest size that fits.
    if (limit && pt > 1) {
      EXPECT_LE(width(pt), *limit);
    }
    if (pt < kp::PageLayout::StartPoints(c.line)) {
      EXPECT_GT(width(pt + 1), *limit);
    }
  }
  auto at = [&](int keyLine, const char* text) {
    return fitted[std::pair{keyLine, QString::fromUtf8(text)}];
  };
  EXPECT_LT(at(11, "WWWWWWWWWW"), 16);
  EXPECT_GT(at(241, "WWWWWWWWWW"), at(11, "WWWWWWWWWW")) << "key 24's middle may be 26 mm wide";
  EXPECT_LT(at(12, "WWWWWWWWWW"), 6) << "key 1's long bottom line";
  EXPECT_EQ(at(20, "WWWW"), 6) << "key 2's top line starts again from 6 pt";
  EXPECT_EQ(at(22, "F9"), 6);
  EXPECT_EQ(at(242, "WWWWWWWWWW"), 6);
  // Every default legend prints at its starting size.
  for (const kp::KeyFace& f : l.Faces(kt::Defaults(), m))
    for (kt::Line line : kt::kLines)
      EXPECT_EQ(f.lines[size_t(line)].points, kp::PageLayout::StartPoints(line)) << f.key;
}

}  // namespace
