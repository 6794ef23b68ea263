#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

#include "editors/EditorSession.h"
#include "link/Replies.h"
#include "platform/Prompts.h"

// One letter's row of the VAT rates form: its radio choice and its edit text.
struct PtuRow {
  enum class Kind { Taxed, Exempt, Inactive };
  Kind kind = Kind::Inactive;
  QString text = QStringLiteral("0.00");
  bool operator==(const PtuRow&) const = default;
};

// The seven VAT rates A..G without their window: the rows shown for a block,
// the block for the rows, storing it in the image and sending it ('P').
class PtuRatesEditor {
 public:
  static constexpr int kLetters = 7;
  static constexpr int kTextLength = 6;
  static constexpr int kRecordSize = 3;
  static constexpr int kBlockSize = kLetters * kRecordSize;
  static constexpr quint16 kInactive = 0xFFFE;
  static constexpr quint16 kExempt = 0xFFFF;
  static constexpr qint64 kMaxRate = 9999;
  static constexpr int kReplyWaitMs = 2000;

  static constexpr const char* kBadFields = "Błędnie wypełnione pola!";
  static constexpr const char* kStored = "Zapisano stawki PTU.";
  static constexpr const char* kBadFrame = "Ramka niepoprawna.";
  static constexpr const char* kBadSequence = "Błąd kolejnosci ramek.";
  static constexpr const char* kNotConfirmed = "Kasa nie potwierdziła zapisu stawek PTU.";
  static constexpr const char* kFileClosed = "     Plik zamknięty.     ";

  using Rows = std::array<PtuRow, kLetters>;

  explicit PtuRatesEditor(const EditorSession& session) : s_(session) {}

  // The block the form shows: the image's with a base, a new base's without
  // (the working copy is closed then).
  QByteArray StoredBlock();
  // Rows set from a block; a record of another value leaves its row as it was.
  static Rows RowsOf(const QByteArray& block, Rows rows = {});
  // The block for the rows, or nothing when a taxed text is no rate 0..99,99.
  static std::optional<QByteArray> BlockOf(const Rows& rows);
  // One taxed text ("." or ","), in hundredths of a percent; exact, and
  // checked before it is narrowed to 16 bits.
  static std::optional<quint16> RateOf(const QString& text);

  bool CanStore() const { return HasBase(s_.State()); }
  bool CanSend() const { return HasRegister(s_.State()); }

  // "&Zapisz w bazie PC": the block written and the base marked modified; the
  // rows as the image now holds them. Nothing when refused (message shown) or
  // when there is no base.
  std::optional<Rows> Store(const Rows& rows);
  // "&Wyślij do kasy". With a base the rows are stored first and the image's
  // block is sent even when they were refused; without one the checked rows
  // are sent, and refused rows send nothing. The answer is shown; nothing is
  // returned when no frame went out. *shown gets the rows to show afterwards.
  std::optional<ReplyResult> Send(const Rows& rows, bool confirm, Rows* shown = nullptr);

 private:
  void Show(const char* text, PromptIcon icon = PromptIcon::Warning);
  EditorSession s_;
};
