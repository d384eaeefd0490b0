// The in-memory history index against the picking rule over the same entries in history order,
// on random histories full of ties (same dates, creation times, categories and words).
#include "suggestion/history_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>

#include "suggestion/category_pick.h"

namespace fernbook {
namespace {

using model::HistoryEntry;

// Category and description break ties in date and creation time, so the order doesn't depend on
// when an entry was added. Entries equal in all four fields are interchangeable.
bool newerFirst(const HistoryEntry& a, const HistoryEntry& b) {
  return std::tie(a.Date, a.CreatedAt, a.CategoryId, a.Description) >
         std::tie(b.Date, b.CreatedAt, b.CategoryId, b.Description);
}

// Takes a copy, because sorting must not disturb the caller's list.
std::optional<std::string> reference(std::vector<HistoryEntry> entries,
                                     std::string_view description) {
  std::stable_sort(entries.begin(), entries.end(), newerFirst);
  return suggestion::pickCategory(entries, description);
}

TEST(HistoryIndex, PicksWhatThePickingRuleDoesOverTheOrderedHistory) {
  const char* words[] = {"Lidl", "store", "FUEL",   "station", "café",   "Cafe",
                         "shop", "4711",  "abc123", "weekly",  "Đakovo", "dakovo"};
  const char* dates[] = {"2024-03-05", "2024-03-06", "2024-03-07"};
  const char* created[] = {"2024-03-07 10:00:00", "2024-03-07 10:00:01"};
  const char* categories[] = {"c_a", "c_b", "c_c", "c_d"};
  // The standard fixes this generator's sequence, and the modulo avoids distributions, which
  // differ between libraries. A failing round can therefore be repeated.
  std::mt19937 rng(7);
  const auto pick = [&](const auto& pool) { return pool[rng() % std::size(pool)]; };
  const auto sentence = [&] {
    std::string text;
    // Zero to three words, so empty descriptions occur too.
    for (size_t n = rng() % 4; n > 0; --n) {
      text += std::string(pick(words)) + " ";
    }
    return text;
  };
  int suggestionsCompared = 0;
  for (int round = 0; round < 300; ++round) {
    suggestion::HistoryIndex index;
    std::vector<HistoryEntry> entries;
    const int categoryCount = 1 + static_cast<int>(rng() % 4);
    for (size_t n = rng() % 25; n > 0; --n) {
      // Asking before each addition compares the two at every size, starting with the empty index.
      for (int q = 0; q < 3; ++q) {
        const std::string description = sentence();
        ASSERT_EQ(index.pick(description), reference(entries, description))
            << "round " << round << ", " << entries.size() << " entries: " << description;
        ++suggestionsCompared;
      }
      HistoryEntry entry{categories[rng() % static_cast<unsigned>(categoryCount)], sentence(),
                         pick(dates), pick(created)};
      index.add(entry);
      entries.push_back(entry);
    }
  }
  // Rounds add 12 entries on average, so about 300 * 12 * 3 = 10800 comparisons are expected. The
  // check guards against a loop that compares next to nothing.
  EXPECT_GT(suggestionsCompared, 10000);
}

TEST(HistoryIndex, NoEntriesNoSuggestion) {
  EXPECT_EQ(suggestion::HistoryIndex().pick("anything"), std::nullopt);
}

}  // namespace
}  // namespace fernbook
