/*
 * Carries out the base currency form's two actions. ChangeInRegister checks the typed rate and
 * symbol, sends the 'E' command with the parsed rate, and reads the reply, reading once more after
 * a wait. ChangeInBase parses the typed exchange ratio exactly as units / 10^scale. Convert then
 * scales a copy of the whole image: currency rates through ScaleRate; goods and packaging prices,
 * type-1 discounts and HALO entries through ScaleAmount. Only then is the copy written back in one
 * Replace and the new symbol passed to the owner's callback. Any refusal leaves the image
 * untouched and is reported through the session's prompts.
 */
#include "editors/BaseCurrencyEditor.h"

#include "commands/UploadCommands.h"
#include "editors/DecimalText.h"
#include "image/ImageLayout.h"
#include "image/NewImage.h"
#include "image/TDatabaseImage.h"
#include "link/TRegisterLink.h"
#include "platform/Bytes.h"
#include "platform/Clock.h"
#include "platform/Cp1250.h"

namespace {

// Split point for ScaleRate's long multiplication; 10^9 times 10^9 still fits in qint64.
constexpr qint64 kBillion = 1000000000;  // 10^9
constexpr int kMaxRateDecimals = 18;     // beyond: no rate a register keeps
constexpr int kLeastRateDecimals = 2;    // 8 digits with 6 before the comma: 999999,99

// No overflow check: callers pass at most 9 (a ratio scale) or 8 (kRateDigits), well inside
// qint64.
qint64 Power10(int n) {
  qint64 p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// Texts with the first "." taken as the comma.
QString WithComma(const QString& text) {
  // Only the first dot is changed, so the ratio parser and the confirmation message both see the
  // comma form.
  QString t = text;
  const qsizetype dot = t.indexOf(QLatin1Char('.'));
  if (dot >= 0) t[dot] = QLatin1Char(',');
  return t;
}

// No bounds check here; Convert checks the image size before any offset is used.
quint8* At(QByteArray& image, int offset) {
  return reinterpret_cast<quint8*>(image.data()) + offset;
}

}  // namespace

BaseCurrencyEditor::BaseCurrencyEditor(const EditorSession& session,
                                       std::function<QString()> currentSymbol,
                                       std::function<void(const QString&)> setCurrentSymbol)
    : s_(session), current_(std::move(currentSymbol)), setCurrent_(std::move(setCurrentSymbol)) {}

QString BaseCurrencyEditor::CurrentSymbol() const {
  // Without a callback the new image's default currency is shown.
  return current_ ? current_() : QString::fromLatin1(new_image::kDefaultCurrency);
}

QString BaseCurrencyEditor::RatioCaption(const QString& newSymbol) const {
  return QLatin1Char('(') + newSymbol + QLatin1Char('/') + CurrentSymbol() + QLatin1Char(')');
}

void BaseCurrencyEditor::Show(const QString& text, PromptIcon icon) {
  s_.prompts.showMessage(text, {}, icon);
}

// Bits for the empty fields: rate and symbol both empty gives 3 (kMarkRate | kMarkSymbol); 0 lets
// the action go on.
unsigned BaseCurrencyEditor::Missing(const QString& rate, const QString& symbol) const {
  return (rate.isEmpty() ? kMarkRate : 0u) | (symbol.isEmpty() ? kMarkSymbol : 0u);
}

BaseCurrencyEditor::Result BaseCurrencyEditor::ChangeInRegister(const QString& rate,
                                                                const QString& symbol,
                                                                bool printConverter,
                                                                const QDate& date) {
  Result out;
  // Flushed before any check and any send, so the reply read later is this command's answer.
  s_.link.FlushInput();
  out.markers = Missing(rate, symbol);
  if (out.markers) return out;
  QString message;
  const auto parsed = CurrencyRate::Parse(rate, &message);
  if (!parsed) {
    Show(message);
    return out;
  }
  // A failed send returns a result with no reply and shows no message.
  if (!SendBaseCurrencyChange(s_.link, quint32(parsed->mantissa), parsed->decimals,
                              new_image::PadCurrencySymbol(symbol), printConverter, date))
    return out;
  // A ReplyWait answer gets one more read after kReplyWaitMs; a second ReplyWait falls through to
  // the communication error.
  ReplyResult r = ReadReply(s_.link);
  if (r == ReplyWait) {
    s_.clock.sleep(kReplyWaitMs);
    r = ReadReply(s_.link);
  }
  out.reply = r;
  // The register's error code is the byte at kErrorCodeAt of the receive buffer; ReplyOk and
  // ReplyDone pass silently.
  if (r == ReplyError)
    ShowRegisterError(s_.prompts, s_.link.ReceiveBuffer[kErrorCodeAt]);
  else if (r != ReplyOk && r != ReplyDone)
    Show(QString::fromUtf8(kCommunication), PromptIcon::Error);
  return out;
}

std::optional<ExchangeRatio> BaseCurrencyEditor::ParseRatio(const QString& text) {
  // decimal_text::Parse judges the number on the comma form; the digits below are taken from the
  // same text.
  const QString t = WithComma(text);
  const auto value = decimal_text::Parse(t);
  if (!value || *value <= 0) return std::nullopt;
  // Only a leading '+' is stripped; values at or below zero were already refused above.
  QString digits = t;
  if (digits.startsWith(QLatin1Char('+'))) digits.remove(0, 1);
  const qsizetype comma = digits.indexOf(QLatin1Char(','));
  QString whole = comma < 0 ? digits : digits.left(comma);
  QString fraction = comma < 0 ? QString() : digits.mid(comma + 1);
  while (whole.startsWith(QLatin1Char('0'))) whole.remove(0, 1);
  while (fraction.endsWith(QLatin1Char('0'))) fraction.chop(1);
  // Counted after dropping leading zeros of the whole part and trailing zeros of the fraction:
  // "0012,500" gives "12" and "5".
  if (whole.size() > ExchangeRatio::kMaxDigits || fraction.size() > ExchangeRatio::kMaxDigits)
    return std::nullopt;
  ExchangeRatio r;
  // Example: "12,5" gives scale 1 and units 12 * 10 + 5 = 125, i.e. 125 / 10^1. With at most 9
  // digits on each side, units stay below 10^18.
  r.scale = int(fraction.size());
  r.units = (whole.isEmpty() ? 0 : whole.toLongLong()) * Power10(r.scale) +
            (fraction.isEmpty() ? 0 : fraction.toLongLong());
  if (r.units <= 0) return std::nullopt;
  return r;
}

qint32 BaseCurrencyEditor::ScaleAmount(qint32 amount, const ExchangeRatio& r, qint64 limit) {
  // units < 10^18 split at the comma: both products stay far inside 64 bits.
  const qint64 unit = Power10(r.scale);
  const qint64 whole = r.units / unit;
  const qint64 fraction = r.units % unit;
  // Example: amount 1000 at ratio 2,5 (units 25, scale 1) gives 1000 * 2 + 1000 * 5 / 10 = 2500;
  // the fraction part's division truncates toward zero.
  const qint64 v = qint64(amount) * whole + qint64(amount) * fraction / unit;
  // Clamped to ±limit before narrowing; both limits used here lie below 2^31, so the value fits
  // qint32.
  return qint32(qBound(-limit, v, limit));
}

std::optional<CurrencyRate> BaseCurrencyEditor::ScaleRate(const CurrencyRate& rate,
                                                          const ExchangeRatio& r) {
  // A zero rate, or one with more than 18 decimals, is returned unconverted.
  if (rate.mantissa == 0 || rate.decimals > kMaxRateDecimals) return rate;
  const bool negative = rate.mantissa < 0;
  const qint64 m = negative ? -qint64(rate.mantissa) : qint64(rate.mantissa);
  // m * units exactly, as decimal digits: units split at 10^9 keeps each part
  // within 64 bits.
  const qint64 low = m * (r.units % kBillion);
  const qint64 high = m * (r.units / kBillion) + low / kBillion;
  QString digits = high > 0
                       ? QString::number(high) +
                             QString::number(low % kBillion).rightJustified(9, QLatin1Char('0'))
                       : QString::number(low);
  // The digits are an integer with rate.decimals + scale decimals; the branches below bring them
  // to exactly 8 digits and adjust decimals to keep the value.
  int decimals = rate.decimals + r.scale;
  // Example: "12500000005" has 11 digits, so 3 are dropped; the 9th digit '0' gives no round-up,
  // kept is 12500000 and decimals fall by 3.
  if (digits.size() > kRateDigits) {
    const int dropped = int(digits.size()) - kRateDigits;
    const bool up = digits[kRateDigits] >= QLatin1Char('5');
    qint64 kept = digits.left(kRateDigits).toLongLong() + (up ? 1 : 0);
    decimals -= dropped;
    // The round-up makes nine digits, 100000000; dividing by 10 and dropping one decimal restores
    // 8.
    if (kept >= Power10(kRateDigits)) {  // 99999999 rounded up
      kept /= 10;
      --decimals;
    }
    digits = QString::number(kept);
  } else {
    // Short results get zeros and one more decimal each, so the value is unchanged: "125" with 2
    // decimals becomes "12500000" with 7.
    while (digits.size() < kRateDigits) {
      digits.append(QLatin1Char('0'));
      ++decimals;
    }
  }
  // With 8 digits, fewer than 2 decimals means 1000000 or more, above 999999,99; negative rates
  // skip this test and are held only to 0..255 decimals.
  if (decimals < kLeastRateDecimals && !negative) return std::nullopt;
  if (decimals < 0 || decimals > 255) return std::nullopt;
  const qint32 mantissa = qint32(digits.toLongLong());
  return CurrencyRate{negative ? -mantissa : mantissa, quint8(decimals)};
}

BaseCurrencyEditor::Conversion BaseCurrencyEditor::Convert(const QByteArray& source,
                                                           const ExchangeRatio& r) {
  Conversion out;
  // A source of the wrong size yields an empty image and no refusal, which ChangeInBase reports as
  // not written.
  if (source.size() != image::kImageSize) return out;
  QByteArray img = source;
  // Currencies first: one that cannot be converted stops everything.
  constexpr int kRateAt = 22;
  constexpr int kDecimalsAt = 26;
  constexpr int kSymbolAt = 27;
  for (int n = 1; n <= image::kCurrencies.records; ++n) {
    const int at = image::kCurrencies.recordOffset(n);
    if (img[at] == 0) continue;  // a free slot stays all zero
    // The rate is a 32-bit integer at offset 22 with its decimals at 26; the 3-byte symbol at 27
    // is decoded from CP1250 only for the refusal message.
    const CurrencyRate old{bytes::getI32(At(img, at + kRateAt)), quint8(img[at + kDecimalsAt])};
    const auto scaled = ScaleRate(old, r);
    if (!scaled) {
      out.refused = true;
      out.refusedSymbol = cp1250::decode(img.mid(at + kSymbolAt, 3)).trimmed();
      return out;
    }
    bytes::putI32(At(img, at + kRateAt), scaled->mantissa);
    img[at + kDecimalsAt] = char(scaled->decimals);
  }
  // Each amount is read, scaled, clamped to limit and written back in place in the copy.
  auto scaleAt = [&img, &r](int offset, qint64 limit) {
    bytes::putI32(At(img, offset), ScaleAmount(bytes::getI32(At(img, offset)), r, limit));
  };
  constexpr int kGoodsPriceAt = 45;
  for (int n = 1; n <= image::kGoods.records; ++n) {
    const int at = image::kGoods.recordOffset(n);
    // A goods record counts as used when its first two bytes are not both zero.
    if (bytes::getU16(At(img, at)) != 0) scaleAt(at + kGoodsPriceAt, kMaxPrice);
  }
  constexpr int kDiscountTypeAt = 23;
  constexpr int kDiscountValueAt = 24;
  // Only discounts whose type byte is 1 are scaled; other types keep their stored value.
  for (int n = 1; n <= image::kDiscounts.records; ++n) {
    const int at = image::kDiscounts.recordOffset(n);
    // Percentages are no amounts.
    if (img[at] != 0 && img[at + kDiscountTypeAt] == 1)
      scaleAt(at + kDiscountValueAt, kMaxDiscount);
  }
  constexpr int kPackagingPriceAt = 43;
  for (int n = 1; n <= image::kPackaging.records; ++n) {
    const int at = image::kPackaging.recordOffset(n);
    if (img[at] != 0) scaleAt(at + kPackagingPriceAt, kMaxPrice);
  }
  // HALO amounts are prices as well; entry 0 is no amount the goods use.
  for (int i = 1; i < image::kHalo.records; ++i) scaleAt(image::HaloOffset(i), kMaxPrice);
  // Reached only when every currency converted; on a refusal out.image stays empty.
  out.image = img;
  return out;
}

BaseCurrencyEditor::Result BaseCurrencyEditor::ChangeInBase(const QString& rate,
                                                            const QString& symbol) {
  Result out;
  out.markers = Missing(rate, symbol);
  if (out.markers) return out;
  // Refused with no base open or a failed image, before the ratio is even parsed.
  if (!HasBase(s_.State()) || s_.image.Failed()) {
    Show(QString::fromUtf8(kNoBase));
    return out;
  }
  const auto ratio = ParseRatio(rate);
  if (!ratio) {
    Show(QString::fromUtf8(CurrencyRate::kNotConverted));
    return out;
  }
  Conversion c = Convert(s_.image.Bytes(), *ratio);
  // An empty image without a refusal comes only from a source of the wrong size.
  if (c.image.isEmpty() && !c.refused) {
    Show(QString::fromUtf8(kNotWritten), PromptIcon::Error);
    return out;
  }
  if (c.refused) {
    Show(QString::fromUtf8("Kurs waluty ") + c.refusedSymbol +
         QString::fromUtf8(" po przeliczeniu przekracza 999999,99. Bazy nie zmieniono."));
    return out;
  }
  const QString padded = new_image::PadCurrencySymbol(symbol);
  // The padded symbol, CP1250-encoded and cut or space-filled to exactly 3 bytes, overwrites the
  // changed-currency symbol in the copy.
  c.image.replace(image::kChangedCurrencySymbolAt, kSymbolWidth,
                  cp1250::encode(padded).leftJustified(kSymbolWidth, ' ', true));
  // One write of the whole image: all of it changes or none.
  if (!s_.image.Replace(c.image)) {
    Show(QString::fromUtf8(kNotWritten), PromptIcon::Error);
    return out;
  }
  // The owner learns the new symbol only after Replace succeeded; the session is then marked
  // modified.
  if (setCurrent_) setCurrent_(padded);
  s_.MarkModified();
  Show(QString::fromUtf8("Zamieniono walutę ewidencyjną na ") + padded +
           QString::fromUtf8(". Kurs wymiany: ") + WithComma(rate),
       PromptIcon::Information);
  // Only this path sets closes, telling the caller the form may close.
  out.closes = true;
  return out;
}
