/*
 * Converts the nine HALO amount fields to and from the image's 32-bit entries and sends them to
 * the register. Load reads the image, or the new-image defaults when no usable base is open.
 * EntriesOf packs all nine fields or none, and both Store and Send use it, so a single bad field
 * blocks both.
 */
#include "editors/HaloEditor.h"

#include <limits>

#include "commands/UploadCommands.h"
#include "editors/DecimalText.h"
#include "editors/RegisterAnswer.h"
#include "image/FormatAmount.h"
#include "image/ImageLayout.h"
#include "image/NewImage.h"
#include "image/TDatabaseImage.h"
#include "link/TRegisterLink.h"
#include "platform/Bytes.h"
#include "platform/Prompts.h"

QStringList HaloEditor::Load() {
  QStringList out;
  // The source is chosen once, so all nine fields come from the same place.
  const bool base = HasBase(s_.State()) && !s_.image.Failed();
  for (int i = 1; i <= kEntries; ++i)
    out << FormatAmount(base ? s_.image.ReadI32(image::HaloOffset(i))
                             : new_image::kHaloDefaults[i]);
  return out;
}

std::optional<qint32> HaloEditor::AmountOf(const QString& text) {
  QString t = text;
  // Dot and comma both serve as the decimal mark.
  t.replace(QLatin1Char('.'), QLatin1Char(','));
  // Exact hundredths (0,29 is 29), checked before they are narrowed.
  const auto v = decimal_text::Hundredths(t);
  // Example: "21474836,48" is 2147483648 hundredths, one above the largest entry, so it is
  // refused.
  if (!v || *v < std::numeric_limits<qint32>::min() || *v > std::numeric_limits<qint32>::max())
    return std::nullopt;
  return qint32(*v);
}

std::optional<QByteArray> HaloEditor::EntriesOf(const QStringList& texts) {
  if (texts.size() != kEntries) return std::nullopt;
  // Entry i+1 takes bytes 4*i to 4*i+3.
  QByteArray entries(kEntries * 4, '\0');
  for (int i = 0; i < kEntries; ++i) {
    const auto v = AmountOf(texts[i]);
    if (!v) return std::nullopt;
    bytes::putI32(reinterpret_cast<quint8*>(entries.data()) + 4 * i, *v);
  }
  return entries;
}

bool HaloEditor::Store(const QStringList& texts) {
  if (!CanStore()) return false;
  const auto entries = EntriesOf(texts);
  if (!entries) {
    s_.prompts.showMessage(QString::fromUtf8(kBadFields), {}, PromptIcon::Warning);
    return false;
  }
  // Entry 0 is no field: what the image holds stays.
  if (!s_.image.WriteBytes(image::HaloOffset(1), *entries)) {
    s_.prompts.showMessage(QString::fromUtf8(kFileClosed), {}, PromptIcon::Error);
    return false;
  }
  s_.MarkModified();
  return true;
}

std::optional<ReplyResult> HaloEditor::Send(const QStringList& texts) {
  s_.link.FlushInput();
  bool sent = false;
  if (CanStore()) {
    // With a base, the image is updated first and the frame is built from it; a refused store
    // sends nothing.
    if (!Store(texts)) return std::nullopt;
    sent = SendHalo(s_.link, s_.image);
  } else {
    const auto entries = EntriesOf(texts);
    if (!entries) {
      s_.prompts.showMessage(QString::fromUtf8(kBadFields), {}, PromptIcon::Warning);
      return std::nullopt;
    }
    // Without a base, the packed fields go out directly and the image is left untouched.
    sent = SendHalo(s_.link, *entries);
  }
  if (!sent) return std::nullopt;
  return register_answer::Read(s_.link, kReplyWaitMs);
}
