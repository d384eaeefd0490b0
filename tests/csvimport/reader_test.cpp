// Reading statement text into records: quoting, leniency, line numbers and limits.
#include "csvimport/reader.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"

namespace fernbook {
namespace {

using csvimport::readRecords;
using csvimport::Record;

TEST(CsvReader, ReadsLenientlyWithTheLineEachRecordStartsOn) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<Record> records;
    std::vector<int64_t> lines;
  };
  const Case cases[] = {
      {"plain", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}, {1, 2}},
      {"no final line feed", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}, {1, 2}},
      {"ragged rows", "a\nb,c,d\n,\n", {{"a"}, {"b", "c", "d"}, {"", ""}}, {1, 2, 3}},
      {"blank lines give no record but count as lines",
       "\n\na,b\n\r\n\nc\n",
       {{"a", "b"}, {"c"}},
       {3, 6}},
      {"CR LF and LF mixed; CR only before LF is dropped",
       "a,b\r\nc\rd,e\nf\r\n",
       {{"a", "b"}, {"c\rd", "e"}, {"f"}},
       {1, 2, 3}},
      {"a carriage return at the very end is dropped", "a,b\r", {{"a", "b"}}, {1}},
      {"spaces are kept", " a , b \n", {{" a ", " b "}}, {1}},
      {"a line of spaces is a record", "   \n", {{"   "}}, {1}},
      {"quoted separator and doubled quote",
       "\"a,1\",\"say \"\"hi\"\"\",x\n",
       {{"a,1", "say \"hi\"", "x"}},
       {1}},
      {"empty quoted cells", "\"\",\"\"\n\"\"\n", {{"", ""}, {""}}, {1, 2}},
      {"quote inside an unquoted cell is text",
       "5\" screen,ab\"c\"\n",
       {{"5\" screen", "ab\"c\""}},
       {1}},
      {"a lone quote inside a quoted cell is kept", "\"a \"b\" c\",d\n", {{"a \"b\" c", "d"}}, {1}},
      {"a quoted cell spans lines and keeps line feeds",
       "\"one\r\ntwo\n\nthree\",x\nnext\n",
       {{"one\ntwo\n\nthree", "x"}, {"next"}},
       {1, 5}},
      {"quotes left open run to the end of the text", "a,\"bc\nd\n", {{"a", "bc\nd\n"}}, {1}},
      {"quotes left open without a final line feed", "a,\"bc\nd", {{"a", "bc\nd"}}, {1}},
      {"a quote not at the start of a cell does not open one",
       " \"a,b\"\n",
       {{" \"a", "b\""}},
       {1}},
      {"a quote followed by text does not close the cell",
       "\"ab\"cd,e\"\nf\n",
       {{"ab\"cd,e"}, {"f"}},
       {1, 2}},
      {"the cell closes at the first quote before a separator",
       "\"ab\"cd\",e\n",
       {{"ab\"cd", "e"}},
       {1}},
      {"trailing separator gives an empty last cell",
       "a,\n\"b\",\n",
       {{"a", ""}, {"b", ""}},
       {1, 2}},
      {"empty text", "", {}, {}},
  };
  for (const auto& c : cases) {
    const auto read = readRecords(c.text, ',');
    EXPECT_EQ(read.records, c.records) << c.name;
    EXPECT_EQ(read.lines, c.lines) << c.name;
  }
}

// A delimiter is used only when it is exactly one byte long. Both the empty string and the
// two-byte ";;" fall back to the comma.
TEST(CsvReader, SeparatorComesFromAOneByteDelimiterElseComma) {
  EXPECT_EQ(csvimport::separatorFor(";"), ';');
  EXPECT_EQ(csvimport::separatorFor("\t"), '\t');
  EXPECT_EQ(csvimport::separatorFor(""), ',');
  EXPECT_EQ(csvimport::separatorFor(";;"), ',');
  // Only the chosen separator splits. The comma and the tab stay inside the second cell here, and
  // with the tab chosen the semicolon and the comma stay in the first.
  EXPECT_EQ(readRecords("a;b,c\td\n", ';').records, (std::vector<Record>{{"a", "b,c\td"}}));
  EXPECT_EQ(readRecords("a;b,c\td\n", '\t').records, (std::vector<Record>{{"a;b,c", "d"}}));
}

TEST(CsvReader, ASeparatorThatCannotSeparateReadsNothing) {
  // The quote, the line ends and the zero byte cannot double as separators, and 0xC3 is a UTF-8
  // lead byte, so splitting there would cut letters apart. The failure message prints the number
  // because several of these have no visible form.
  for (const char separator : {'"', '\n', '\r', '\0', '\xC3'}) {
    EXPECT_TRUE(readRecords("a,b\nc,d\n", separator).records.empty()) << int(separator);
  }
}

TEST(CsvReader, StopsAfterTheLimit) {
  // Five lines but four records, as the blank line gives none. A limit of zero or below means no
  // limit, so both calls return all four.
  const std::string text = "1\n2\n\n3\n4\n";
  EXPECT_EQ(readRecords(text, ',', 2).records, (std::vector<Record>{{"1"}, {"2"}}));
  EXPECT_EQ(readRecords(text, ',', 0).records.size(), 4u);
  EXPECT_EQ(readRecords(text, ',', -1).records.size(), 4u);
}

TEST(CsvReader, ReadsAFileWholeAndDecodesIt) {
  testing::TempDir dir;
  const std::string path = dir.file("march.csv");
  // The temporary stream closes at the end of the statement, so the bytes are on disk before
  // readCsv opens the file. The literal is split after the byte order mark because a hex escape
  // takes in following hex digits, and the "Da" of "Date" would be read as part of it.
  std::ofstream(path, std::ios::binary) << "\xEF\xBB\xBF"
                                        << "Date,Amount\r\n2024-03-05,12\r\n";
  const auto read = csvimport::readCsv(path, ",", 0);
  ASSERT_TRUE(read.ok()) << read.error().text();
  // The first cell is plain "Date", so the byte order mark was removed before the text was split.
  EXPECT_EQ(read->records, (std::vector<Record>{{"Date", "Amount"}, {"2024-03-05", "12"}}));
  EXPECT_EQ(read->lines, (std::vector<int64_t>{1, 2}));
}

TEST(CsvReader, AMissingFileIsAFilesystemError) {
  testing::TempDir dir;
  const auto read = csvimport::readCsv(dir.file("gone.csv"), ",", 0);
  ASSERT_FALSE(read.ok());
  EXPECT_TRUE(read.error().holds(apperror::Kind::Filesystem));
  // The error text contains the file name, and the error is not marked public.
  EXPECT_FALSE(read.error().isPublic());
  EXPECT_NE(read.error().text().find("gone.csv"), std::string::npos);
}

}  // namespace
}  // namespace fernbook
