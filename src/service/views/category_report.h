// The category report's rules over a profile's tree: which selected category a transaction
// is credited to, the path a row shows, and the rows built from the totals, rounded to cents
// and ordered.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "model/records.h"

namespace fernbook::service {

using CategoriesById = std::map<std::string, model::Category>;

// The selection id and row of the spending and income without a category (or with one that is
// no longer the profile's). No stored category has it, so a category the user named
// "Uncategorized" stays a row of its own.
inline constexpr std::string_view kUncategorizedId = "uncategorized";
inline constexpr std::string_view kUncategorizedName = "Uncategorized";

struct ReportRow {
  std::string CategoryId;
  std::string Name;
  std::string Path;
  std::string Color;
  double Income = 0;
  double Spend = 0;
  double Net = 0;
  int64_t Count = 0;
};
inline auto recordFields(std::type_identity<ReportRow>) {
  return std::tuple{
      model::Field{"category_id", &ReportRow::CategoryId}.doc(
          "\"uncategorized\" for the rows without a category, when that is selected."),
      model::Field{"name", &ReportRow::Name},
      model::Field{"path", &ReportRow::Path},
      model::Field{"color", &ReportRow::Color},
      model::Field{"income", &ReportRow::Income},
      model::Field{"spend", &ReportRow::Spend},
      model::Field{"net", &ReportRow::Net},
      model::Field{"count", &ReportRow::Count}};
}

// What a selected category collects before rounding, in the base currency.
struct ReportAccumulator {
  double income = 0;
  double spend = 0;  // positive
  int64_t count = 0;
};

// The nearest selected category on the way up from `categoryId` (itself included); nothing
// when the walk reaches the top, a loop or a parent that is not in the map. A row without a
// category (an empty id) or with one not in the map is credited to kUncategorizedId when that
// is selected.
std::optional<std::string> creditedCategory(const CategoriesById& categories,
                                            const std::set<std::string>& selected,
                                            const std::string& categoryId);

// The names from the top-level ancestor down to the category, joined with " / ".
std::string categoryPath(const CategoriesById& categories, const model::Category& category);

// One row per accumulator, amounts rounded to cents, by absolute net (largest first), equal
// ones by name in byte order. The kUncategorizedId row is named and has its path
// kUncategorizedName, without a colour (the page gives it its neutral one).
std::vector<ReportRow> reportRows(const CategoriesById& categories,
                                  const std::map<std::string, ReportAccumulator>& totals);

}  // namespace fernbook::service
