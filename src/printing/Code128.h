#pragma once

#include <QString>
#include <vector>

// Code 128 (sets B and C) as the barcode labels print it.
namespace code128 {

inline constexpr int kStartB = 104;
inline constexpr int kStartC = 105;
inline constexpr int kCodeB = 100;
inline constexpr int kCodeC = 99;
inline constexpr int kQuietModules = 10;  // light modules on each side
inline constexpr int kStepPixels = 10;    // printer pixels in one step of a module
inline constexpr int kWidthBudget = 284;  // module width = this / modules (integer)

struct Symbol {
  // Start, the symbols after it (data and code changes) and the check symbol;
  // empty when the text holds a character outside 0x20..0x7F or nothing.
  std::vector<int> values;
  // '1' dark, '0' light: quiet zone, start, symbols, check, stop, quiet zone.
  QString modules;
  // Steps of kStepPixels in one module; 0 draws no bars (too many symbols).
  int moduleSteps = 0;

  int SymbolsAfterStart() const { return values.empty() ? 0 : int(values.size()) - 2; }
  bool HasBars() const { return moduleSteps > 0; }
};

// The 11 modules of value 0..105, or the 13 of the stop pattern for 106.
const char* Pattern(int value);
inline constexpr int kStop = 106;

Symbol Encode(const QString& text);

// One run of dark modules: where it starts (in modules, 0 = the first dark
// module) and how many modules it holds.
struct Run {
  int start = 0;
  int length = 0;
};
std::vector<Run> DarkRuns(const QString& modules);
// Modules from the first dark one to the last, both included.
int DarkModules(const QString& modules);

}  // namespace code128
