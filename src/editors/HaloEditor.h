#pragma once

#include <QByteArray>
#include <QStringList>
#include <optional>

#include "editors/EditorSession.h"
#include "link/Replies.h"

// The HALO table without its window: amounts 1..9 as the fields show them,
// stored in the image (entry 0 kept) and sent ('L').
class HaloEditor {
 public:
  static constexpr int kEntries = 9;
  static constexpr int kTextLength = 9;
  static constexpr int kReplyWaitMs = 1000;
  static constexpr const char* kBadFields = "Błędnie wypełnione pola!";
  static constexpr const char* kFileClosed = "     Plik zamknięty.     ";

  explicit HaloEditor(const EditorSession& session) : s_(session) {}

  // Fields 1..9: the image's entries, a new base's without a base.
  QStringList Load();
  // One field in hundredths ("." or ","), truncated toward zero; nothing when
  // it is no number or leaves the signed 32 bits of an entry.
  static std::optional<qint32> AmountOf(const QString& text);
  // Entries 1..9 as stored (36 bytes), or nothing when a field is refused.
  static std::optional<QByteArray> EntriesOf(const QStringList& texts);

  bool CanStore() const { return HasBase(s_.State()); }
  bool CanSend() const { return HasRegister(s_.State()); }

  // "Zapisz w bazie PC": false when refused (message shown) or without a base.
  bool Store(const QStringList& texts);
  // "Zapisz i wyślij do kasy": stored first with a base; refused fields send
  // nothing. The register's error is shown; nothing returned when no frame
  // went out.
  std::optional<ReplyResult> Send(const QStringList& texts);

 private:
  EditorSession s_;
};
