/*
 * Encodes text as Code 128 in sets B and C, producing symbol values, a check value and a string of
 * dark and light modules. The module patterns are expanded once, on first use, from the width
 * table. Encode picks set C for runs of digits and set B for everything else, then derives
 * moduleSteps from kWidthBudget and the module count. DarkRuns and DarkModules describe the dark
 * span that Sheet::Bars draws.
 */
#include "printing/Code128.h"

namespace code128 {
namespace {

// Bar and space widths of each value, bar first, as the standard tables them.
constexpr const char* kWidths[] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312",  "132212",
    "221213", "221312", "231212", "112232", "122132", "122231", "113222", "123122",  "123221",
    "223211", "221132", "221231", "213212", "223112", "312131", "311222", "321122",  "321221",
    "312212", "322112", "322211", "212123", "212321", "232121", "111323", "131123",  "131321",
    "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331",  "132131",
    "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311",  "213131",
    "311123", "311321", "331121", "312113", "312311", "332111", "314111", "221411",  "431111",
    "111224", "111422", "121124", "121421", "141122", "141221", "112214", "112412",  "122114",
    "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",  "111242",
    "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211",  "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113",  "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232", "2331112",
};
// One entry for each value 0..kStop, with the stop last.
static_assert(std::size(kWidths) == kStop + 1);

// Each width digit becomes that many modules, dark and light in turn starting with dark: widths
// "3112" would give "1110100".
struct Patterns {
  QByteArray bits[kStop + 1];
  Patterns() {
    for (int v = 0; v <= kStop; ++v) {
      bool dark = true;
      for (const char* w = kWidths[v]; *w; ++w) {
        bits[v].append(*w - '0', dark ? '1' : '0');
        dark = !dark;
      }
    }
  }
};

// Built once, on first use. C++ runs this static's construction only once, even across threads.
const Patterns& Table() {
  static const Patterns table;
  return table;
}

bool IsDigit(QChar c) {
  return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

int DigitRun(const QString& text, qsizetype from) {
  qsizetype i = from;
  while (i < text.size() && IsDigit(text[i])) ++i;
  return int(i - from);
}

}  // namespace

// An out-of-range value gives an empty pattern, which adds no modules.
const char* Pattern(int value) {
  if (value < 0 || value > kStop) return "";
  return Table().bits[value].constData();
}

Symbol Encode(const QString& text) {
  Symbol out;
  // Empty text, or any character outside 0x20..0x7F, leaves the Symbol empty with moduleSteps 0,
  // so it draws no bars.
  if (text.isEmpty()) return out;
  for (QChar c : text)
    if (c.unicode() < 0x20 || c.unicode() > 0x7F) return out;

  // Set C is used from the start only when the text opens with 5 or more digits: "12345" encodes
  // as start C, 12, 34, Code B, then 5 in set B.
  bool setC = DigitRun(text, 0) >= 5;
  std::vector<int>& v = out.values;
  v.push_back(setC ? kStartC : kStartB);
  int pending = -1;  // first digit of a pair in set C, times ten
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (setC && pending < 0) {
      // Set C holds digit pairs only: a lone last digit or any other character
      // goes in set B.
      const bool nextIsDigit = i + 1 < text.size() && IsDigit(text[i + 1]);
      if (!IsDigit(c) || !nextIsDigit) {
        v.push_back(kCodeB);
        setC = false;
      }
    } else if (!setC) {
      // Set B turns to C only before an even run of 6 or more digits, so the run pairs up exactly:
      // "A1234567" stays in B for A and 1, then Code C, 23, 45, 67.
      const int run = DigitRun(text, i);
      if (run >= 6 && run % 2 == 0) {
        v.push_back(kCodeC);
        setC = true;
      }
    }
    if (setC) {
      const int d = c.unicode() - '0';
      if (pending < 0) {
        pending = d * 10;
      } else {
        v.push_back(pending + d);
        pending = -1;
      }
    } else {
      // A set B value is the character code less 32: space is 0 and 'A' is 33.
      v.push_back(c.unicode() - 32);
    }
  }

  // The start is weighted 1 and each later value by its position: start B 104 and 'A' 33 give 137
  // % 103 = 34.
  int check = v.front();
  for (size_t k = 1; k < v.size(); ++k) check += int(k) * v[k];
  v.push_back(check % 103);

  const QString quiet(kQuietModules, QLatin1Char('0'));
  out.modules = quiet;
  for (int value : v) out.modules += QLatin1String(Pattern(value));
  out.modules += QLatin1String(Pattern(kStop)) + quiet;
  // More than 20 symbols after the start leave no whole module: no bars.
  out.moduleSteps = kWidthBudget / int(out.modules.size());
  return out;
}

std::vector<Run> DarkRuns(const QString& modules) {
  std::vector<Run> runs;
  // Run starts count from the first dark module, so the leading quiet zone shifts nothing.
  const qsizetype first = modules.indexOf(QLatin1Char('1'));
  if (first < 0) return runs;
  for (qsizetype i = first; i < modules.size();) {
    if (modules[i] != QLatin1Char('1')) {
      ++i;
      continue;
    }
    qsizetype j = i;
    while (j < modules.size() && modules[j] == QLatin1Char('1')) ++j;
    runs.push_back({int(i - first), int(j - i)});
    i = j;
  }
  return runs;
}

// Light modules inside the span count: "0011010100" gives 6.
int DarkModules(const QString& modules) {
  const qsizetype first = modules.indexOf(QLatin1Char('1'));
  if (first < 0) return 0;
  return int(modules.lastIndexOf(QLatin1Char('1')) - first + 1);
}

}  // namespace code128
