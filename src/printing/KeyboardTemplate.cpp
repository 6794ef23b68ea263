/*
 * Keeps the legends and colours of the 24 register keys, builds the built-in set, applies edits
 * from a panel, names keys for a screen reader and converts the template to and from a UTF-8
 * INI-style text. Decode starts from Defaults and overwrites only the values it accepts, so a
 * missing, malformed or overlong entry keeps that key's default. Encode and Decode both skip
 * middle and bottom text for arrow keys but keep all three colours. Load returns Defaults when the
 * file cannot be opened or is over 1 MiB, and Save hands the encoded bytes to whole_file::Written.
 */
#include "printing/KeyboardTemplate.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include "platform/WholeFile.h"

namespace keyboard_template {

namespace {

// One row of kLegends as raw UTF-8 literals, which Defaults converts to QString.
struct Legend {
  const char* top;
  const char* middle;
  const char* bottom;
};

// Top, middle and bottom line of keys 1..24; arrow keys have no middle text.
constexpr Legend kLegends[kKeys] = {
    {"", "F3", "F8"},
    {"", "F4", "F9"},
    {"", "F5", "F10"},
    {"ILOŚĆ", "", ""},
    {"CENA", "", ""},
    {"", "F2", "F7"},
    {"SYMBOLE", "7", "WALUTA"},
    {"ABC", "8", "WPŁATA"},
    {"DEF", "9", "WYPŁATA"},
    {"A/a", "", ""},
    {"", "F1", "F6"},
    {"GHI", "4", "PŁATNOŚCI"},
    {"JKL", "5", "STORNO"},
    {"MNO", "6", "ANULUJ"},
    {"", "", ""},
    {"", "F", "FUNKCJE"},
    {"PQRS", "1", "RABAT"},
    {"TUV", "2", "NARZUT"},
    {"WXYZ", "3", "KAUCJA"},
    {"", "KOD", ""},
    {"", "C", ""},
    {"SPACJA", "0", "SZUFLADA"},
    {"", ",", "PAPIER"},
    {"", "RAZEM", ""},
};

// Names in the file, Latin letters only so any editor shows them.
constexpr const char* kTextNames[3] = {"Gorny", "Srodkowy", "Dolny"};
// Indexed by int(Line), like kTextNames. Arrow keys get all three colour entries because the arrow
// is drawn in the middle colour.
constexpr const char* kColorNames[3] = {"KolorGorny", "KolorSrodkowy", "KolorDolny"};
constexpr const char* kBackgroundName = "KolorTla";
// A section header is this word followed directly by the key number, as in "[Klawisz7]". Decode
// reads the number after qstrlen(kSection) characters.
constexpr const char* kSection = "Klawisz";

// Rejects a line longer than kMaxLine (10) QChars, or one holding a control character or a
// surrogate half. A legend with any character outside the BMP is therefore refused as a whole
// rather than cut short.
bool GoodText(const QString& text) {
  if (text.size() > kMaxLine) return false;
  for (const QChar c : text)
    if (c.category() == QChar::Other_Control || c.isSurrogate()) return false;
  return true;
}

// Only the form the file is written in: "#rrggbb".
QColor ParseColor(const QString& text) {
  // The pattern is static, so it is compiled once. It is anchored, so "#fff", "red" or an
  // eight-digit form give an invalid QColor, which Decode reads as "keep the default".
  static const QRegularExpression form(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
  return form.match(text).hasMatch() ? QColor::fromString(text) : QColor();
}

}  // namespace

// Only keys 4, 5, 10 and 15 are arrows. Any other number, including 0 and out-of-range values,
// gives None, so IsArrowKey(0) is false.
Arrow ArrowOf(int key) {
  switch (key) {
    case 4: return Arrow::Right;
    case 5: return Arrow::Left;
    case 10: return Arrow::Up;
    case 15: return Arrow::Down;
    default: return Arrow::None;
  }
}

// Colours and background come from Key's member initialisers; only the text is set here. kLegends
// is indexed n - 1 because keys are numbered from 1.
Template Defaults() {
  Template t;
  for (int n = 1; n <= kKeys; ++n) {
    const Legend& l = kLegends[n - 1];
    Key& k = t.key(n);
    k.line(Line::Top) = QString::fromUtf8(l.top);
    k.line(Line::Middle) = QString::fromUtf8(l.middle);
    k.line(Line::Bottom) = QString::fromUtf8(l.bottom);
  }
  return t;
}

// An out-of-range key is ignored. Colours and the top line are always copied; for an arrow key the
// middle and bottom lines keep the template's values.
void Commit(Template& t, int key, const Key& panel) {
  if (key < 1 || key > kKeys) return;
  Key& k = t.key(key);
  k.colors = panel.colors;
  k.background = panel.background;
  k.line(Line::Top) = panel.line(Line::Top);
  if (IsArrowKey(key)) return;
  k.line(Line::Middle) = panel.line(Line::Middle);
  k.line(Line::Bottom) = panel.line(Line::Bottom);
}

// Copies colours to all 24 keys and leaves every key's text as it is.
void CopyColors(Template& t, const Key& panel) {
  for (Key& k : t.keys) {
    k.colors = panel.colors;
    k.background = panel.background;
  }
}

// With the defaults, key 7 gives "Klawisz 7: SYMBOLE / 7 / WALUTA", key 4 gives "Klawisz 4: ILOŚĆ
// / strzałka w prawo" and key 15 gives "Klawisz 15: strzałka w dół". Empty lines are left out.
QString SpokenName(int key, const Key& k) {
  QStringList parts;
  if (!k.line(Line::Top).isEmpty()) parts << k.line(Line::Top);
  switch (ArrowOf(key)) {
    case Arrow::Right: parts << QStringLiteral("strzałka w prawo"); break;
    case Arrow::Left: parts << QStringLiteral("strzałka w lewo"); break;
    case Arrow::Up: parts << QStringLiteral("strzałka w górę"); break;
    case Arrow::Down: parts << QStringLiteral("strzałka w dół"); break;
    case Arrow::None:
      for (Line l : {Line::Middle, Line::Bottom})
        if (!k.line(l).isEmpty()) parts << k.line(l);
      break;
  }
  QString name = QStringLiteral("Klawisz %1").arg(key);
  // When no part has text, the name is just "Klawisz N" with no colon.
  if (!parts.isEmpty()) name += QStringLiteral(": ") + parts.join(QStringLiteral(" / "));
  return name;
}

// Writes one leading ";" comment line, then for each key a blank line and "[KlawiszN]". Default
// key 4 gives "Gorny=ILOŚĆ", three "Kolor...=#000000" lines and "KolorTla=#ffffff". Values are
// written unquoted and exactly as stored.
QByteArray Encode(const Template& t) {
  QString out = QStringLiteral("; Szablon klawiatury kasy (Wydruk klawiatury)\n");
  for (int n = 1; n <= kKeys; ++n) {
    const Key& k = t.key(n);
    out += QStringLiteral("\n[%1%2]\n").arg(QLatin1String(kSection)).arg(n);
    for (Line l : kLines) {
      // Arrow keys get no Srodkowy or Dolny line.
      if (IsArrowKey(n) && l != Line::Top) continue;
      out += QLatin1String(kTextNames[int(l)]) + QLatin1Char('=') + k.line(l) + QLatin1Char('\n');
    }
    for (Line l : kLines)
      out += QLatin1String(kColorNames[int(l)]) + QLatin1Char('=') +
             k.color(l).name(QColor::HexRgb) + QLatin1Char('\n');
    out += QLatin1String(kBackgroundName) + QLatin1Char('=') + k.background.name(QColor::HexRgb) +
           QLatin1Char('\n');
  }
  return out.toUtf8();
}

// Reads line by line, and key holds the number of the section being read. Lines before any valid
// section, lines under an unknown section and lines without '=' are ignored. A repeated entry
// overrides the earlier one.
Template Decode(const QByteArray& bytes) {
  Template t = Defaults();
  const QString text = QString::fromUtf8(bytes);
  int key = 0;  // 0: outside a key's section
  for (QString line : text.split(QLatin1Char('\n'))) {
    // Drops the '\r' so files with CRLF line ends parse the same.
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    if (line.startsWith(QLatin1Char('['))) {
      // Any line starting with '[' first ends the current section. Entries under a bad header such
      // as "[Klawisz25]" are then skipped instead of landing on the previous key. A header must
      // start in the first column.
      key = 0;
      const QString head = line.trimmed();
      if (!head.endsWith(QLatin1Char(']'))) continue;
      const QString name = head.mid(1, head.size() - 2);
      if (!name.startsWith(QLatin1String(kSection))) continue;
      bool ok = false;
      const int n = name.mid(int(qstrlen(kSection))).toInt(&ok);
      if (ok && n >= 1 && n <= kKeys) key = n;
      continue;
    }
    // Splits at the first '=', so a legend may itself contain '='.
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (key == 0 || eq < 0) continue;
    const QString name = line.left(eq).trimmed();
    // Legends may begin or end with spaces: the value is kept as written.
    const QString value = line.mid(eq + 1);
    Key& k = t.key(key);
    // The name is compared with every line's text key and colour key. Text is accepted only if
    // GoodText passes and, for an arrow key, only for the top line.
    for (Line l : kLines) {
      if (name == QLatin1String(kTextNames[int(l)]) && GoodText(value) &&
          !(IsArrowKey(key) && l != Line::Top))
        k.line(l) = value;
      if (name == QLatin1String(kColorNames[int(l)])) {
        // Colour values are trimmed, unlike legend text.
        const QColor c = ParseColor(value.trimmed());
        if (c.isValid()) k.color(l) = c;
      }
    }
    if (name == QLatin1String(kBackgroundName)) {
      const QColor c = ParseColor(value.trimmed());
      if (c.isValid()) k.background = c;
    }
  }
  return t;
}

Template Load(const QString& folder) {
  QFile f(QDir(folder).filePath(QString::fromLatin1(kFileName)));
  // A file far larger than any template is no template.
  constexpr qint64 kMaxBytes = 1 << 20;
  // A file that fails to open or is larger than 1 MiB yields Defaults.
  if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxBytes) return Defaults();
  // The read is capped too, in case the file grew after the size check.
  return Decode(f.read(kMaxBytes));
}

// Returns Written's result for klawiatura.ini in the given folder.
bool Save(const QString& folder, const Template& t) {
  return whole_file::Written(QDir(folder).filePath(QString::fromLatin1(kFileName)), Encode(t));
}

}  // namespace keyboard_template
