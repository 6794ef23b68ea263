/*
 * Tests TracingSerialDevice, which passes every call to an inner serial device and writes a trace
 * line for each read or write that moved bytes, and ConsolePrompts, which turns messages and
 * questions into output lines. A trace that cannot be written gives one warning and stops tracing
 * while the line goes on working. ConsolePrompts answers questions and file or colour choices only
 * from preset answers, never from input, and records when a question went unanswered.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "platform/ConsolePrompts.h"
#include "platform/TracingSerialDevice.h"
#include "support/ScriptedSerialDevice.h"

namespace {

// Reads the trace as Latin-1 and splits it into lines; a file that cannot be opened gives no
// lines.
QStringList TraceLines(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromLatin1(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

// Drops the leading milliseconds, leaving what the simulated register's journal shows.
QStringList WithoutTimes(const QStringList& lines) {
  QStringList out;
  // section(' ', 1) keeps everything after the first space, so only the time goes.
  for (const QString& l : lines) out << l.section(' ', 1);
  return out;
}

TEST(TracingSerialDevice, OneLinePerCallThatMovedBytesInTheJournalsHexAfterTheTime) {
  QTemporaryDir dir;
  const QString path = dir.filePath("trace.txt");
  ScriptedSerialDevice inner;
  int warnings = 0;
  TracingSerialDevice traced(inner, path, [&](const QString&) { ++warnings; });
  ASSERT_TRUE(traced.tracing());
  ASSERT_EQ(traced.open(3, {}), OpenResult::Opened);

  inner.queueRead(QByteArray::fromHex("02010a0001804100cb03"));
  inner.queueSilence();
  inner.queueRead(QByteArray::fromHex("0203"));
  char buf[16];
  EXPECT_EQ(traced.write("\x02\x01\x0a", 3, 100).written, 3);
  EXPECT_EQ(traced.read(buf, 10, 100), 10);
  EXPECT_EQ(traced.read(buf, 10, 100), 0);  // silence: no line
  EXPECT_EQ(traced.read(buf, 1, 100), 1);   // one byte of the two asked for
  // The inner device takes only 2 of the next 3 bytes, and the trace records just those 2.
  inner.queueWritePartial(2);
  EXPECT_EQ(traced.write("\xAA\xBB\xCC", 3, 100).status, WriteStatus::Partial);

  const QStringList lines = TraceLines(path);
  // Each line is TX or RX followed by the bytes in upper-case hex; the read that returned nothing
  // left no line.
  EXPECT_EQ(WithoutTimes(lines),
            (QStringList{"TX 02 01 0A", "RX 02 01 0A 00 01 80 41 00 CB 03", "RX 02", "TX AA BB"}));
  for (const QString& l : lines) {
    bool number = false;
    // Every line starts with a non-negative whole number, the time.
    EXPECT_GE(l.section(' ', 0, 0).toLongLong(&number), 0);
    EXPECT_TRUE(number) << l.toStdString();
  }
  // The wire holds only the bytes the inner device accepted.
  EXPECT_EQ(inner.wire(), QByteArray("\x02\x01\x0a\xAA\xBB", 5));
  EXPECT_EQ(warnings, 0);
}

TEST(TracingSerialDevice, ATraceThatCannotBeWrittenWarnsOnceAndTheLineWorksOn) {
  struct Case {
    const char* name;
    QString path;
  };
  QTemporaryDir dir;
  // Three ways a trace cannot be written: a missing folder, a folder in place of a file, and a
  // device that is always full.
  const Case cases[] = {
      {"folder that does not exist", dir.filePath("no/such/folder/trace.txt")},
      {"a folder, not a file", dir.path()},
      {"device that is always full", QStringLiteral("/dev/full")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedSerialDevice inner;
    QStringList warnings;
    TracingSerialDevice traced(inner, c.path, [&](const QString& t) { warnings << t; });
    traced.open(1, {});
    inner.queueRead("abc");
    inner.queueRead("def");
    char buf[4];
    // Reads and writes still pass through unchanged.
    EXPECT_EQ(traced.write("xyz", 3, 100).status, WriteStatus::Done);
    EXPECT_EQ(traced.read(buf, 3, 100), 3);
    EXPECT_EQ(traced.read(buf, 3, 100), 3);
    EXPECT_EQ(inner.wire(), QByteArray("xyz"));
    // Three calls, one warning.
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].startsWith(QStringLiteral("Nie można zapisać śladu ramek")));
    // Tracing stays off after the failure.
    EXPECT_FALSE(traced.tracing());
  }
}

TEST(ConsolePrompts, MessagesAsLinesQuietKeepsErrorsAndQuestionsNeverWaitForInput) {
  QStringList out;
  ConsolePrompts p([&](const QString& l) { out << l; });
  // The leading space is trimmed from the printed line.
  p.showMessage(QStringLiteral(" Zaprogramowano 3 rabatów."), {}, PromptIcon::Information);
  p.setQuiet(true);
  p.showMessage(QStringLiteral("Zaprogramowano"), {}, PromptIcon::Information);
  // Quiet drops informational messages, but errors still get through.
  p.showMessage(QStringLiteral("Brak komunikacji."), {}, PromptIcon::Error);
  EXPECT_EQ(out, (QStringList{"Zaprogramowano 3 rabatów.", "Brak komunikacji."}));
  // unanswered stays false while no question was asked.
  EXPECT_FALSE(p.unanswered());

  out.clear();
  // With no preset answer, askYesNo says No and prints the question with kNoAnswer after it.
  EXPECT_FALSE(p.askYesNo(QStringLiteral("Brak papieru! Kontynuować?"), {}, PromptIcon::Warning));
  EXPECT_TRUE(p.unanswered());
  ASSERT_EQ(out.size(), 1);  // said even when quiet: the command ends refused
  EXPECT_EQ(out[0], QStringLiteral("Brak papieru! Kontynuować?") + ConsolePrompts::kNoAnswer);
  // A three-way question with no preset answer gives Cancel.
  EXPECT_EQ(p.askYesNoCancel(QStringLiteral("Zapisać?"), {}, PromptIcon::Question),
            PromptAnswer::Cancel);
  FileDialogRequest r;
  r.title = QStringLiteral("Zapisz plik");
  // File and colour choices without preset answers come back empty and invalid.
  EXPECT_TRUE(p.chooseSaveFile(r).isEmpty());
  EXPECT_FALSE(p.chooseColor(Qt::red, QStringLiteral("Kolor")).isValid());

  ConsolePrompts yes([&](const QString& l) { out << l; });
  // Preset answers let questions and choices succeed without input.
  yes.setAnswerYes(true);
  yes.setFileAnswer(QStringLiteral("/tmp/x.csv"));
  EXPECT_TRUE(yes.askYesNo(QStringLiteral("Kontynuować?"), {}, PromptIcon::Warning));
  EXPECT_EQ(yes.askYesNoCancel(QStringLiteral("Zapisać?"), {}, PromptIcon::Question),
            PromptAnswer::Yes);
  EXPECT_EQ(yes.chooseOpenFile(r), QStringLiteral("/tmp/x.csv"));
  yes.setColorAnswer(Qt::blue);
  EXPECT_EQ(yes.chooseColor(Qt::red, {}), QColor(Qt::blue));
  // unanswered stays false when every question had a preset answer.
  EXPECT_FALSE(yes.unanswered());
}

}  // namespace
