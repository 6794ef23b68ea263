#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "editors/ReceiptText.h"
#include "editors/RtfReader.h"
#include "editors/RtfWriter.h"

namespace {

using rich_text::Align;
using rich_text::Document;
using rich_text::Format;

// Lines as "text" with each double-size character in brackets, and the alignment.
std::vector<std::string> Shown(const std::optional<Document>& d) {
  std::vector<std::string> out;
  // A refused read becomes a single marker line, so a refusal and an empty document (no lines)
  // never compare equal.
  if (!d) return {"<refused>"};
  for (const receipt_text::Line& l : receipt_text::Lines(*d)) {
    // Any alignment other than Centre or Right shows as L.
    QString s = l.align == Align::Centre  ? QStringLiteral("C:")
                : l.align == Align::Right ? QStringLiteral("R:")
                                          : QStringLiteral("L:");
    for (qsizetype i = 0; i < l.text.size(); ++i)
      s += l.doubleSize.value(i) ? QLatin1Char('[') + l.text[i] + QLatin1Char(']')
                                 : QString(l.text[i]);
    out.push_back(s.toStdString());
  }
  return out;
}

TEST(RtfReader, ReadsWhatTheEditorKeeps) {
  const std::string refused = "<refused>";
  const struct {
    const char* what;
    QByteArray rtf;
    std::vector<std::string> lines;
  } cases[] = {
      {"empty document has no lines", "{\\rtf1}", {}},
      {"a \\par before the last brace opens no line", "{\\rtf1 A\\par}", {"L:A"}},
      {"a second \\par keeps an empty line", "{\\rtf1 A\\par\\par}", {"L:A", "L:"}},
      {"a lone \\par is an empty document", "{\\rtf1 \\par\\pard\\plain }", {}},
      {"alignment per paragraph, \\qj as left",
       "{\\rtf1\\qc A\\par\\pard\\qr B\\par\\pard\\qj C\\par}",
       {"C:A", "R:B", "L:C"}},
      {"\\line splits a paragraph into lines of its alignment",
       "{\\rtf1\\qr A\\line B\\par}",
       {"R:A", "R:B"}},
      {"bold or 15 pt and more is double size",
       "{\\rtf1 a\\b b\\b0 c\\fs30 d\\fs28 e{\\fs40 f}g\\plain h}",
       {"L:a[b]c[d]e[f]gh"}},
      {"\\'xx in the font's charset 238",
       "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset238 X;}}\\f0 \\'b9\\'e6}",
       {("L:ąć")}},
      {"\\'xx without a font charset uses \\ansicpg",
       "{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0\\fnil Courier;}}\\f0 \\'b9}",
       {("L:ą")}},
      {"charset 0 is 1252 whatever \\ansicpg says",
       "{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0\\fcharset0 A;}{\\f1\\fcharset238 B;}}\\f0 "
       "\\'b9\\'80\\f1 \\'b9}",
       {("L:¹€ą")}},
      {"without \\ansicpg bytes are 1252", "{\\rtf1\\ansi \\'9c}", {("L:œ")}},
      {"the default font's charset counts",
       "{\\rtf1\\deff1{\\fonttbl{\\f1\\fcharset238 B;}}\\'b3}",
       {("L:ł")}},
      {"\\u with one fallback skipped", "{\\rtf1\\uc1 \\u261\\'b9x\\u322?y}", {("L:ąxły")}},
      {"\\uc0 skips nothing", "{\\rtf1\\uc0 \\u261 x}", {("L:ąx")}},
      {"\\uc2: a \\'xx counts as one", "{\\rtf1\\uc2 \\u261\\'b9\\'b9x}", {("L:ąx")}},
      {"a negative \\u is 65536 more", "{\\rtf1\\uc1\\u-223?}", {("L:Ａ")}},
      {"a brace ends the fallback", "{\\rtf1\\uc3{\\u261}x}", {("L:ąx")}},
      {"escaped symbols", "{\\rtf1 a\\\\b\\{c\\}}", {"L:a\\b{c}"}},
      {"skipped groups",
       "{\\rtf1{\\*\\generator Writer;}{\\colortbl;\\red0\\green0\\blue0;}{\\stylesheet{\\s0 "
       "Normal;}}{\\info{\\title T}}{\\pict\\pngblip 89504e47}{\\*\\unknown Z}A}",
       {"L:A"}},
      {"\\bin data holds braces", "{\\rtf1 {\\pict\\bin4 }{{}}A}", {"L:A"}},
      {"line ends in the file are not text", "{\\rtf1 A\r\nB}", {"L:AB"}},
      {"another code page with a byte", "{\\rtf1\\ansi\\ansicpg1251 \\'e0}", {refused}},
      {"another code page, ASCII only", "{\\rtf1\\ansi\\ansicpg1251 abc}", {"L:abc"}},
      {"a Cyrillic font charset", "{\\rtf1{\\fonttbl{\\f0\\fcharset204 R;}}\\f0 \\'e0}", {refused}},
      {"not RTF", "A plain text file", {refused}},
      {"empty file", "", {refused}},
      {"unclosed group", "{\\rtf1 {A}", {refused}},
      {"cut inside \\'xx", "{\\rtf1 \\'b", {refused}},
      {"bad hex digits", "{\\rtf1 \\'zz}", {refused}},
      {"\\bin longer than the file", "{\\rtf1 {\\pict\\bin99 ab}}", {refused}},
      {"text after the document is ignored", "{\\rtf1 A}\r\n\0", {"L:A"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Shown(rtf::Read(c.rtf)), c.lines);
  }
}

TEST(RtfReader, NestingIsBounded) {
  const auto nested = [](int depth) {
    // kMaxDepth counts the outer \rtf1 group, so depth d wraps A in d-1 more groups.
    return QByteArray("{\\rtf1") + QByteArray(depth - 1, '{') + "A" + QByteArray(depth - 1, '}') +
           "}";
  };
  EXPECT_EQ(Shown(rtf::Read(nested(rtf::kMaxDepth))), std::vector<std::string>{"L:A"});
  EXPECT_FALSE(rtf::Read(nested(rtf::kMaxDepth + 1)));
  // A long run of groups that never close is refused as well.
  EXPECT_FALSE(rtf::Read(QByteArray("{\\rtf1") + QByteArray(100000, '{')));
}

TEST(RtfWriter, WritesCp1250WithUnicodeAndReadsBackTheSame) {
  const Format normal;
  // twice sets the first flag with the double size, and styled sets the other two flags at normal
  // size.
  const Format twice{true, false, false, rich_text::kDoubleHalfPoints};
  const Format styled{false, true, true, rich_text::kNormalHalfPoints};
  Document d;
  d.append({Align::Centre,
            {{QString::fromUtf8("Sklep „Pod Dębem” "), normal}, {QStringLiteral("AB"), twice}}});
  d.append({Align::Right, {{QString::fromUtf8("żółć") + QChar::LineSeparator + "x", styled}}});
  d.append({Align::Left, {{QStringLiteral("{\\}") + QString::fromUtf8("→"), normal}}});
  d.append({Align::Centre, {}});
  d.append({Align::Left, {{QStringLiteral("12"), twice}, {QStringLiteral("34"), normal}}});
  // The round trip must keep a line separator inside a run, braces and a backslash, a character
  // with no Windows-1250 byte, an empty paragraph, and runs that switch size.
  const QByteArray rtf = rtf::Write(d);
  EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1250")) << rtf.left(40).toStdString();
  EXPECT_TRUE(rtf.contains("\\fcharset238"));
  EXPECT_TRUE(rtf.contains("\\uc1"));
  // Polish letters as \uN with their Windows-1250 byte, the rest ASCII.
  EXPECT_TRUE(rtf.contains("\\u281\\'ea")) << "ę";
  EXPECT_TRUE(rtf.contains("\\u8222\\'84")) << "„";
  EXPECT_TRUE(rtf.contains("\\u8594\\'3f")) << "→ has no byte";
  // Every output byte is below 0x80, so non-ASCII letters reach the file only as escapes.
  for (const char c : rtf) EXPECT_LT(quint8(c), 0x80);
  EXPECT_EQ(rtf::Read(rtf), d);
}

}  // namespace

namespace {

QByteArray Fixture(const char* name) {
  // The files lie beside this test, not in the shared data folder.
  QFile f(QDir::cleanPath(QStringLiteral(DUNA_TEST_DATA "/../editors/rtf/") + QLatin1String(name)));
  // A failed open still returns an empty read, which the reader refuses, so the file's absence
  // shows up in both checks.
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
  return f.readAll();
}

TEST(RtfFiles, RichEditAndLibreOfficeFilesGiveTheSameHeader) {
  // Five files saved by different editors must read to the same six lines, whatever way each one
  // encodes the Polish letters.
  const std::vector<std::string> expected{
      ("C:[S][K][L][E][P] SPOŻYWCZY"), ("C:„Pod Dębem”"),       ("C:ul. Długa 5, 00-950 Warszawa"),
      ("C:tel. 22 123 45 67"),         ("L:NIP 525-000-00-00"), ("R:[Z]apraszamy!"),
  };
  for (const char* name :
       {"richedit_ansicpg1250.rtf", "richedit_fcharset238.rtf", "richedit_uc0.rtf",
        "libreoffice_header.rtf", "writer_through_libreoffice.rtf"}) {
    SCOPED_TRACE(name);
    const auto doc = rtf::Read(Fixture(name));
    EXPECT_EQ(Shown(doc), expected);
    if (!doc) continue;
    // The block text: 42 bytes a line, Windows-1250, 0x01 before each double-size letter.
    const QByteArray block = receipt_text::BlockText(receipt_text::Lines(*doc));
    // Every line is padded to 42 bytes, so six lines give 252.
    ASSERT_EQ(block.size(), 6 * 42);
    // The first line centres 15 letters plus 5 markers, 20 bytes, in 42, which leaves 11 spaces on
    // each side. The markers count toward the width.
    EXPECT_EQ(block.left(42).toHex(' '), (QByteArray(11, ' ') +
                                          "\x01S\x01K\x01L\x01"
                                          "E\x01P SPO\xAFYWCZY" +
                                          QByteArray(11, ' '))
                                             .toHex(' '));
    // Left-aligned lines are padded with spaces on the right.
    EXPECT_EQ(block.mid(4 * 42, 42), QByteArray("NIP 525-000-00-00").leftJustified(42, ' '));
    // The right-aligned line holds 12 bytes, marker included, after 30 spaces.
    EXPECT_EQ(block.mid(5 * 42, 42).toHex(' '),
              (QByteArray(30, ' ') + "\x01Zapraszamy!").toHex(' '));
  }
}

}  // namespace
