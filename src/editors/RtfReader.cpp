/*
 * Parses RTF bytes in one pass into a rich_text::Document. Reader::step takes one token at a time.
 * Braces push or pop a Group that copies the enclosing one, so changes made inside braces end with
 * them. Control words and symbols go to apply, which changes the innermost group or emits text.
 * Bytes are decoded through the code page named by the current font's charset or by \ansicpg. Any
 * failure flag makes Read return nothing.
 */
#include "editors/RtfReader.h"

#include <QHash>
#include <QSet>
#include <array>

#include "platform/Cp1250.h"

namespace rtf {
namespace {

using rich_text::Align;
using rich_text::Format;

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; the free bytes keep
// their C1 value.
constexpr std::array<char16_t, 32> k1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98
};

// Unsupported makes any byte from 0x80 up fail the whole read.
enum class CodePage { Cp1250, Cp1252, Unsupported };

// This differs from rich_text's normal 20, so text with no \fs reads back at 24 half-points, which
// is still below the double-size threshold.
constexpr int kDefaultHalfPoints = 24;  // RTF's 12 pt
constexpr int kMaxHalfPoints = 3276;
constexpr int kMaxWordLetters = 32;
// Digits past the tenth are consumed but ignored, which keeps the parameter well inside qint64.
constexpr int kMaxParameterDigits = 10;
constexpr int kMaxUnicodeSkip = 255;
constexpr int kCharsetAnsi = 0;
constexpr int kCharsetDefault = 1;
constexpr int kCharsetEastEurope = 238;

// Skip drops everything in its group and, through the copy made on '{', in every group nested
// inside it; FontTable only records charsets.
enum class Destination { Text, FontTable, Skip };

struct Group {
  Format format{false, false, false, kDefaultHalfPoints};
  Align align = Align::Left;
  int font = -1;
  int definingFont = -1;  // inside the font table
  int unicodeSkip = 1;    // \uc
  Destination destination = Destination::Text;
};

// These control words open groups that never hold body text; apply turns the group's destination
// to Skip on meeting one.
const QSet<QByteArray>& SkippedDestinations() {
  static const QSet<QByteArray> s{"colortbl",
                                  "stylesheet",
                                  "info",
                                  "pict",
                                  "header",
                                  "headerl",
                                  "headerr",
                                  "headerf",
                                  "footer",
                                  "footerl",
                                  "footerr",
                                  "footerf",
                                  "footnote",
                                  "listtable",
                                  "listoverridetable",
                                  "rsidtbl",
                                  "latentstyles",
                                  "themedata",
                                  "colorschememapping",
                                  "datastore",
                                  "xmlnstbl",
                                  "filetbl",
                                  "revtbl",
                                  "object",
                                  "fldinst",
                                  "nonshppict",
                                  "generator",
                                  "template"};
  return s;
}

bool UnderlineOn(const QByteArray& w) {
  static const QSet<QByteArray> s{"ul",       "uld",       "uldash",     "uldashd",   "uldashdd",
                                  "uldb",     "ulhwave",   "ulldash",    "ulth",      "ulthd",
                                  "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave",
                                  "ulw",      "ulwave"};
  return s.contains(w);
}

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

class Reader {
 public:
  explicit Reader(const QByteArray& data) : d_(data) {}

  // The data must start with "{\rtf" and close its outer group; bytes after that closing brace are
  // never read. An open paragraph with runs is kept even without \par, while the empty one left
  // after a final \par is dropped.
  std::optional<rich_text::Document> run() {
    if (!d_.startsWith("{\\rtf")) return std::nullopt;
    while (pos_ < d_.size() && !failed_ && !finished_) step();
    if (failed_ || !finished_) return std::nullopt;
    if (!current_.runs.isEmpty()) endParagraph();
    return doc_;
  }

 private:
  Group& g() { return stack_[size_t(depth_ - 1)]; }

  void step() {
    const char c = d_[pos_];
    if (c == '{') {
      ++pos_;
      skipChars_ = 0;
      // The fixed stack_ holds kMaxDepth groups; one more level fails the read.
      if (depth_ == kMaxDepth) {
        failed_ = true;
        return;
      }
      stack_[size_t(depth_)] = depth_ > 0 ? g() : Group{};
      ++depth_;
      return;
    }
    if (c == '}') {
      ++pos_;
      skipChars_ = 0;
      if (depth_ == 0) {
        failed_ = true;
        return;
      }
      // The outer group's closing brace ends the document; its paragraph
      // properties are those the last paragraph had.
      if (depth_ == 1) {
        current_.align = g().align;
        finished_ = true;
      }
      --depth_;
      return;
    }
    if (c == '\\') {
      controlWord();
      return;
    }
    ++pos_;
    // Line ends are neither text nor fallback characters, so they are passed over even while
    // skipChars_ is counting.
    if (c == '\r' || c == '\n') return;
    if (depth_ == 0) {
      failed_ = true;  // text outside every group
      return;
    }
    if (skipChars_ > 0) {
      --skipChars_;
      return;
    }
    if (c == '\t')
      text(QStringLiteral(" "));
    else if (quint8(c) >= 0x20)
      byte(quint8(c));
  }

