#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "image/GoodsRecord.h"
#include "image/ImageLayout.h"

// The open database image: memory that holds the base, and the working-copy
// file that follows it. Reads come from memory; every write goes to memory and
// then to the file at once. Positioned operations move the position to their
// offset first; the Next operations go on from where the last one ended.
//
// Memory is the truth. When the file refuses a write (a full disk, a pulled
// stick) the edit is kept all the same, the bytes the file lacks are
// remembered and written again with the next write; the failure handler is
// called once until the file has caught up, so the user can save the base
// from memory. Failed() means no image is open. An access outside the image
// is refused (reads give zeros). A closed image reads as zeros, so every slot
// reads as free.
class TDatabaseImage {
 public:
  static constexpr int kSize = image::kImageSize;
  using FileFactory = std::function<std::unique_ptr<QFile>()>;

  TDatabaseImage();
  ~TDatabaseImage();

  // Opens (creating, never truncating) the file for reading and writing and
  // loads its first kSize bytes; the rest of memory reads as zeros.
  bool Open(const QString& path);
  void Close();
  bool IsOpen() const { return file_ && file_->isOpen(); }
  bool Failed() const { return !IsOpen(); }
  // True while the working copy lacks some of what memory holds.
  bool WorkingCopyBehind() const { return dirtyFrom_ < dirtyTo_; }
  // Called when an edit could not reach the working copy, once until it has
  // caught up again.
  void SetWorkingCopyFailureHandler(std::function<void()> handler) {
    onWorkingCopyFailed_ = std::move(handler);
  }
  // Makes the file object that Open uses; a test gives one that fails.
  void SetFileFactory(FileFactory factory) { fileFactory_ = std::move(factory); }
  QString Path() const { return path_; }

  int Position() const { return position_; }
  void Seek(int offset) { position_ = offset; }

  quint8 ReadByte(int offset);
  quint8 ReadNextByte() { return ReadByte(position_); }
  quint16 ReadU16(int offset);
  qint32 ReadI32(int offset);
  QByteArray ReadBytes(int offset, int count);
  QString ReadText(int offset, int width);
  QString ReadNextText(int width) { return ReadText(position_, width); }

  bool WriteByte(int offset, quint8 value);
  bool WriteNextByte(quint8 value) { return WriteByte(position_, value); }
  bool WriteU16(int offset, quint16 value);
  bool WriteI32(int offset, qint32 value);
  bool WriteBytes(int offset, const QByteArray& data);
  // The text's Windows-1250 bytes and nothing more.
  bool WriteText(int offset, const QString& text);
  // The text cut to width bytes, then pad until width bytes are written.
  bool WriteTextPadded(int offset, const QString& text, char pad, int width);
  bool WriteNextTextPadded(const QString& text, char pad, int width) {
    return WriteTextPadded(position_, text, pad, width);
  }
  bool ZeroFill(int offset, int count);

  // Makes the whole image (exactly kSize bytes) the file's content and cuts the
  // file to kSize. When the file cannot take it, memory keeps the previous
  // content, the file is put back when possible, and false is returned.
  bool Replace(const QByteArray& wholeImage);
  const QByteArray& Bytes() const { return memory_; }

  // Goods table.
  bool WriteGoodsRecord(const GoodsRecord& record);  // refuses numbers outside 1..2000
  GoodsRecord ReadGoodsRecord(int number);
  bool IsGoodsSlotUsed(int number);
  QString ReadGoodsName(int number);
  // The lowest free number above start, or none when all from there are used.
  std::optional<int> FirstFreeGoodsNumber(int start);

 private:
  bool InRange(int offset, qsizetype count) const {
    return offset >= 0 && count >= 0 && offset <= kSize - count;
  }
  // Reads never fail; outside the image the missing bytes are zero.
  const quint8* At(int offset, int count);
  bool WriteRaw(int offset, const char* data, qsizetype count);
  // Writes what the file lacks; true when it holds all of memory.
  bool CatchUp();

  FileFactory fileFactory_;
  std::unique_ptr<QFile> file_;
  std::function<void()> onWorkingCopyFailed_;
  QString path_;
  QByteArray memory_;
  int position_ = 0;
  // Bytes [dirtyFrom_, dirtyTo_) of memory are not yet in the file.
  int dirtyFrom_ = 0;
  int dirtyTo_ = 0;
  bool failureShown_ = false;
  QByteArray scratch_;
};
