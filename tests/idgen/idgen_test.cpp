/*
 * Checks the two layers of identifier making: the encoding of a time and ten entropy bytes into 26
 * characters, and the generators that keep identifiers in creation order. Order is tested as plain
 * string comparison, within one millisecond, after a clock step back and in each of several
 * threads.
 */
#include "idgen/idgen.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <thread>
#include <vector>

namespace fernbook::idgen {
namespace {

TEST(Ulid, EncodesTimeThenEntropyInLowerCaseCrockford) {
  const std::array<uint8_t, 10> zero{};
  std::array<uint8_t, 10> ones{};
  ones.fill(0xff);
  EXPECT_EQ(encodeUlid(0, zero), "00000000000000000000000000");
  // 26 characters of 5 bits hold 130 bits, but 48 bits of time and 80 of entropy fill only 128, so
  // the first character stops at 7.
  EXPECT_EQ(encodeUlid(0xFFFFFFFFFFFFULL, ones), "7zzzzzzzzzzzzzzzzzzzzzzzzz");
  // 1469922850259 ms is "01arz3ndek" in the canonical encoding.
  EXPECT_EQ(encodeUlid(1469922850259ULL, zero).substr(0, 10), "01arz3ndek");
}

TEST(Ulid, SameMillisecondKeepsCreationOrder) {
  Monotonic generator;
  std::string previous = generator.next(1000);
  for (int i = 0; i < 1000; ++i) {
    const std::string next = generator.next(1000);
    EXPECT_LT(previous, next);
    EXPECT_EQ(next.substr(0, 10), previous.substr(0, 10));
    previous = next;
  }
  // A clock that steps back does not break the order either.
  EXPECT_LT(previous, generator.next(999));
}

TEST(New, PrefixedSortedAndUniqueAcrossThreads) {
  const std::regex shape("^t_[0-9a-hjkmnp-tv-z]{26}$");
  std::vector<std::vector<std::string>> made(4);
  std::vector<std::thread> threads;
  // Each thread appends to its own list, so no lock is needed here.
  for (auto& list : made) {
    threads.emplace_back([&list] {
      for (int i = 0; i < 500; ++i) {
        list.push_back(newId("t"));
      }
    });
  }
  for (auto& t : threads) {
    t.join();
  }
  std::set<std::string> all;
  for (const auto& list : made) {
    for (size_t i = 0; i < list.size(); ++i) {
      EXPECT_TRUE(std::regex_match(list[i], shape)) << list[i];
      if (i > 0) {
        EXPECT_LT(list[i - 1], list[i]);  // each thread sees its identifiers in creation order
      }
      all.insert(list[i]);
    }
  }
  // The set drops duplicates, so one repeated identifier among 4 × 500 would give 1999.
  EXPECT_EQ(all.size(), 2000u);
}

}  // namespace
}  // namespace fernbook::idgen
