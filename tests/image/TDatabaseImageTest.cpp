/*
 * Tests TDatabaseImage, an in-memory image of kSize bytes that writes each edit through to its
 * file. The fixture opens a temporary file and replaces its content with zeros, so each case
 * starts from a known image whose disk copy can be compared with Bytes(). The cases cover
 * little-endian numbers, single-byte text padded or cut to a width, a running position for the
 * Next operations, refusal of access outside the image, and closing. When the file refuses writes,
 * the edits stay in memory, the handler runs once per failure, and a later write that fits brings
 * the file back in step.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "image/TDatabaseImage.h"
#include "support/FailingFile.h"

namespace {

class ImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    path_ = dir_.filePath("BDTemp.bdt");
    ASSERT_TRUE(image_.Open(path_));
    // Replace leaves the file exactly kSize bytes long, which the whole-file comparisons rely on.
    ASSERT_TRUE(image_.Replace(QByteArray(TDatabaseImage::kSize, '\0')));
  }
  // Reads through a separate QFile, so the result is what reached disk, not what the image holds
  // in memory.
  QByteArray OnDisk() const {
    QFile f(path_);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
  }

  QTemporaryDir dir_;
  QString path_;
  TDatabaseImage image_;
};

}  // namespace

TEST_F(ImageTest, EveryWriteIsInTheFileAtOnceAndMemoryAgrees) {
  EXPECT_TRUE(image_.WriteByte(10, 0xAB));
  EXPECT_TRUE(image_.WriteU16(20, 0x1234));
  EXPECT_TRUE(image_.WriteI32(30, -2));
  EXPECT_TRUE(image_.WriteTextPadded(40, QString::fromUtf8("Łódź"), ' ', 6));
  // ZeroFill clears the byte written at 10, and the file must show that too.
  EXPECT_TRUE(image_.ZeroFill(10, 1));
  const QByteArray disk = OnDisk();
  ASSERT_EQ(disk.size(), TDatabaseImage::kSize);
  EXPECT_EQ(disk, image_.Bytes());
  // Numbers are stored low byte first: 0x1234 as 34 12, and -2 as the four bytes FE FF FF FF.
  EXPECT_EQ(disk.mid(20, 2), QByteArray("\x34\x12", 2));
  EXPECT_EQ(disk.mid(30, 4), QByteArray("\xFE\xFF\xFF\xFF", 4));
  // Each of the four characters becomes one byte, and two spaces pad the text to the width of 6.
  EXPECT_EQ(disk.mid(40, 6), QByteArray("\xA3\xF3"
                                        "d\x9F  ",
                                        6));
  EXPECT_EQ(image_.ReadU16(20), 0x1234);
  EXPECT_EQ(image_.ReadI32(30), -2);
}

TEST_F(ImageTest, NextOperationsGoOnFromWhereTheLastOneEnded) {
  ASSERT_TRUE(image_.WriteTextPadded(100, "ab", '\0', 5));
  // The position is where the last operation ended: 100 plus the padded width of 5 gives 105.
  EXPECT_EQ(image_.Position(), 105);
  ASSERT_TRUE(image_.WriteNextByte(7));
  ASSERT_TRUE(image_.WriteNextTextPadded("xyz", '.', 4));
  // 105, plus one byte, plus the 4-byte padded text, gives 110.
  EXPECT_EQ(image_.Position(), 110);
  EXPECT_EQ(image_.ReadBytes(100, 10), QByteArray("ab\0\0\0\x07xyz.", 10));

  // A positioned read after the writes positions first.
  EXPECT_EQ(image_.ReadText(100, 5), "ab");
  // ReadText(100, 5) left the position at 105, where the byte 7 was written.
  EXPECT_EQ(image_.ReadNextByte(), 7);
  EXPECT_EQ(image_.ReadNextText(4), "xyz.");
  EXPECT_EQ(image_.ReadByte(101), 'b');
  // ReadByte(101) moved the position to 102, which holds a padding zero.
  EXPECT_EQ(image_.ReadNextByte(), 0);
}

TEST_F(ImageTest, TextsEndAtTheFirstZeroAndWriteTextWritesNothingMore) {
  ASSERT_TRUE(image_.WriteBytes(200, QByteArray("xxxxxxxx")));
  // WriteText writes only the two characters, with no terminator, so the x bytes after them stay.
  ASSERT_TRUE(image_.WriteText(200, "ab"));
  EXPECT_EQ(image_.ReadBytes(200, 8), QByteArray("abxxxxxx"));
  ASSERT_TRUE(image_.WriteTextPadded(200, "abcdefghij", '\0', 4));  // cut to the width
  EXPECT_EQ(image_.ReadBytes(200, 8), QByteArray("abcdxxxx"));
  ASSERT_TRUE(image_.WriteByte(202, 0));
  // The zero written at 202 ends the text although 8 bytes were asked for.
  EXPECT_EQ(image_.ReadText(200, 8), "ab");
  EXPECT_EQ(image_.ReadText(203, 3), "dxx");  // full width, no terminator
}

TEST_F(ImageTest, AccessOutsideTheImageIsRefusedWithoutDamage) {
  const QByteArray before = OnDisk();
  EXPECT_FALSE(image_.WriteByte(TDatabaseImage::kSize, 1));
  EXPECT_FALSE(image_.WriteByte(-1, 1));
  // Two bytes fit but the third would pass the end, and the whole fill is refused rather than cut.
  EXPECT_FALSE(image_.ZeroFill(TDatabaseImage::kSize - 2, 3));
  EXPECT_FALSE(image_.WriteTextPadded(TDatabaseImage::kSize - 1, "ab", ' ', 2));
  EXPECT_EQ(OnDisk(), before);
  EXPECT_FALSE(image_.Failed());  // a refused access is not a broken file

  ASSERT_TRUE(image_.WriteByte(TDatabaseImage::kSize - 1, 0x55));
  // Reads outside the image give zero instead of failing.
  EXPECT_EQ(image_.ReadByte(TDatabaseImage::kSize), 0);
  EXPECT_EQ(image_.ReadByte(-5), 0);
  // The part of the range past the end comes back as zeros, so the result still has the 3 bytes
  // asked for.
  EXPECT_EQ(image_.ReadBytes(TDatabaseImage::kSize - 1, 3), QByteArray("\x55\0\0", 3));
  // ReadText stops at the end of the image, so the 0x55 byte alone makes the text.
  EXPECT_EQ(image_.ReadText(TDatabaseImage::kSize - 1, 10), "U");
}

TEST_F(ImageTest, OpenLoadsWithoutTruncatingAndReplaceMakesTheFileExact) {
  ASSERT_TRUE(image_.WriteByte(5, 9));
  image_.Close();
  {
    QFile f(path_);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(QByteArray(1000, 'z'));  // an old, longer working copy
  }
  ASSERT_TRUE(image_.Open(path_));
  // Open only loads: the 1000 extra bytes are still in the file, and the byte at 5 was read from
  // it.
  EXPECT_EQ(QFileInfo(path_).size(), TDatabaseImage::kSize + 1000);
  EXPECT_EQ(image_.ReadByte(5), 9);
  // Replace cuts the file back to exactly kSize bytes.
  ASSERT_TRUE(image_.Replace(QByteArray(TDatabaseImage::kSize, '\x11')));
  EXPECT_EQ(OnDisk(), QByteArray(TDatabaseImage::kSize, '\x11'));
  // Content of any other size is refused, and the file keeps what it had.
  EXPECT_FALSE(image_.Replace(QByteArray(10, '\0')));  // not an image
  EXPECT_EQ(OnDisk(), QByteArray(TDatabaseImage::kSize, '\x11'));
}

TEST_F(ImageTest, ClosedImageReadsZeroAndRefusesWrites) {
  ASSERT_TRUE(image_.WriteByte(5000, 1));
  image_.Close();
  EXPECT_FALSE(image_.IsOpen());
  // A closed image reports Failed; reads give zero and writes, whole goods records included, are
  // refused.
  EXPECT_TRUE(image_.Failed());
  EXPECT_EQ(image_.ReadByte(5000), 0);
  EXPECT_FALSE(image_.IsGoodsSlotUsed(1));
  EXPECT_FALSE(image_.WriteByte(5000, 1));
  GoodsRecord r;
  r.Number = 1;
  EXPECT_FALSE(image_.WriteGoodsRecord(r));
  // The byte written before Close is still in the file.
  EXPECT_EQ(OnDisk().at(5000), 1);
}

TEST(ImageFailure, FileThatRefusesEveryWriteKeepsTheEditsInMemory) {
  if (!QFile::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  TDatabaseImage image;
  int told = 0;
  image.SetWorkingCopyFailureHandler([&] { ++told; });
  ASSERT_TRUE(image.Open("/dev/full"));
  // The write counts as done because memory holds it; Failed stays false and only
  // WorkingCopyBehind shows that the file lags.
  EXPECT_TRUE(image.WriteByte(0, 1));
  EXPECT_FALSE(image.Failed());
  EXPECT_TRUE(image.WorkingCopyBehind());
  EXPECT_EQ(image.ReadByte(0), 1);
  GoodsRecord r;
  r.Number = 1;
  r.Name = QStringLiteral("MLEKO");
  EXPECT_TRUE(image.WriteGoodsRecord(r));
  // A goods record written while the file lags reads back from memory.
  EXPECT_EQ(image.ReadGoodsName(1), "MLEKO");
  EXPECT_EQ(told, 1) << "told once, not at every edit";
}

// The working copy takes a first edit, then no more bytes, then space is
// freed: memory keeps every edit, the user is told once per failure, and the
// next write puts everything the file missed into it.
TEST(ImageFailure, WorkingCopyThatFailsAfterNBytesCatchesUpWithTheNextWrite) {
  QTemporaryDir dir;
  const QString path = dir.filePath("BDTemp.bdt");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(QByteArray(TDatabaseImage::kSize, '\0')), TDatabaseImage::kSize);
  }
  // The files the factory makes share this byte budget, so changing it later simulates the disk
  // filling up and space being freed.
  auto budget = std::make_shared<qint64>(3);
  TDatabaseImage image;
  image.SetFileFactory(FailingFile::Factory(budget));
  int told = 0;
  image.SetWorkingCopyFailureHandler([&] { ++told; });
  ASSERT_TRUE(image.Open(path));
  const auto onDisk = [&] {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };

  EXPECT_TRUE(image.WriteU16(100, 0x0102));  // 2 bytes: fits
  EXPECT_FALSE(image.WorkingCopyBehind());
  EXPECT_TRUE(image.WriteI32(200, 0x0A0B0C0D));  // cut after 1 byte
  EXPECT_TRUE(image.WorkingCopyBehind());
  EXPECT_EQ(told, 1);
  EXPECT_TRUE(image.WriteTextPadded(50000, QStringLiteral("CHLEB"), '\0', 8));
  EXPECT_TRUE(image.WriteByte(10, 7));
  EXPECT_EQ(told, 1);
  EXPECT_EQ(image.ReadI32(200), 0x0A0B0C0D);
  EXPECT_EQ(image.ReadText(50000, 8), "CHLEB");
  // The file now lacks the bytes that did not fit.
  EXPECT_NE(onDisk(), image.Bytes());

  *budget = TDatabaseImage::kSize;  // space freed
  // One small write with room again puts every missed byte into the file.
  EXPECT_TRUE(image.WriteByte(60000, 9));
  EXPECT_FALSE(image.WorkingCopyBehind());
  EXPECT_EQ(onDisk(), image.Bytes());
  EXPECT_EQ(told, 1);

  *budget = 0;  // full again: a new failure is told again
  EXPECT_TRUE(image.WriteByte(61000, 1));
  // After a catch-up, a new failure is reported again.
  EXPECT_EQ(told, 2);

  // A whole new content the file cannot take is refused, memory keeps the old.
  const QByteArray before = image.Bytes();
  *budget = 1000;
  // A budget of 1000 bytes cannot take kSize bytes, so Replace fails and memory keeps the old
  // content.
  EXPECT_FALSE(image.Replace(QByteArray(TDatabaseImage::kSize, '\x55')));
  EXPECT_EQ(image.Bytes(), before);
  EXPECT_TRUE(image.WorkingCopyBehind());
  *budget = 2 * TDatabaseImage::kSize;
  EXPECT_TRUE(image.WriteByte(5, 5));
  EXPECT_EQ(onDisk(), image.Bytes()) << "the file had part of the refused content";
}

TEST(ImageFailure, OpenOfAFolderFails) {
  QTemporaryDir dir;
  TDatabaseImage image;
  // A folder cannot serve as the working copy, and Failed is set.
  EXPECT_FALSE(image.Open(dir.path()));
  EXPECT_TRUE(image.Failed());
}
