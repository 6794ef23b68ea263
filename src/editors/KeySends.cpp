/*
 * Sends a cashier's function keys and quick sale keys to the register, one frame per key, and
 * reads each answer. The single-key senders flush input, send the frame, read the answer and pause
 * after an accepted answer. SendEach drives keys 1..10 through them and stops at the first key
 * that is not taken. The name lists supply the positions that the forms offer and send.
 */
#include "editors/KeySends.h"

#include "commands/UploadCommands.h"
#include "editors/RegisterAnswer.h"
#include "link/TRegisterLink.h"
#include "platform/Clock.h"

namespace key_sends {
namespace {

// Only Ok or Done counts as taken and is followed by the kPauseMs pause; any other answer returns
// false without a pause.
bool Taken(TRegisterLink& link, ReplyResult r) {
  if (r != ReplyOk && r != ReplyDone) return false;
  link.clock().sleep(kPauseMs);
  return true;
}

template <class Row, class Send>
int SendEach(const std::array<Row, kKeys>& rows, const std::function<void()>& between, Send send) {
  int taken = 0;
  for (int k = 1; k <= kKeys; ++k) {
    if (!send(k, rows[size_t(k - 1)])) break;
    ++taken;
    if (between) between();
  }
  return taken;
}

}  // namespace

const QStringList& FunctionKeyNames() {
  static const QStringList names = [] {
    QStringList l;
    // A name's index is the position sent for that function, so inserting a name shifts the value
    // of every later report.
    for (const char* n : {"Brak funkcji",
                          "Raport dobowy",
                          "Raport miesięczny (niezerujący)",
                          "Raport okresowy (niezerujący)",
                          "Raport towarów nieaktywnych (niezerujący)",
                          "Raport bazy z PTU (niezerujący)",
                          "Raport sprzedaży (niezerujący)",
                          "Raport kasjera (niezerujący)",
                          "Raport zmianowy (niezerujący)",
                          "Raport rabatów (niezerujący)",
                          "Raport opakowań (niezerujący)",
                          "Raport form płatności (niezerujący)",
                          "Raport grup towarowych (niezerujący)",
                          "Raport napisów stałych",
                          "Raport PTU",
                          "Raport klawiszy szybkich",
                          "Raport sprzedaży (zerujący)",
                          "Raport kasjera (zerujący)",
                          "Raport zmianowy (zerujący)",
                          "Raport rabatów (zerujący)",
                          "Raport opakowań (zerujący)",
                          "Raport form płatności (zerujący)",
                          "Raport grup towarowych (zerujący)"})
      l << QString::fromUtf8(n);
    return l;
  }();
  return names;
}

const QStringList& QuickSaleNames() {
  static const QStringList names = [] {
    QStringList l;
    for (const char* n :
         {"Brak", "Szybki rabat/narzut z bazy", "Szybkie storno", "Szybki rabat z ręki",
          "Szybki narzut z ręki", "Szybkie wpłaty form płatności", "Szybki zwrot opakowań",
          "Szybkie wydanie opakowań"})
      l << QString::fromUtf8(n);
    return l;
  }();
  return names;
}

const QStringList& QuickSaleKinds() {
  static const QStringList kinds{QStringLiteral("Kwotowy"), QStringLiteral("Procentowy")};
  return kinds;
}

bool SendFunctionKey(TRegisterLink& link, int cashier, int key, int position) {
  link.FlushInput();
  if (!SendCashierFunctionKey(link, cashier, key, position)) return false;
  // Function keys are answered through ReadReport and quick sale keys through Read, each waiting
  // kPauseMs.
  return Taken(link, register_answer::ReadReport(link, kPauseMs));
}

bool SendQuickSaleKey(TRegisterLink& link, int cashier, int key, const QuickSaleRow& row) {
  link.FlushInput();
  // The number list position is sent plus one, so position 0 sends 1 and position 19 sends 20.
  if (!::SendQuickSaleKey(link, cashier, key, row.function, row.kind, row.number + 1)) return false;
  return Taken(link, register_answer::Read(link, kPauseMs));
}

int SendFunctionKeys(TRegisterLink& link, int cashier, const std::array<int, kKeys>& positions,
                     const std::function<void()>& between) {
  return SendEach(positions, between, [&](int key, int position) {
    return SendFunctionKey(link, cashier, key, position);
  });
}

int SendQuickSaleKeys(TRegisterLink& link, int cashier, const std::array<QuickSaleRow, kKeys>& rows,
                      const std::function<void()>& between) {
  return SendEach(rows, between, [&](int key, const QuickSaleRow& row) {
    return SendQuickSaleKey(link, cashier, key, row);
  });
}

}  // namespace key_sends
