/*
 * Builds the CSV text for one table spec. It holds the title line, the headings line, then one
 * semicolon-separated row per slot from 1 to lastSlot. Each field is a fixed value picked by its
 * column's kind, and the whole text is returned as UTF-8.
 */
#pragma once

// CSV files whose every slot is filled, each value within its column's rule:
// what the export and import benchmarks read and write.
#include <QString>
#include <QStringList>

#include "printing/TableExchange.h"

inline QByteArray FullTableCsv(const table_exchange::TableSpec& table) {
  namespace te = table_exchange;

  QString text =
      QString::fromUtf8(table.title) + QLatin1Char('\n') + table.Headings() + QLatin1Char('\n');
  for (int n = 1; n <= table.lastSlot; ++n) {
    QStringList fields;
    for (const te::Column& c : table.columns) {
      switch (c.kind) {
        case te::ColumnKind::Number: fields << QString::number(n); break;
        case te::ColumnKind::Text: fields << QStringLiteral("Rekord %1").arg(n); break;
        case te::ColumnKind::Password: fields << QString(); break;
        case te::ColumnKind::Amount: fields << QStringLiteral("1,00"); break;
        // Integer columns take the column's minimum, which keeps them within its range.
        case te::ColumnKind::Integer: fields << QString::number(c.min); break;
        case te::ColumnKind::Ptu: fields << QStringLiteral("A"); break;
        // Barcodes are 5900000000000 + n, so slot 3 gives 5900000000003: thirteen digits, distinct
        // per slot.
        case te::ColumnKind::Barcode: fields << QString::number(5900000000000LL + n); break;
        case te::ColumnKind::Rate: fields << QStringLiteral("4,1234"); break;
      }
    }
    text += fields.join(QLatin1Char(';')) + QLatin1Char('\n');
  }
  return text.toUtf8();
}
