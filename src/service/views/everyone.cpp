/*
 * Combines the dashboards of the listed profiles for one month into one result in the display
 * currency. The view picks that currency, loads profiles and rates once, then asks one Dashboard
 * for each profile in turn, converts its figures from the profile's own base currency and adds
 * them up. Categories meet by name, history points by position. Settings, profiles or rates that
 * cannot be read are logged and replaced by defaults, while a dashboard that fails ends the whole
 * call with its error.
 */
#include "service/views/everyone.h"

#include "logging/logger.h"
#include "repo/profiles.h"
#include "repo/settings.h"
#include "service/system/fx.h"
#include "service/views/category_report.h"

namespace fernbook::service {
namespace {

// The setting base_currency; "usd" when it is missing, empty or cannot be read.
std::string displayCurrency(db::Database& db) {
  auto settings = repo::Settings(db).getAll();
  if (!settings) {
    logging::line("all profiles: read settings: " + settings.error().text());
    return "usd";
  }
  const auto found = settings->find("base_currency");
  return found == settings->end() || found->second.empty() ? "usd" : found->second;
}

}  // namespace

void Everyone::registerOperations(bind::Registry& r) {
  r.add("Everyone", "View", this, &Everyone::view, {"year", "month"}, bind::reads);
}

Result<EveryoneDto> Everyone::view(int year, int month) {
  EveryoneDto out;
  out.BaseCurrency = displayCurrency(db_);
  auto profiles = repo::Profiles(db_).list();
  if (!profiles) {
    logging::line("all profiles: list profiles: " + profiles.error().text());
    profiles = std::vector<model::Profile>{};
  }
  auto values = Fx(db_, {}).latestAll();
  if (!values) {
    logging::line("all profiles: read rates: " + values.error().text());
    values = ValueMap{};
  }
  const auto toDisplay = [&](double figure, const model::Profile& p) {
    return convert(figure, p.BaseCurrency, out.BaseCurrency, *values).amount;
  };

  Dashboard dashboard(db_, env_);
  double previousNetWorth = 0;
  std::vector<std::string> categoryOrder;  // names in the order they first appear
  std::map<std::string, CategoryAmount> byName;
  // Kept by its id, apart from the names: a category called "Uncategorized" is another entry.
  CategoryAmount uncategorized{
      std::string(kUncategorizedId), std::string(kUncategorizedName), "", 0, 0, {}};
  for (const auto& profile : *profiles) {
    auto view = dashboard.view(profile.ID, year, month);
    if (!view) {
      return view.error().wrap("dashboard of " + profile.ID);
    }
    // The history ends with the month, so the point before it is the previous month's end.
    previousNetWorth += toDisplay(view->History[view->History.size() - 2].Net, profile);
    ProfileSummary summary{profile, toDisplay(view->NetWorth, profile),
                           toDisplay(view->MonthSpend, profile),
                           toDisplay(view->MonthIncome, profile)};
    out.NetWorth += summary.NetWorth;
    out.MonthSpend += summary.MonthSpend;
    out.MonthIncome += summary.MonthIncome;
    out.PerProfile.push_back(std::move(summary));
    for (const auto& entry : view->SpendByCategory) {
      // The same name in two profiles becomes one entry: Food at 100 and at 50, both after
      // conversion, gives 150. Budget and Transactions stay at their defaults.
      auto [merged, added] = byName.try_emplace(entry.Name);
      if (added) {
        // The map sorts by name, so the order of first appearance is kept here for the output.
        categoryOrder.push_back(entry.Name);
        merged->second.Name = entry.Name;
      }
      // Overwritten on each merge, so the last profile holding the name sets the id and colour.
      merged->second.CategoryId = entry.CategoryId;
      merged->second.Color = entry.Color;
      merged->second.Amount += toDisplay(entry.Amount, profile);
    }
    uncategorized.Amount += toDisplay(view->UncategorizedSpend.Amount, profile);
    for (size_t i = 0; i < view->History.size(); ++i) {
      const double net = toDisplay(view->History[i].Net, profile);
      // The first profile creates the points and later ones add to them by index, which matches
      // the months because each dashboard was asked for the same year and month.
      if (i < out.History.size()) {
        out.History[i].Net += net;
      } else {
        out.History.push_back({view->History[i].Month, net});
      }
    }
  }
  for (const auto& name : categoryOrder) {
    out.SpendByCategory.push_back(std::move(byName[name]));
  }
  if (uncategorized.Amount > 0) {
    out.SpendByCategory.push_back(std::move(uncategorized));
  }

  // Both sums went through the same rate table: 1500 now against 1400 a month before gives 100.
  out.NetWorthDelta = out.NetWorth - previousNetWorth;
  return out;
}

}  // namespace fernbook::service
