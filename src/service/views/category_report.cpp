#include "service/views/category_report.h"

#include <algorithm>
#include <cmath>

namespace fernbook::service {
namespace {

double roundCents(double amount) {
  return std::round(amount * 100) / 100;
}

std::optional<std::string> uncategorizedIfSelected(const std::set<std::string>& selected) {
  const std::string uncategorized(kUncategorizedId);
  return selected.contains(uncategorized) ? std::optional(uncategorized) : std::nullopt;
}

}  // namespace

std::optional<std::string> creditedCategory(const figures::CategoryIndex& categories,
                                            const std::set<std::string>& selected,
                                            const std::string& categoryId) {
  return categories.find(categoryId) == nullptr ? uncategorizedIfSelected(selected)
                                                : categories.nearestSelected(selected, categoryId);
}

std::optional<std::string> creditedCategory(const CategoriesById& categories,
                                            const std::set<std::string>& selected,
                                            const std::string& categoryId) {
  const auto at = categories.find(categoryId);
  if (at == categories.end()) {
    return uncategorizedIfSelected(selected);
  }
  return figures::nearestSelected(figures::lineOf(categories, at->second), selected);
}

std::string categoryPath(const CategoriesById& categories, const model::Category& category) {
  return figures::pathOf(figures::lineOf(categories, category));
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
      const model::Category& c = categories.at(id);
      row.Name = c.Name;
      row.Path = categoryPath(categories, c);
      row.Color = c.Color;
    }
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
