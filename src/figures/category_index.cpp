/*
 * Resolves categories to their ancestors from one in-memory copy of the tree. The constructor
 * fills the map by id, then walks each category's parents once and stores the line as pointers
 * into that map; topLevel(), path() and nearestSelected() only read those stored lines. The map
 * must therefore not lose or replace entries once the lines are built.
 */
#include "figures/category_index.h"

#include <algorithm>

#include "repo/categories.h"

namespace fernbook::figures {

std::vector<const model::Category*> lineOf(const CategoriesById& categories,
                                           const model::Category& category) {
  // Lines are a few categories long: looking back along the line is cheaper than a set.
  std::vector<const model::Category*> line{&category};
  const auto seen = [&](const std::string& id) {
    return std::any_of(line.begin(), line.end(),
                       [&](const model::Category* c) { return c->ID == id; });
  };
  // Ends a loop in the stored parents before it repeats: with A under B and B under A, the line of
  // A is A, B. A category that is its own parent gets a line of just itself.
  for (const model::Category* at = &category; at->ParentId && !seen(*at->ParentId);) {
    const auto parent = categories.find(*at->ParentId);
    if (parent == categories.end()) {
      break;
    }
    at = &parent->second;
    line.push_back(at);
  }
  return line;
}

std::optional<std::string> nearestSelected(const std::vector<const model::Category*>& line,
                                           const std::set<std::string>& selected) {
  for (const model::Category* c : line) {
    if (selected.contains(c->ID)) {
      return c->ID;
    }
  }
  return std::nullopt;
}

std::string pathOf(const std::vector<const model::Category*>& line) {
  std::string path;
  // Lines run from the category upwards, so they are read backwards: Groceries, Food becomes "Food
  // / Groceries".
  for (auto at = line.rbegin(); at != line.rend(); ++at) {
    if (at != line.rbegin()) {
      path += " / ";
    }
    path += (*at)->Name;
  }
  return path;
}

CategoryIndex::CategoryIndex(std::vector<model::Category> categories) {
  for (auto& c : categories) {
    // The key is copied out before the category is moved into the map. If an id occurs twice,
    // emplace keeps the first category.
    std::string id = c.ID;
    byId_.emplace(std::move(id), std::move(c));
  }
  // Needs the complete map: a parent may come later in the list than its child, and would look
  // lost if lines were walked while filling.
  for (const auto& [id, category] : byId_) {
    lines_.emplace(id, lineOf(byId_, category));
  }
}

Result<CategoryIndex> CategoryIndex::ofProfile(db::DBTX& db, const std::string& profileId) {
  auto categories = repo::Categories(db).listByProfile(profileId);
  if (!categories) {
    return categories.error().wrap("list categories");
  }
  return CategoryIndex(std::move(*categories));
}

const model::Category* CategoryIndex::find(const std::string& id) const {
  const auto found = byId_.find(id);
  return found == byId_.end() ? nullptr : &found->second;
}

// The category's id must be in this index: at() throws for an unknown one, here and in path(). The
// line always holds at least the category itself, so back() is valid.
const model::Category& CategoryIndex::topLevel(const model::Category& category) const {
  return *lines_.at(category.ID).back();
}

std::string CategoryIndex::path(const model::Category& category) const {
  return pathOf(lines_.at(category.ID));
}

std::optional<std::string> CategoryIndex::nearestSelected(const std::set<std::string>& selected,
                                                          const std::string& id) const {
  const auto line = lines_.find(id);
  if (line == lines_.end()) {
    return std::nullopt;
  }
  // Qualified because the member of the same name hides the free function.
  return figures::nearestSelected(line->second, selected);
}

}  // namespace fernbook::figures
