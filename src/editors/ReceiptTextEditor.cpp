/*
 * Builds the receipt header or footer block and delivers it. Block trims the editor's document to
 * the member's maxLines and converts it to the register's bytes, refusing characters Windows-1250
 * lacks and refusing over-long lines (header) or asking about them (footer). Send stores the block
 * in the database image when a base is open, then sends it; Open and Save move the document to and
 * from RTF files through the session's prompts. kHeaderText and kFooterText are the data that let
 * one class serve both editors.
 */
#include "editors/ReceiptTextEditor.h"

#include <QFile>
#include <QFileInfo>

#include "editors/HeaderSend.h"
#include "editors/ReceiptText.h"
#include "editors/RtfReader.h"
#include "editors/RtfWriter.h"
#include "image/FieldText.h"
#include "image/ImageLayout.h"
#include "image/TDatabaseImage.h"
#include "platform/Prompts.h"
#include "platform/WholeFile.h"

// Header: six lines in a 252-byte text field (6 × 42), followed by tall-line flags.
const ReceiptTextMember kHeaderText{"Edycja nagłówka",
                                    "Programowanie nagłówka",
                                    "Otwórz plik z nagłowkiem.",
                                    "Zapisz nagłówek do pliku.",
                                    6,
                                    252,
                                    image::kHeader.offset,
                                    true};
// Footer: three lines in a 126-byte text field (3 × 42); header is false, so its flag bytes are
// all zero.
const ReceiptTextMember kFooterText{"Programowane stopki",
                                    "Programowanie stopki",
                                    "Otwórz plik ze stopką.",
                                    "Zapisz stopkę do pliku.",
                                    3,
                                    126,
                                    image::kFooter.offset,
                                    false};

std::optional<QByteArray> ReceiptTextEditor::Block(const rich_text::Document& text,
                                                   const QList<bool>& tallLines) {
  // KeepLines runs first, so lines beyond maxLines never reach the checks or the block.
  const QList<receipt_text::Line> lines =
      receipt_text::Lines(receipt_text::KeepLines(text, m_.maxLines));
  for (const receipt_text::Line& l : lines) {
    // Every line is checked for characters Windows-1250 lacks before any length check; the first
    // refusal stops the send.
    const QString refused = field_text::UnmappableMessage(l.text);
    if (refused.isEmpty()) continue;
    s_.prompts.showMessage(refused, {}, PromptIcon::Warning);
    return std::nullopt;
  }
  for (int i = 0; i < lines.size(); ++i) {
    if (receipt_text::Bytes(lines[i]).size() <= receipt_text::kLineWidth) continue;
    // A long header line would run over the line count and the flags; a long
    // footer line only pushes the next ones and is cut with them at 126 bytes.
    if (m_.header) {
      s_.prompts.showMessage(
          QString::fromUtf8("Linia %1 nagłówka jest dłuższa niż 42 kolumny (znak podwójnej "
                            "wielkości zajmuje dwie). Skróć ją.")
              .arg(i + 1),
          {}, PromptIcon::Warning);
      return std::nullopt;
    }
    if (!s_.prompts.askYesNo(QString::fromUtf8("Linia %1 stopki jest dłuższa niż 42 kolumny. "
                                               "Następne linie przesuną się, a tekst zostanie "
                                               "obcięty do 126 bajtów. Wysłać mimo to?")
                                 .arg(i + 1)))
      return std::nullopt;
    // Only the first long footer line is asked about; after Yes the later lines are not checked.
    break;
  }
  // The text is padded with NUL or cut to textBytes, then one line-count byte and maxLines flag
  // bytes follow. A header is 252 + 1 + 6 = 259 bytes; a footer is 126 + 1 + 3 = 130.
  QByteArray block = receipt_text::BlockText(lines).leftJustified(m_.textBytes, '\0', true);
  block.append(char(lines.size()));
  // Missing entries in tallLines read as false, and a footer writes zero for every flag.
  for (int i = 0; i < m_.maxLines; ++i) block.append(char(m_.header && tallLines.value(i) ? 1 : 0));
  return block;
}

std::optional<ReplyResult> ReceiptTextEditor::Send(const rich_text::Document& text,
                                                   const QList<bool>& tallLines, bool confirm) {
  const auto block = Block(text, tallLines);
  if (!block) return std::nullopt;
  // Without a base the image is closed: the block goes from the form itself.
  if (HasBase(s_.State()) && !s_.image.Failed()) {
    // The image is compared first, so sending an unchanged block leaves the base unmarked.
    if (s_.image.ReadBytes(m_.offset, int(block->size())) != *block) {
      s_.image.WriteBytes(m_.offset, *block);
      s_.MarkModified();
    }
    // With a base, the header goes out through the image it was just written to rather than
    // through the block itself.
    if (m_.header) return SendStoredHeader(s_.link, s_.image, kReplyWaitMs);
  } else if (m_.header) {
    return SendHeaderBlock(s_.link, *block, kReplyWaitMs);
  }
  // The footer reaches this in both states, carrying the confirmation choice.
  return SendFooterBlock(s_.link, *block, confirm, kReplyWaitMs);
}

std::optional<rich_text::Document> ReceiptTextEditor::Open() {
  FileDialogRequest request;
  request.title = QString::fromUtf8(m_.openTitle);
  request.filter = QString::fromUtf8(kFilter);
  const QString path = s_.prompts.chooseOpenFile(request);
  if (path.isEmpty()) return std::nullopt;
  std::optional<rich_text::Document> text;
  QFile f(path);
  // A file that fails to open or is larger than kMaxFileBytes (32 MiB) is not read, so text stays
  // empty and the same error is shown as for unreadable RTF.
  if (f.open(QIODevice::ReadOnly) && f.size() <= kMaxFileBytes) text = rtf::Read(f.readAll());
  if (!text)
    s_.prompts.showMessage(QString::fromUtf8("Nie mogę otworzyc pliku") + path + QLatin1Char('.'),
                           {}, PromptIcon::Error);
  return text;
}

bool ReceiptTextEditor::Save(const rich_text::Document& text) {
  FileDialogRequest request;
  request.title = QString::fromUtf8(m_.saveTitle);
  request.filter = QString::fromUtf8(kFilter);
  request.defaultSuffix = QString::fromUtf8(kSuffix);
  const QString path = s_.prompts.chooseSaveFile(request);
  if (path.isEmpty()) return false;
  // Overwriting an existing file needs a Yes; a No returns false like a cancelled dialog.
  if (QFileInfo::exists(path) &&
      !s_.prompts.askYesNo(QStringLiteral("Plik ") + path +
                           QString::fromUtf8(" już istnieje.Kontynuować? ")))
    return false;
  if (whole_file::Written(path, rtf::Write(text))) return true;
  s_.prompts.showMessage(QString::fromUtf8("Nie mogę zapisać do pliku") + path + QLatin1Char('.'),
                         {}, PromptIcon::Error);
  return false;
}
