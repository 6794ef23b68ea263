/*
 * Parses the editors' comma decimals into a double or into scaled integers. Both paths share one
 * splitter that separates the sign, the whole digits and the fraction digits, and refuses anything
 * else.
 */
#include "editors/DecimalText.h"

namespace decimal_text {
namespace {

struct Parts {
  bool negative = false;
  QString whole;
  QString fraction;
};

// Accepts one leading sign, then digits with at most one comma: "-,5" gives negative, an empty
// whole and fraction "5". A lone sign or a lone comma leaves both parts empty and is refused, and
// a second comma fails the digit check.
std::optional<Parts> Split(const QString& text) {
  Parts p;
  QString t = text;
  if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
    p.negative = t[0] == QLatin1Char('-');
    t.remove(0, 1);
  }
  const qsizetype comma = t.indexOf(QLatin1Char(','));
  p.whole = comma < 0 ? t : t.left(comma);
  p.fraction = comma < 0 ? QString() : t.mid(comma + 1);
  auto digits = [](const QString& s) {
    for (QChar c : s)
      if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
  };
  if (!digits(p.whole) || !digits(p.fraction) || (p.whole.isEmpty() && p.fraction.isEmpty()))
    return std::nullopt;
  return p;
}

}  // namespace

std::optional<double> Parse(const QString& text) {
  const auto p = Split(text);
  if (!p) return std::nullopt;
  const QString number = (p->whole.isEmpty() ? QStringLiteral("0") : p->whole) + QLatin1Char('.') +
                         (p->fraction.isEmpty() ? QStringLiteral("0") : p->fraction);
  bool ok = false;
  const double v = number.toDouble(&ok);
  if (!ok) return std::nullopt;
  return p->negative ? -v : v;
}

std::optional<qint64> Scaled(const QString& text, int decimals) {
  constexpr int kMaxDecimals = 9;
  if (decimals < 0 || decimals > kMaxDecimals) return std::nullopt;
  const auto p = Split(text);
  if (!p) return std::nullopt;
  const QString whole = p->whole.isEmpty() ? QStringLiteral("0") : p->whole;
  // Whole digits and the scale together stay within 18 digits: no overflow.
  constexpr int kMaxDigits = 18;
  // Example: 17 whole digits at 2 decimals make 19 digits, which is refused.
  if (whole.size() + decimals > kMaxDigits) return std::nullopt;
  qint64 unit = 1;
  for (int i = 0; i < decimals; ++i) unit *= 10;
  const qint64 fraction =
      decimals == 0
          ? 0
          : p->fraction.leftJustified(decimals, QLatin1Char('0')).left(decimals).toLongLong();
  const qint64 v = whole.toLongLong() * unit + fraction;
  return p->negative ? -v : v;
}

std::optional<qint64> Hundredths(const QString& text) {
  return Scaled(text, 2);
}

std::optional<qint64> TenThousandths(const QString& text) {
  return Scaled(text, 4);
}

}  // namespace decimal_text
