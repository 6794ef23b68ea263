#pragma once

#include <QColor>
#include <QString>
#include <array>

// The legends and colours of the register's 24 keys, as the overlay template
// prints them. Keys are numbered 1..24 row by row: four rows of five, then
// keys 21..23 and the wide key 24.
namespace keyboard_template {

inline constexpr int kKeys = 24;
inline constexpr int kMaxLine = 10;  // characters in one legend line
inline constexpr int kWideKey = 24;

enum class Line { Top = 0, Middle = 1, Bottom = 2 };
inline constexpr std::array<Line, 3> kLines{Line::Top, Line::Middle, Line::Bottom};

// Keys 4, 5, 10 and 15 show an arrow in place of their middle line, in the
// middle line's colour, and have no bottom line.
enum class Arrow { None, Right, Left, Up, Down };
Arrow ArrowOf(int key);
inline bool IsArrowKey(int key) {
  return ArrowOf(key) != Arrow::None;
}

struct Key {
  std::array<QString, 3> lines;
  std::array<QColor, 3> colors{QColor(Qt::black), QColor(Qt::black), QColor(Qt::black)};
  QColor background{Qt::white};

  QString& line(Line l) { return lines[size_t(l)]; }
  const QString& line(Line l) const { return lines[size_t(l)]; }
  QColor& color(Line l) { return colors[size_t(l)]; }
  const QColor& color(Line l) const { return colors[size_t(l)]; }
  bool operator==(const Key&) const = default;
};

struct Template {
  std::array<Key, kKeys> keys;

  Key& key(int n) { return keys[size_t(n - 1)]; }
  const Key& key(int n) const { return keys[size_t(n - 1)]; }
  bool operator==(const Template&) const = default;
};

// The register's own legends, black on white.
Template Defaults();

// What a key takes from the editor panel: its lines and colours; an arrow key
// takes only the top line as text (the arrow's colour is the middle colour).
void Commit(Template& t, int key, const Key& panel);
// "Kopiuj kolory na wszystkie klawisze": every key takes the panel's colours.
void CopyColors(Template& t, const Key& panel);

// How a screen reader names the key: "Klawisz 7: SYMBOLE / 7 / WALUTA".
QString SpokenName(int key, const Key& k);

// The template is kept between runs in this file beside the settings file.
inline constexpr char kFileName[] = "klawiatura.ini";
// The file's text (UTF-8) and back; a missing or bad value takes the default
// of its key and line.
QByteArray Encode(const Template& t);
Template Decode(const QByteArray& text);
// Defaults when the file is missing or unreadable.
Template Load(const QString& folder);
// False when the file could not be written; the old one then stays whole.
bool Save(const QString& folder, const Template& t);

}  // namespace keyboard_template
