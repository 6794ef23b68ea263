/*
 * Tests ReceiptTextEditor for the receipt header and footer. Block turns a rich-text Document into
 * the register's block: a text area of 42-byte lines (six for the header, three for the footer),
 * one line-count byte, then one tall-line flag byte per allowed line. Lines are padded with spaces
 * by alignment and text is encoded in Windows-1250. A double-size character is written after a
 * 0x01 byte, so it takes two columns. Send builds the block, stores it in the image when a base is
 * open, and transmits it ('N' for the header, 'D' for the footer). Save and Open exchange RTF
 * files through file dialogs.
 */
#include <QFile>

#include "EditorFixture.h"
#include "editors/ReceiptText.h"
#include "editors/ReceiptTextEditor.h"
#include "editors/RtfWriter.h"
#include "image/FieldText.h"
#include "image/ImageLayout.h"

namespace {

using rich_text::Align;
using rich_text::Document;
using rich_text::Format;

// kDouble is the format that Block writes with the 0x01 marker and counts as two columns.
const Format kNormal;
const Format kDouble{true, false, false, rich_text::kDoubleHalfPoints};

// Builds one paragraph per string, all with the same alignment and one normal-format run.
Document Paragraphs(Align align, const QStringList& texts) {
  Document d;
  for (const QString& t : texts) d.append({align, {{t, kNormal}}});
  return d;
}

QByteArray Spaces(int n) {
  return QByteArray(n, ' ');
}

class ReceiptTextEditorTest : public EditorFixture {
 protected:
  ReceiptTextEditor header{session, kHeaderText};
  ReceiptTextEditor footer{session, kFooterText};
};

TEST_F(ReceiptTextEditorTest, BlocksAsTheRegisterWantsThem) {
  const QString letters41(41, QLatin1Char('A'));
  // One centred paragraph with a normal run "AB" followed by a double-size run "C".
  Document abDoubleC{
      {Align::Centre, {{QStringLiteral("AB"), kNormal}, {QStringLiteral("C"), kDouble}}}};
  // A line separator inside a run splits the paragraph into two register lines, both
  // right-aligned.
  Document lineBreak{{Align::Right, {{QStringLiteral("X") + QChar::LineSeparator + "Y", kNormal}}}};
  struct Case {
    const char* what;
    ReceiptTextEditor* editor;
    Document text;
    QList<bool> tall;
    QByteArray text0;  // expected block text before its 0x00 padding
    int count;
    QByteArray flags;
  };
  // Worked case: centred "ABC" leaves 39 spaces in 42 columns, so 19 go before and 20 after. Lines
  // are packed one after another with no separator. A paragraph with no runs gives a count of 0,
  // but the tall flags passed in are still written. The footer's flags stay 0, and lines beyond
  // the limit are dropped without a prompt.
  const Case cases[] = {
      {"centred ABC: the first space goes to the end",
       &header,
       Paragraphs(Align::Centre, {"ABC"}),
       {},
       Spaces(19) + "ABC" + Spaces(20),
       1,
       QByteArray(6, 0)},
      {"right-aligned 40 bytes: two spaces in front",
       &header,
       Paragraphs(Align::Right, {QString(40, 'R')}),
       {},
       Spaces(2) + QByteArray(40, 'R'),
       1,
       QByteArray(6, 0)},
      {"left-aligned 40 bytes: two spaces at the end",
       &header,
       Paragraphs(Align::Left, {QString(40, 'L')}),
       {},
       QByteArray(40, 'L') + Spaces(2),
       1,
       QByteArray(6, 0)},
      {"A, B and a double-size C take 4 bytes",
       &header,
       abDoubleC,
       {},
       Spaces(19) +
           "AB\x01"
           "C" +
           Spaces(19),
       1,
       QByteArray(6, 0)},
      {"Polish letters in Windows-1250",
       &header,
       Paragraphs(Align::Left, {QString::fromUtf8("Żółć")}),
       {},
       QByteArray("\xAF\xF3\xB3\xE6") + Spaces(38),
       1,
       QByteArray(6, 0)},
      {"a line break makes two lines of the paragraph's alignment",
       &header,
       lineBreak,
       {},
       Spaces(41) + "X" + Spaces(41) + "Y",
       2,
       QByteArray(6, 0)},
      {"tall-line flags of the header",
       &header,
       Paragraphs(Align::Left, {"A", "B"}),
       {false, true, false, false, false, true},
       "A" + Spaces(41) + "B" + Spaces(41),
       2,
       QByteArray("\0\1\0\0\0\1", 6)},
      {"a seventh header line is dropped",
       &header,
       Paragraphs(Align::Left, {"1", "2", "3", "4", "5", "6", "7"}),
       {},
       QByteArray("1") + Spaces(41) + "2" + Spaces(41) + "3" + Spaces(41) + "4" + Spaces(41) + "5" +
           Spaces(41) + "6" + Spaces(41),
       6,
       QByteArray(6, 0)},
      {"an empty header: no lines",
       &header,
       Document{{Align::Centre, {}}},
       {true},
       {},
       0,
       QByteArray("\1\0\0\0\0\0", 6)},
      {"an empty footer", &footer, Document{}, {}, {}, 0, QByteArray(3, 0)},
      {"the footer's tall-line flags are always 0",
       &footer,
       Paragraphs(Align::Left, {"S"}),
       {true, true, true},
       "S" + Spaces(41),
       1,
       QByteArray(3, 0)},
      {"a fourth footer line is dropped",
       &footer,
       Paragraphs(Align::Centre, {"A", "B", "C", "D"}),
       {},
       Spaces(20) + "A" + Spaces(21) + Spaces(20) + "B" + Spaces(21) + Spaces(20) + "C" +
           Spaces(21),
       3,
       QByteArray(3, 0)},
  };
  // The text area is compared after padding the expected text with 0x00 to textBytes, so unused
  // bytes after the last line are zeros, not spaces. The next byte is the line count and the rest
  // are the flags.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prompts.clear();
    const auto block = c.editor->Block(c.text, c.tall);
    ASSERT_TRUE(block);
    const ReceiptTextMember& m = c.editor->member();
    ASSERT_EQ(block->size(), m.textBytes + 1 + m.maxLines);
    EXPECT_EQ(block->left(m.textBytes).toHex(' '),
              c.text0.leftJustified(m.textBytes, '\0').toHex(' '));
    EXPECT_EQ(int(block->at(m.textBytes)), c.count);
    EXPECT_EQ(block->mid(m.textBytes + 1).toHex(' '), c.flags.toHex(' '));
    EXPECT_TRUE(prompts.shown().isEmpty());
  }
}

