/*
 * Lists the seven tables the command-line tool can transfer. Each entry has its tool name, its
 * sync member (null for the goods) and a function that puts one record into a base. Goods are
 * written straight into the image; every other table goes through its editor's Add, which must
 * report the record as stored. Tests walk this list to run the same transfer for every table.
 */
#pragma once

#include <gtest/gtest.h>

#include "editors/CashierEditor.h"
#include "editors/CurrencyEditor.h"
#include "editors/DiscountEditor.h"
#include "editors/EditorSession.h"
#include "editors/GoodsGroupEditor.h"
#include "editors/PackagingEditor.h"
#include "editors/PaymentFormEditor.h"
#include "image/GoodsRecord.h"
#include "image/TDatabaseImage.h"
#include "sync/SyncMember.h"

// The seven tables as duna-cli names them, each with a way to put a record
// into a base as its editor does.
namespace sync_tables {

// A form holding only number and name; tables that need a value or symbol fill them in afterwards.
inline RecordForm Form(int n, const QString& name) {
  RecordForm f;
  f.number = QString::number(n);
  f.name = name;
  return f;
}

// Builds a fresh editor over the session for each record and asserts that Add stores it. A failed
// assertion returns only from Store, not from its caller.
template <class E>
void Store(const EditorSession& s, const RecordForm& f) {
  E e{s};
  ASSERT_EQ(e.Add(f).status, RecordEditor::AddResult::Status::Stored) << f.name.toStdString();
}

struct TableCase {
  const char* name;               // duna-cli's table name
  // Tests tell the goods case apart by this being null.
  const SyncMember& (*member)();  // null for the goods
  void (*put)(const EditorSession&, int n, const QString& name);
};

// Goods come first, and tests reach the goods table as kTables[0].
inline const TableCase kTables[] = {
    {"towary", nullptr,
     [](const EditorSession& s, int n, const QString& name) {
       GoodsRecord r;
       r.Number = quint16(n);
       r.Name = name;
       r.PtuLetter = 'A';
       // Price differs per record, for example 267 for number 17.
       r.Price = 250 + n;
       r.Group = 1;
       r.WholePieces = 1;
       ASSERT_TRUE(s.image.WriteGoodsRecord(r));
     }},
    {"kasjerzy", &sync_members::Cashiers,
     [](const EditorSession& s, int n, const QString& name) {
       Store<CashierEditor>(s, Form(n, name));
     }},
    {"rabaty", &sync_members::Discounts,
     [](const EditorSession& s, int n, const QString& name) {
       RecordForm f = Form(n, name);
       f.value = QStringLiteral("5");
       Store<DiscountEditor>(s, f);
     }},
    {"formy", &sync_members::PaymentForms,
     [](const EditorSession& s, int n, const QString& name) {
       Store<PaymentFormEditor>(s, Form(n, name));
     }},
    {"waluty", &sync_members::Currencies,
     [](const EditorSession& s, int n, const QString& name) {
       RecordForm f = Form(n, name);
       f.value = QStringLiteral("4,1567");
       // Symbol built from the number, for example S7X for 7, so each record gets a distinct
       // symbol.
       f.symbol = QStringLiteral("S%1X").arg(n);
       Store<CurrencyEditor>(s, f);
     }},
    {"opakowania", &sync_members::Packaging,
     [](const EditorSession& s, int n, const QString& name) {
       RecordForm f = Form(n, name);
       f.value = QStringLiteral("0,50");
       Store<PackagingEditor>(s, f);
     }},
    {"grupy", &sync_members::GoodsGroups,
     [](const EditorSession& s, int n, const QString& name) {
       Store<GoodsGroupEditor>(s, Form(n, name));
     }},
};

}  // namespace sync_tables
