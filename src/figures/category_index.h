// A profile's category tree read once for a view: each category's line up to its top-level
// ancestor, walked once per category, from which the views take the top level a slice goes
// to, the path a row shows and the selected category a row is credited to. A stored tree with
// a loop or a lost parent ends the line there instead of hanging.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "apperror/result.h"
#include "db/dbtx.h"
#include "model/records.h"

namespace fernbook::figures {

using CategoriesById = std::map<std::string, model::Category>;

// The category and its ancestors, nearest first: up to a category without a parent, one whose
// parent is not in the map, or the last before a category seen already.
std::vector<const model::Category*> lineOf(const CategoriesById& categories,
                                           const model::Category& category);

// The first category of the line that is selected.
std::optional<std::string> nearestSelected(const std::vector<const model::Category*>& line,
                                           const std::set<std::string>& selected);

// The names of a line from the top down, joined with " / ".
std::string pathOf(const std::vector<const model::Category*>& line);

class CategoryIndex {
 public:
  explicit CategoryIndex(std::vector<model::Category> categories);
  // The lines point into the map, whose nodes a move keeps and a copy would not.
  CategoryIndex(CategoryIndex&&) = default;
  CategoryIndex& operator=(CategoryIndex&&) = default;
  CategoryIndex(const CategoryIndex&) = delete;
  CategoryIndex& operator=(const CategoryIndex&) = delete;

  // The profile's categories; an error when they cannot be listed.
  static Result<CategoryIndex> ofProfile(db::DBTX& db, const std::string& profileId);

  [[nodiscard]] const CategoriesById& byId() const { return byId_; }
  [[nodiscard]] const model::Category* find(const std::string& id) const;
  // The top of the category's line: the category itself when it has no known parent.
  [[nodiscard]] const model::Category& topLevel(const model::Category& category) const;
  [[nodiscard]] std::string path(const model::Category& category) const;
  // The nearest selected category on the line of `id` (itself included); nothing when none is
  // selected or `id` is not in the index.
  [[nodiscard]] std::optional<std::string> nearestSelected(const std::set<std::string>& selected,
                                                           const std::string& id) const;

 private:
  CategoriesById byId_;
  std::map<std::string, std::vector<const model::Category*>> lines_;
};

}  // namespace fernbook::figures
