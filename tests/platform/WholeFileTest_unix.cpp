/*
 * Checks that `whole_file` either replaces a file completely or leaves the old one as it was,
 * using real files in a temporary folder. A write that fails under a 50-byte size limit must
 * return NotWritten, keep the old contents and leave no other file in the folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/WholeFile.h"
#include "support/FileSizeLimit.h"

namespace {

QByteArray Read(const QString& path) {
  QFile f(path);
  // A file that cannot be opened reads as a marker text, so a comparison fails instead of matching
  // empty contents.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(brak)");
}

void Put(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// A small file fits a write buffer: its failure shows only when the buffer
// is flushed, and must still leave the old file whole.
TEST(WholeFile, AWriteThatFailsLeavesTheOldFileWholeAndNothingBeside) {
  // 100000 bytes exceed any small buffer, so the failure also shows during the write itself, not
  // only at flush.
  for (const int size : {100, 100000}) {
    QTemporaryDir dir;
    const QString path = dir.filePath("plik.csv");
    Put(path, "stary");
    whole_file::Result result;
    {
      // The limit holds only inside this scope, so the reads and listing below run without it.
      FileSizeLimit limit(50);
      result = whole_file::Write(path, QByteArray(size, 'n'));
    }
    EXPECT_EQ(result, whole_file::Result::NotWritten) << size;
    EXPECT_EQ(Read(path), QByteArray("stary")) << size;
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"plik.csv"}) << size;
  }
}

TEST(WholeFile, ALongerOldFileKeepsNoTailAndAMissingFolderIsNotOpened) {
  QTemporaryDir dir;
  const QString path = dir.filePath("plik.csv");
  Put(path, QByteArray(5000, 's'));
  EXPECT_TRUE(whole_file::Written(path, "nowy"));
  EXPECT_EQ(Read(path), QByteArray("nowy"));
  // A missing folder fails at opening, before anything is written.
  EXPECT_EQ(whole_file::Write(dir.filePath("brak/plik.csv"), "x"), whole_file::Result::NotOpened);
}

}  // namespace
