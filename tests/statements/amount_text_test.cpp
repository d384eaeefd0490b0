// The statement formats' amounts, read into one plain decimal text from the file's own digits.
#include "statements/amount_text.h"

#include <gtest/gtest.h>

namespace fernbook {
namespace {

// Each case pairs an amount as a file may write it with the text a reader must give, and
// expectAmounts() runs one reader over one table. Results are compared as text and never as
// numbers, so a lost digit or a dropped trailing zero shows. The tables differ by format: 250,00
// is an amount in OFX and none in QIF.
struct Case {
  const char* text;
  const char* amount;  // nullptr: not an amount
};

void expectAmounts(const std::vector<Case>& cases,
                   std::optional<std::string> (*read)(std::string_view)) {
  for (const auto& c : cases) {
    const auto amount = read(c.text);
    // A wrongly accepted text is noted and the table goes on, but a wrongly refused one ends it,
    // because the next check reads the value.
    if (c.amount == nullptr) {
      EXPECT_FALSE(amount) << c.text << " gave " << *amount;
    } else {
      ASSERT_TRUE(amount) << c.text;
      EXPECT_EQ(*amount, c.amount) << c.text;
    }
  }
}

// The mark becomes a point, a missing leading zero is added and extra ones go: 007.50 gives 7.50.
// Up to 15 digits before the mark and 10 after it are taken; one more on either side is refused.
TEST(StatementAmount, OfxTakesEitherDecimalMarkAndNoGrouping) {
  expectAmounts(
      {
          {"-42.17", "-42.17"},
          {"+0.83", "0.83"},
          {"2500.00", "2500.00"},
          {"250,00", "250.00"},
          {"-.75", "-0.75"},
          {",5", "0.5"},
          {"-1200", "-1200"},
          {"007.50", "7.50"},
          {"-0.00", "0.00"},
          {" -5.00 \r\n", "-5.00"},
          // Beyond a double's exact digits, kept as written.
          {"0.1234567891", "0.1234567891"},
          {"123456789012345.99", "123456789012345.99"},
          {"1234567890123456", nullptr},
          {"0.12345678901", nullptr},
          {"1,234.56", nullptr},
          {"1.234,56", nullptr},
          {"1.2.3", nullptr},
          {"12.", nullptr},
          {".", nullptr},
          {"-", nullptr},
          {"--5", nullptr},
          {"1e5", nullptr},
          {"$5.00", nullptr},
          {"5.00-", nullptr},
          {"", nullptr},
      },
      statements::ofxAmount);
}

// Commas may be absent, but once there is one, each group after the first needs exactly three
// digits, so 12,34 fails. Unlike OFX, a digit must stand before the point.
TEST(StatementAmount, QifGroupsWithCommasInThrees) {
  expectAmounts(
      {
          {"-1,234.56", "-1234.56"},
          {"1,000", "1000"},
          {"1,234,567.89", "1234567.89"},
          {"1234.56", "1234.56"},
          {"+5", "5"},
          {"12,34", nullptr},
          {"1,2345.00", nullptr},
          {",123.00", nullptr},
          {"1.234,56", nullptr},
          {"250,00", nullptr},
          {".50", nullptr},
          {"", nullptr},
      },
      statements::qifAmount);
}

// Signs are refused because CAMT gives the direction in a separate mark.
TEST(StatementAmount, CamtIsUnsignedDigitsAndAPoint) {
  expectAmounts(
      {
          {"3200.00", "3200.00"},
          {"0.5", "0.5"},
          {"12", "12"},
          {"-5.00", nullptr},
          {"+5.00", nullptr},
          {"5,00", nullptr},
          {"1,000.00", nullptr},
          {"", nullptr},
      },
      statements::camtAmount);
}

// Works on the text, adding or dropping the minus, and a zero of any length never gains one.
TEST(StatementAmount, NegatingLeavesZeroUnsigned) {
  EXPECT_EQ(statements::negateAmount("24.50"), "-24.50");
  EXPECT_EQ(statements::negateAmount("-24.50"), "24.50");
  EXPECT_EQ(statements::negateAmount("0.00"), "0.00");
  EXPECT_EQ(statements::negateAmount("0"), "0");
}

}  // namespace
}  // namespace fernbook