  // Reads letters, an optional '-', digits and one delimiting space. For example, "\fs40 Hi" gives
  // word fs and parameter 40, and text resumes at H; "\b0" gives parameter 0, which apply reads as
  // off.
  void controlWord() {
    ++pos_;  // the backslash
    if (pos_ >= d_.size()) {
      failed_ = true;
      return;
    }
    const char c = d_[pos_];
    if (!IsLetter(c)) {
      controlSymbol(c);
      return;
    }
    const qsizetype start = pos_;
    while (pos_ < d_.size() && IsLetter(d_[pos_]) && pos_ - start < kMaxWordLetters) ++pos_;
    const QByteArray word = d_.mid(start, pos_ - start);
    bool hasParameter = false;
    bool negative = false;
    qint64 parameter = 0;
    if (pos_ < d_.size() && d_[pos_] == '-') {
      negative = true;
      ++pos_;
    }
    int digits = 0;
    while (pos_ < d_.size() && IsDigit(d_[pos_])) {
      if (digits++ < kMaxParameterDigits) parameter = parameter * 10 + (d_[pos_] - '0');
      hasParameter = true;
      ++pos_;
    }
    if (negative) parameter = -parameter;
    if (pos_ < d_.size() && d_[pos_] == ' ') ++pos_;
    // The jump over \bin's N bytes counts as at most one fallback character. It fails when N is
    // missing, negative or past the end of the data.
    if (word == "bin") {
      // Raw bytes follow; none of them is RTF.
      if (!hasParameter || parameter < 0 || parameter > d_.size() - pos_) {
        failed_ = true;
        return;
      }
      pos_ += parameter;
      if (skipChars_ > 0) --skipChars_;
      return;
    }
    // A control word read while fallback characters are still owed is itself one of them, and it
    // is dropped.
    if (skipChars_ > 0) {
      --skipChars_;
      return;
    }
    if (depth_ == 0) {
      failed_ = true;
      return;
    }
    apply(word, hasParameter, parameter);
  }

  // For \'hh both hex digits are consumed before the fallback check, so a skipped \'hh is skipped
  // whole; "\'b9" yields byte 0xB9.
  void controlSymbol(char c) {
    ++pos_;
    if (c == '\'') {
      if (pos_ + 2 > d_.size()) {
        failed_ = true;
        return;
      }
      const int hi = HexValue(d_[pos_]), lo = HexValue(d_[pos_ + 1]);
      pos_ += 2;
      if (hi < 0 || lo < 0) {
        failed_ = true;
        return;
      }
      if (skipChars_ > 0) {
        --skipChars_;
        return;
      }
      byte(quint8(hi * 16 + lo));
      return;
    }
    if (skipChars_ > 0) {
      --skipChars_;
      return;
    }
    if (depth_ == 0) {
      failed_ = true;
      return;
    }
    switch (c) {
      case '\\':
      case '{':
      case '}': text(QString(QLatin1Char(c))); break;
      case '~': text(QStringLiteral(" ")); break;
      case '_': text(QStringLiteral("-")); break;
      // This marks the whole group Skip at once, whatever destination word follows.
      case '*': g().destination = Destination::Skip; break;
      case '\r':
      // A backslash before a line end acts as \par.
      case '\n': paragraph(); break;
      default: break;  // \- optional hyphen, \| \: index marks
    }
  }

