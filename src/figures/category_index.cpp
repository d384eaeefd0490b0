#include "figures/category_index.h"

#include "repo/categories.h"

namespace fernbook::figures {

std::vector<const model::Category*> lineOf(const CategoriesById& categories,
                                           const model::Category& category) {
  std::vector<const model::Category*> line{&category};
  std::set<std::string> seen{category.ID};
  for (const model::Category* at = &category; at->ParentId && !seen.contains(*at->ParentId);) {
    const auto parent = categories.find(*at->ParentId);
    if (parent == categories.end()) {
      break;
    }
    at = &parent->second;
    seen.insert(at->ID);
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
    std::string id = c.ID;
    byId_.emplace(std::move(id), std::move(c));
  }
  for (const auto& [id, category] : byId_) {
    Line line{lineOf(byId_, category), {}};
    line.path = pathOf(line.categories);
    lines_.emplace(id, std::move(line));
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

const model::Category& CategoryIndex::topLevel(const model::Category& category) const {
  return *lines_.at(category.ID).categories.back();
}

const std::string& CategoryIndex::path(const model::Category& category) const {
  return lines_.at(category.ID).path;
}

std::optional<std::string> CategoryIndex::nearestSelected(const std::set<std::string>& selected,
                                                          const std::string& id) const {
  const auto line = lines_.find(id);
  if (line == lines_.end()) {
    return std::nullopt;
  }
  return figures::nearestSelected(line->second.categories, selected);
}

}  // namespace fernbook::figures
