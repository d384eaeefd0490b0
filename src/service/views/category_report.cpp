/*
 * Decides which selected category a transaction counts towards, and turns the totals collected per
 * category into rounded, ordered rows. An id returned by creditedCategory can serve as a key of
 * the totals that reportRows takes. The functions keep no state and work on the category map they
 * are given.
 */
#include "service/views/category_report.h"

#include <algorithm>
#include <cmath>

namespace fernbook::service {
namespace {

double roundCents(double amount) {
  // Halves round away from zero: 2.125 becomes 2.13 and -2.125 becomes -2.13.
  return std::round(amount * 100) / 100;
}

}  // namespace

std::optional<std::string> creditedCategory(const CategoriesById& categories,
                                            const std::set<std::string>& selected,
                                            const std::string& categoryId) {
  auto at = categories.find(categoryId);
  if (at == categories.end()) {
    const std::string uncategorized(kUncategorizedId);
    return selected.contains(uncategorized) ? std::optional(uncategorized) : std::nullopt;
  }
  std::set<std::string> visited;
  // With Groceries under Food under Living, selecting only Living credits Living; selecting Food
  // as well credits Food, which is nearer.
  while (at != categories.end()) {
    const model::Category& c = at->second;
    if (selected.contains(c.ID)) {
      return c.ID;
    }
    // The insert fails on an id seen before, which ends the walk when parents form a loop.
    if (!c.ParentId || !visited.insert(c.ID).second) {
      return std::nullopt;
    }
    at = categories.find(*c.ParentId);
  }
  return std::nullopt;
}

std::string categoryPath(const CategoriesById& categories, const model::Category& category) {
  std::vector<const std::string*> names{&category.Name};
  std::set<std::string> visited{category.ID};
  const model::Category* at = &category;
  while (at->ParentId && !visited.contains(*at->ParentId)) {
    auto parent = categories.find(*at->ParentId);
    if (parent == categories.end()) {
      break;
    }
    visited.insert(parent->first);
    at = &parent->second;
    names.push_back(&at->Name);
  }
  std::string path;
  for (auto name = names.rbegin(); name != names.rend(); ++name) {
    if (name != names.rbegin()) {
      path += " / ";
    }
    path += **name;
  }
  return path;
}

std::vector<ReportRow> reportRows(const CategoriesById& categories,
                                  const std::map<std::string, ReportAccumulator>& totals) {
  std::vector<ReportRow> rows;
  for (const auto& [id, acc] : totals) {
    ReportRow row{id,
                  std::string(kUncategorizedName),
                  std::string(kUncategorizedName),
                  "",
                  roundCents(acc.income),
                  roundCents(acc.spend),
                  0,
                  acc.count};
    if (id != kUncategorizedId) {
      // at() throws on an unknown id, so each other key of the totals must be in the map.
      const model::Category& c = categories.at(id);
      row.Name = c.Name;
      row.Path = categoryPath(categories, c);
      row.Color = c.Color;
    }
    // Net comes from the rounded amounts so that the row adds up: 10.004 and 5.006 show as 10.00
    // and 5.01 with net 4.99, not 5.00.
    row.Net = roundCents(row.Income - row.Spend);
    rows.push_back(std::move(row));
  }
  std::stable_sort(rows.begin(), rows.end(), [](const ReportRow& a, const ReportRow& b) {
    const double left = std::fabs(a.Net);
    const double right = std::fabs(b.Net);
    return left != right ? left > right : a.Name < b.Name;
  });
  return rows;
}

}  // namespace fernbook::service
