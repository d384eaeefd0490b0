/*
 * Checks the version parser and the newer-than comparison. Tables pin which texts parse, the three
 * numbers they give and which pairs count as newer, then a seeded random run looks for crashes and
 * negative parts. The comparison answers false for an equal or older version and also for text
 * that does not parse.
 */
#include "updates/version_compare.h"

#include <gtest/gtest.h>

#include <random>

namespace fernbook::updates {
namespace {

// Absent parts become 0, so "2" gives {2, 0, 0}, and leading zeros stay decimal: "007.08" gives 7
// and 8.
TEST(ParseVersion, ReadsUpToThreeNumbers) {
  const struct Case {
    const char* text;
    Version want;
  } cases[] = {
      {"0.10.0", {0, 10, 0}},  {"2", {2, 0, 0}},        {"1.2", {1, 2, 0}},
      {" 3.4.5\n", {3, 4, 5}}, {"+1.+2.+3", {1, 2, 3}}, {"007.08", {7, 8, 0}},
  };
  for (const auto& c : cases) {
    const auto got = parseVersion(c.text);
    ASSERT_TRUE(got.has_value()) << c.text;
    EXPECT_EQ(*got, c.want) << c.text;
  }
}

TEST(ParseVersion, RejectsWhatIsNotAPlainVersion) {
  const char* cases[] = {"",     "   ",  "v1.2.3", "1.0.0-beta", "1.2.3.4",
                         "1..2", "1.",   ".1",     "-1.0",       "1.-0",
                         "1.a",  "1 .2", "1.2 3",  "+",          "1.+",
                         "++1",  "0x10", "1e3",    "１.2",       "99999999999999999999.0"};
  for (const char* text : cases) {
    EXPECT_FALSE(parseVersion(text).has_value()) << text;
  }
}

// Parts compare as numbers: 0.9.9 is not newer than 0.10.0 because 9 < 10, although "9" sorts
// after "1" as text.
TEST(IsNewer, ComparesPartByPartAndNeedsBothToParse) {
  const struct Case {
    const char* reported;
    const char* current;
    bool newer;
  } cases[] = {
      {"0.11", "0.10.9", true},     {"0.10.0", "0.10.0", false}, {"2", "2.0.0", false},
      {"0.9.9", "0.10.0", false},   {"1.0.0", "0.99.99", true},  {"0.10.1", "0.10.0", true},
      {"1.0.0-beta", "0.1", false}, {"9.9.9", "", false},        {"v2", "1", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isNewer(c.reported, c.current), c.newer) << c.reported << " vs " << c.current;
  }
}

TEST(ParseVersionRobustness, RandomTextsNeverCrash) {
  std::mt19937 random(81);  // fixed seed: the same inputs on every run
  constexpr char kAlphabet[] = "0123456789.+- \tv\xff\0a";
  // The explicit length keeps the embedded NUL and the 'a' after it; building from the pointer
  // alone would stop at the NUL.
  const std::string alphabet(kAlphabet, sizeof kAlphabet - 1);
  for (int round = 0; round < 5000; ++round) {
    std::string text(random() % 24, ' ');
    for (char& c : text) {
      c = alphabet[random() % alphabet.size()];
    }
    const auto got = parseVersion(text);
    if (got) {
      for (int64_t part : *got) {
        EXPECT_GE(part, 0) << text;
      }
    }
  }
}

}  // namespace
}  // namespace fernbook::updates
