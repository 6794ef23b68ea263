/*
 * Holds the whole database image in memory and mirrors it into an open working-copy file. Reads
 * always come from memory. Each write goes to memory first, widens the range of bytes the file
 * still lacks, and then tries to write that range to the file. When the file cannot keep up, the
 * edit stays in memory, the failure handler is called once, and the owed range keeps growing until
 * a later write, Replace or Close settles it. Replace swaps the whole image and puts the old
 * content back into the file when the new one cannot be written.
 */
#include "image/TDatabaseImage.h"

#include <algorithm>
#include <climits>

#include "platform/Bytes.h"
#include "platform/Cp1250.h"

TDatabaseImage::TDatabaseImage()
    : fileFactory_([] { return std::make_unique<QFile>(); }), memory_(kSize, '\0') {}

TDatabaseImage::~TDatabaseImage() = default;

bool TDatabaseImage::Open(const QString& path) {
  Close();
  // Without a factory, a plain QFile is used.
  file_ = fileFactory_ ? fileFactory_() : std::make_unique<QFile>();
  file_->setFileName(path);
  // Unbuffered: a write is in the file when it returns, not at some later flush.
  if (!file_->open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
    file_.reset();
    return false;
  }
  path_ = path;
  const QByteArray content = file_->read(kSize);
  // A file shorter than the image fills only the start of memory; Close has already zeroed the
  // rest.
  std::copy(content.begin(), content.end(), memory_.begin());
  return true;
}

void TDatabaseImage::Close() {
  if (file_) file_->close();
  file_.reset();
  path_.clear();
  memory_.fill('\0');
  position_ = 0;
  dirtyFrom_ = dirtyTo_ = 0;
  failureShown_ = false;
}

const quint8* TDatabaseImage::At(int offset, int count) {
  // An offset near the end of int must not wrap the position round.
  position_ = static_cast<int>(std::clamp<qint64>(qint64(offset) + count, INT_MIN, INT_MAX));
  if (InRange(offset, count)) return reinterpret_cast<const quint8*>(memory_.constData()) + offset;
  // Out-of-range reads are served from a zeroed scratch buffer that holds only the bytes falling
  // inside the image. Reading 4 bytes at kSize - 2 gives the last two image bytes, then two zeros.
  // The returned pointer is meant for use before the next call on the image.
  scratch_.fill('\0', count);
  for (int i = 0; i < count; ++i) {
    const qint64 at = qint64(offset) + i;
    if (at >= 0 && at < kSize) scratch_[i] = memory_[static_cast<qsizetype>(at)];
  }
  return reinterpret_cast<const quint8*>(scratch_.constData());
}

quint8 TDatabaseImage::ReadByte(int offset) {
  return *At(offset, 1);
}

quint16 TDatabaseImage::ReadU16(int offset) {
  return bytes::getU16(At(offset, 2));
}

qint32 TDatabaseImage::ReadI32(int offset) {
  return bytes::getI32(At(offset, 4));
}

QByteArray TDatabaseImage::ReadBytes(int offset, int count) {
  if (count <= 0) return {};
  return QByteArray(reinterpret_cast<const char*>(At(offset, count)), count);
}

QString TDatabaseImage::ReadText(int offset, int width) {
  if (width <= 0) return {};
  return cp1250::decodeField(reinterpret_cast<const char*>(At(offset, width)), width);
}

bool TDatabaseImage::CatchUp() {
  if (!WorkingCopyBehind()) return true;
  // The whole owed range is written to the file in one piece.
  const qint64 count = dirtyTo_ - dirtyFrom_;
  if (!file_->seek(dirtyFrom_) || file_->write(memory_.constData() + dirtyFrom_, count) != count)
    return false;
  // Only a complete write clears the owed range and lets a later failure be reported again.
  dirtyFrom_ = dirtyTo_ = 0;
  failureShown_ = false;
  return true;
}

bool TDatabaseImage::WriteRaw(int offset, const char* data, qsizetype count) {
  // A failed image or an out-of-range write changes nothing and returns false.
  if (Failed() || !InRange(offset, count)) return false;
  std::copy(data, data + count, memory_.begin() + offset);
  position_ = offset + static_cast<int>(count);
  if (count == 0) return true;
  const int end = offset + static_cast<int>(count);
  // While the file is behind, the owed range grows to cover both ranges. With bytes 10 to 14 owed,
  // a 2-byte write at 100 gives 10 to 102, all rewritten at the next catch-up.
  if (WorkingCopyBehind()) {
    dirtyFrom_ = std::min(dirtyFrom_, offset);
    dirtyTo_ = std::max(dirtyTo_, end);
  } else {
    dirtyFrom_ = offset;
    dirtyTo_ = end;
  }
  // The edit stands in memory either way; the user is told once that only a
  // save to a base file keeps it now.
  if (!CatchUp() && !failureShown_) {
    failureShown_ = true;
    if (onWorkingCopyFailed_) onWorkingCopyFailed_();
  }
  return true;
}

