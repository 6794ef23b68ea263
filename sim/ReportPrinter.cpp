/*
 * Renders the simulated register's printouts as plain text, 42 columns wide, reading a
 * RegisterModel and never changing it. Most reports share one shape: Title prints the header
 * block, a rule, the register's clock and the upper-cased title. Rows then come from the model's
 * tables, read through the register's record layouts with GetField and GetText. Finish closes the
 * report with a rule, a zeroing note when asked and a non-fiscal mark. Amount and Quantity format
 * integer hundredths and ten-thousandths with a decimal comma. ReceiptText, KeysHeld and
 * Confirmation skip the title and return bare or framed text.
 */
#include "sim/ReportPrinter.h"

#include <QStringList>

#include "platform/Bytes.h"
#include "platform/Cp1250.h"

namespace sim::print {

using enum FieldId;

namespace {

// Line pads rows to this width, and TextLines cuts header and footer blocks into lines of this
// many bytes.
constexpr int kPaperWidth = 42;

QString Rule() {
  return QString(kPaperWidth, QLatin1Char('-'));
}

// Record text fields hold CP1250 bytes, so they are decoded before being printed.
QString Text(const Layout& l, const quint8* r, FieldId f) {
  return cp1250::decode(GetText(l, r, f));
}

// Left text and right-aligned value on one 42-column line.
QString Line(const QString& left, const QString& right = {}) {
  // The gap is never less than one space, so long texts still stay apart. A 10-character left text
  // and a 6-character right one get a gap of 26 and fill exactly 42 columns. Once both together
  // reach 41 characters, the line runs past the paper width.
  const int gap = qMax(1, kPaperWidth - int(left.size()) - int(right.size()));
  return left + QString(gap, QLatin1Char(' ')) + right;
}

constexpr int kHeaderLines = 6;
constexpr int kFooterLines = 3;
// This is 6 × 42, the first byte after the six header lines. It holds the number of lines to
// print, and the next six bytes hold one tall-line flag per line.
constexpr int kHeaderCountAt = 252;
// This is 3 × 42, the byte after the three footer lines, holding the footer's line count.
constexpr int kFooterCountAt = 126;
constexpr char kDoubleSize = '\x01';

// Lines of a header or footer block as printed: up to the first 0x00, a
// double-size character (0x01 before it) taking its two columns.
QStringList TextLines(const QByteArray& block, int lines) {
  QStringList out;
  for (int i = 0; i < lines; ++i) {
    // Line i covers block bytes 42·i to 42·i+41. On a shorter block, mid returns a short or empty
    // line.
    QByteArray line = block.mid(kPaperWidth * i, kPaperWidth);
    const int end = int(line.indexOf('\0'));
    if (end >= 0) line.truncate(end);
    QString text;
    for (int c = 0; c < line.size(); ++c) {
      // The marker is skipped, and the character after it is printed followed by a space so that
      // it fills two columns: "\x01AB" prints as "A B". A marker in the last position has nothing
      // after it and is decoded as an ordinary byte.
      if (line[c] == kDoubleSize && c + 1 < line.size()) {
        text += cp1250::decode(line.mid(++c, 1)) + QLatin1Char(' ');
        continue;
      }
      text += cp1250::decode(line.mid(c, 1));
    }
    // Lines that are empty after cutting at 0x00 are left out, so the list can hold fewer than the
    // number of lines asked for.
    if (!text.isEmpty()) out << text;
  }
  return out;
}

QString Title(const QString& title, const RegisterModel& m) {
  QStringList out = TextLines(m.header, kHeaderLines);
  out << Rule() << m.now().toString(QStringLiteral("yyyy-MM-dd hh:mm")) << title.toUpper()
      << Rule();
  return out.join(QLatin1Char('\n'));
}

// The empty last entry together with the added newline makes every report end in a blank line.
QString Finish(QStringList& lines, bool zeroing) {
  lines << Rule();
  if (zeroing) lines << QStringLiteral("RAPORT ZERUJĄCY - totalizery wyzerowane");
  lines << QStringLiteral("*** NIEFISKALNY ***") << QString();
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// A record is in range when its number lies within first..last inclusive. A group of 0 in the
// range accepts any group.
bool InRange(const Layout& gl, const quint8* g, int n, Range r) {
  return n >= r.first && n <= r.last && (r.group == 0 || GetField(gl, g, Group) == r.group);
}

}  // namespace

// Digits are padded to at least three so the comma always has a digit before it: 5 becomes "005"
// and then "0,05". The sign is dealt with separately, so −1234 prints as "-12,34".
QString Amount(qint64 v) {
  const bool negative = v < 0;
  QString s = QString::number(negative ? -v : v).rightJustified(3, QLatin1Char('0'));
  s.insert(s.size() - 2, QLatin1Char(','));
  return negative ? QLatin1Char('-') + s : s;
}

// Four digits go after the comma, so 15000 prints as "1,5000" and 7 prints as "0,0007".
QString Quantity(qint64 v) {
  QString s = QString::number(v).rightJustified(5, QLatin1Char('0'));
  s.insert(s.size() - 4, QLatin1Char(','));
  return s;
}

// Free slots and records out of range are skipped. Records with no quantity and no value are also
// skipped unless zeroRecords is set. The total adds up only the rows that are printed.
QString Sales(const RegisterModel& m, Range r, bool zeroRecords, bool zeroing) {
  const Layout& gl = layouts::GoodsRegister();
  QStringList lines{Title(QStringLiteral("Raport sprzedaży"), m)};
  qint64 total = 0;
  for (int n = 1; n <= TableOf(TableId::Goods).capacity; ++n) {
    const quint8* g = m.record(TableId::Goods, n);
    if (!g || !InRange(gl, g, n, r)) continue;
    const qint64 qty = GetField(gl, g, SoldQuantity);
    const qint64 value = GetField(gl, g, SoldValue);
    if (!zeroRecords && qty == 0 && value == 0) continue;
    lines << QStringLiteral("%1 %2").arg(n).arg(Text(gl, g, Name))
          << Line(QStringLiteral("  %1 x").arg(Quantity(qty)), Amount(value));
    total += value;
  }
  lines << Rule() << Line(QStringLiteral("RAZEM"), Amount(total));
  return Finish(lines, zeroing);
}

// Whether a record is listed depends only on its sold quantity, although the row shows the price.
// The PTU field is printed as the character whose code it holds.
QString GoodsBase(const RegisterModel& m, Range r, bool zeroRecords, bool withPtu) {
  const Layout& gl = layouts::GoodsRegister();
  QStringList lines{Title(
      withPtu ? QStringLiteral("Raport bazy z PTU") : QStringLiteral("Pełny raport bazy PLU"), m)};
  for (int n = 1; n <= TableOf(TableId::Goods).capacity; ++n) {
    const quint8* g = m.record(TableId::Goods, n);
    if (!g || !InRange(gl, g, n, r)) continue;
    // With zeroRecords false, goods never sold are left out of the base report.
    if (!zeroRecords && GetField(gl, g, SoldQuantity) == 0) continue;
    QString right = Amount(GetField(gl, g, Price));
    if (withPtu) right += QLatin1Char(' ') + QChar(char(GetField(gl, g, Ptu)));
    lines << Line(QStringLiteral("%1 %2").arg(n).arg(Text(gl, g, Name)), right);
    if (!withPtu)
      lines << QStringLiteral("  kod %1 gr %2 op %3")
                   .arg(Text(gl, g, Barcode).trimmed())
                   .arg(GetField(gl, g, Group))
                   .arg(GetField(gl, g, Tandem));
  }
  return Finish(lines, false);
}

// A LastHour equal to kNeverSoldHour (24) marks goods that were never sold. No range filter is
// applied here.
QString InactiveGoods(const RegisterModel& m) {
  const Layout& gl = layouts::GoodsRegister();
  QStringList lines{Title(QStringLiteral("Raport towarów nieaktywnych"), m)};
  for (int n = 1; n <= TableOf(TableId::Goods).capacity; ++n) {
    const quint8* g = m.record(TableId::Goods, n);
    if (g && GetField(gl, g, LastHour) == RegisterModel::kNeverSoldHour)
      lines << QStringLiteral("%1 %2").arg(n).arg(Text(gl, g, Name));
  }
  return Finish(lines, false);
}

// A cashier number with no record still prints its "Kasjer" line, with an empty name and no
// figures. The full flag adds cancellations, storno and cash moved in and out.
QString Cashier(const RegisterModel& m, int n, bool zeroing, bool full) {
  const Layout& cl = layouts::CashierRegister();
  QStringList lines{Title(QStringLiteral("Raport kasjera"), m)};
  const quint8* c = m.record(TableId::Cashiers, n);
  lines << Line(QStringLiteral("Kasjer %1").arg(n), c ? Text(cl, c, Name) : QString());
  if (c) {
    lines << Line(QStringLiteral("Utarg gotówkowy"), Amount(GetField(cl, c, CashTakings)))
          << Line(QStringLiteral("Utarg całkowity"), Amount(GetField(cl, c, TotalTakings)))
          << Line(QStringLiteral("Paragony"), QString::number(GetField(cl, c, Receipts)));
    if (full)
      lines << Line(QStringLiteral("Anulowane"),
                    QString::number(GetField(cl, c, CancelledReceipts)))
            << Line(QStringLiteral("Storno"), Amount(GetField(cl, c, StornoAmount)))
            << Line(QStringLiteral("Wpłaty"), Amount(GetField(cl, c, PaidIn)))
            << Line(QStringLiteral("Wypłaty"), Amount(GetField(cl, c, PaidOut)));
  }
  return Finish(lines, zeroing);
}

QString Shift(const RegisterModel& m, bool zeroRecords, bool zeroing) {
  const Layout& cl = layouts::CashierRegister();
  QStringList lines{Title(QStringLiteral("Raport zmianowy sprzedaży"), m)};
  for (int n = 1; n <= TableOf(TableId::Cashiers).capacity; ++n) {
    const quint8* c = m.record(TableId::Cashiers, n);
    if (!c) continue;
    const qint64 total = GetField(cl, c, TotalTakings);
    if (!zeroRecords && total == 0) continue;
    lines << Line(QStringLiteral("%1 %2").arg(n).arg(Text(cl, c, Name)), Amount(total));
  }
  return Finish(lines, zeroing);
}

QString TableTurnover(const RegisterModel& m, TableId table, bool zeroRecords, bool zeroing) {
  const TableInfo& s = TableOf(table);
  const Layout& l = s.record();
  // Any table not in this map gets an empty title, because QHash::value returns a default QString.
  static const QHash<int, QString> titles{
      {int(TableId::Discounts), QStringLiteral("Raport rabatów")},
      {int(TableId::Packaging), QStringLiteral("Raport opakowań")},
      {int(TableId::PaymentForms), QStringLiteral("Raport form płatności")},
      {int(TableId::Groups), QStringLiteral("Raport grup towarowych")}};
  QStringList lines{Title(titles.value(int(table)), m)};
  // Each table keeps its figure in a different field: groups in Takings, packaging in TakenValue,
  // and discounts and payment forms in Turnover.
  const FieldId amount = table == TableId::Groups      ? Takings
                         : table == TableId::Packaging ? TakenValue
                                                       : Turnover;
  for (int n = 1; n <= s.capacity; ++n) {
    const quint8* r = m.record(table, n);
    if (!r) continue;
    const qint64 v = GetField(l, r, amount);
    if (!zeroRecords && v == 0) continue;
    lines << Line(QStringLiteral("%1 %2").arg(n).arg(Text(l, r, Name)), Amount(v));
  }
  return Finish(lines, zeroing);
}

QString FixedTexts(const RegisterModel& m) {
  QStringList lines{Title(QStringLiteral("Raport napisów stałych"), m)};
  lines << QStringLiteral("STOPKA:") << TextLines(m.footer, kFooterLines);
  return Finish(lines, false);
}

QString ReceiptText(const RegisterModel& m, bool header) {
  const QByteArray& block = header ? m.header : m.footer;
  // The count byte is capped at the block's line count: a header count byte of 9 prints 6 lines.
  const int lines = qMin(int(quint8(block[header ? kHeaderCountAt : kFooterCountAt])),
                         header ? kHeaderLines : kFooterLines);
  const QString edge = QLatin1Char('+') + Rule() + QLatin1Char('+');
  QStringList out{edge};
  const QStringList text = TextLines(block, lines);
  for (int i = 0; i < text.size(); ++i) {
    // Only the header has tall-line flags, one byte per line after the count byte.
    const bool tall = header && block[kHeaderCountAt + 1 + i] != 0;
    out << QLatin1Char('|') + text[i].leftJustified(kPaperWidth) + QLatin1Char('|') +
               (tall ? QStringLiteral(" wysoka") : QString());
  }
  out << edge;
  return out.join(QLatin1Char('\n'));
}

// A cashier of 0 lists every cashier that has keys. Cashiers and keys with nothing programmed are
// left out, and if nothing remains a single notice line is returned.
QString KeysHeld(const RegisterModel& m, int cashier) {
  QStringList out;
  for (int c = 1; c <= RegisterModel::kCashiersWithKeys; ++c) {
    if (cashier != 0 && c != cashier) continue;
    QStringList keys;
    for (int k = 1; k <= RegisterModel::kKeys; ++k) {
      // Cashier 3, key 2 gives slot (3−1)·10 + 2−1 = 21, whose body starts at byte 21·32 = 672 of
      // quickKeys.
      const int slot = (c - 1) * RegisterModel::kKeys + k - 1;
      const auto* r = reinterpret_cast<const quint8*>(m.quickKeys.constData()) +
                      slot * RegisterModel::kQuickKeyBody;
      QStringList goods;
      // Byte 0 holds the entry count, capped at 5. Each entry is 6 bytes: a 16-bit PLU number and
      // then a 32-bit quantity in ten-thousandths.
      for (int e = 0; e < qMin(int(r[0]), 5); ++e) {
        const quint8* p = r + 1 + 6 * e;
        const qint64 qty = bytes::getI32(p + 2);
        goods << QStringLiteral("%1 x %2").arg(bytes::getU16(p)).arg(Quantity(qty));
      }
      const int function = m.functionKeys[size_t(slot)];
      const RegisterModel::QuickSaleKey& sale = m.quickSaleKeys[size_t(slot)];
      QStringList parts;
      if (!goods.isEmpty()) parts << QStringLiteral("towary: ") + goods.join(QStringLiteral(", "));
      // Byte 31 comes right after the five possible entries (1 + 5·6 = 31). When it is non-zero,
      // the key also ends the receipt.
      if (r[31]) parts << QStringLiteral("kończy paragon");
      if (function != 0) parts << QStringLiteral("funkcja %1").arg(function);
      if (sale[0] != 0)
        parts << QStringLiteral("sprzedaż: funkcja %1, %2, numer %3")
                     .arg(sale[0])
                     .arg(sale[1] ? QStringLiteral("procentowy") : QStringLiteral("kwotowy"))
                     .arg(sale[2]);
      if (!parts.isEmpty())
        keys << QStringLiteral("  F%1: %2").arg(k).arg(parts.join(QStringLiteral("; ")));
    }
    if (!keys.isEmpty()) out << QStringLiteral("Kasjer %1:").arg(c) << keys;
  }
  if (out.isEmpty()) return QStringLiteral("Brak zaprogramowanych klawiszy.");
  return out.join(QLatin1Char('\n'));
}

QString PtuRates(const RegisterModel& m) {
  QStringList lines{Title(QStringLiteral("Raport stawek PTU"), m)};
  for (int i = 0; i < RegisterModel::kPtuRates; ++i) {
    const char letter = char('A' + i);
    const quint16 rate = m.ptuRate(letter);
    const QString v = rate == RegisterModel::kRateInactive ? QStringLiteral("nieaktywna")
                      : rate == RegisterModel::kRateExempt ? QStringLiteral("zwolniona")
                                                           : Amount(rate) + QLatin1Char('%');
    lines << Line(QStringLiteral("PTU %1").arg(QChar(letter)), v);
  }
  lines << Line(QStringLiteral("Zmian stawek"), QString::number(m.ptuChanges));
  return Finish(lines, false);
}

QString RegisterState(const RegisterModel& m) {
  QStringList lines{Title(QStringLiteral("Raport stanu kasy"), m)};
  lines << Line(QStringLiteral("NIP"), QString::fromLatin1(m.nip))
        << Line(QStringLiteral("Numer unikatowy"), QString::fromLatin1(m.uniqueNumber))
        << Line(QStringLiteral("Waluta ewidencyjna"), QString::fromLatin1(m.baseCurrency))
        << Line(QStringLiteral("Towary"), QString::number(m.count(TableId::Goods)))
        << Line(QStringLiteral("Kasjerzy"), QString::number(m.count(TableId::Cashiers)))
        << Line(QStringLiteral("Paragony od raportu dob."), QString::number(m.receiptsSinceDaily));
  return Finish(lines, false);
}

// The body layout is the same as in KeysHeld, with the PLU read little-endian by hand. Unlike
// KeysHeld, a key with no goods entries is skipped even if it has function codes.
QString QuickKeys(const RegisterModel& m) {
  QStringList lines{Title(QStringLiteral("Raport klawiszy szybkich"), m)};
  for (int c = 0; c < RegisterModel::kCashiersWithKeys; ++c)
    for (int k = 0; k < RegisterModel::kKeys; ++k) {
      const char* r =
          m.quickKeys.constData() + (c * RegisterModel::kKeys + k) * RegisterModel::kQuickKeyBody;
      const int entries = quint8(r[0]);
      if (entries == 0) continue;
      QStringList plus;
      for (int e = 0; e < entries && e < 5; ++e) {
        const auto* p = reinterpret_cast<const quint8*>(r + 1 + 6 * e);
        plus << QString::number(p[0] | (p[1] << 8));
      }
      lines << QStringLiteral("Kasjer %1 F%2: %3")
                   .arg(c + 1)
                   .arg(k + 1)
                   .arg(plus.join(QLatin1Char(',')));
    }
  return Finish(lines, false);
}

QString Periodic(const RegisterModel& m, const QString& range, bool full) {
  QStringList lines{Title(
      full ? QStringLiteral("Raport okresowy pełny") : QStringLiteral("Raport okresowy skrócony"),
      m)};
  lines << range
        << Line(QStringLiteral("Raporty dobowe do"), QString::number(m.lastDailyReportNumber));
  return Finish(lines, false);
}

// Keys are year·12 + month − 1, and the range fromKey..toKey is inclusive. Key 24290 prints as
// "Miesiąc 3-2024", since 24290 = 2024·12 + 2.
QString GroupTurnover(const RegisterModel& m, int fromKey, int toKey, bool full, bool zeroRecords) {
  QStringList lines{Title(QStringLiteral("Raport obrotu grup towarowych"), m)};
  for (auto it = m.groupTurnover.constBegin(); it != m.groupTurnover.constEnd(); ++it) {
    if (it.key() < fromKey || it.key() > toKey) continue;
    lines << QStringLiteral("Miesiąc %1-%2").arg(it.key() % 12 + 1).arg(it.key() / 12);
    qint64 total = 0;
    for (int g = 0; g < RegisterModel::kGroups; ++g) {
      total += it.value()[size_t(g)];
      // The total always counts every group. A line per group appears only in the full report, and
      // a zero group needs zeroRecords to be listed.
      if (!full || (!zeroRecords && it.value()[size_t(g)] == 0)) continue;
      lines << Line(QStringLiteral("  grupa %1").arg(g + 1), Amount(it.value()[size_t(g)]));
    }
    lines << Line(QStringLiteral("  razem"), Amount(total));
  }
  return Finish(lines, false);
}

// Returns a single line with no title or closing, unlike the reports.
QString Confirmation(const QString& what) {
  return QStringLiteral("ODEBRANO Z PC: %1\n").arg(what);
}

}  // namespace sim::print
