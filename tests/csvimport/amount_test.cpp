// Amount cells in the four number notations.
#include "csvimport/amount.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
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
      {"--5", kCommaDot, fails},
      {"-", kCommaDot, fails},
      {".5", kCommaDot, fails},
      {"5.", kCommaDot, fails},
      {"5.x", kCommaDot, fails},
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
  for (const auto& c : cases) {
    EXPECT_EQ(normalizeAmount(c.cell, c.format), c.text) << c.cell << " " << c.format;
  }
}

// What banks write around the digits: signs, brackets, currencies, other grouping marks.
TEST(NormalizeAmount, ReadsTheDecorationsBanksWrite) {
  struct Case {
    const char* cell;
    const char* format;
    std::optional<std::string> text;
  };
  const std::optional<std::string> fails;
  const Case cases[] = {
      // Signs: a leading plus, a trailing minus, brackets.
      {"+5", kCommaDot, "5"},
      {"+1,234.50", kCommaDot, "1234.50"},
      {"5-", kCommaDot, "-5"},
      {"12,50-", kDotComma, "-12.50"},
      {"1.234,50-", kDotComma, "-1234.50"},
      {"(5)", kCommaDot, "-5"},
      {"(1,234.50)", kCommaDot, "-1234.50"},
      {"( 12,50 )", kDotComma, "-12.50"},
      {"(-5)", kCommaDot, fails},
      {"(5)-", kCommaDot, fails},
      {"+-5", kCommaDot, fails},
      {"-+5", kCommaDot, fails},
      {"5--", kCommaDot, fails},
      {"- 5", kCommaDot, fails},
      {"12,50 -", kDotComma, fails},
      {"(5", kCommaDot, fails},
      {"5)", kCommaDot, fails},
      {"+", kCommaDot, fails},
      {"()", kCommaDot, fails},
      // Currency symbols touch the digits or stand apart; a sign goes either side of them.
      {"$5", kCommaDot, "5"},
      {"-$5.00", kCommaDot, "-5.00"},
      {"$-5.00", kCommaDot, "-5.00"},
      {"($5.00)", kCommaDot, "-5.00"},
      {"$(5.00)", kCommaDot, "-5.00"},
      {"€ 1.234,56", kDotComma, "1234.56"},
      {"1.234,56 €", kDotComma, "1234.56"},
      {"12,50€", kDotComma, "12.50"},
      {"-12,50 €", kDotComma, "-12.50"},
      {"12,50- €", kDotComma, "-12.50"},
      {"£1,000", kCommaDot, "1000"},
      {"¥1,000", kCommaDot, "1000"},
      {"US$12.00", kCommaDot, "12.00"},
      {"€ 12,50", kDotComma, "12.50"},
      {"1 234,56 €", kSpaceComma, "1234.56"},
      {"€", kCommaDot, fails},
      {"$ -", kCommaDot, fails},
      {"€5€", kCommaDot, fails},
      // Codes and abbreviations stand apart from the digits.
      {"EUR 12.50", kCommaDot, "12.50"},
      {"12.50 EUR", kCommaDot, "12.50"},
      {"-12.50 CHF", kCommaDot, "-12.50"},
      {"CHF -12.50", kCommaDot, "-12.50"},
      {"1 234,56 kr", kSpaceComma, "1234.56"},
      {"12,50 zł", kDotComma, "12.50"},
      {"EUR12.50", kCommaDot, fails},
      {"12.50EUR", kCommaDot, fails},
      {"TOP10", kCommaDot, fails},
      {"ABC 12", kCommaDot, fails},  // not a currency
      {"eur 12", kCommaDot, fails},
      {"EUR", kCommaDot, fails},
      {"EUR 12 EUR", kCommaDot, fails},
      // Apostrophes and thin spaces group digits in any notation.
      {"1'234.50", kCommaDot, "1234.50"},
      {"1’234.50", kCommaDot, "1234.50"},
      {"CHF 1'234'567.80", kCommaDot, "1234567.80"},
      {"1'234,50", kDotComma, "1234.50"},
      {"1 234,50", kSpaceComma, "1234.50"},
      {"1 234,50", kDotComma, "1234.50"},
      {"1'23.45", kCommaDot, fails},  // still groups of three
      {"1'234.50", kSpaceComma, fails},
      // The notation still decides which mark is the decimal one.
      {"€1.234,56", kCommaDot, fails},
      {"(1.5.0)", kDotComma, fails},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(normalizeAmount(c.cell, c.format), c.text) << c.cell << " " << c.format;
  }
}

// The notation's own strict reading, as it was before decorations were read.
std::optional<std::string> strictReading(std::string_view text, const char* format) {
  const std::string_view format_ = format;
  const char grouping = format_ == kDotComma ? '.' : format_ == kCommaDot ? ',' : ' ';
  const char decimal = format_ == kCommaDot || format_ == kSpaceDot ? '.' : ',';
  while (!text.empty() && text.front() == ' ') {
    text.remove_prefix(1);
  }
  while (!text.empty() && text.back() == ' ') {
    text.remove_suffix(1);
  }
  if (text.empty()) {
    return std::nullopt;
  }
  std::string out;
  if (!text.empty() && text.front() == '-') {
    out = "-";
    text.remove_prefix(1);
  }
  const size_t point = text.find(decimal);
  if (point != std::string_view::npos && text.find(decimal, point + 1) != std::string_view::npos) {
    return std::nullopt;
  }
  const auto digits = csvimport::stripGrouping(text.substr(0, point), grouping);
  if (!digits) {
    return std::nullopt;
  }
  out += *digits;
  if (point == std::string_view::npos) {
    return out;
  }
  const std::string_view fraction = text.substr(point + 1);
  if (fraction.empty() || fraction.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  return out + "." + std::string(fraction);
}

// Reading decorations never changes what the notation reads by itself: every text of up to six
// of these characters that the strict reading takes keeps its value in all four notations.
TEST(NormalizeAmount, EveryStrictlyReadTextKeepsItsValue) {
  constexpr std::string_view kAlphabet = "-15,. ";
  std::string text;
  int read = 0;
  const std::function<void(size_t)> each = [&](size_t length) {
    if (text.size() == length) {
      for (const char* format : {kCommaDot, kDotComma, kSpaceDot, kSpaceComma}) {
        const auto strict = strictReading(text, format);
        if (strict) {
          ++read;
          EXPECT_EQ(normalizeAmount(text, format), strict) << '"' << text << "\" " << format;
        }
      }
      return;
    }
    for (const char c : kAlphabet) {
      text.push_back(c);
      each(length);
      text.pop_back();
    }
  };
  for (size_t length = 1; length <= 6; ++length) {
    each(length);
  }
  EXPECT_GT(read, 1000);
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
  for (const char* cell : {"(5)", "5 EUR", "12,50-", "CHF 1'234.50"}) {
    EXPECT_TRUE(csvimport::isAmountCell(cell)) << cell;
  }
  for (const char* cell : {"", "abc", "12/03/2024", "EUR", "(x)", "1,2,3.4.5"}) {
    EXPECT_FALSE(csvimport::isAmountCell(cell)) << cell;
  }
}

}  // namespace
}  // namespace fernbook
