/*
 * Builds the income and spending report of one profile and writes the page's CSV text to a file
 * the user picks. The report loads the profile, rates, categories and accounts, lets the database
 * sum the period per category and account, then converts each group and credits it to a selected
 * category before reportRows turns the accumulators into rows. A read that fails ends the report
 * with an error, so no totals come from partial data. Saving works apart from this, through the
 * context's dialogs.
 */
#include "service/views/reports.h"

#include <cmath>
#include <set>

#include "files/atomic_write.h"
#include "repo/accounts.h"
#include "repo/categories.h"
#include "repo/profiles.h"
#include "repo/transaction_sums.h"
#include "service/system/fx.h"

namespace fernbook::service {
namespace {

// Rounds to two decimals, halves away from zero: 12.346 becomes 1234.6, then 1235, then 12.35.
double roundCents(double amount) {
  return std::round(amount * 100) / 100;
}

}  // namespace

void Reports::registerOperations(bind::Registry& r) {
  r.add("Reports", "CategoryTotals", this, &Reports::categoryTotals,
        {"profileId", "start", "end", "categoryIds"}, bind::reads);
  // The file is the user's, outside the books.
  r.add("Reports", "SaveCsv", this, &Reports::saveCsv, {"defaultName", "text"}, bind::reads,
        "Asks where to save the page's CSV text and writes it; the path, or \"\" when "
        "cancelled.");
}

Result<std::string> Reports::saveCsv(const std::string& defaultName, const std::string& text) {
  auto ctx = requireContext(env_.ctx);
  if (!ctx) {
    return ctx.error();
  }
  if ((*ctx)->dialogs == nullptr) {
    return Error("no file dialogs are available");
  }
  DialogOptions options;
  options.title = "Export report";
  options.filters = {{"CSV files", "*.csv"}};
  options.defaultName = defaultName;
  auto path = (*ctx)->dialogs->saveFile(options);
  if (!path) {
    return path.error().wrap("save dialog");
  }
  // Cancelling is a normal outcome, not an error, and is told apart before anything is written.
  if (path->empty()) {
    return std::string();
  }
  // Written beside and renamed over, so a failed write never leaves half a report over a file
  // the user chose to replace.
  if (auto written = files::writeFileAtomically(*path, text, files::FileAccess::AsPlainWrite);
      !written) {
    return written.error().wrap("write the report");
  }
  return *path;
}

Result<ReportDto> Reports::categoryTotals(const std::string& profileId, const std::string& start,
                                          const std::string& end,
                                          const std::vector<std::string>& selected) {
  auto profile = repo::Profiles(db_).get(profileId);
  if (!profile) {
    return profile.error().wrap("get profile " + profileId);
  }
  auto values = Fx(db_, {}).latestAll();
  if (!values) {
    return values.error().wrap("read rates");
  }
  auto categoryList = repo::Categories(db_).listByProfile(profileId);
  if (!categoryList) {
    return categoryList.error().wrap("list categories");
  }
  auto accountList = repo::Accounts(db_).listStoredByProfile(profileId);
  if (!accountList) {
    return accountList.error().wrap("list accounts");
  }
  // The report's rows summed per category and account by the database: ten years are a few
  // hundred groups instead of every row.
  auto totals = repo::TransactionSums(db_).categoryTotals(profileId, {start, end});
  if (!totals) {
    return totals.error().wrap("sum the report");
  }

  CategoriesById categories;
  for (auto& c : *categoryList) {
    categories.emplace(c.ID, std::move(c));
  }
  // The groups name only an account, and conversion needs that account's currency.
  std::map<std::string, std::string> currencyOf;
  for (const auto& a : *accountList) {
    currencyOf.emplace(a.ID, a.Currency);
  }
  const std::set<std::string> chosen(selected.begin(), selected.end());
  std::map<std::string, ReportAccumulator> byCategory;
  for (const auto& group : *totals) {
    // No credited category means the group falls under none of the selected ones; an account
    // absent from the list leaves no currency to convert from. Either way the group adds nothing
    // to the report.
    const auto credited = creditedCategory(categories, chosen, group.CategoryId);
    const auto currency = currencyOf.find(group.AccountId);
    if (!credited || currency == currencyOf.end()) {
      continue;
    }
    const std::string& base = profile->BaseCurrency;
    ReportAccumulator& acc = byCategory[*credited];
    acc.income += convert(group.Income, currency->second, base, *values).amount;
    // Subtracting turns negative spending into a positive figure: a group of -40 raises spend by
    // 40.
    acc.spend -= convert(group.Spend, currency->second, base, *values).amount;
    acc.count += group.Count;
  }

  ReportDto out{profile->BaseCurrency, start, end, reportRows(categories, byCategory), 0, 0, 0};
  for (const auto& row : out.Rows) {
    out.TotalIncome += row.Income;
    out.TotalSpend += row.Spend;
  }
  out.TotalIncome = roundCents(out.TotalIncome);
  out.TotalSpend = roundCents(out.TotalSpend);
  // Taken from the rounded totals so that the three figures agree: 10.004 and 5.006 show as 10.00
  // and 5.01 and the net as 4.99, where the unrounded difference would round to 5.00.
  out.Net = roundCents(out.TotalIncome - out.TotalSpend);
  return out;
}

}  // namespace fernbook::service
