#pragma once

#include <QFile>
#include <algorithm>
#include <memory>

// A file that takes only so many more bytes, as a disk that fills up or a
// stick that is pulled: a write past the budget is cut short and fails. The
// budget is shared, so a test can free space while the file is open.
class FailingFile : public QFile {
 public:
  explicit FailingFile(std::shared_ptr<qint64> budget) : budget_(std::move(budget)) {}

  // A factory for TDatabaseImage::SetFileFactory over one shared budget.
  static auto Factory(std::shared_ptr<qint64> budget) {
    return [budget] { return std::unique_ptr<QFile>(new FailingFile(budget)); };
  }

 protected:
  qint64 writeData(const char* data, qint64 len) override {
    if (*budget_ <= 0) return len > 0 ? -1 : 0;
    const qint64 n = std::min(len, *budget_);
    const qint64 written = QFile::writeData(data, n);
    if (written > 0) *budget_ -= written;
    return written;
  }

 private:
  std::shared_ptr<qint64> budget_;
};
