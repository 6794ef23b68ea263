/*
 * Converts the seven VAT rates between form rows and the image's 21-byte block, in which each
 * letter is followed by its rate as a 16-bit value written low byte first. It also stores that
 * block in the image and sends it to the register. StoredBlock supplies the block the form starts
 * from and RowsOf turns it into rows. BlockOf, with RateOf for each taxed text, turns edited rows
 * back into bytes. Store and Send both go through BlockOf, and with a base Send sends whatever
 * StoredBlock then holds, so the register gets exactly what the image has.
 */
#include "editors/PtuRatesEditor.h"

#include "commands/UploadCommands.h"
#include "editors/DecimalText.h"
#include "image/ImageLayout.h"
#include "image/NewImage.h"
#include "image/TDatabaseImage.h"
#include "link/TRegisterLink.h"
#include "platform/Bytes.h"
#include "platform/Clock.h"
#include "platform/Prompts.h"

namespace {

// The rate in hundredths is padded to at least three digits and a dot is put before the last two:
// 5 gives "005" and then "0.05", 2300 gives "23.00".
QString RateText(quint16 rate) {
  QString digits = QString::number(rate).rightJustified(3, QLatin1Char('0'));
  digits.insert(digits.size() - 2, QLatin1Char('.'));
  return digits;
}

}  // namespace

// Only a base whose image has not failed is read; otherwise the block is built from the new-image
// defaults in the same letter, low byte, high byte layout.
QByteArray PtuRatesEditor::StoredBlock() {
  if (HasBase(s_.State()) && !s_.image.Failed())
    return s_.image.ReadBytes(image::kPtuRates.offset, kBlockSize);
  QByteArray block;
  for (const new_image::PtuDefault& d : new_image::kPtuDefaults) {
    block.append(d.letter);
    block.append(char(d.rate & 0xFF));
    block.append(char(d.rate >> 8));
  }
  return block;
}

PtuRatesEditor::Rows PtuRatesEditor::RowsOf(const QByteArray& block, Rows rows) {
  // A block shorter than seven records changes no row.
  if (block.size() < kBlockSize) return rows;
  const auto* b = reinterpret_cast<const quint8*>(block.constData());
  for (int i = 0; i < kLetters; ++i) {
    // The rate starts one byte into each 3-byte record, after the letter: for C (i = 2) the letter
    // is at 6 and the rate at 7..8.
    const quint16 rate = bytes::getU16(b + i * kRecordSize + 1);
    PtuRow& row = rows[size_t(i)];
    if (rate == kInactive) {
      row = {PtuRow::Kind::Inactive, QStringLiteral("0.00")};
    } else if (rate == kExempt) {
      row = {PtuRow::Kind::Exempt, QStringLiteral("0.00")};
    } else if (rate <= kMaxRate) {
      row = {PtuRow::Kind::Taxed, RateText(rate)};
    }
  }
  return rows;
}

std::optional<quint16> PtuRatesEditor::RateOf(const QString& text) {
  QString t = text;
  const qsizetype dot = t.indexOf(QLatin1Char('.'));
  // Only the first dot is turned into a comma, so "8.5" and "8,5" reach the parser alike.
  if (dot >= 0) t[dot] = QLatin1Char(',');
  // Hundredths exactly: 8,555 is 855 and 0,29 is 29, never 28.
  const auto v = decimal_text::Hundredths(t);
  // Negative values and values above 99,99 are refused on the wide value, before it is cast to
  // quint16.
  if (!v || *v < 0 || *v > kMaxRate) return std::nullopt;
  return quint16(*v);
}

std::optional<QByteArray> PtuRatesEditor::BlockOf(const Rows& rows) {
  QByteArray block;
  for (int i = 0; i < kLetters; ++i) {
    const PtuRow& row = rows[size_t(i)];
    // A row that is neither Exempt nor Taxed is written as inactive, whatever its text.
    quint16 rate = kInactive;
    if (row.kind == PtuRow::Kind::Exempt) rate = kExempt;
    if (row.kind == PtuRow::Kind::Taxed) {
      const auto r = RateOf(row.text);
      // One bad taxed text refuses the whole block, not just its row.
      if (!r) return std::nullopt;
      rate = *r;
    }
    // The letter comes from the position, A for row 0, not from anything in the row.
    block.append(char('A' + i));
    block.append(char(rate & 0xFF));
    block.append(char(rate >> 8));
  }
  return block;
}

void PtuRatesEditor::Show(const char* text, PromptIcon icon) {
  s_.prompts.showMessage(QString::fromUtf8(text), {}, icon);
}

std::optional<PtuRatesEditor::Rows> PtuRatesEditor::Store(const Rows& rows) {
  if (!CanStore()) return std::nullopt;
  const auto block = BlockOf(rows);
  if (!block) {
    Show(kBadFields);
    return std::nullopt;
  }
  if (!s_.image.WriteBytes(image::kPtuRates.offset, *block)) {
    Show(kFileClosed, PromptIcon::Error);
    return std::nullopt;
  }
  s_.MarkModified();
  // The rows are rebuilt from the image, so the form shows the stored form of each rate, e.g.
  // "8.5" comes back as "8.50".
  return RowsOf(StoredBlock(), rows);
}

std::optional<ReplyResult> PtuRatesEditor::Send(const Rows& rows, bool confirm, Rows* shown) {
  if (shown) *shown = rows;
  QByteArray block;
  if (CanStore()) {
    // Refused rows are reported, and the block stored before is sent.
    if (const auto stored = Store(rows); stored && shown) *shown = *stored;
    block = StoredBlock();
  } else {
    const auto typed = BlockOf(rows);
    if (!typed) {
      Show(kBadFields);
      return std::nullopt;
    }
    block = *typed;
    if (shown) *shown = RowsOf(block, rows);
  }
  // Pending input is discarded so the reply read next belongs to this frame.
  s_.link.FlushInput();
  if (!SendPtuRates(s_.link, block, confirm)) return std::nullopt;
  ReplyResult r = ReadReply(s_.link);
  // A "wait" answer is read once more after kReplyWaitMs; a second "wait" is returned as it is.
  if (r == ReplyWait) {
    s_.clock.sleep(kReplyWaitMs);
    r = ReadReply(s_.link);
  }
  switch (r) {
    case ReplyOk:
    case ReplyDone: Show(kStored, PromptIcon::Information); break;
    case ReplyBadFrame: Show(kBadFrame); break;
    case ReplyBadSequence: Show(kBadSequence); break;
    case ReplyFailed:
      // With the keyboard confirmation on, the register waits for its operator.
      if (!confirm) Show(kNotConfirmed);
      break;
    // The register's own error code is the byte at kErrorCodeAt in the receive buffer.
    case ReplyError: ShowRegisterError(s_.prompts, s_.link.ReceiveBuffer[kErrorCodeAt]); break;
    default: break;
  }
  return r;
}
