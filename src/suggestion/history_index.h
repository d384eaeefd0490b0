// One party's categorised history held in memory, so that a statement import can suggest a
// category for every row without reading the history again: it gives exactly what pickCategory
// gives over the same entries in history order, also after rows are added during the import.
//
// History order is newest first by date, then creation time, then category id, then
// description (the order the history statement reads in); entries equal in all four are
// interchangeable for picking. Instead of the entries the index keeps, per distinct word set of
// a description and per category, the newest entry and the count: all that picking looks at.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/records.h"
#include "suggestion/description_tokens.h"

namespace fernbook::suggestion {

class HistoryIndex {
 public:
  void add(const model::HistoryEntry& entry);

  // pickCategory's answer over every entry added so far.
  [[nodiscard]] std::optional<std::string> pick(std::string_view description) const;

 private:
  // An entry's place in history order: a greater key is newer.
  struct Key {
    std::string date;
    std::string createdAt;
    std::string categoryId;
    std::string description;
    bool operator<(const Key& other) const;
  };
  struct Group {
    Key newest;
  };
  struct Tally {
    size_t count = 0;
    Key newest;
  };

  size_t groupOf(std::string_view description);

  std::vector<Group> groups_;  // one per distinct word set
  std::map<TokenSet, size_t> groupByWords_;
  // Saves normalising a description again; looked up by view.
  struct TextHash : std::hash<std::string_view> {
    using is_transparent = void;
  };
  std::unordered_map<std::string, size_t, TextHash, std::equal_to<>> groupByDescription_;
  std::unordered_map<std::string, std::vector<size_t>> groupsByWord_;
  std::map<std::string, Tally> tallies_;  // by category id
};

}  // namespace fernbook::suggestion
