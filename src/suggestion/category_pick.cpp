#include "suggestion/category_pick.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "suggestion/description_tokens.h"

namespace fernbook::suggestion {
namespace {

bool allSameCategory(const std::vector<HistoryEntry>& entries) {
  for (const auto& e : entries) {
    if (e.CategoryId != entries.front().CategoryId) {
      return false;
    }
  }
  return true;
}

// Words of the entry's description found in the new description, each counted once. A
// party's history repeats the same few descriptions, so each distinct text is scored once.
class Scorer {
 public:
  explicit Scorer(std::string_view description) {
    for (const auto& token : descriptionTokens(description)) {
      wanted_.push_back(token);  // sorted and distinct, from the set
    }
    seen_.resize(wanted_.size());
  }

  int score(std::string_view description) {
    const auto known = cache_.find(description);
    if (known != cache_.end()) {
      return known->second;
    }
    std::fill(seen_.begin(), seen_.end(), false);
    int shared = 0;
    forEachWord(description, [&](std::string_view word) {
      const auto at = std::lower_bound(wanted_.begin(), wanted_.end(), word);
      if (at != wanted_.end() && *at == word) {
        const auto index = static_cast<size_t>(at - wanted_.begin());
        shared += seen_[index] ? 0 : 1;
        seen_[index] = true;
      }
    });
    cache_.emplace(description, shared);
    return shared;
  }

 private:
  std::vector<std::string> wanted_;
  std::vector<bool> seen_;
  // Keyed by views of the entries' descriptions, which outlive the scorer.
  std::unordered_map<std::string_view, int> cache_;
};

// The category with the most entries; among equal counts, the one seen first.
const std::string& mostFrequent(const std::vector<HistoryEntry>& entries) {
  struct Tally {
    size_t count = 0;
    size_t firstSeen = 0;
  };
  std::map<std::string_view, Tally> tallies;
  for (size_t i = 0; i < entries.size(); ++i) {
    auto [it, inserted] = tallies.try_emplace(entries[i].CategoryId, Tally{0, i});
    ++it->second.count;
  }
  const Tally* best = nullptr;
  for (const auto& [category, tally] : tallies) {
    if (best == nullptr || tally.count > best->count ||
        (tally.count == best->count && tally.firstSeen < best->firstSeen)) {
      best = &tally;
    }
  }
  return entries[best->firstSeen].CategoryId;
}

}  // namespace

std::optional<std::string> pickCategory(const std::vector<HistoryEntry>& entries,
                                        std::string_view description) {
  if (entries.empty()) {
    return std::nullopt;
  }
  if (allSameCategory(entries)) {
    return entries.front().CategoryId;
  }
  Scorer scorer(description);
  const HistoryEntry* best = nullptr;
  int bestScore = 0;
  for (const auto& entry : entries) {
    const int s = scorer.score(entry.Description);
    // Only a strictly higher score replaces the kept entry: the most recent wins ties.
    if (best == nullptr || s > bestScore) {
      best = &entry;
      bestScore = s;
    }
  }
  if (bestScore > 0) {
    return best->CategoryId;
  }
  return mostFrequent(entries);
}

}  // namespace fernbook::suggestion