  void apply(const QByteArray& w, bool hasParameter, qint64 p) {
    Group& s = g();
    if (s.destination == Destination::Skip) return;
    if (w == "fonttbl") {
      s.destination = Destination::FontTable;
      return;
    }
    if (SkippedDestinations().contains(w)) {
      s.destination = Destination::Skip;
      return;
    }
    // \b and \b1 switch on; \b0 switches off.
    const bool on = !hasParameter || p != 0;
    // Inside the font table only \f and \fcharset count: "{\f0\fcharset238 Courier New;}" records
    // charset 238 for font 0. The name is dropped because text() emits only in Text destinations.
    if (s.destination == Destination::FontTable) {
      if (w == "f") s.definingFont = int(p);
      if (w == "fcharset" && s.definingFont >= 0) charsets_[s.definingFont] = int(p);
      return;
    }
    // \pard resets only alignment and \plain only the format. \qj and \qd read as Left, and \fs
    // without a positive parameter returns to 24 half-points.
    if (w == "ansicpg")
      ansiCodePage_ = p == 1250   ? CodePage::Cp1250
                      : p == 1252 ? CodePage::Cp1252
                                  : CodePage::Unsupported;
    else if (w == "mac" || w == "pc" || w == "pca")
      ansiCodePage_ = CodePage::Unsupported;
    else if (w == "deff")
      defaultFont_ = int(p);
    else if (w == "f")
      s.font = int(p);
    else if (w == "par")
      paragraph();
    else if (w == "line")
      text(QString(QChar::LineSeparator));
    else if (w == "tab" || w == "cell")
      text(QStringLiteral(" "));
    else if (w == "row")
      paragraph();
    else if (w == "pard")
      s.align = Align::Left;
    else if (w == "plain")
      s.format = Format{false, false, false, kDefaultHalfPoints};
    else if (w == "b")
      s.format.bold = on;
    else if (w == "i")
      s.format.italic = on;
    else if (w == "ul0" || w == "ulnone")
      s.format.underline = false;
    else if (UnderlineOn(w))
      s.format.underline = on;
    else if (w == "fs")
      s.format.halfPoints =
          hasParameter && p > 0 ? int(qMin<qint64>(p, kMaxHalfPoints)) : kDefaultHalfPoints;
    else if (w == "ql" || w == "qj" || w == "qd")
      s.align = Align::Left;
    else if (w == "qc")
      s.align = Align::Centre;
    else if (w == "qr")
      s.align = Align::Right;
    else if (w == "uc")
      s.unicodeSkip = int(qBound(qint64(0), p, qint64(kMaxUnicodeSkip)));
    else if (w == "u")
      unicode(p);
    else if (w == "emdash")
      text(QString(QChar(0x2014)));
    else if (w == "endash")
      text(QString(QChar(0x2013)));
    else if (w == "bullet")
      text(QString(QChar(0x2022)));
    else if (w == "lquote")
      text(QString(QChar(0x2018)));
    else if (w == "rquote")
      text(QString(QChar(0x2019)));
    else if (w == "ldblquote")
      text(QString(QChar(0x201C)));
    else if (w == "rdblquote")
      text(QString(QChar(0x201D)));
  }

  void unicode(qint64 n) {
    // Signed 16-bit in the file: a negative value is the code unit minus 65536.
    if (n < 0) n += 65536;
    if (n > 0 && n <= 0xFFFF) text(QString(QChar(char16_t(n))));
    skipChars_ = g().unicodeSkip;
  }

  // The group's \f, or else \deff, picks the font, and that font's \fcharset decides the page. No
  // charset or 1 defers to ansiCodePage_ (1252 until \ansicpg, \mac, \pc or \pca change it), 238
  // gives Windows-1250, 0 gives Windows-1252, and any other value fails on the next non-ASCII
  // byte.
  CodePage codePage() {
    const int font = g().font >= 0 ? g().font : defaultFont_;
    const auto it = charsets_.constFind(font);
    if (it == charsets_.constEnd() || *it == kCharsetDefault) return ansiCodePage_;
    if (*it == kCharsetEastEurope) return CodePage::Cp1250;
    if (*it == kCharsetAnsi) return CodePage::Cp1252;
    return CodePage::Unsupported;
  }

  // The destination is tested before the code page, so non-ASCII bytes in a font table or skipped
  // group never fail the read.
  void byte(quint8 b) {
    if (g().destination != Destination::Text) return;
    if (b < 0x80) {
      text(QString(QLatin1Char(char(b))));
      return;
    }
    switch (codePage()) {
      case CodePage::Cp1250: text(cp1250::decode(reinterpret_cast<const char*>(&b), 1)); return;
      case CodePage::Cp1252:
        // k1252 covers only 0x80..0x9F and is indexed from 0x80; from 0xA0 up the byte is its own
        // code point.
        text(QString(QChar(b < 0xA0 ? k1252[size_t(b - 0x80)] : char16_t(b))));
        return;
      case CodePage::Unsupported: failed_ = true; return;
    }
  }

  // Append merges the text into the last run while the group's format is unchanged.
  void text(const QString& t) {
    if (g().destination != Destination::Text) return;
    rich_text::Append(current_, t, g().format);
  }

  // Alignment is taken when the paragraph ends, so the group's last \q word before \par sets it
  // for the whole paragraph.
  void paragraph() {
    if (g().destination != Destination::Text) return;
    current_.align = g().align;
    endParagraph();
  }

  void endParagraph() {
    doc_.append(current_);
    current_ = rich_text::Paragraph{};
  }

  // The data is held by reference; Read builds and runs the Reader in one expression, so the data
  // outlives it.
  const QByteArray& d_;
  qsizetype pos_ = 0;
  std::array<Group, kMaxDepth> stack_{};
  int depth_ = 0;
  bool failed_ = false;
  bool finished_ = false;
  int skipChars_ = 0;
  CodePage ansiCodePage_ = CodePage::Cp1252;
  int defaultFont_ = 0;
  // Maps font number to \fcharset value and is filled only inside the font table; a later entry
  // for the same number overwrites the earlier one.
  QHash<int, int> charsets_;
  rich_text::Document doc_;
  rich_text::Paragraph current_;
};

}  // namespace

std::optional<rich_text::Document> Read(const QByteArray& data) {
  return Reader(data).run();
}

}  // namespace rtf
