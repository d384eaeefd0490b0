#include "service/views/everyone.h"

#include "dates/dates.h"
#include "figures/category_index.h"
#include "figures/month_summary.h"
#include "figures/rate_table.h"
#include "logging/logger.h"
#include "repo/profiles.h"
#include "service/views/category_report.h"

namespace fernbook::service {

void Everyone::registerOperations(bind::Registry& r) {
  r.add("Everyone", "View", this, &Everyone::view, {"year", "month"}, bind::reads);
}

Result<EveryoneDto> Everyone::view(int year, int month) {
  EveryoneDto out;
  out.BaseCurrency = figures::baseCurrency(db_);
  auto profiles = repo::Profiles(db_).list();
  if (!profiles) {
    logging::line("all profiles: list profiles: " + profiles.error().text());
    profiles = std::vector<model::Profile>{};
  }
  // Every profile's figures need the rates: without them only an empty list can be shown.
  auto values = figures::rateTable(db_);
  if (!values && !profiles->empty()) {
    return values.error().wrap("figures of " + profiles->front().ID + ": read rates");
  }
  const auto toDisplay = [&](double figure, const model::Profile& p) {
    return figures::convert(figure, p.BaseCurrency, out.BaseCurrency, *values).amount;
  };

  constexpr int kHistoryMonths = 12;
  double previousNetWorth = 0;
  std::vector<std::string> categoryOrder;  // names in the order they first appear
  std::map<std::string, CategoryAmount> byName;
  // Kept by its id, apart from the names: a category called "Uncategorized" is another entry.
  CategoryAmount uncategorized{std::string(kUncategorizedId), std::string(kUncategorizedName), "",
                               0, 0};
  for (const auto& profile : *profiles) {
    auto books = figures::readBooks(db_, profile.ID, *values);
    if (!books) {
      return books.error().wrap("figures of " + profile.ID);
    }
    auto categories = figures::CategoryIndex::ofProfile(db_, profile.ID);
    if (!categories) {
      logging::line("all profiles: " + categories.error().text());
      categories = figures::CategoryIndex({});
    }
    auto summary = figures::monthSummary(db_, *books, *categories, year, month, kHistoryMonths);
    if (!summary) {
      return summary.error().wrap("figures of " + profile.ID);
    }
    // The history ends with the month, so the point before it is the previous month's end.
    const auto& netWorths = summary->netWorths;
    previousNetWorth += toDisplay(netWorths[netWorths.size() - 2].net, profile);
    ProfileSummary entry{profile, toDisplay(netWorths.back().net, profile),
                         toDisplay(summary->month().spend, profile),
                         toDisplay(summary->month().income, profile)};
    out.NetWorth += entry.NetWorth;
    out.MonthSpend += entry.MonthSpend;
    out.MonthIncome += entry.MonthIncome;
    out.PerProfile.push_back(std::move(entry));
    for (const auto& slice : summary->spending.byTopLevel) {
      auto [merged, added] = byName.try_emplace(slice.top->Name);
      if (added) {
        categoryOrder.push_back(slice.top->Name);
        merged->second.Name = slice.top->Name;
      }
      merged->second.CategoryId = slice.top->ID;
      merged->second.Color = slice.top->Color;
      merged->second.Amount += toDisplay(slice.amount, profile);
    }
    uncategorized.Amount += toDisplay(summary->spending.uncategorized.amount, profile);
    for (size_t i = 0; i < summary->months.size(); ++i) {
      const double net = toDisplay(netWorths[i].net, profile);
      if (i < out.History.size()) {
        out.History[i].Net += net;
      } else {
        const auto& m = summary->months[i];
        out.History.push_back({dates::monthLabel(m.year, m.month), net});
      }
    }
  }
  for (const auto& name : categoryOrder) {
    out.SpendByCategory.push_back(std::move(byName[name]));
  }
  if (uncategorized.Amount > 0) {
    out.SpendByCategory.push_back(std::move(uncategorized));
  }

  out.NetWorthDelta = out.NetWorth - previousNetWorth;
  return out;
}

}  // namespace fernbook::service
