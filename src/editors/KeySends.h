#pragma once

#include <QStringList>
#include <array>
#include <functional>

class TRegisterLink;

// The function keys ('O') and quick sale keys ('X') of a cashier go straight
// to the register; nothing is kept in the image. Pauses go through the link's
// clock.
namespace key_sends {

inline constexpr int kKeys = 10;
inline constexpr int kPauseMs = 650;
inline constexpr int kNumbers = 20;  // "Numer" list "1".."20"

// The lists of the two forms, in the order their positions are sent.
const QStringList& FunctionKeyNames();  // 23 reports, "Brak funkcji" first
const QStringList& QuickSaleNames();    // 8 sale functions, "Brak" first
const QStringList& QuickSaleKinds();    // "Kwotowy", "Procentowy"

// 'O' of one key with the function at list position; true when the register
// took it (Ok or Done), followed by a 650 ms pause.
bool SendFunctionKey(TRegisterLink& link, int cashier, int key, int position);

// A row of the quick sale keys form, as list positions.
struct QuickSaleRow {
  int function = 0;  // 0..7
  int kind = 0;      // 0 "Kwotowy", 1 "Procentowy"
  int number = 0;    // 0..19 for "1".."20"
};
// 'X' of one key; the register's error is shown. True as for 'O'.
bool SendQuickSaleKey(TRegisterLink& link, int cashier, int key, const QuickSaleRow& row);

// Keys 1..10 in order, stopping at the first that fails; between runs after
// each key. Returns the number of keys the register took.
int SendFunctionKeys(TRegisterLink& link, int cashier, const std::array<int, kKeys>& positions,
                     const std::function<void()>& between = {});
int SendQuickSaleKeys(TRegisterLink& link, int cashier, const std::array<QuickSaleRow, kKeys>& rows,
                      const std::function<void()>& between = {});

}  // namespace key_sends
