/*
 * Checks which category is suggested for a description, given earlier entries. Each case in the
 * table is a small history that goes through pickCategory. The entry sharing the most words
 * decides; when none shares a word, the most frequent category does, and ties go to whichever
 * comes first in the history.
 */
#include "suggestion/category_pick.h"

#include <gtest/gtest.h>

namespace fernbook {
namespace {

using suggestion::HistoryEntry;
using suggestion::pickCategory;

TEST(CategoryPick, SharedWordsThenFrequencyWithTheMostRecentWinningTies) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>>
        history;  // category, description; newest first
    const char* description;
    std::optional<std::string> expected;
  };
  // In the case with repeated words, "store 12 fuel" leaves store and fuel, so B wins by 2 to 1.
  // Counting repeats and numbers would give A 3.
  const Case cases[] = {
      {"no history", {}, "anything", std::nullopt},
      {"one category is taken whatever the description",
       {{"A", "weekly shop"}, {"A", "fuel"}},
       "nothing in common",
       "A"},
      {"the entry sharing a word wins",
       {{"A", "Lidl store 42"}, {"B", "Fuel station"}},
       "LIDL",
       "A"},
      {"an older entry sharing more words wins",
       {{"A", "lidl"}, {"B", "lidl store"}},
       "Lidl store",
       "B"},
      {"equal scores go to the most recent", {{"A", "lidl"}, {"B", "lidl"}}, "lidl", "A"},
      {"words count once and numbers not at all",
       {{"A", "store store 12"}, {"B", "fuel store"}},
       "store 12 fuel",
       "B"},
      {"no shared word: the most frequent category",
       {{"A", "x"}, {"B", "y"}, {"B", "z"}},
       "other",
       "B"},
      {"no shared word, equal counts: the most recent",
       {{"A", "w"}, {"B", "x"}, {"B", "y"}, {"A", "z"}},
       "other",
       "A"},
      {"equal counts led by the other category",
       {{"B", "w"}, {"A", "x"}, {"A", "y"}, {"B", "z"}},
       "other",
       "B"},
      {"a description of numbers only shares nothing",
       {{"A", "12"}, {"B", "12"}, {"B", "x"}},
       "12",
       "B"},
  };
  for (const auto& c : cases) {
    std::vector<HistoryEntry> history;
    for (const auto& [category, description] : c.history) {
      // Dates stay empty, so recency comes from the position in the vector alone.
      history.push_back({category, description, "", ""});
    }
    EXPECT_EQ(pickCategory(history, c.description), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace fernbook
