/*
 * The logic shared by the record editors, working on fixed-size slots of one table in the database
 * image. A slot's first byte holds its number, and zero marks it empty. Rows and FirstFree read
 * slots to fill the grid and prefill a free number. Add runs the required-field, character-set and
 * member-specific checks before writing Encode's bytes. Delete zero-fills a slot, and Send uploads
 * one used slot and then reads the register's answer. Members supply cells, checks, record bytes
 * and the upload through the virtual methods.
 */
#include "editors/RecordEditor.h"

#include <algorithm>

#include "image/FieldText.h"
#include "image/TDatabaseImage.h"
#include "link/Replies.h"
#include "link/TRegisterLink.h"
#include "platform/Cp1250.h"
#include "platform/Prompts.h"

RecordEditor::RecordEditor(const EditorSession& session, const EditorTraits& traits)
    : s_(session), t_(traits) {}

void RecordEditor::Show(const QString& text) {
  s_.prompts.showMessage(text, {}, PromptIcon::Warning);
}

bool RecordEditor::LoadsOnShow() const {
  return t_.loadsInEveryState || HasBase(s_.State());
}

QByteArray RecordEditor::Slot(int number) {
  // A number outside the table reads as an all-zero record, so callers see it as empty without the
  // image being read.
  if (!t_.table.holds(number)) return QByteArray(t_.table.recordSize, '\0');
  return s_.image.ReadBytes(t_.table.recordOffset(number), t_.table.recordSize);
}

bool RecordEditor::SlotUsed(int number) {
  return t_.table.holds(number) && s_.image.ReadByte(t_.table.recordOffset(number)) != 0;
}

std::vector<EditorRow> RecordEditor::Rows() {
  std::vector<EditorRow> rows;
  for (int n = 1; n <= t_.listed; ++n) {
    const QByteArray slot = Slot(n);
    // The first byte is both the used mark and the row's number; an empty slot leaves no row, so
    // grid rows are not slot positions.
    if (quint8(slot[0]) == 0) continue;
    rows.push_back({quint8(slot[0]), Cells(slot)});
  }
  return rows;
}

std::optional<int> RecordEditor::FirstFree() {
  for (int n = t_.freeFirst; n <= t_.freeLast; ++n)
    if (!SlotUsed(n)) return n;
  return std::nullopt;
}

std::optional<int> RecordEditor::Integer(const QString& text) {
  bool ok = false;
  const int v = text.toInt(&ok);
  // Surrounding spaces are refused: "5" gives 5, while " 5" and "5 " give nothing.
  if (!ok || text.trimmed() != text) return std::nullopt;
  return v;
}

bool RecordEditor::AllSpaces(const QString& text, int width) {
  // Padding makes an empty text count as all spaces. A text longer than width is not cut, so all
  // of it is checked.
  const QString padded = text.leftJustified(width, QLatin1Char(' '));
  return std::all_of(padded.begin(), padded.end(), [](QChar c) { return c == QLatin1Char(' '); });
}

bool RecordEditor::NameTaken(const QString& name, int slotCount, int nameAt, int width) {
  // Both sides are padded to width, so "ABC" matches a stored "ABC" followed by spaces.
  const QString key = name.leftJustified(width, QLatin1Char(' '));
  for (int n = 1; n <= slotCount; ++n) {
    const QByteArray slot = Slot(n);
    const QString stored = cp1250::decodeField(slot.constData() + nameAt, width)
                               .leftJustified(width, QLatin1Char(' '));
    if (stored == key) return true;
  }
  return false;
}

RecordEditor::AddResult RecordEditor::Add(const RecordForm& form) {
  AddResult out;
  out.markers = Missing(form);
  if (out.markers != 0) {
    out.status = AddResult::Status::MissingFields;
    return out;
  }
  // The window refuses these as they are typed; text from elsewhere is refused
  // here rather than stored with '?' in their place.
  for (const QString* text : {&form.name, &form.symbol, &form.password}) {
    if (const QString foreign = field_text::UnmappableMessage(*text); !foreign.isEmpty()) {
      Show(foreign);
      out.status = AddResult::Status::Refused;
      return out;
    }
  }
  if (const auto message = Check(form, out)) {
    Show(*message);
    out.status = AddResult::Status::Refused;
    return out;
  }
  // This test comes after every check, so bad input still gets its message when no base is open.
  if (t_.writesOnlyWithBase && !HasBase(s_.State())) {
    out.status = AddResult::Status::Ignored;
    return out;
  }
  const int n = NumberOf(form);
  // The grid reloads even when the write fails, so it shows what the image really holds.
  out.reload = true;
  if (s_.image.Failed() || !t_.table.holds(n) ||
      !s_.image.WriteBytes(t_.table.recordOffset(n), Encode(form, n))) {
    Show(QString::fromUtf8(kFileClosed));
    out.status = AddResult::Status::NotStored;
    return out;
  }
  s_.MarkModified();
  out.status = AddResult::Status::Stored;
  out.focus = Focus::Name;
  return out;
}

bool RecordEditor::Delete(int number) {
  // Zero means the member protects no record.
  if (t_.protectedNumber != 0 && number == t_.protectedNumber) {
    Show(QString::fromUtf8(t_.protectedMessage));
    return false;
  }
  // Numbers outside 1..deletableLast are refused without a message, and BeforeDelete runs only for
  // numbers that pass.
  if (number < 1 || number > t_.deletableLast) return false;
  BeforeDelete(number);
  const bool zeroed = s_.image.ZeroFill(t_.table.recordOffset(number), t_.table.recordSize);
  // When the trait asks for it, the base is marked modified even if the zero-fill failed.
  if (t_.deleteMarksModified) s_.MarkModified();
  return zeroed;
}

void RecordEditor::Send(int number, bool confirm) {
  // A row left in the grid from before has no stored record behind it now.
  if (!HasBase(s_.State())) {
    Show(QString::fromUtf8(kNoOpenBase));
    return;
  }
  if (!SlotUsed(number)) return;
  // Stale input is flushed before the upload, so an old byte is not read as the reply.
  s_.link.FlushInput();
  if (!Upload(number, confirm)) return;
  Answer();
}

void RecordEditor::Answer() {
  switch (ReadReply(s_.link)) {
    case ReplyError: ShowRegisterError(s_.prompts, s_.link.ReceiveBuffer[kErrorCodeAt]); break;
    // Silence would pass for success.
    case ReplyFailed: Show(QString::fromUtf8(kNoAnswer)); break;
    default: break;
  }
}
