/*
 * Backs the goods window: it lists, searches, checks, stores, sends and deletes goods records in
 * the database image through one shared EditorSession. Add checks a form in a fixed order and
 * stops at the first problem with a warning. It then writes the record, marks the base modified
 * and can send the record at once through Send. RowOf and FormOf turn a stored record back into
 * table cells and form fields.
 */
#include "editors/GoodsEditor.h"

#include "commands/UploadCommands.h"
#include "editors/GoodsFields.h"
#include "editors/QuickKeyRefs.h"
#include "image/FieldText.h"
#include "image/FormatAmount.h"
#include "image/TDatabaseImage.h"
#include "link/Replies.h"
#include "link/TRegisterLink.h"
#include "platform/Clock.h"
#include "platform/Prompts.h"

namespace gf = goods_fields;

namespace {

const QString kYes = QStringLiteral("Tak");
const QString kNo = QStringLiteral("Nie");
const QString kNone = QStringLiteral("Brak");

// Zero means no setting, so it is shown as the none word rather than "0".
QString NumberOrNone(int n) {
  return n == 0 ? kNone : QString::number(n);
}

}  // namespace

const std::array<const char*, GoodsRow::kColumns>& GoodsEditor::Headings() {
  static const std::array<const char*, GoodsRow::kColumns> h{
      "Nr",           "Nazwa",           "VAT",  "Cena", "Kod kreskowy", "Grupa", "Tandem",
      "Cena sztywna", "Sprz. na sztuki", "HALO", "Jedn."};
  return h;
}

GoodsRow GoodsEditor::RowOf(const GoodsRecord& r) {
  GoodsRow row;
  row.number = r.Number;
  auto& c = row.cells;
  c[0] = QString::number(r.Number);
  c[1] = r.Name;
  c[2] = QString(QLatin1Char(r.PtuLetter));
  c[3] = FormatAmount(r.Price);
  c[4] = r.Barcode;
  // Group 0 shows as a bare "0"; any other group shows its number, a space and the group's name.
  c[5] = r.Group == 0
             ? QStringLiteral("0")
             : QString::number(r.Group) + QLatin1Char(' ') + gf::GroupName(s_.image, r.Group);
  c[6] = r.Tandem == 0 ? kNone : gf::PackagingName(s_.image, r.Tandem);
  c[7] = r.FixedPrice ? kYes : kNo;
  c[8] = r.WholePieces ? kYes : kNo;
  c[9] = NumberOrNone(r.HaloIndex);
  c[10] = NumberOrNone(r.Unit);
  return row;
}

std::vector<GoodsRow> GoodsEditor::Rows() {
  std::vector<GoodsRow> rows;
  // Slots are visited in number order, so rows come out sorted by goods number and unused slots
  // are skipped.
  for (int n = GoodsRecord::kFirstNumber; n <= GoodsRecord::kLastNumber; ++n)
    if (s_.image.IsGoodsSlotUsed(n)) rows.push_back(RowOf(s_.image.ReadGoodsRecord(n)));
  return rows;
}

std::vector<GoodsRow> GoodsEditor::Search(const QString& text) {
  std::vector<GoodsRow> rows = Rows();
  if (text.isEmpty()) return rows;
  // Matching is a case-insensitive substring test on the name column only, and an empty text
  // returns every row.
  const QString wanted = text.toUpper();
  std::vector<GoodsRow> found;
  for (auto& r : rows)
    if (r.cells[1].toUpper().contains(wanted)) found.push_back(std::move(r));
  return found;
}

// Shows the text as a warning and marks the result as refused.
bool GoodsEditor::Refuse(const char* text, AddResult& out) {
  s_.prompts.showMessage(QString::fromUtf8(text), {}, PromptIcon::Warning);
  out.status = AddResult::Status::Refused;
  return false;
}

std::optional<int> GoodsEditor::DuplicateOf(const QString& name, int number) {
  // Names are compared through NameKey. The record's own number is skipped, so storing a record
  // again under its own number is not a duplicate. The lowest other matching number is returned.
  const QString key = gf::NameKey(name);
  for (int n = GoodsRecord::kFirstNumber; n <= GoodsRecord::kLastNumber; ++n) {
    if (n == number || !s_.image.IsGoodsSlotUsed(n)) continue;
    if (gf::NameKey(s_.image.ReadGoodsName(n)) == key) return n;
  }
  return std::nullopt;
}

