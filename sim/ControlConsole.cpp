/*
 * Turns one typed operator line into an action on the simulated register and returns a Polish
 * reply. execute splits the line into words, lets the engine catch up to the given time, then
 * matches the first word against each command's Polish or English spelling. Some commands arm or
 * toggle entries in the engine's Faults, which the engine uses up on later frames. Others read the
 * model (state, receipt header and footer, keys) or change it (sell). quit only sets a flag for
 * the caller to act on.
 */
#include "sim/ControlConsole.h"

#include <QStringList>
#include <cmath>

#include "platform/Cp1250.h"
#include "sim/ReportPrinter.h"

namespace sim {

namespace {
// The caller lowercases the word first, so every spelling passed here must be lowercase.
bool Is(const QString& word, const char* pl, const char* en) {
  return word == QLatin1String(pl) || word == QLatin1String(en);
}
// A COM port of the register as '8' set it: the device code and speed code.
QString device(quint8 code, quint8 speed) {
  // Device code 0 is shown as the PC and code 3 as no device; any other code is shown as a
  // numbered device, each with its speed code.
  if (code == 0) return QStringLiteral("PC (prędkość %1)").arg(speed);
  if (code == 3) return QStringLiteral("-");
  return QStringLiteral("urządzenie %1 (prędkość %2)").arg(code).arg(speed);
}
}  // namespace

QString ControlConsole::helpText() {
  return QStringLiteral(
      "Polecenia:\n"
      "  pomoc | help                        ten tekst\n"
      "  sprzedaj | sell PLU ILOŚĆ [KASJER]  sprzedaż towaru (ilość np. 2 albo 0,5; kasjer 1)\n"
      "  papier | paper                      wyjmuje albo wkłada papier\n"
      "  stan | state                        stan kasy\n"
      "  naglowek | header                   nagłówek paragonu, jak go drukuje kasa\n"
      "  stopka | footer                     stopka paragonu, jak ją drukuje kasa\n"
      "  klawisze | keys [KASJER]            zaprogramowane klawisze (wszystkich kasjerów)\n"
      "  blad | error KOD                    następne polecenie dostaje błąd KOD\n"
      "  crc                                 zła suma kontrolna następnej odpowiedzi\n"
      "  krotka | short                      następna odpowiedź ucięta\n"
      "  cisza | silent                      brak odpowiedzi na następne polecenie\n"
      "  szum | noise                        zajęta kasa: zakłócenia zamiast \"zajęta\" "
      "(wł./wył.)\n"
      "  niegotowa | notready [N]            N następnych poleceń: kasa niegotowa\n"
      "  koniec | quit                       kończy pracę kasy\n");
}

QString ControlConsole::execute(const QString& line, qint64 nowUs) {
  // simplified() collapses runs of whitespace, so "sell   5  2" still yields three words.
  const QStringList w = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (w.isEmpty()) return {};
  const QString cmd = w[0].toLower();
  // Queued bytes and timers up to nowUs are handled first, so a fault armed below only affects
  // frames that come after this moment.
  engine_.advance(nowUs);  // what the PC sent before this line comes first
  Faults& f = engine_.faults();
  if (Is(cmd, "pomoc", "help")) return helpText();
  if (Is(cmd, "stan", "state")) return state();
  if (Is(cmd, "naglowek", "header") || cmd == QStringLiteral("nagłówek"))
    return print::ReceiptText(engine_.model(), true);
  if (Is(cmd, "stopka", "footer")) return print::ReceiptText(engine_.model(), false);
  if (Is(cmd, "klawisze", "keys")) {
    bool ok = true;
    // With no argument the cashier is 0, which passes the range check; the help text describes
    // this as the keys of all cashiers.
    const int cashier = w.size() > 1 ? w[1].toInt(&ok) : 0;
    if (!ok || cashier < 0 || cashier > RegisterModel::kCashiersWithKeys)
      return QStringLiteral("Podaj numer kasjera 1..10.");
    return print::KeysHeld(engine_.model(), cashier);
  }
  if (Is(cmd, "koniec", "quit")) {
    quit_ = true;
    return QStringLiteral("Koniec pracy kasy.");
  }
  if (Is(cmd, "papier", "paper")) {
    // f refers to the engine's own Faults, so reading paperOut after the call gives the new state.
    // Putting paper back lets the engine finish a command it was holding for paper.
    engine_.setPaperOut(!f.paperOut, nowUs);
    return f.paperOut ? QStringLiteral("Brak papieru.") : QStringLiteral("Papier włożony.");
  }
  if (cmd == QLatin1String("crc")) {
    f.badChecksum.arm();
    return QStringLiteral("Następna odpowiedź ze złą sumą kontrolną.");
  }
  if (Is(cmd, "krotka", "short")) {
    f.shortAnswer.arm();
    return QStringLiteral("Następna odpowiedź ucięta.");
  }
  if (Is(cmd, "cisza", "silent")) {
    f.silence.arm();
    return QStringLiteral("Następne polecenie bez odpowiedzi.");
  }
  if (Is(cmd, "szum", "noise")) {
    // The flag only matters while the register is busy: repeated busy frames are then replaced by
    // noise bytes.
    f.lineNoise = !f.lineNoise;
    return f.lineNoise ? QStringLiteral("Zakłócenia na łączu zajętej kasy.")
                       : QStringLiteral("Łącze bez zakłóceń.");
  }
  if (Is(cmd, "niegotowa", "notready")) {
    // A missing N gives 1. A non-numeric N gives 0, and qMax turns that into 1, as it does any
    // negative number, so "notready x" makes one command not ready.
    const int n = w.size() > 1 ? w[1].toInt() : 1;
    f.notReadyFrames = qMax(1, n);
    return QStringLiteral("Kasa niegotowa dla %1 poleceń.").arg(f.notReadyFrames);
  }
  if (Is(cmd, "blad", "error") || cmd == QStringLiteral("błąd")) {
    bool ok = false;
    const int code = w.value(1).toInt(&ok);
    if (!ok || code < 0 || code > 255) return QStringLiteral("Podaj kod błędu 0..255.");
    // Armed for the very next command frame; the engine then answers that frame with this code
    // instead of carrying it out.
    f.error.arm(1, code);
    return QStringLiteral("Następne polecenie dostanie błąd %1.").arg(code);
  }
  if (Is(cmd, "sprzedaj", "sell")) {
    bool okPlu = false, okQty = false, okCashier = true;
    const int plu = w.value(1).toInt(&okPlu);
    // A decimal comma is accepted, so "0,5" becomes 0.5. A missing quantity is an empty string,
    // which makes okQty false.
    const double qty =
        QString(w.value(2)).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&okQty);
    const int cashier = w.size() > 3 ? w[3].toInt(&okCashier) : 1;
    if (!okPlu || !okQty || !okCashier || qty <= 0)
      return QStringLiteral("Użycie: sprzedaj PLU ILOŚĆ [KASJER]");
    // Rounds to the nearest whole quantity unit, so any part of a unit below one half is dropped.
    const qint64 tenThousandths = std::llround(qty * RegisterModel::kQuantityUnit);
    const int code = engine_.model().sell(plu, tenThousandths, cashier);
    // Only these three result codes get their own message; any other code falls through to the
    // sale message.
    if (code == 66) return QStringLiteral("Towar %1 nie istnieje.").arg(plu);
    if (code == 67)
      return QStringLiteral("Towar %1 sprzedaje się tylko w całych sztukach.").arg(plu);
    if (code == 86) return QStringLiteral("Kasjer %1 niezaprogramowany.").arg(cashier);
    // The record is read after the sale, so the sold value shown already includes this quantity.
    // The name is stored as CP1250 bytes and is decoded for display.
    const quint8* g = engine_.model().record(TableId::Goods, plu);
    const Layout& gl = layouts::GoodsRegister();
    return QStringLiteral("Sprzedano %1 x %2, razem sprzedaż %3.")
        .arg(print::Quantity(tenThousandths), cp1250::decode(GetText(gl, g, FieldId::Name)),
             print::Amount(GetField(gl, g, FieldId::SoldValue)));
  }
  // The command is echoed in its lowercased form.
  return QStringLiteral("Nieznane polecenie \"%1\" (wpisz pomoc).").arg(cmd);
}

