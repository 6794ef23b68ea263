/*
 * Builds RTF in one pass: a fixed prologue that declares Windows-1250 and font 0, then each
 * paragraph in turn. A paragraph gets an alignment, a reset to the default Format and then its
 * runs, each preceded only by the control words its format changes. Each paragraph ends with \par,
 * and the outer closing brace ends the document.
 */
#include "editors/RtfWriter.h"

#include "platform/Cp1250.h"

namespace rtf {
namespace {

using rich_text::Align;
using rich_text::Format;

constexpr char kPrologue[] =
    "{\\rtf1\\ansi\\ansicpg1250\\deff0\\uc1"
    "{\\fonttbl{\\f0\\fmodern\\fprq1\\fcharset238 Courier New;}}\r\n";
constexpr int kUnicodeWrap = 65536;

// For example, byte 0xB9 becomes \'b9.
QByteArray Hex(quint8 b) {
  static const char digits[] = "0123456789abcdef";
  return QByteArray("\\'") + digits[b >> 4] + digits[b & 0xF];
}

// Control words that bring the format from one state to the other.
QByteArray Switch(const Format& from, const Format& to) {
  QByteArray out;
  if (from.bold != to.bold) out += to.bold ? "\\b" : "\\b0";
  if (from.italic != to.italic) out += to.italic ? "\\i" : "\\i0";
  if (from.underline != to.underline) out += to.underline ? "\\ul" : "\\ulnone";
  if (from.halfPoints != to.halfPoints) out += "\\fs" + QByteArray::number(to.halfPoints);
  return out;
}

QByteArray Text(const QString& text) {
  QByteArray out;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u == QChar::LineSeparator) {
      out += "\\line ";
    } else if (u == '\\' || u == '{' || u == '}') {
      out += '\\';
      out += char(u);
    } else if (u == '\t') {
      out += "\\tab ";
    } else if (u < 0x20) {
      continue;
    } else if (u < 0x80) {
      out += char(u);
    } else {
      // Signed 16-bit as RTF wants it, then the byte for readers without Unicode.
      const int n = u > 0x7FFF ? int(u) - kUnicodeWrap : int(u);
      const int b = cp1250::byteFor(u);
      out += "\\u" + QByteArray::number(n) + Hex(quint8(b < 0 ? cp1250::kReplacement : b));
    }
  }
  return out;
}

}  // namespace

QByteArray Write(const rich_text::Document& document) {
  QByteArray out(kPrologue);
  for (const rich_text::Paragraph& p : document) {
    out += p.align == Align::Centre  ? "\\pard\\qc"
           : p.align == Align::Right ? "\\pard\\qr"
                                     : "\\pard\\ql";
    Format current;
    // \plain\f0\fs20 puts each paragraph back at the default Format, so Switch always starts from
    // a known state.
    out += "\\plain\\f0\\fs" + QByteArray::number(current.halfPoints);
    // The first run always needs a space after \fs20. A later run needs one only when Switch wrote
    // words, e.g. "\b Ab" for bold text after normal.
    bool afterWord = true;
    for (const rich_text::Run& r : p.runs) {
      const QByteArray words = Switch(current, r.format);
      current = r.format;
      out += words;
      // A space ends the last control word, so text may start with a letter or digit.
      if (afterWord || !words.isEmpty()) out += ' ';
      out += Text(r.text);
      afterWord = false;
    }
    out += "\\par\r\n";
  }
  out += '}';
  return out;
}

}  // namespace rtf
