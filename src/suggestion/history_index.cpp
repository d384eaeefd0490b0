/*
 * Keeps a running summary of categorised entries and answers suggestions from it alone. add()
 * files an entry under the group of its description's word set and under its category's tally,
 * each holding its newest key. pick() scores the groups through the word postings and falls back
 * to the tallies when no word is shared. The maps refer to groups by their index in groups_, so
 * groups may be appended but not moved or removed.
 */
#include "suggestion/history_index.h"

#include <tuple>

namespace fernbook::suggestion {

namespace {

// Whether the entry comes before `newest` in history order (is newer), compared without copies.
template <typename Key>
bool isNewer(const model::HistoryEntry& entry, const Key& newest) {
  // The field order has to match Key::operator<, or add() and pick() would disagree on which entry
  // is newest.
  return std::tie(entry.Date, entry.CreatedAt, entry.CategoryId, entry.Description) >
         std::tie(newest.date, newest.createdAt, newest.categoryId, newest.description);
}

}  // namespace

bool HistoryIndex::Key::operator<(const Key& other) const {
  return std::tie(date, createdAt, categoryId, description) <
         std::tie(other.date, other.createdAt, other.categoryId, other.description);
}

size_t HistoryIndex::groupOf(std::string_view description) {
  const auto known = groupByDescription_.find(description);
  if (known != groupByDescription_.end()) {
    return known->second;
  }
  // A description without words falls into the empty set's group, which no posting names; its
  // entries then count only through the tallies.
  TokenSet words = descriptionTokens(description);
  // The size before the append is the new group's index; for a known word set the stored index
  // stays.
  auto [at, inserted] = groupByWords_.try_emplace(words, groups_.size());
  if (inserted) {
    groups_.emplace_back();
    for (const auto& word : words) {
      groupsByWord_[word].push_back(at->second);
    }
  }
  groupByDescription_.emplace(description, at->second);
  return at->second;
}

void HistoryIndex::add(const model::HistoryEntry& entry) {
  const auto keyOf = [&] {
    return Key{entry.Date, entry.CreatedAt, entry.CategoryId, entry.Description};
  };
  const size_t groupCount = groups_.size();
  Group& group = groups_[groupOf(entry.Description)];
  // A grown count marks a group that groupOf has just created, whose blank key stands for no entry
  // and must not be compared.
  if (groups_.size() > groupCount || isNewer(entry, group.newest)) {
    group.newest = keyOf();
  }
  Tally& tally = tallies_[entry.CategoryId];
  if (tally.count++ == 0 || isNewer(entry, tally.newest)) {
    tally.newest = keyOf();
  }
}

std::optional<std::string> HistoryIndex::pick(std::string_view description) const {
  if (tallies_.empty()) {
    return std::nullopt;
  }
  if (tallies_.size() == 1) {
    return tallies_.begin()->first;
  }
  // The group sharing the most words wins; among equal scores the newest entry's group.
  std::unordered_map<size_t, int> scores;
  // The set holds each word once, so a score is the number of distinct shared words.
  for (const auto& word : descriptionTokens(description)) {
    const auto postings = groupsByWord_.find(word);
    if (postings == groupsByWord_.end()) {
      continue;
    }
    for (const size_t group : postings->second) {
      ++scores[group];
    }
  }
  const Group* best = nullptr;
  int bestScore = 0;
  for (const auto& [group, score] : scores) {
    const Group& candidate = groups_[group];
    // Scores start at 1, so the first group passes the first test and `best` is set before the tie
    // test reads it. Comparing keys on a tie also makes the result independent of the hash map's
    // order.
    if (score > bestScore || (score == bestScore && best->newest < candidate.newest)) {
      best = &candidate;
      bestScore = score;
    }
  }
  if (best != nullptr) {
    return best->newest.categoryId;
  }
  // No shared word: the most used category; among equal counts the one used most recently.
  const std::pair<const std::string, Tally>* chosen = nullptr;
  for (const auto& tally : tallies_) {
    if (chosen == nullptr || tally.second.count > chosen->second.count ||
        (tally.second.count == chosen->second.count &&
         chosen->second.newest < tally.second.newest)) {
      chosen = &tally;
    }
  }
  return chosen->first;
}

}  // namespace fernbook::suggestion