TEST_F(ReceiptTextEditorTest, LongLinesAndForeignCharacters) {
  // Header: refused before anything is written.
  const Document longHeader = Paragraphs(Align::Left, {"A", "B", QString(43, 'C')});
  // The third line has 43 columns, so the header is refused with a message naming that line and no
  // block is built.
  EXPECT_FALSE(header.Block(longHeader, {}));
  EXPECT_EQ(prompts.messages(),
            QStringList{QString::fromUtf8("Linia 3 nagłówka jest dłuższa niż 42 kolumny (znak "
                                          "podwójnej wielkości zajmuje dwie). Skróć ją.")});
  // 21 double-size letters are 42 bytes and fit; 22 do not.
  prompts.clear();
  EXPECT_TRUE(header.Block(Document{{Align::Left, {{QString(21, 'D'), kDouble}}}}, {}));
  EXPECT_FALSE(header.Block(Document{{Align::Left, {{QString(22, 'D'), kDouble}}}}, {}));
  EXPECT_EQ(prompts.messages().size(), 1);

  // Footer: asked; No does nothing, Yes cuts the text at 126 bytes.
  const Document longFooter = Paragraphs(Align::Left, {"A", QString(50, 'B'), QString(42, 'C')});
  const QString question = QString::fromUtf8(
      "Linia 2 stopki jest dłuższa niż 42 kolumny. Następne linie przesuną się, a tekst zostanie "
      "obcięty do 126 bajtów. Wysłać mimo to?");
  prompts.clear();
  prompts.answerNo();
  EXPECT_FALSE(footer.Block(longFooter, {}));
  EXPECT_EQ(prompts.texts(), QStringList{question});
  prompts.clear();
  prompts.answerYes();
  const auto cut = footer.Block(longFooter, {});
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->left(126),
            ("A" + Spaces(41) + QByteArray(50, 'B') + QByteArray(42, 'C')).left(126));
  EXPECT_EQ(int(cut->at(126)), 3);

  // A character Windows-1250 lacks (from a file) is refused at send.
  prompts.clear();
  const QString arrow = QString::fromUtf8("A→B");
  // A character outside Windows-1250 gives field_text's unmappable message for the whole text and
  // no block.
  EXPECT_FALSE(footer.Block(Paragraphs(Align::Left, {arrow}), {}));
  EXPECT_EQ(prompts.messages(), QStringList{field_text::UnmappableMessage(arrow)});
}

