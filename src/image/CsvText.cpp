#include "image/CsvText.h"

namespace csv_text {

QByteArray Field(const QByteArray& bytes) {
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

}  // namespace csv_text