GoodsEditor::AddResult GoodsEditor::Add(const GoodsForm& form, bool autoSend, bool confirm) {
  AddResult out;
  // All three missing flags are set together, before any other check, so the window can mark every
  // empty field at once.
  out.needNumber = form.number.isEmpty();
  out.needName = form.name.isEmpty();
  out.needPrice = form.price.isEmpty();
  if (out.needNumber || out.needName || out.needPrice) {
    out.status = AddResult::Status::MissingFields;
    return out;
  }

  bool isNumber = false;
  const int number = form.number.toInt(&isNumber);
  // A non-numeric text and a number outside the goods range are both refused.
  if (!isNumber || !IsGoodsNumber(number)) {
    Refuse(kBadNumber, out);
    return out;
  }
  if (gf::IsSpacesOnly(form.name)) {
    Refuse(kSpacesName, out);
    return out;
  }
  // The window refuses these as they are typed; a name from elsewhere is
  // refused here rather than stored with '?' in their place.
  if (const QString foreign = field_text::UnmappableMessage(form.name); !foreign.isEmpty()) {
    s_.prompts.showMessage(foreign, {}, PromptIcon::Warning);
    out.status = AddResult::Status::Refused;
    out.focusName = true;
    return out;
  }
  if (const auto dup = DuplicateOf(form.name, number)) {
    s_.prompts.showMessage(QStringLiteral("Towar ") + form.name +
                               QStringLiteral(" jest już zapisany w bazie pod numerem ") +
                               QString::number(*dup),
                           {}, PromptIcon::Warning);
    out.status = AddResult::Status::Refused;
    out.focusName = true;
    return out;
  }
  const auto price = gf::ParsePrice(form.price);
  if (!price) {
    Refuse(kBadPrice, out);
    return out;
  }
  if (!gf::IsPriceInRange(*price)) {
    Refuse(kPriceRange, out);
    return out;
  }
  if (*price == 0 && form.fixedPrice) {
    Refuse(kFixedZero, out);
    return out;
  }
  if (!gf::IsBarcodeText(form.barcode)) {
    Refuse(kBadBarcode, out);
    return out;
  }

  GoodsRecord& r = out.record;
  r.Number = quint16(number);
  r.Name = form.name;
  // The PTU list position is clamped before it becomes a letter, so an out-of-range choice stores
  // the first or the last letter.
  r.PtuLetter = char(gf::kFirstPtu + qBound(0, form.ptu, gf::kPtuCount - 1));
  r.Price = qint32(*price);
  r.Barcode = form.barcode;
  // List positions are shifted by one: -1 (no choice) stores 0 and position 0 stores group 1.
  // FormOf undoes this shift.
  r.Group = quint8(form.group < 0 ? 0 : form.group + 1);
  // Negative list positions store 0, meaning none; the same holds for HALO and unit below.
  r.Tandem = quint8(qMax(0, form.tandem));
  r.FixedPrice = form.fixedPrice ? 1 : 0;
  r.WholePieces = form.wholePieces ? 1 : 0;
  r.HaloIndex = quint8(qMax(0, form.halo));
  r.Unit = quint8(qMax(0, form.unit));

  // Without a base there is nothing to store the record in, nor to send it from.
  if (!HasBase(s_.State())) {
    s_.prompts.showMessage(QString::fromUtf8(kNoBaseNotStored), {}, PromptIcon::Warning);
    out.status = AddResult::Status::NotStored;
    return out;
  }
  if (s_.image.Failed()) {
    s_.prompts.showMessage(QString::fromUtf8(kFileClosed), {}, PromptIcon::Error);
    out.status = AddResult::Status::NotStored;
    return out;
  }
  if (!s_.image.WriteGoodsRecord(r)) {
    s_.prompts.showMessage(QString::fromUtf8(kNotAdded), {}, PromptIcon::Error);
    out.status = AddResult::Status::NotStored;
    return out;
  }
  s_.MarkModified();
  out.status = AddResult::Status::Stored;
  out.focusName = true;
  // The next number offered comes from the image's first free goods number after this one.
  out.nextNumber = FirstFree(number);
  // A failed automatic send still leaves the record stored; only sendFailed reports the failure,
  // and no success message is shown.
  if (autoSend) out.sendFailed = !Send(number, confirm, false);
  return out;
}

bool GoodsEditor::Send(int number, bool confirm, bool reportSuccess) {
  if (!IsGoodsNumber(number)) return false;
  if (!HasBase(s_.State()) || s_.image.Failed()) {
    s_.prompts.showMessage(QString::fromUtf8(kNoBaseToSend), {}, PromptIcon::Warning);
    return false;
  }
  TRegisterLink& link = s_.link;
  // The receive buffer is cleared so that an error code from an earlier reply is not read for this
  // one.
  link.ReceiveBuffer.fill(0);
  link.FlushInput();
  ReplyResult reply = ReplyFailed;
  if (SendGoods(link, s_.image, number, confirm, frame::kSingleFrame)) {
    reply = ReadReply(link);
    // A not-ready answer is read once more after kReplyWaitMs; a second not-ready answer counts as
    // a failure.
    if (reply == ReplyWait) {
      s_.clock.sleep(kReplyWaitMs);
      reply = ReadReply(link);
    }
  }
  const bool ok = reply == ReplyOk || reply == ReplyDone;
  // The register's own reason first, as the synchronisation shows it.
  if (reply == ReplyError) ShowRegisterError(s_.prompts, link.ReceiveBuffer[kErrorCodeAt]);
  if (!ok)
    s_.prompts.showMessage(QString::fromUtf8(kNotConfirmed), {}, PromptIcon::Error);
  else if (reportSuccess)
    s_.prompts.showMessage(QString::fromUtf8(kSent), {}, PromptIcon::Information);
  return ok;
}

bool GoodsEditor::Delete(int number) {
  if (!IsGoodsNumber(number)) return false;
  // The slot is zeroed rather than removed. Quick key references to the number are cleared only
  // after the zeroing succeeds.
  if (!s_.image.ZeroFill(image::kGoods.recordOffset(number), GoodsRecord::kSize)) return false;
  quick_key_refs::RemoveGoods(s_.image, number);
  return true;
}

GoodsForm GoodsEditor::FormOf(const GoodsRecord& r) {
  GoodsForm f;
  f.number = QString::number(r.Number);
  f.name = r.Name;
  f.price = FormatAmount(r.Price);
  f.barcode = r.Barcode;
  // The stored letter becomes a list position, clamped so that an unknown letter selects the first
  // or the last PTU.
  f.ptu = qBound(0, r.PtuLetter - gf::kFirstPtu, gf::kPtuCount - 1);
  f.group = r.Group == 0 ? -1 : r.Group - 1;
  f.tandem = r.Tandem;
  f.halo = r.HaloIndex;
  f.unit = r.Unit;
  f.fixedPrice = r.FixedPrice != 0;
  f.wholePieces = r.WholePieces != 0;
  return f;
}

std::optional<int> GoodsEditor::FirstFree(int after) {
  return s_.image.FirstFreeGoodsNumber(after);
}
