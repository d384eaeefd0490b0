// One record through the account's mapping: date, amount rules, description, party; and the
// one-line summary of a failed record.
#include "csvimport/row.h"

#include <gtest/gtest.h>

#include <variant>

namespace fernbook {
namespace {

using csvimport::parseRow;
using csvimport::Record;
using model::ImportConfig;

// The records in these tests write four-digit years, so this value doesn't affect their results.
constexpr csvimport::TwoDigitYears kYears(2025);

// ColAmount stays unset because a set one wins over the expense and income columns. The account
// isn't filled in either: parseRow gets it as an argument.
ImportConfig splitColumns() {
  ImportConfig config;
  config.DateFormat = "yyyy-mm-dd";
  config.NumberFormat = "COMMA_DOT";
  config.ColDate = 1;
  config.ColDescription = 2;
  config.ColExpense = 3;
  config.ColIncome = 4;
  return config;
}

// The amount takes over column 3, which leaves column 4 free for the direction or fee cells that
// later tests put there.
ImportConfig singleColumn(const char* signConvention) {
  ImportConfig config = splitColumns();
  config.ColExpense.reset();
  config.ColIncome.reset();
  config.ColAmount = 3;
  config.SignConvention = signConvention;
  return config;
}

TEST(ParseRow, TakesTheAmountByTheColumnRules) {
  struct Case {
    const char* name;
    ImportConfig config;
    Record record;
    std::optional<double> amount;  // nothing: "row has no amount"
  };
  ImportConfig expenseOnly = splitColumns();
  expenseOnly.ColIncome.reset();
  // Keeps columns 3 and 4 as expense and income besides the single column 5, so that both rules
  // compete for the same record.
  ImportConfig amountWins = splitColumns();
  amountWins.ColAmount = 5;
  ImportConfig noColumns = splitColumns();
  noColumns.ColExpense.reset();
  noColumns.ColIncome.reset();
  // With separate columns the expense is negated, so "12.50" gives -12.5 and a refund of "-50"
  // gives 50. A non-zero expense wins over the income; a zero or unreadable one gives way to it.
  // Zero is still an amount: "0" and "0" make a row of 0, while two empty or unreadable cells make
  // an error. A cell past the end of a short record reads as empty.
  const Case cases[] = {
      {"expense only", splitColumns(), {"2024-03-05", "Shop", "12.50", ""}, -12.5},
      {"income only", splitColumns(), {"2024-03-05", "Pay", "", "100"}, 100},
      {"zero expense, income", splitColumns(), {"2024-03-05", "Pay", "0.00", "100"}, 100},
      {"both zero", splitColumns(), {"2024-03-05", "Zero", "0", "0"}, 0},
      {"both empty", splitColumns(), {"2024-03-05", "None", "", ""}, std::nullopt},
      {"both unreadable", splitColumns(), {"2024-03-05", "x", "n/a", "-"}, std::nullopt},
      {"negative expense turns positive", splitColumns(), {"2024-03-05", "Refund", "-50", ""}, 50},
      {"expense wins over income", splitColumns(), {"2024-03-05", "Both", "5", "7"}, -5},
      {"unreadable expense, income", splitColumns(), {"2024-03-05", "x", "abc", "7"}, 7},
      {"short record", splitColumns(), {"2024-03-05", "Short", "3"}, -3},
      {"expense column alone", expenseOnly, {"2024-03-05", "x", "0", "9"}, 0},
      {"single, negative is expense",
       singleColumn("negative_is_expense"),
       {"2024-03-05", "x", "-12.50"},
       -12.5},
      {"single, positive is expense",
       singleColumn("positive_is_expense"),
       {"2024-03-05", "x", "-12.50"},
       12.5},
      {"single, unknown convention", singleColumn("whatever"), {"2024-03-05", "x", "8"}, 8},
      {"single, unreadable", singleColumn(""), {"2024-03-05", "x", "8 apples"}, std::nullopt},
      {"single, with a currency", singleColumn(""), {"2024-03-05", "x", "-8.00 EUR"}, -8},
      {"single column wins", amountWins, {"2024-03-05", "x", "1", "2", "-3"}, -3},
      {"single column wins even when empty",
       amountWins,
       {"2024-03-05", "x", "1", "2", ""},
       std::nullopt},
      {"no amount column at all", noColumns, {"2024-03-05", "x", "1", "2"}, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto row = parseRow(c.record, "p_1", "a_1", c.config, kYears);
    if (c.amount) {
      ASSERT_TRUE(row.ok()) << c.name << ": " << row.error().text();
      // Exact comparison works because the expected amounts are whole or end in .5, which a double
      // holds exactly.
      EXPECT_EQ(row->Amount, *c.amount) << c.name;
    } else {
      ASSERT_FALSE(row.ok()) << c.name;
      EXPECT_TRUE(row.error().isPublic()) << c.name;
      EXPECT_EQ(row.error().text(), "row has no amount") << c.name;
    }
  }
}

// A direction column signs the amount whatever its own sign; a fee column's absolute value is
// taken off, money in or out, after the direction.
TEST(ParseRow, SignsByTheDirectionColumnAndTakesTheFeeOff) {
  struct Case {
    const char* name;
    Record record;
    // Both are column numbers from 1; an empty one means that the mapping has no such column.
    std::optional<int64_t> direction;
    std::optional<int64_t> fee;
    // Whole amounts in the table are written as -3.0, not -3: turning an int into a double is a
    // narrowing conversion, which the variant's constructor doesn't accept.
    std::variant<double, const char*> result;  // the amount, or the row's error
  };
  // The mark replaces the sign: "-12.50" with CR gives 12.5. Marks are trimmed and compared
  // without regard to case, but must match entirely, so "Debet" is an error. A missing amount is
  // reported before a missing mark. The fee is always a cost: "-0.35" on -12.34 gives -12.69, and
  // 0.35 on 100 gives 99.65. With both columns the sign comes first: 20 with D and 0.50 gives -20
  // - 0.5 = -20.5. An empty fee changes nothing, an unreadable one fails the row.
  const Case cases[] = {
      {"debit", {"2024-03-05", "x", "12.50", "Debit"}, 4, {}, -12.5},
      {"credit", {"2024-03-05", "x", "12.50", "credit"}, 4, {}, 12.5},
      {"DR", {"2024-03-05", "x", "12.50", " DR "}, 4, {}, -12.5},
      {"CR on a negative amount", {"2024-03-05", "x", "-12.50", "CR"}, 4, {}, 12.5},
      {"D on a negative amount", {"2024-03-05", "x", "-12.50", "d"}, 4, {}, -12.5},
      {"Af", {"2024-03-05", "x", "3", "Af"}, 4, {}, -3.0},
      {"Bij", {"2024-03-05", "x", "3", "Bij"}, 4, {}, 3.0},
      {"Soll", {"2024-03-05", "x", "3", "S"}, 4, {}, -3.0},
      {"Haben", {"2024-03-05", "x", "3", "H"}, 4, {}, 3.0},
      {"unknown mark", {"2024-03-05", "x", "3", "Debet"}, 4, {}, "bad direction: Debet"},
      {"no mark", {"2024-03-05", "x", "3", " "}, 4, {}, "bad direction: "},
      {"no mark, no amount", {"2024-03-05", "x", "", ""}, 4, {}, "row has no amount"},
      {"fee on money out", {"2024-03-05", "x", "-50.00", "1.50"}, {}, 4, -51.5},
      {"fee on money in", {"2024-03-05", "x", "100", "0.35"}, {}, 4, 99.65},
      {"negative fee", {"2024-03-05", "x", "-12.34", "-0.35"}, {}, 4, -12.69},
      {"fee rounded to the cells' decimals", {"2024-03-05", "x", "12.34", "0.35"}, {}, 4, 11.99},
      {"zero fee", {"2024-03-05", "x", "-7", "0.00"}, {}, 4, -7.0},
      {"empty fee", {"2024-03-05", "x", "-7", ""}, {}, 4, -7.0},
      {"fee on a zero amount", {"2024-03-05", "x", "0", "2"}, {}, 4, -2.0},
      {"unreadable fee", {"2024-03-05", "x", "-7", "n/a"}, {}, 4, "bad fee: n/a"},
      {"direction then fee", {"2024-03-05", "x", "20", "C", "0.50"}, 4, 5, 19.5},
      {"debit and its fee", {"2024-03-05", "x", "20", "D", "0.50"}, 4, 5, -20.5},
  };
  for (const auto& c : cases) {
    ImportConfig config = singleColumn("negative_is_expense");
    config.ColDirection = c.direction;
    config.ColFee = c.fee;
    const auto row = parseRow(c.record, "p_1", "a_1", config, kYears);
    if (const double* amount = std::get_if<double>(&c.result)) {
      ASSERT_TRUE(row.ok()) << c.name << ": " << row.error().text();
      // The fee cases compare exactly too, which is why the result has to be rounded to the cells'
      // decimals: 12.34 - 0.35 must be the very double written as 11.99.
      EXPECT_EQ(row->Amount, *amount) << c.name;
    } else {
      ASSERT_FALSE(row.ok()) << c.name;
      EXPECT_TRUE(row.error().isPublic()) << c.name;
      EXPECT_EQ(row.error().text(), std::get<const char*>(c.result)) << c.name;
    }
  }
  // A direction column signs separate columns' amounts too; positive_is_expense no longer counts.
  ImportConfig separate = splitColumns();
  // The income of 4 would be positive by the column rules; the D mark makes it -4.
  separate.ColDirection = 5;
  EXPECT_EQ(parseRow({"2024-03-05", "x", "", "4", "D"}, "p", "a", separate, kYears)->Amount, -4);
  // By its convention alone this configuration would turn 4 into -4, so the expected 4 shows that
  // the mark decides.
  ImportConfig flipped = singleColumn("positive_is_expense");
  flipped.ColDirection = 4;
  EXPECT_EQ(parseRow({"2024-03-05", "x", "4", "C"}, "p", "a", flipped, kYears)->Amount, 4);
}

TEST(ParseRow, BuildsAnUnreviewedTransactionOfTheAccount) {
  ImportConfig config = splitColumns();
  config.ColParty = 5;
  config.DateFormat = "dd.mm.yyyy.";
  config.NumberFormat = "DOT_COMMA";
  // The cells are padded with spaces to show that date, description and party are trimmed. The
  // amount sits in the expense column, so 1.234,50 becomes -1234.5.
  const auto row = parseRow({" 05.03.2024. ", "  Kupnja Lidl  ", "1.234,50", "", " Lidl "}, "p_1",
                            "a_1", config, kYears);
  ASSERT_TRUE(row.ok()) << row.error().text();
  EXPECT_TRUE(row->ID.starts_with("t_")) << row->ID;
  // The prefix "t_" and 26 characters.
  EXPECT_EQ(row->ID.size(), 28u);
  EXPECT_EQ(row->ProfileId, "p_1");
  EXPECT_EQ(row->AccountId, "a_1");
  // Stored year first, whatever notation the statement uses.
  EXPECT_EQ(row->Date, "2024-03-05");
  EXPECT_EQ(row->Amount, -1234.5);
  EXPECT_EQ(row->Description, "Kupnja Lidl");
  EXPECT_EQ(row->Party, "Lidl");
  EXPECT_EQ(row->CategoryId, std::nullopt);
  EXPECT_EQ(row->TransferId, std::nullopt);
  EXPECT_EQ(row->ParentTransactionId, std::nullopt);
  EXPECT_EQ(row->Kind, "");
  EXPECT_FALSE(row->Reviewed);
  // Another row gets another ID. Its date lacks the final dot of the configured format and must be
  // read all the same.
  EXPECT_NE(parseRow({"05.03.2024", "x", "1"}, "p", "a", config, kYears)->ID, row->ID);
}

TEST(ParseRow, MissingTextCellsAreEmptyAndABlankPartyIsNone) {
  ImportConfig config = splitColumns();
  // Column 9 is past the end of the record, so the description is empty and the row still
  // succeeds.
  config.ColDescription = 9;
  config.ColParty = 4;
  const auto row = parseRow({"2024-03-05", "x", "1", " \u00A0 "}, "p", "a", config, kYears);
  ASSERT_TRUE(row.ok());
  EXPECT_EQ(row->Description, "");
  // A blank party becomes no value, not an empty text; the no-break space counts as blank.
  EXPECT_EQ(row->Party, std::nullopt);
  // Columns count from 1, so 0 and -1 name no cell; they must read as missing rather than index
  // outside the record.
  config.ColDescription = 0;
  config.ColParty = -1;
  EXPECT_EQ(parseRow({"2024-03-05", "x", "1"}, "p", "a", config, kYears)->Description, "");
}

TEST(ParseRow, ABadDateFailsBeforeTheAmount) {
  ImportConfig config = splitColumns();
  // This record also has no amount, so the error shows which check comes first. The message
  // carries the trimmed cell without the time after the space.
  const auto row = parseRow({" 2024/03/05 10:00", "x", "", ""}, "p", "a", config, kYears);
  ASSERT_FALSE(row.ok());
  EXPECT_TRUE(row.error().isPublic());
  EXPECT_EQ(row.error().text(), "bad date: 2024/03/05");
  // Correctly written, but February has no 30th, so the date is checked against the calendar too.
  EXPECT_EQ(parseRow({"2024-02-30", "x", "1", ""}, "p", "a", config, kYears).error().text(),
            "bad date: 2024-02-30");
  // No such cell in the record: the message ends after the colon because there is no text to
  // quote.
  config.ColDate = 7;
  EXPECT_EQ(parseRow({"2024-03-05", "x", "1"}, "p", "a", config, kYears).error().text(),
            "bad date: ");
}

TEST(SummarizeCells, JoinsCellsAndCutsAt200Characters) {
  // Cells are joined as they are, untrimmed, and an empty one keeps its place between two
  // separators.
  EXPECT_EQ(csvimport::summarizeCells({" a ", "", "b"}), " a  |  | b");
  EXPECT_EQ(csvimport::summarizeCells({}), "");
  // A text of exactly 200 characters stays whole; the ellipsis is added only when something is
  // cut, and comes on top of the 200.
  const std::string exactly200(200, 'x');
  EXPECT_EQ(csvimport::summarizeCells({exactly200}), exactly200);
  EXPECT_EQ(csvimport::summarizeCells({std::string(300, 'x')}), exactly200 + "…");
  // Characters, not bytes: 150 two-byte letters, a separator and 50 letters make 203.
  std::string letters;
  for (int i = 0; i < 150; ++i) {
    letters += "č";
  }
  const std::string summary = csvimport::summarizeCells({letters,
                                                         "abcdefghijklmnopqrstuvwxyz"
                                                         "abcdefghijklmnopqrstuvwx"});
  // 150 letters and the 3 characters of the separator leave 47 of the 50 letters, so v, w and x
  // are cut. Counted in bytes, the 300 of the first cell alone would pass the limit.
  EXPECT_EQ(summary, letters + " | " + "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstu" + "…");
}

TEST(BlankRecord, AllCellsBlankAfterTrimming) {
  // A record without cells counts as blank too.
  EXPECT_TRUE(csvimport::isBlankRecord({}));
  EXPECT_TRUE(csvimport::isBlankRecord({"", " ", "\t\u00A0"}));
  EXPECT_FALSE(csvimport::isBlankRecord({"", "x"}));
}

}  // namespace
}  // namespace fernbook
