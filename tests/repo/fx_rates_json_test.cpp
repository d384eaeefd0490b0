/*
 * Checks the JSON text form of a rate map in both directions: the exact text written, lossless
 * reading back, and the input that each direction refuses.
 */
#include "repo/fx_rates_json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "fxsync/seed.h"

namespace fernbook::repo {
namespace {

TEST(EncodeRates, CompactSortedAndShortest) {
  const RateMap rates = {{"usd", 1},          {"btc", 1.3029434e-05},     {"jpy", 157.57621967},
                         {"eur", 0.89589705}, {"shib", 85679508184.0193}, {"tiny", 1e-300},
                         {"big", 1e21},       {"third", 1.0 / 3}};
  auto text = encodeRates(rates);
  ASSERT_TRUE(text.ok()) << text.error().text();
  EXPECT_EQ(*text, R"({"big":1e+21,"btc":1.3029434e-05,"eur":0.89589705,"jpy":157.57621967,)"
                   R"("shib":85679508184.0193,"third":0.3333333333333333,"tiny":1e-300,"usd":1})");
}

TEST(EncodeRates, EveryValueOfTheSeedReadsBackExactly) {
  // The maps are compared with exact equality, so a value that lost even its last bit on the way
  // through text would fail.
  const RateMap seed = fxsync::seed().Rates;
  auto text = encodeRates(seed);
  ASSERT_TRUE(text.ok());
  auto back = decodeRates(*text);
  ASSERT_TRUE(back.ok()) << back.error().text();
  EXPECT_EQ(*back, seed);
}

TEST(EncodeRates, RefusesValuesWithoutJsonForm) {
  // JSON has no literal for NaN or infinity. One such value fails the whole map, even beside a
  // valid rate.
  for (double bad : {std::nan(""), std::numeric_limits<double>::infinity()}) {
    EXPECT_FALSE(encodeRates({{"eur", 0.9}, {"xxx", bad}}).ok());
  }
}

TEST(DecodeRates, OnlyAnObjectOfNumbers) {
  for (const char* text : {"", "[]", "{\"eur\":\"0.9\"}", "{\"eur\":null}", "{\"eur\":0.9", "7"}) {
    EXPECT_FALSE(decodeRates(text).ok()) << text;
  }
  // An object without members is valid and gives an empty map, unlike the empty text above.
  auto empty = decodeRates("{}");
  ASSERT_TRUE(empty.ok());
  EXPECT_TRUE(empty->empty());
}

}  // namespace
}  // namespace fernbook::repo
