#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/Bytes.h"
#include "readout/SalesTable.h"
#include "support/FileSizeLimit.h"
#include "support/RecordingPrompts.h"

namespace {

// A write that fails half-way (the file size limit of the process): the old
// file stays as it was and the user is told.
TEST(SalesExportLimit, AFailedWriteLeavesTheOldFileWhole) {
  QTemporaryDir dir;
  const QString path = dir.filePath("s.csv");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("stary plik\n");
  }
  SalesTable table;
  for (int n = 1; n <= 200; ++n) {
    QByteArray r(SalesTable::kRecordSize, 'x');
    bytes::putU16(reinterpret_cast<quint8*>(r.data()), quint16(n));
    table.Store(reinterpret_cast<const quint8*>(r.constData()));
  }
  ASSERT_GT(table.Csv().size(), 4096);

  RecordingPrompts prompts;
  prompts.chooseFile(path);
  prompts.answerYes();
  QString written;
  {
    FileSizeLimit limit(1024);
    written = sales::Export(prompts, table, QDate(2026, 12, 13), {});
  }

  EXPECT_TRUE(written.isEmpty());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("stary plik\n"));
  EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral("Nie udało się zapisać pliku ") +
                                            QDir::toNativeSeparators(path)});
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"s.csv"});  // no temporary left
}

}  // namespace
