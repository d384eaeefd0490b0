// The transfer matcher on small sets of rows: which pairs it proposes, and which it leaves out.
#include "service/import/transfer_matcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fernbook::service {
namespace {

// One euro is worth 1.25 base units, one pound 1.5; "xyz" has no rate.
const ValueMap kValues = {{"usd", 1.0}, {"eur", 1.25}, {"gbp", 1.5}};

MatchRow row(const std::string& account, const std::string& currency, int64_t day, double amount) {
  return {account, currency, day, amount};
}

// The pairs as "row>candidate" texts, in the order of the rows.
std::vector<std::string> pairsOf(const std::vector<MatchRow>& rows,
                                 const std::vector<MatchRow>& candidates) {
  std::vector<std::string> out;
  for (const MatchedPair& p : matchTransfers(rows, candidates, kValues)) {
    out.push_back(std::to_string(p.row) + ">" + std::to_string(p.candidate) +
                  (p.exact ? " exact" : "") + " d" + std::to_string(p.daysApart));
  }
  return out;
}

TEST(TransferMatcher, PairsOppositeSignsOfOneAmountWithinFiveDays) {
  struct Case {
    const char* name;
    std::vector<MatchRow> rows;
    std::vector<MatchRow> candidates;
    std::vector<std::string> pairs;
  };
  const Case cases[] = {
      {"same currency, same day",
       {row("a", "usd", 100, -250)},
       {row("b", "usd", 100, 250)},
       {"0>0 exact d0"}},
      {"money in matches money out",
       {row("a", "usd", 100, 80)},
       {row("b", "usd", 102, -80)},
       {"0>0 exact d2"}},
      {"five days apart",
       {row("a", "usd", 100, -250)},
       {row("b", "usd", 105, 250)},
       {"0>0 exact d5"}},
      {"five days before",
       {row("a", "usd", 100, -250)},
       {row("b", "usd", 95, 250)},
       {"0>0 exact d5"}},
      {"six days apart", {row("a", "usd", 100, -250)}, {row("b", "usd", 106, 250)}, {}},
      {"the same sign", {row("a", "usd", 100, -250)}, {row("b", "usd", 100, -250)}, {}},
      {"a cent apart in one currency",
       {row("a", "usd", 100, -250)},
       {row("b", "usd", 100, 250.01)},
       {}},
      {"the same account", {row("a", "usd", 100, -250)}, {row("a", "usd", 100, 250)}, {}},
      {"nothing moved", {row("a", "usd", 100, 0)}, {row("b", "usd", 100, 0)}, {}},
      // 100 euros are 125 dollars at the table.
      {"across currencies, at the rate",
       {row("a", "eur", 100, -100)},
       {row("b", "usd", 101, 125)},
       {"0>0 d1"}},
      {"across currencies, 2 % above",
       {row("a", "eur", 100, -100)},
       {row("b", "usd", 100, 127.5)},
       {"0>0 d0"}},
      {"across currencies, 2 % below",
       {row("a", "eur", 100, -100)},
       {row("b", "usd", 100, 122.5)},
       {"0>0 d0"}},
      {"across currencies, beyond 2 %",
       {row("a", "eur", 100, -100)},
       {row("b", "usd", 100, 127.6)},
       {}},
      {"across currencies, below 2 %",
       {row("a", "eur", 100, -100)},
       {row("b", "usd", 100, 122.4)},
       {}},
      // The face values agree, but there is no rate to say that they are the same money.
      {"a currency without a rate", {row("a", "xyz", 100, -100)}, {row("b", "usd", 100, 100)}, {}},
      {"two rows of a currency without a rate",
       {row("a", "xyz", 100, -100)},
       {row("b", "xyz", 100, 100)},
       {"0>0 exact d0"}},
      {"two candidates: the closer amount wins over the closer date",
       {row("a", "eur", 100, -100)},
       {row("b", "usd", 100, 126), row("c", "gbp", 104, 83.3333333333)},
       {"0>1 d4"}},
      {"two candidates of the exact amount: the closer date wins",
       {row("a", "usd", 100, -40)},
       {row("b", "usd", 97, 40), row("c", "usd", 101, 40), row("d", "usd", 103, 40)},
       {"0>1 exact d1"}},
      {"one candidate for two rows: the closer row takes it, the other goes without",
       {row("a", "usd", 100, -40), row("a", "usd", 103, -40)},
       {row("b", "usd", 102, 40)},
       {"1>0 exact d1"}},
      {"one candidate for two rows, one exact: the exact one takes it",
       {row("a", "eur", 100, -100), row("a", "usd", 100, -125)},
       {row("b", "usd", 100, 125)},
       {"1>0 exact d0"}},
      {"two rows, two candidates: each its own",
       {row("a", "usd", 100, -40), row("a", "usd", 110, -40)},
       {row("b", "usd", 111, 40), row("c", "usd", 99, 40)},
       {"0>1 exact d1", "1>0 exact d1"}},
      {"a row whose best candidate went elsewhere takes its next one",
       {row("a", "usd", 100, -40), row("a", "usd", 101, -40)},
       {row("b", "usd", 101, 40), row("c", "usd", 104, 40)},
       {"0>1 exact d4", "1>0 exact d0"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pairsOf(c.rows, c.candidates), c.pairs) << c.name;
  }
}

TEST(TransferMatcher, TellsHowFarConvertedAmountsDiffer) {
  const auto pairs =
      matchTransfers({row("a", "eur", 100, -100)}, {row("b", "usd", 100, 126.25)}, kValues);
  ASSERT_EQ(pairs.size(), 1U);
  EXPECT_FALSE(pairs[0].exact);
  EXPECT_NEAR(pairs[0].amountGap, 0.01, 1e-12);  // 126.25 dollars are 101 euros
}

// Many rows of common amounts on the same days: every pair is exact, no row is used twice, and
// every row that could have a partner gets one.
TEST(TransferMatcher, NoRowIsInTwoPairs) {
  std::vector<MatchRow> rows;
  std::vector<MatchRow> candidates;
  for (int i = 0; i < 300; ++i) {
    rows.push_back(row("a", "usd", 100 + i % 7, -static_cast<double>(10 + i % 5)));
  }
  for (int i = 0; i < 200; ++i) {
    candidates.push_back(row(i % 2 == 0 ? "b" : "c", "usd", 100 + i % 9, 10 + i % 5));
  }
  const auto pairs = matchTransfers(rows, candidates, kValues);
  std::vector<bool> rowUsed(rows.size()), candidateUsed(candidates.size());
  for (const auto& p : pairs) {
    EXPECT_FALSE(rowUsed[p.row]);
    EXPECT_FALSE(candidateUsed[p.candidate]);
    rowUsed[p.row] = candidateUsed[p.candidate] = true;
    EXPECT_TRUE(p.exact);
    EXPECT_EQ(rows[p.row].amount, -candidates[p.candidate].amount);
    EXPECT_LE(p.daysApart, kMatchDays);
  }
  // Each candidate's amount has rows on every day within five days of it.
  EXPECT_EQ(pairs.size(), candidates.size());
}

}  // namespace
}  // namespace fernbook::service
