/*
 * Checks currency arithmetic in two steps that share one map. buildValueMap turns a table of rates
 * into the value of one unit of each currency in a chosen base, and convert prices an amount
 * through that map. The base therefore only scales the values: the usd and eur rows of the
 * conversion table expect the same eur to gbp result.
 */
#include "figures/rate_table.h"

#include <gtest/gtest.h>

namespace fernbook::figures {
namespace {

// Rates are units per one usd, so a value is the base's rate divided by the currency's: with base
// eur, gbp is 0.9 / 0.75 = 1.2.
const std::map<std::string, double> kRates = {{"usd", 1}, {"eur", 0.9}, {"gbp", 0.75}};

TEST(ValueMap, IsRelativeToTheBaseCurrency) {
  const struct Case {
    const char* base;
    ValueMap want;
  } cases[] = {
      {"usd", {{"usd", 1}, {"eur", 1 / 0.9}, {"gbp", 1 / 0.75}}},
      {"eur", {{"eur", 1}, {"usd", 0.9}, {"gbp", 0.9 / 0.75}}},
      {"xyz", {{"xyz", 1}}},
  };
  for (const auto& c : cases) {
    const ValueMap got = buildValueMap(kRates, c.base);
    ASSERT_EQ(got.size(), c.want.size()) << c.base;
    for (const auto& [code, value] : c.want) {
      EXPECT_DOUBLE_EQ(got.at(code), value) << c.base << " " << code;
    }
  }
}

TEST(ValueMap, SkipsRatesThatCannotDivide) {
  // Zero and negative rates get no entry. A base whose own rate is zero still stands at 1, but
  // nothing else can be valued in it.
  const ValueMap got = buildValueMap({{"usd", 1}, {"eur", 0}, {"gbp", -2}}, "usd");
  EXPECT_EQ(got, (ValueMap{{"usd", 1}}));
  EXPECT_EQ(buildValueMap({{"usd", 0}, {"eur", 0.9}}, "usd"), (ValueMap{{"usd", 1}}));
}

TEST(Convert, OneRuleForEveryView) {
  const struct Case {
    const char* base;
    double amount;
    const char* from;
    const char* to;
    double want;
    bool hasRate;
  } cases[] = {
      {"usd", 100, "eur", "gbp", 100 * 0.75 / 0.9, true},
      {"eur", 100, "eur", "gbp", 100 * 0.75 / 0.9, true},
      {"usd", -50, "gbp", "usd", -50 / 0.75, true},
      {"xyz", 100, "eur", "gbp", 0, false},
      {"xyz", 100, "eur", "eur", 100, true},
      {"usd", 100, "abc", "abc", 100, true},
      {"usd", 100, "abc", "usd", 0, false},
      {"usd", 100, "usd", "abc", 0, false},
      {"usd", 100, "EUR", "eur", 0, false},
  };
  for (const auto& c : cases) {
    // The amount is multiplied by the value of the source and divided by that of the target. Equal
    // codes need no map entry, and codes are case-sensitive, so EUR finds nothing.
    const Converted got = convert(c.amount, c.from, c.to, buildValueMap(kRates, c.base));
    EXPECT_NEAR(got.amount, c.want, 1e-9) << c.from << "->" << c.to << " in " << c.base;
    EXPECT_EQ(got.hasRate, c.hasRate) << c.from << "->" << c.to << " in " << c.base;
  }
}

}  // namespace
}  // namespace fernbook::figures
