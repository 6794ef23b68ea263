#pragma once

#include <QByteArray>
#include <QList>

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

}  // namespace csv_text