bool TDatabaseImage::WriteByte(int offset, quint8 value) {
  const char c = static_cast<char>(value);
  return WriteRaw(offset, &c, 1);
}

bool TDatabaseImage::WriteU16(int offset, quint16 value) {
  quint8 b[2];
  bytes::putU16(b, value);
  return WriteRaw(offset, reinterpret_cast<const char*>(b), 2);
}

bool TDatabaseImage::WriteI32(int offset, qint32 value) {
  quint8 b[4];
  bytes::putI32(b, value);
  return WriteRaw(offset, reinterpret_cast<const char*>(b), 4);
}

bool TDatabaseImage::WriteBytes(int offset, const QByteArray& data) {
  return WriteRaw(offset, data.constData(), data.size());
}

bool TDatabaseImage::WriteText(int offset, const QString& text) {
  return WriteBytes(offset, cp1250::encode(text));
}

bool TDatabaseImage::WriteTextPadded(int offset, const QString& text, char pad, int width) {
  if (width < 0) return false;
  // The text is cut to width bytes after encoding, then padded to exactly width: "AB" at width 5
  // with ' ' gives "AB   ".
  QByteArray b = cp1250::encode(text).left(width);
  b.append(width - b.size(), pad);
  return WriteBytes(offset, b);
}

bool TDatabaseImage::ZeroFill(int offset, int count) {
  if (count < 0) return false;
  return WriteBytes(offset, QByteArray(count, '\0'));
}

bool TDatabaseImage::Replace(const QByteArray& wholeImage) {
  if (Failed() || wholeImage.size() != kSize) return false;
  const auto writeAll = [this](const QByteArray& content) {
    // resize trims a file that is longer than the image.
    return file_->seek(0) && file_->write(content) == kSize && file_->resize(kSize);
  };
  position_ = 0;
  if (writeAll(wholeImage)) {
    // Memory changes only after the file has taken the new content.
    memory_ = wholeImage;
    dirtyFrom_ = dirtyTo_ = 0;
    failureShown_ = false;
    return true;
  }
  // The file may hold part of the new content: all of memory is owed to it.
  if (writeAll(memory_)) {
    dirtyFrom_ = dirtyTo_ = 0;
    failureShown_ = false;
  } else {
    // When even the old content cannot be written back, the whole image is owed to the file.
    dirtyFrom_ = 0;
    dirtyTo_ = kSize;
  }
  return false;
}

bool TDatabaseImage::WriteGoodsRecord(const GoodsRecord& record) {
  // An invalid goods number writes nothing and returns false.
  if (Failed() || !IsGoodsNumber(record.Number)) return false;
  const auto rec = EncodeGoodsRecord(record);
  return WriteRaw(image::kGoods.recordOffset(record.Number),
                  reinterpret_cast<const char*>(rec.data()), GoodsRecord::kSize);
}

GoodsRecord TDatabaseImage::ReadGoodsRecord(int number) {
  if (!IsGoodsNumber(number)) return {};
  return DecodeGoodsRecord(At(image::kGoods.recordOffset(number), GoodsRecord::kSize));
}

bool TDatabaseImage::IsGoodsSlotUsed(int number) {
  if (!IsGoodsNumber(number)) return false;
  // A slot counts as used when the first two bytes of its record are not zero.
  return ReadU16(image::kGoods.recordOffset(number)) != 0;
}

QString TDatabaseImage::ReadGoodsName(int number) {
  if (!IsGoodsNumber(number)) return {};
  return ReadText(image::kGoods.recordOffset(number) + kGoodsNameField.offset,
                  kGoodsNameField.width);
}

std::optional<int> TDatabaseImage::FirstFreeGoodsNumber(int start) {
  // The search starts just after start and never below kFirstNumber, so start 5 checks 6 onward.
  // If no slot is free, the result is nullopt.
  for (int n = std::max(start + 1, GoodsRecord::kFirstNumber); n <= GoodsRecord::kLastNumber; ++n)
    if (!IsGoodsSlotUsed(n)) return n;
  return std::nullopt;
}
