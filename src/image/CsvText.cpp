/*
 * Writes and reads semicolon-separated text. Field and AppendLine build output lines as bytes, and
 * ReadRows splits decoded text back into rows, each tagged with the line it starts on.
 */
#include "image/CsvText.h"

namespace csv_text {

QByteArray Field(const QByteArray& bytes) {
  // For example, a"b is written as "a""b", and a;b becomes "a;b".
  const bool quote = bytes.contains(kSeparator) || bytes.contains('"') || bytes.contains('\r') ||
                     bytes.contains('\n');
  if (!quote) return bytes;
  QByteArray quoted;
  quoted.reserve(bytes.size() + 2);
  quoted.append('"');
  for (const char c : bytes) {
    quoted.append(c);
    if (c == '"') quoted.append('"');
  }
  quoted.append('"');
  return quoted;
}

void AppendLine(QByteArray& out, const QList<QByteArray>& fields) {
  for (qsizetype i = 0; i < fields.size(); ++i) {
    if (i > 0) out.append(kSeparator);
    out.append(Field(fields[i]));
  }
  out.append('\n');
}

bool Row::IsBlank() const {
  for (const QString& f : fields)
    if (!f.trimmed().isEmpty()) return false;
  return true;
}

std::vector<Row> ReadRows(QStringView text) {
  std::vector<Row> rows;
  Row row;
  QString field;
  int line = 1;
  row.line = 1;
  bool quoted = false;     // inside a quoted part
  bool fieldStart = true;  // nothing of this field read yet
  const qsizetype n = text.size();
  auto endRow = [&] {
    row.fields.append(field);
    rows.push_back(std::move(row));
    row = Row{};
    field.clear();
    fieldStart = true;
  };
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text[i];
    if (quoted) {
      if (c == u'"') {
        if (i + 1 < n && text[i + 1] == u'"') {
          field.append(u'"');
          ++i;
        } else {
          quoted = false;
        }
        continue;
      }
      // A line break inside quotes still advances the line count, with CR LF counted once at its
      // LF, so later rows report their true file line.
      if (c == u'\n' || (c == u'\r' && !(i + 1 < n && text[i + 1] == u'\n'))) ++line;
      field.append(c);
      continue;
    }
    // A quote opens quoting only at the start of a field; anywhere else it is kept as text. Text
    // after a closing quote joins the same field, so "ab"c reads as abc.
    if (c == u'"' && fieldStart) {
      quoted = true;
      fieldStart = false;
    } else if (c == QLatin1Char(kSeparator)) {
      row.fields.append(field);
      field.clear();
      fieldStart = true;
    } else if (c == u'\n' || c == u'\r') {
      // CR LF is consumed as a single line end.
      if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
      endRow();
      row.line = ++line;
    } else {
      field.append(c);
      fieldStart = false;
    }
  }
  // A last line without its line end still counts; an empty tail does not.
  if (!fieldStart || !field.isEmpty() || !row.fields.isEmpty() || quoted) endRow();
  return rows;
}

}  // namespace csv_text
