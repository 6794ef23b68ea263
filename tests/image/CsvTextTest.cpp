/*
 * Checks that csv_text::Field quotes a value holding a semicolon, a double quote, a line feed or a
 * carriage return and leaves every other value alone, and that AppendLine joins fields with
 * semicolons and ends each line with one line feed.
 */
#include <gtest/gtest.h>

#include "image/CsvText.h"

namespace {

struct FieldCase {
  const char* in;
  const char* out;
};

TEST(CsvText, QuotesOnlyFieldsThatWouldSplitOrEndALine) {
  const FieldCase cases[] = {
      {"Piwo jasne", "Piwo jasne"},
      {"", ""},
      {"Piwo; jasne", "\"Piwo; jasne\""},
      {"12\" ekran", "\"12\"\" ekran\""},
      {"\"", "\"\"\"\""},
      {"dwie\nlinie", "\"dwie\nlinie\""},
      {"cr\r", "\"cr\r\""},
      {"4,1250000", "4,1250000"},
      {"\xb9\xe6\xea", "\xb9\xe6\xea"},  // Windows-1250 bytes pass untouched
  };
  for (const auto& c : cases) {
    EXPECT_EQ(csv_text::Field(QByteArray(c.in)), QByteArray(c.out)) << c.in;
  }
}

TEST(CsvText, LinesJoinWithSemicolonAndEndWithOneLineFeed) {
  QByteArray out;
  csv_text::AppendLine(out, {"Numer", "Nazwa", ""});
  csv_text::AppendLine(out, {"1", "Piwo; jasne", "0,50"});
  EXPECT_EQ(out, QByteArray("Numer;Nazwa;\n1;\"Piwo; jasne\";0,50\n"));
}

}  // namespace