// Sums the sold value of every goods record number from 1 to the table capacity, skipping numbers
// whose record is null.
QString ControlConsole::state() const {
  const RegisterModel& m = engine_.model();
  const Layout& gl = layouts::GoodsRegister();
  qint64 sales = 0;
  for (int n = 1; n <= TableOf(TableId::Goods).capacity; ++n)
    if (const quint8* g = m.record(TableId::Goods, n)) sales += GetField(gl, g, FieldId::SoldValue);
  const Faults& f = engine_.faults();
  QStringList lines;
  lines << QStringLiteral("Zegar kasy: %1")
               .arg(m.now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")))
        << QStringLiteral("Towary: %1, kasjerzy: %2, grupy: %3, opakowania: %4")
               .arg(m.count(TableId::Goods))
               .arg(m.count(TableId::Cashiers))
               .arg(m.count(TableId::Groups))
               .arg(m.count(TableId::Packaging))
        << QStringLiteral("Rabaty: %1, formy płatności: %2, waluty: %3")
               .arg(m.count(TableId::Discounts))
               .arg(m.count(TableId::PaymentForms))
               .arg(m.count(TableId::Currencies))
        << QStringLiteral("Sprzedaż razem: %1 %2")
               .arg(print::Amount(sales), QString::fromLatin1(m.baseCurrency))
        << QStringLiteral("Papier: %1")
               .arg(f.paperOut ? QStringLiteral("brak") : QStringLiteral("jest"))
        << QStringLiteral("NIP: %1").arg(QString::fromLatin1(m.nip));
  QStringList rates;
  for (int i = 0; i < RegisterModel::kPtuRates; ++i) {
    // Rate letters run from 'A', one letter per rate.
    const char letter = char('A' + i);
    const quint16 rate = m.ptuRate(letter);
    // The inactive and exempt values are shown as words; any other value is shown as an amount
    // followed by a percent sign.
    const QString shown = rate == RegisterModel::kRateInactive ? QStringLiteral("nieaktywna")
                          : rate == RegisterModel::kRateExempt ? QStringLiteral("zwolniona")
                                                               : print::Amount(rate) + u'%';
    rates << QStringLiteral("%1 %2").arg(QLatin1Char(letter)).arg(shown);
  }
  lines << QStringLiteral("Stawki PTU: %1").arg(rates.join(QStringLiteral(", ")));
  // The answer port is USB when usbDevice is 1. Otherwise it is the first COM port whose device
  // code is 0 (the PC), and USB when neither is.
  lines << QStringLiteral("Porty kasy: USB %1, COM A %2, COM B %3; odpowiada przez %4")
               .arg(m.usbDevice == 1 ? QStringLiteral("PC") : QStringLiteral("-"),
                    device(m.comADevice, m.comASpeed), device(m.comBDevice, m.comBSpeed),
                    m.usbDevice == 1    ? QStringLiteral("USB")
                    : m.comADevice == 0 ? QStringLiteral("COM A")
                    : m.comBDevice == 0 ? QStringLiteral("COM B")
                                        : QStringLiteral("USB"))
        << QStringLiteral("Tryb serwisowy: %1")
               .arg(m.serviceMode ? QStringLiteral("tak") : QStringLiteral("nie"));
  return lines.join(QLatin1Char('\n'));
}

}  // namespace sim