// A six-line header: the stored 259 bytes are 252 of text, the count 6 at byte 252, and flags from
// byte 253, where the first is 1. The 268-byte 'N' frame carries them at offset 7.
TEST_F(ReceiptTextEditorTest, HeaderIsStoredAndSentByteForByte) {
  const Document six =
      Paragraphs(Align::Centre, {"SKLEP", QString::fromUtf8("SPOŻYWCZY"), "ul. Długa 5",
                                 "00-950 Warszawa", "NIP 525-000-00-00", "Zapraszamy"});
  const auto r = header.Send(six, {true, false, false, false, false, false}, false);
  ASSERT_TRUE(r);
  EXPECT_EQ(*r, ReplyDone);
  EXPECT_TRUE(prompts.shown().isEmpty()) << prompts.lastText().toStdString();
  const QByteArray stored = image.ReadBytes(image::kHeader.offset, 259);
  EXPECT_EQ(int(stored[252]), 6);
  EXPECT_EQ(int(stored[253]), 1);
  EXPECT_EQ(model.header, stored);
  const QList<QByteArray> frames = ReceivedWithCommand('N');
  ASSERT_EQ(frames.size(), 1);
  EXPECT_EQ(frames[0].size(), 268);
  EXPECT_EQ(frames[0].mid(7, 259), stored);
  EXPECT_EQ(modifiedMarks, 1);
  // The same text again changes no byte of the base.
  header.Send(six, {true, false, false, false, false, false}, false);
  EXPECT_EQ(modifiedMarks, 1);

  // Six lines of 41 letters: 246 characters, refused by the register.
  prompts.clear();
  // 6 × 41 = 246 characters pass the editor's column check but are refused by the register with
  // its error 88. Send still returns a value, ReplyError, and the model keeps the previous header.
  const auto refused =
      header.Send(Paragraphs(Align::Centre, QStringList(6, QString(41, 'A'))), {}, false);
  ASSERT_TRUE(refused);
  EXPECT_EQ(*refused, ReplyError);
  EXPECT_EQ(prompts.messages(),
            QStringList{QString::fromUtf8("Błąd 88: Za duża liczba znaków w nagłówku (max 240)")});
  EXPECT_EQ(model.header, stored);
}

// Online with no base, Send still builds and transmits both blocks; the footer's count byte sits
// at 126. With no image written, there is no mark.
TEST_F(ReceiptTextEditorTest, WithoutABaseTheFramesCarryTheFormsBlock) {
  state = ConnectionState::Online;
  image.Close();
  const Document text = Paragraphs(Align::Left, {"STOPKA"});
  ASSERT_EQ(footer.Send(text, {}, false), ReplyDone);
  ASSERT_EQ(header.Send(text, {}, false), ReplyDone);
  EXPECT_EQ(model.footer.left(6), "STOPKA");
  EXPECT_EQ(int(model.footer[126]), 1);
  EXPECT_EQ(model.header.left(6), "STOPKA");
  EXPECT_EQ(modifiedMarks, 0);
}

