#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

// The one CSV writer of the program (table export and the sales file): fields
// are Windows-1250 bytes separated by ';', a line ends with a single LF. A
// field holding ';', '"', CR or LF is put in quotes with '"' doubled inside,
// so a spreadsheet reads it back whole; every other field is written as it is.
namespace csv_text {

inline constexpr char kSeparator = ';';

QByteArray Field(const QByteArray& bytes);

// Appends the fields joined by ';' and a closing LF. A trailing empty field
// gives the trailing ';' some heading lines carry.
void AppendLine(QByteArray& out, const QList<QByteArray>& fields);

// The reading side, over text already decoded: what the writer writes and
// what a spreadsheet saves back. A line ends with LF, CR LF or a lone CR; a
// field in quotes may hold ';', line breaks and '""' for '"'.
struct Row {
  int line = 0;  // 1-based line of the file on which the row starts
  QStringList fields;

  // Nothing but separators and spaces.
  bool IsBlank() const;
};
std::vector<Row> ReadRows(QStringView text);

}  // namespace csv_text
