// Detection of a statement's layout and notation from its text.
#include <gtest/gtest.h>

#include "csvimport/autodetect.h"
#include "csvimport/detect_columns.h"
#include "csvimport/detect_rows.h"
#include "csvimport/header_words.h"
#include "model/records.h"

namespace fernbook {
namespace {

using model::ImportConfig;

// Detection as in 2025: two-digit years up to 35 are this century's.
constexpr csvimport::TwoDigitYears kYears(2025);

// The configuration the interface passes for an account without a saved one.
ImportConfig defaults() {
  // ColExpense and ColIncome stay unset here, so a value found in either after detection was put
  // there by it. Tests change a copy, never a shared object.
  ImportConfig config;
  config.AccountId = "a_1";
  config.FileFormat = "csv";
  config.Delimiter = ",";
  config.DateFormat = "yyyy-mm-dd";
  config.NumberFormat = "COMMA_DOT";
  config.HeaderRow = 1;
  config.StartAtRow = 2;
  config.ColDate = 1;
  config.ColDescription = 2;
  config.ColAmount = 3;
  config.ColParty = 4;
  config.SignConvention = "negative_is_expense";
  return config;
}

// A refused text is recorded as a failure but doesn't stop the calling test, which goes on with an
// empty ImportConfig; its field checks may then fail too, so read the first message first.
ImportConfig detect(const std::string& text, const ImportConfig& given = defaults()) {
  auto detected = csvimport::autodetect(text, given, kYears);
  EXPECT_TRUE(detected.ok()) << detected.error().text();
  return detected.ok() ? *detected : ImportConfig{};
}

// Preamble lines have fewer cells than the table, and rows and columns count from 1: three lines
// come before the header, so it is row 4 and the data starts at row 5.
TEST(Autodetect, FindsTheWholeMappingOfAStatementWithPreambleAndHeader) {
  const std::string text =
      "My Bank plc\n"
      "Account;HR12 3456\n"
      "Period: March\n"
      "Date;Description;Payee;Debit;Credit;Balance\n"
      "05.03.2024.;Card, Lidl;Lidl;12,50;;1.000,00\n"
      "06.03.2024.;Salary;ACME;;2.000,00;3.000,00\n"
      "07.03.2024.;Fuel;Shell;40,00;;2.960,00\n";
  ImportConfig given = defaults();
  // Cleared, so that the 3 expected below can only come from detection.
  given.ColParty.reset();
  // Starts as the opposite of the expected value, to show that finding amount columns sets the
  // convention.
  given.SignConvention = "positive_is_expense";
  const ImportConfig got = detect(text, given);
  EXPECT_EQ(got.AccountId, "a_1");
  EXPECT_EQ(got.FileFormat, "csv");
  EXPECT_EQ(got.Delimiter, ";");
  EXPECT_EQ(got.HeaderRow, 4);
  EXPECT_EQ(got.StartAtRow, 5);
  EXPECT_EQ(got.ColDate, 1);
  EXPECT_EQ(got.DateFormat, "dd.mm.yyyy.");
  EXPECT_EQ(got.NumberFormat, "DOT_COMMA");
  EXPECT_EQ(got.ColExpense, 4);
  EXPECT_EQ(got.ColIncome, 5);
  // The given 3 must be cleared once the pair is found. parseRow lets a set ColAmount win over
  // separate columns, so a leftover 3 would read the Payee cell as the amount.
  EXPECT_EQ(got.ColAmount, std::nullopt);
  EXPECT_EQ(got.SignConvention, "negative_is_expense");
  EXPECT_EQ(got.ColDescription, 2);
  EXPECT_EQ(got.ColParty, 3);
}

// In the first text commas give 1, 2, 3 and 1 cells for the four lines, while semicolons give 3
// each time.
TEST(Autodetect, ChoosesTheDelimiterMostRecordsAgreeOn) {
  // Commas inside descriptions make ragged comma records; semicolons agree on three cells.
  EXPECT_EQ(detect("Date;Text;Amount\n2024-03-05;Fish, chips;-5\n2024-03-06;Tea, cake, jam;-3\n"
                   "2024-03-07;Bread;-2\n")
                .Delimiter,
            ";");
  const std::string rows = "Date,Text,Amount\n2024-03-05,Fish,-5\n2024-03-06,Tea,-3\n";
  EXPECT_EQ(detect(rows).Delimiter, ",");
  std::string tabbed = rows;
  // Only the delimiter differs from the text above, as no cell holds a comma of its own.
  std::replace(tabbed.begin(), tabbed.end(), ',', '\t');
  EXPECT_EQ(detect(tabbed).Delimiter, "\t");
  // Equal records at the modal count: the larger count, then the earlier delimiter.
  EXPECT_EQ(detect("a;b,c;d\ne;f,g;h\n").Delimiter, ";");
  // Both delimiters cut each line into two cells, so neither agreement nor cell count decides and
  // the comma wins by its place in the order of candidates.
  EXPECT_EQ(detect("a;b,c\nd;e,f\n").Delimiter, ",");
}

TEST(Autodetect, RefusesWhatIsNotACsvExport) {
  // Four ways to have no table: one cell per line, no text, a single record, and binary data. The
  // third does split into two cells, but one record has no other to agree with; two records
  // suffice in the test above.
  for (const char* text : {"12\n13\n14\n", "", "only one,row\n", "\x89PNG\r\n\x1a\n"}) {
    const auto detected = csvimport::autodetect(text, defaults(), kYears);
    // ASSERT rather than EXPECT, because the lines below read error(), which needs a failed
    // result.
    ASSERT_FALSE(detected.ok()) << text;
    EXPECT_TRUE(detected.error().isPublic());
    EXPECT_EQ(detected.error().text(),
              "could not detect the file structure — is this a CSV export?");
  }
}

// Names and towns hold neither a date nor an amount, so no record qualifies as data and the given
// rows, columns and formats must come back untouched.
TEST(Autodetect, WithoutADataRowOnlyTheDelimiterChanges) {
  ImportConfig expected = defaults();
  expected.Delimiter = ";";
  expected.FileFormat = "csv";
  ImportConfig given = defaults();
  // The file format is the exception: it comes back as csv even when xlsx was given.
  given.FileFormat = "xlsx";
  // Comparing the encoded form covers every field the codec writes, so a change to one not named
  // in this test shows up too.
  const auto json = [](const ImportConfig& c) { return model::Codec<ImportConfig>::encode(c); };
  EXPECT_EQ(json(detect("Name;Town\nAna;Split\nIvo;Zadar\n", given)), json(expected));
}

TEST(Autodetect, AFileWithoutHeaderTakesTheLongestTextAndNoParty) {
  const ImportConfig got = detect(
      "2024-03-05T10:00:00,ab,Card purchase at the corner shop,-4.50\n"
      "2024-03-06T11:00:00,cd,Monthly rent for the flat,-700.00\n"
      "2024-03-07T12:00:00,ef,Salary,2500.00\n");
  // Zero means that there is no header; the data then starts at row 1.
  EXPECT_EQ(got.HeaderRow, 0);
  EXPECT_EQ(got.StartAtRow, 1);
  EXPECT_EQ(got.ColDate, 1);
  // The time after the T doesn't keep the cell from counting as a date.
  EXPECT_EQ(got.DateFormat, "yyyy-mm-dd");
  EXPECT_EQ(got.ColAmount, 4);
  // Column 2 is text as well, but its two-letter codes are shorter than the descriptions in column
  // 3.
  EXPECT_EQ(got.ColDescription, 3);
  // The given 4 is dropped rather than kept; here it would point at the amounts.
  EXPECT_EQ(got.ColParty, std::nullopt);
}

// 05/03 and 11/03 are valid dates either way round, so the given format breaks the tie if it is a
// slash format, and otherwise day first wins. One date with a part above 12 overrules the
// preference: 25/03 can't be month 25.
TEST(Autodetect, AmbiguousDatesFollowThePreferredSlashFormat) {
  const std::string ambiguous = "Date,Text,Amount\n05/03/2024,a,-1\n11/03/2024,b,-2\n";
  struct Case {
    std::string text;
    const char* given;
    const char* detected;
  };
  const Case cases[] = {
      {ambiguous, "mm/dd/yyyy", "mm/dd/yyyy"},
      {ambiguous, "dd/mm/yyyy", "dd/mm/yyyy"},
      {ambiguous, "yyyy-mm-dd", "dd/mm/yyyy"},
      {ambiguous + "25/03/2024,c,-3\n", "mm/dd/yyyy", "dd/mm/yyyy"},
      {ambiguous + "03/25/2024,c,-3\n", "dd/mm/yyyy", "mm/dd/yyyy"},
  };
  for (const auto& c : cases) {
    ImportConfig given = defaults();
    given.DateFormat = c.given;
    EXPECT_EQ(detect(c.text, given).DateFormat, c.detected) << c.given << "\n" << c.text;
  }
}

// Dates written with a two-digit year are dates to detection too, in each notation that has
// them; a day past the end of its month is not.
TEST(Autodetect, FindsDatesWithTwoDigitYears) {
  struct Case {
    const char* text;
    int64_t headerRow;
    int64_t startAtRow;
    int64_t dateColumn;
    const char* format;
  };
  // The reported format is the four-digit one, with its trailing dot, even where the cells have
  // two digits or no final dot. The 17th settles day or month order in the slash cases. In the
  // last one 31/02 and 30/02 don't exist, so Ref is passed over and Booked, column 2, is the date.
  const Case cases[] = {
      {"Datum;Opis;Iznos\n05.03.25;Kupnja Lidl;-12,50\n17.03.25;Plaća;2.000,00\n", 1, 2, 1,
       "dd.mm.yyyy."},
      {"Datum;Opis;Iznos\n05.03.25.;Kupnja Lidl;-12,50\n17.03.25.;Plaća;2.000,00\n", 1, 2, 1,
       "dd.mm.yyyy."},
      {"Date,Text,Amount\n05/03/99,Tea,-3\n17/03/99,Cake,-2\n", 1, 2, 1, "dd/mm/yyyy"},
      {"Date,Text,Amount\n03/05/24,Tea,-3\n03/17/24,Cake,-2\n", 1, 2, 1, "mm/dd/yyyy"},
      {"Ref,Booked,Text,Amount\n31/02/24,05/03/24,Tea,-3\n30/02/24,17/03/24,Cake,-2\n", 1, 2, 2,
       "dd/mm/yyyy"},
  };
  for (const auto& c : cases) {
    const ImportConfig got = detect(c.text);
    EXPECT_EQ(got.HeaderRow, c.headerRow) << c.text;
    EXPECT_EQ(got.StartAtRow, c.startAtRow) << c.text;
    EXPECT_EQ(got.ColDate, c.dateColumn) << c.text;
    EXPECT_EQ(got.DateFormat, c.format) << c.text;
  }
}

TEST(Autodetect, NumberFormatFromTheEvidenceElseThePreferredOne) {
  struct Case {
    const char* amounts[2];
    const char* given;
    const char* detected;
  };
  // In "1.234,56" the dot groups and the comma starts the decimals, which leaves one format.
  // "12,5" has one digit after the comma, so the comma is decimal and both DOT_COMMA and
  // SPACE_COMMA fit: the given format is taken if it is one of them, else DOT_COMMA.
  const Case cases[] = {
      {{"1.234,56", "12,00"}, "COMMA_DOT", "DOT_COMMA"},
      {{"1,234.56", "12.00"}, "DOT_COMMA", "COMMA_DOT"},
      {{"1 234,56", "12,00"}, "COMMA_DOT", "SPACE_COMMA"},
      {{"1\u00A0234.56", "12.00"}, "COMMA_DOT", "SPACE_DOT"},
      // "12,000" reads under three formats, has no decimal evidence (three digits follow the
      // comma), and only COMMA_DOT has grouping evidence, whatever the preference.
      {{"12,000", "3,500"}, "DOT_COMMA", "COMMA_DOT"},
      {{"12,5", "3"}, "SPACE_COMMA", "SPACE_COMMA"},
      {{"12,5", "3"}, "COMMA_DOT", "DOT_COMMA"},
      // No separators at all: the given format stands when it is one of the four.
      {{"12", "30"}, "SPACE_COMMA", "SPACE_COMMA"},
      {{"12", "30"}, "DOT_COMMA", "DOT_COMMA"},
      {{"12", "30"}, "nonsense", "COMMA_DOT"},
  };
  for (const auto& c : cases) {
    ImportConfig given = defaults();
    given.NumberFormat = c.given;
    // Tabs separate the cells, so that the commas and spaces inside the amounts can't be taken for
    // delimiters.
    const std::string text = std::string("Date\tText\tAmount\n2024-03-05\tShop\t") + c.amounts[0] +
                             "\n2024-03-06\tPay\t" + c.amounts[1] + "\n";
    EXPECT_EQ(detect(text, given).NumberFormat, c.detected) << c.amounts[0] << " " << c.given;
  }
}

TEST(Autodetect, SeparateMoneyOutAndInColumns) {
  // Labelled: the header words decide, whichever comes first.
  ImportConfig labelled =
      detect("Date,Text,Credit,Debit\n2024-03-05,a,,5\n2024-03-06,b,7,\n2024-03-07,c,,1\n");
  // Credit comes first and Debit has more entries, two against one; the labels must give the same
  // answer wherever the columns stand.
  EXPECT_EQ(labelled.ColExpense, 4);
  EXPECT_EQ(labelled.ColIncome, 3);
  EXPECT_EQ(labelled.ColAmount, std::nullopt);
  EXPECT_EQ(labelled.SignConvention, "negative_is_expense");
  // Unlabelled: the column with more non-zero entries is money out.
  ImportConfig unlabelled =
      detect("2024-03-05,a,,5\n2024-03-06,b,7,\n2024-03-07,c,,1\n2024-03-08,d,0.00,2\n");
  // Column 4 has three non-zero entries and column 3 one. The 0.00 in the last row must count as
  // empty: otherwise only three rows in four would have exactly one amount, which is under the 90
  // % limit.
  EXPECT_EQ(unlabelled.ColExpense, 4);
  EXPECT_EQ(unlabelled.ColIncome, 3);
  EXPECT_EQ(unlabelled.ColAmount, std::nullopt);
  // Fewer than 90 % of the rows with exactly one of the two: a single column instead.
  ImportConfig mixed =
      detect("Date,Text,Amount,Fee\n2024-03-05,a,-5,1\n2024-03-06,b,7,\n2024-03-07,c,-1,2\n");
  // Only the second row has exactly one of the two filled, one in three, so Amount and Fee are no
  // pair.
  EXPECT_EQ(mixed.ColAmount, 3);
  EXPECT_EQ(mixed.ColExpense, std::nullopt);
  EXPECT_EQ(mixed.ColIncome, std::nullopt);
}

TEST(Autodetect, TheSingleAmountColumnIsNeverTheBalance) {
  const ImportConfig got = detect(
      "Date,Balance,Description,Amount\n2024-03-05,-100.00,a,-5.00\n2024-03-06,-93.00,b,7.00\n");
  // Balance is numeric too and stands further left, so taking the first column of numbers would
  // give 2.
  EXPECT_EQ(got.ColAmount, 4);
  EXPECT_EQ(got.ColDescription, 3);
}

TEST(Autodetect, GuessesThatFindNothingKeepTheGivenValues) {
  ImportConfig given = defaults();
  // Columns 7 to 9 lie outside both texts below, so a value that was kept can't be mistaken for
  // one that was found.
  given.ColDate = 7;
  given.ColDescription = 8;
  given.ColAmount = 9;
  given.SignConvention = "positive_is_expense";
  given.DateFormat = "dd.mm.yyyy.";
  // One date cell is too few for a date column, and a column of dates and words is not text
  // enough for a description.
  ImportConfig got = detect("2024-03-05,1\nx,2\ny,3\n", given);
  // The first record has a date and a number, which is enough for a data row, though not for a
  // date column.
  EXPECT_EQ(got.HeaderRow, 0);
  EXPECT_EQ(got.StartAtRow, 1);
  EXPECT_EQ(got.ColDate, 7);
  EXPECT_EQ(got.DateFormat, "dd.mm.yyyy.");
  EXPECT_EQ(got.ColDescription, 8);
  // Each guess stands alone: the amount column is found although date and description are not, and
  // the sign convention is set along with it.
  EXPECT_EQ(got.ColAmount, 2);
  EXPECT_EQ(got.SignConvention, "negative_is_expense");
  // Unlike the other columns, the party isn't kept when nothing is found.
  EXPECT_EQ(got.ColParty, std::nullopt);
  // The only numbers are a balance: the amount columns and sign convention stay.
  got = detect("Date,Text,Balance\n2024-03-05,a,100\n2024-03-06,b,90\n", given);
  EXPECT_EQ(got.ColDate, 1);
  // The balance still makes these rows count as data, which is why the date column is found, but
  // it is never offered as the amount.
  EXPECT_EQ(got.ColAmount, 9);
  EXPECT_EQ(got.SignConvention, "positive_is_expense");
}

TEST(HeaderWords, ShortWordsMatchOnlyWholeHeaders) {
  using csvimport::headerMatches;
  namespace words = csvimport::header_words;
  EXPECT_TRUE(headerMatches("out", words::kExpense));
  // "out" is contained in this header, but a short word has to be the entire header; "paid out"
  // fails for the same reason. "debit amount" shows that longer words may match as a part.
  EXPECT_FALSE(headerMatches("outstanding", words::kExpense));
  EXPECT_FALSE(headerMatches("paid out", words::kExpense));
  EXPECT_TRUE(headerMatches("debit amount", words::kExpense));
  EXPECT_TRUE(headerMatches("in", words::kIncome));
  EXPECT_FALSE(headerMatches("paid in", words::kIncome));
  EXPECT_TRUE(headerMatches("potražuje", words::kIncome));
  EXPECT_TRUE(headerMatches("opis plaćanja", words::kDescription));
  EXPECT_TRUE(headerMatches("primatelj/platitelj", words::kParty));
  EXPECT_TRUE(headerMatches("running total", words::kBalance));
  // headerCell gives an empty text for a column without a header, so an empty text must match no
  // word list.
  EXPECT_FALSE(headerMatches("", words::kExpense));
  // Headers are compared trimmed and lower-cased, letters outside ASCII too.
  const auto header = csvimport::headerTexts({"  OUT ", "POTRAŽUJE", "Outstanding"});
  EXPECT_TRUE(headerMatches(csvimport::headerCell(header, 1), words::kExpense));
  EXPECT_TRUE(headerMatches(csvimport::headerCell(header, 2), words::kIncome));
  EXPECT_FALSE(headerMatches(csvimport::headerCell(header, 3), words::kExpense));
  // Column numbers start at 1: both 4, past the three headers, and 0 read as empty instead of
  // failing.
  EXPECT_EQ(csvimport::headerCell(header, 4), "");
  EXPECT_EQ(csvimport::headerCell(header, 0), "");
}

TEST(RowLayout, DataRowsNeedADateAndAnAmountInDifferentCells) {
  using csvimport::isDataRow;
  EXPECT_TRUE(isDataRow({"2024-03-05", "x", "12,50"}, kYears));
  // The order of the cells doesn't matter, and a blank cell does no harm.
  EXPECT_TRUE(isDataRow({" ", "12.50", "05/03/2024"}, kYears));
  EXPECT_TRUE(isDataRow({"05.03.25", "x", "12,50"}, kYears));
  EXPECT_FALSE(isDataRow({"31.02.2025", "x", "12,50"}, kYears));
  // The date cell can't serve as the amount as well.
  EXPECT_FALSE(isDataRow({"2024-03-05", "x"}, kYears));
  EXPECT_FALSE(isDataRow({"12", "x"}, kYears));
  EXPECT_FALSE(isDataRow({}, kYears));
  // The header search skips records of another length and records holding numbers.
  const std::vector<csvimport::Record> records = {
      {"Date", "Text", "Amount"}, {"Period 2024", "to", "31"}, {"note"},
      {"2024-03-05", "a", "1"},   {"2024-03-06", "b", "2"},
  };
  // The first data row is row 4. Searching upwards from it, {"note"} has one cell instead of three
  // and the Period record holds the number 31, so row 1 is the header.
  const auto layout = csvimport::detectRowLayout(records, kYears);
  ASSERT_TRUE(layout.has_value());
  EXPECT_EQ(layout->headerRow, 1);
  // The start comes from the first data row, not from the header plus one, which would be 2.
  EXPECT_EQ(layout->startAtRow, 4);
}

TEST(RowLayout, ModalCellCountPrefersTheLargerOnATie) {
  const std::vector<csvimport::Record> records = {{"a", "b"}, {"a", "b", "c"}, {"a"}};
  // Lengths 2, 3 and 1 occur once each, so the largest is taken; no records at all give 0.
  EXPECT_EQ(csvimport::modalCellCount(records), 3);
  EXPECT_EQ(csvimport::modalCellCount({}), 0);
}

}  // namespace
}  // namespace fernbook