TEST_F(ReceiptTextEditorTest, FooterWithKeyboardConfirmation) {
  const Document text = Paragraphs(Align::Centre, {QString::fromUtf8("Dziękujemy"), "Zapraszamy"});
  const auto r = footer.Send(text, {}, true);
  ASSERT_TRUE(r);
  // The register waits for its keyboard: "not ready", read again after the pause.
  EXPECT_EQ(*r, ReplyDone);
  EXPECT_TRUE(clock.sleeps().contains(ReceiptTextEditor::kReplyWaitMs));
  const QList<QByteArray> frames = ReceivedWithCommand('D');
  ASSERT_EQ(frames.size(), 1);
  EXPECT_EQ(frames[0].size(), 140);
  EXPECT_EQ(frames[0].mid(7, 130), image.ReadBytes(image::kFooter.offset, 130));
  EXPECT_EQ(int(frames[0][137]), 1);
  EXPECT_EQ(model.footer, image.ReadBytes(image::kFooter.offset, 130));
}

// Save asks for a path with its own title and the "rtf" suffix. Open reads back the same
// alignment, text and formats, including double size and Polish letters.
TEST_F(ReceiptTextEditorTest, FilesOpenSaveAndFail) {
  const QString path = dir.filePath(QStringLiteral("naglowek.rtf"));
  const Document text{{Align::Centre, {{QStringLiteral("SKLEP"), kDouble}}},
                      {Align::Right, {{QString::fromUtf8("Łódź"), kNormal}}}};
  prompts.chooseFile(path);
  ASSERT_TRUE(header.Save(text));
  EXPECT_EQ(prompts.shown().last().file.title, QString::fromUtf8("Zapisz nagłówek do pliku."));
  EXPECT_EQ(prompts.shown().last().file.defaultSuffix, "rtf");
  prompts.chooseFile(path);
  EXPECT_EQ(header.Open(), text);

  // An existing file: No leaves it as it was.
  prompts.clear();
  prompts.chooseFile(path);
  prompts.answerNo();
  // The file already exists. Answering No to the question returns false and leaves the file as it
  // was, which the following Open confirms by reading the header text.
  EXPECT_FALSE(footer.Save(Paragraphs(Align::Left, {"INNY"})));
  EXPECT_EQ(prompts.texts().last(),
            QStringLiteral("Plik ") + path + QString::fromUtf8(" już istnieje.Kontynuować? "));
  prompts.chooseFile(path);
  EXPECT_EQ(footer.Open(), text);

  // A broken file and one that is no RTF give the message and nothing.
  for (const QByteArray& bad : {QByteArray("{\\rtf1 {niedomknięta"), QByteArray("zwykły tekst")}) {
    // Overwrites the saved file with the bad content, so each Open below meets it.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bad);
    f.close();
    prompts.clear();
    prompts.chooseFile(path);
    EXPECT_FALSE(header.Open());
    EXPECT_EQ(prompts.messages(),
              QStringList{QString::fromUtf8("Nie mogę otworzyc pliku") + path + "."});
  }
  prompts.clear();
  // A missing file also gives exactly one message.
  prompts.chooseFile(dir.filePath(QStringLiteral("brak.rtf")));
  EXPECT_FALSE(header.Open());
  EXPECT_EQ(prompts.messages().size(), 1);

  // A save that cannot be written leaves the old file whole.
  const QString blocked = dir.filePath(QStringLiteral("brak/folderu.rtf"));
  prompts.clear();
  prompts.chooseFile(blocked);
  EXPECT_FALSE(header.Save(text));
  EXPECT_EQ(prompts.messages(),
            QStringList{QString::fromUtf8("Nie mogę zapisać do pliku") + blocked + "."});
  // Cancelled dialogs do nothing.
  prompts.clear();
  prompts.cancelDialog();
  EXPECT_FALSE(header.Open());
  prompts.cancelDialog();
  EXPECT_FALSE(header.Save(text));
  EXPECT_EQ(prompts.messages().size(), 0);
}

}  // namespace
