#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "editors/EditorSession.h"
#include "link/Replies.h"

// One line of the goods list: "  12. " + name (20) + " " + price (10) + " " + PTU letter.
struct QuickKeyGoodsRow {
  int number = 0;
  QString numberCell;  // "12."
  QString name;        // cut or padded to 20
  QString price;       // FormatAmount
  QString ptu;
  QString line() const;
};

// What the quick key editor does, without its widgets. It works on the
// image directly and keeps no copy of the table.
class QuickKeyEditor {
 public:
  static constexpr int kReplyWaitMs = 4400;
  static constexpr int kBetweenKeysMs = 300;
  static constexpr int kMaxQuantity = 999999;  // ten-thousandths
  static constexpr int kQuantityChars = 9;

  static constexpr const char* kRepaired =
      "Wykryto błąd bazy klawiszy szybkich! Klawisze szybkie zostały skasowane, a baza danych "
      "naprawiona.";
  static constexpr const char* kNoBaseToSend =
      "Brak otwartej bazy danych. Klawiszy szybkich nie można wysłać do kasy.";

  explicit QuickKeyEditor(const EditorSession& session) : s_(session) {}

  std::vector<QuickKeyGoodsRow> GoodsRows();
  // "n name" for a cashier in use, else "n".
  QStringList CashierItems();

  struct KeyView {
    QStringList lines;  // one per entry in use: name (at least 10) + " " + quantity
    bool closesReceipt = false;
  };
  // The ten keys of a cashier. A goods number above 2000 anywhere in them means
  // a damaged table: it is cleared, the base marked modified and the message
  // shown before the keys are read again.
  std::vector<KeyView> Keys(int cashier);

  struct DropResult {
    bool stored = false;
    bool focusQuantity = false;  // the quantity was refused
    QString quantityText;        // the field as it shows after the drop
  };
  DropResult Drop(int cashier, int key, const QString& goodsLine, const QString& quantityText,
                  bool closesReceipt);
  // Clears the entry shown on the key's line (0-based).
  bool Trash(int cashier, int key, int line);
  void SetClosesReceipt(int cashier, int key, bool on);

  // 'S' for one key; the answer read, "not ready" once more after 4,4 s.
  ReplyResult SendKey(int cashier, int key);
  // Keys 1..10 as one batch (record numbers 1..9, then 10 with bit 15), a
  // pause after each; stops at the first answer that is neither Ok nor Done.
  // between runs after each key, so the window can paint. Returns the last answer.
  ReplyResult SendAll(int cashier, const std::function<void()>& between = {});

  // "1,0000" form of a quantity in ten-thousandths.
  static QString QuantityText(qint64 tenThousandths);

 private:
  bool CanSend();

  EditorSession s_;
};
