// Amount cells in the four number notations.
#include "csvimport/amount.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace fernbook {
namespace {

using csvimport::normalizeAmount;

// Checks how amount cells are read, from the grouping of digits up to the finished number. The
// text cases expect a plain decimal string with the grouping marks gone and a point as decimal
// mark, or an empty optional for a refusal. Further cases cover conversion to a double at the
// limits of its range, and the test that accepts a cell if some notation fits. The constants name
// a notation by its grouping mark and then its decimal mark.
constexpr const char* kCommaDot = "COMMA_DOT";
constexpr const char* kDotComma = "DOT_COMMA";
constexpr const char* kSpaceDot = "SPACE_DOT";
constexpr const char* kSpaceComma = "SPACE_COMMA";

TEST(NormalizeAmount, ReadsEachNotationStrictly) {
  struct Case {
    const char* cell;
    const char* format;
    std::optional<std::string> text;
  };
  // Stays empty: it stands for a refusal in the table, so one equality check covers both readings
  // and refusals.
  const std::optional<std::string> fails;
  const Case cases[] = {
      {"1,234.56", kCommaDot, "1234.56"},
      {"1234.56", kCommaDot, "1234.56"},
      {"-1,234", kCommaDot, "-1234"},
      {"1,234,567.89", kCommaDot, "1234567.89"},
      {"  12.50\t", kCommaDot, "12.50"},
      {"0.001", kCommaDot, "0.001"},
      {"007", kCommaDot, "007"},
      {"12,34.5", kCommaDot, fails},   // a later group must have three digits
      {"1234,567", kCommaDot, fails},  // the first group at most three
      {",123", kCommaDot, fails},
      {"1,,234", kCommaDot, fails},
      {"1.234,56", kCommaDot, fails},
      {"+5", kCommaDot, fails},
      {"(5)", kCommaDot, fails},
      {"5-", kCommaDot, fails},
      {"--5", kCommaDot, fails},
      {"-", kCommaDot, fails},
      {".5", kCommaDot, fails},
      {"5.", kCommaDot, fails},
      {"5.x", kCommaDot, fails},
      {"$5", kCommaDot, fails},
      {"5 EUR", kCommaDot, fails},
      {"", kCommaDot, fails},
      {"   ", kCommaDot, fails},
      {"1.234.567,89", kDotComma, "1234567.89"},
      {"12,00", kDotComma, "12.00"},
      {"-0,5", kDotComma, "-0.5"},
      {"1,234,567.89", kDotComma, fails},  // two decimal commas
      {"1.23", kDotComma, fails},          // a group of two
      {"1 234 567.89", kSpaceDot, "1234567.89"},
      {"1\u00A0234.5", kSpaceDot, "1234.5"},
      {"1 234,56", kSpaceComma, "1234.56"},
      {"-2\u00A0116,85", kSpaceComma, "-2116.85"},
      {"1  234,56", kSpaceComma, fails},
      {"- 5", kSpaceComma, fails},
      {"1\u00A0234.5", kCommaDot, fails},  // a no-break space groups only under a space format
      // Any other format text reads as COMMA_DOT.
      {"1,234.5", "", "1234.5"},
      {"1,234.5", "comma_dot", "1234.5"},
      {"1.234,5", "nonsense", fails},
  };
  // The comparison is on text, not value, so leading and trailing zeros count: "007" must stay
  // "007" and "12.50" must keep its last zero.
  for (const auto& c : cases) {
    EXPECT_EQ(normalizeAmount(c.cell, c.format), c.text) << c.cell << " " << c.format;
  }
}

TEST(StripGrouping, AcceptsOnlyWellFormedGroups) {
  using csvimport::stripGrouping;
  // Without a mark a run of digits may have any length. The limit of three for the first group
  // applies only once a mark appears, so "1234" passes and "1234,567" does not.
  EXPECT_EQ(stripGrouping("1234", ','), "1234");
  EXPECT_EQ(stripGrouping("1,234", ','), "1234");
  EXPECT_EQ(stripGrouping("123,456,789", ','), "123456789");
  EXPECT_EQ(stripGrouping("", ','), std::nullopt);
  EXPECT_EQ(stripGrouping("1234,567", ','), std::nullopt);
  EXPECT_EQ(stripGrouping("1,23", ','), std::nullopt);
  EXPECT_EQ(stripGrouping("1,2345", ','), std::nullopt);
  EXPECT_EQ(stripGrouping("1,", ','), std::nullopt);
  EXPECT_EQ(stripGrouping("12a", ','), std::nullopt);
  // Three characters follow the comma here, so counting them is not enough; each must also be a
  // digit.
  EXPECT_EQ(stripGrouping("1,23a", ','), std::nullopt);
}

TEST(ParseAmount, ReadsTheValueOrRefusesWhatDoesNotFit) {
  using csvimport::parseAmount;
  EXPECT_EQ(parseAmount("-1.234,56", kDotComma), -1234.56);
  EXPECT_EQ(parseAmount("x", kCommaDot), std::nullopt);
  // Too large for a double is unreadable; a fraction too small for one is zero.
  EXPECT_EQ(parseAmount("1" + std::string(400, '0'), kCommaDot), std::nullopt);
  // Neither the sign nor the fraction rescues a whole part of 401 digits, as a double ends near
  // 1.8e308.
  EXPECT_EQ(parseAmount("-1" + std::string(400, '0') + ".5", kCommaDot), std::nullopt);
  // This is 1e-401, far below the smallest positive double, and it must give zero rather than a
  // refusal.
  EXPECT_EQ(parseAmount("0." + std::string(400, '0') + "1", kCommaDot), 0.0);
  // Length alone must not cause a refusal: 400 leading zeros add nothing to the value, which is
  // still 12.5.
  EXPECT_EQ(parseAmount(std::string(400, '0') + "12.5", kCommaDot), 12.5);
}

TEST(AmountCells, AnyNotationMakesAnAmountCell) {
  for (const char* cell : {"12", "-1,234.56", "1.234,56", "1 234", "2\u00A0116,85"}) {
    EXPECT_TRUE(csvimport::isAmountCell(cell)) << cell;
  }
  // The date must fail here, or one cell could count as both date and amount. "1,2,3.4.5" fails in
  // all four notations: its comma groups are too short, and it has two commas and two points.
  for (const char* cell : {"", "abc", "12/03/2024", "(5)", "5 EUR", "1,2,3.4.5"}) {
    EXPECT_FALSE(csvimport::isAmountCell(cell)) << cell;
  }
}

}  // namespace
}  // namespace fernbook
