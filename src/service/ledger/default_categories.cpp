/*
 * Holds the starter categories as a constant table and writes them for one profile. The seeding
 * walks the table in order, gives each row a fresh id and resolves a child's parent by name
 * through the ids handed out earlier in the same walk.
 */
#include "service/ledger/default_categories.h"

#include <map>

#include "repo/categories.h"

namespace fernbook::service {
namespace {

// A parent must stand above its children, and parent names must be unique, since children refer to
// them by name.
constexpr DefaultCategory kTree[] = {
    {"Housing", "#a89a7a", nullptr},          {"Food & Drink", "#7aa89a", nullptr},
    {"Transport", "#7a8aa8", nullptr},        {"Subscriptions", "#a87a8a", nullptr},
    {"Health & Fitness", "#8b7aa8", nullptr}, {"Entertainment", "#7a9aa8", nullptr},
    {"Income", "#5fae8a", nullptr},           {"Rent", "#a89a7a", "Housing"},
    {"Utilities", "#a89a7a", "Housing"},      {"Internet", "#a89a7a", "Housing"},
    {"Groceries", "#7aa89a", "Food & Drink"}, {"Dining out", "#7aa89a", "Food & Drink"},
    {"Coffee", "#7aa89a", "Food & Drink"},    {"Fuel", "#7a8aa8", "Transport"},
    {"Transit", "#7a8aa8", "Transport"},      {"Rideshare", "#7a8aa8", "Transport"},
};

}  // namespace

// The view stays valid for the whole run because the table has static storage.
std::span<const DefaultCategory> defaultCategoryTree() {
  return kTree;
}

Result<void> seedDefaultCategories(db::DBTX& q, const idgen::IdSource& newId,
                                   const std::string& profileId) {
  repo::Categories categories(q);
  std::map<std::string, std::string> idByName;
  for (const DefaultCategory& entry : kTree) {
    model::Category category{newId("c"), profileId, std::nullopt, entry.name, entry.color, false};
    if (entry.parent != nullptr) {
      // at() throws when the parent has not been inserted yet; "Rent" finds the id stored under
      // "Housing".
      category.ParentId = idByName.at(entry.parent);
    }
    if (auto inserted = categories.insert(category); !inserted) {
      return inserted.error().wrap(std::string("seed category ") + entry.name);
    }
    idByName.emplace(entry.name, category.ID);
  }
  return {};
}

}  // namespace fernbook::service
