#pragma once

#include <QByteArray>
#include <QList>
#include <optional>

#include "editors/EditorSession.h"
#include "editors/RichText.h"
#include "link/Replies.h"

// What differs between the header and the footer editor, as data.
struct ReceiptTextMember {
  const char* caption;
  const char* heading;
  const char* openTitle;
  const char* saveTitle;
  int maxLines;
  int textBytes;  // text field of the block
  int offset;     // of the block in the image
  bool header;    // header: tall-line flags, long lines refused; footer: confirmation byte
};
extern const ReceiptTextMember kHeaderText;
extern const ReceiptTextMember kFooterText;

// The header and footer editors without their widgets: the editor's text to
// the register's block, storing and sending it, and RTF files.
class ReceiptTextEditor {
 public:
  static constexpr int kReplyWaitMs = 4400;
  static constexpr const char* kFilter = "Pliki tekstowe (*.rtf *.RTF)";
  static constexpr const char* kSuffix = "rtf";
  static constexpr qint64 kMaxFileBytes = 32 * 1024 * 1024;

  ReceiptTextEditor(const EditorSession& session, const ReceiptTextMember& member)
      : s_(session), m_(member) {}

  const ReceiptTextMember& member() const { return m_; }

  // The block for the text and the tall-line flags (header), or nothing when a
  // check refused it (message shown) or the user answered No.
  std::optional<QByteArray> Block(const rich_text::Document& text, const QList<bool>& tallLines);
  // "&Wyślij do kasy": the block stored in the image when a base is open (the
  // base marked modified when its bytes change), then sent and answered.
  // Nothing when the block was refused.
  std::optional<ReplyResult> Send(const rich_text::Document& text, const QList<bool>& tallLines,
                                  bool confirm);

  // The open dialog and the file read; nothing when cancelled or unreadable
  // (message shown).
  std::optional<rich_text::Document> Open();
  // The save dialog, the overwrite question and the file written whole or not
  // at all. True when saved.
  bool Save(const rich_text::Document& text);

 private:
  EditorSession s_;
  const ReceiptTextMember& m_;
};
