/*
 * Builds one month's summary from the database and the profile's books. monthSummary() takes net
 * worths for the whole history, loads the month's rows, gets flows for the earlier months from
 * stored totals and derives the last flow from the rows through spendingOf(). Failing to read net
 * worths or rows fails the summary, while missing earlier flows are logged and shown as zero.
 */
#include "figures/month_summary.h"

#include <algorithm>
#include <map>

#include "logging/logger.h"
#include "repo/accounts.h"
#include "repo/assets.h"
#include "repo/profiles.h"
#include "repo/transactions.h"

namespace fernbook::figures {

MonthSpending spendingOf(const std::vector<model::Transaction>& rows, const ProfileBooks& books,
                         const CategoryIndex& categories) {
  // Points into books.accounts, which spares a scan of the accounts for each row.
  std::map<std::string, const model::Account*> accounts;
  for (const auto& a : books.accounts) {
    accounts.emplace(a.ID, &a);
  }
  MonthSpending out;
  std::map<std::string, Slice> byTop;
  for (const auto& t : rows) {
    if (!countsAsFlow(t)) {
      continue;
    }
    const auto account = accounts.find(t.AccountId);
    if (account != accounts.end() && account->second->Archived) {
      continue;
    }
    // A row whose account is not in the books has no currency to convert from, so it counts as 0
    // and falls through the income branch without effect.
    const double value =
        account == accounts.end() ? 0 : toBase(books, t.Amount, account->second->Currency);
    if (!(value < 0)) {
      out.flow.income += value;
      continue;
    }
    // The value is negative here, so subtracting it adds to the spending: a row of -30 raises both
    // the flow's spend and its slice by 30.
    out.flow.spend -= value;
    const model::Category* category = t.CategoryId ? categories.find(*t.CategoryId) : nullptr;
    // Stays the target when the row has no category or its id is not in the index.
    Slice* slice = &out.uncategorized;
    if (category != nullptr) {
      const model::Category& top = categories.topLevel(*category);
      slice = &byTop[top.ID];
      slice->top = &top;
    }
    slice->amount -= value;
    slice->rows.push_back({&t, value});
  }
  for (auto& [id, slice] : byTop) {
    out.byTopLevel.push_back(std::move(slice));
  }
  // The slices arrive in the map's id order, and only a stable sort keeps that order among equal
  // amounts.
  std::stable_sort(out.byTopLevel.begin(), out.byTopLevel.end(),
                   [](const Slice& a, const Slice& b) { return a.amount > b.amount; });
  return out;
}

Result<std::vector<model::Transaction>> monthRows(db::DBTX& db, const std::string& profileId,
                                                  int year, int month) {
  const auto [first, last] = dates::monthBounds(year, month);
  auto rows = repo::Transactions(db).listByProfileInRange(profileId, first, last);
  if (!rows) {
    return rows.error().wrap("list the month's transactions");
  }
  return std::move(*rows);
}

Result<ProfileBooks> readBooks(db::DBTX& db, const std::string& profileId, ValueMap values) {
  ProfileBooks books;
  auto profile = repo::Profiles(db).get(profileId);
  if (!profile) {
    return profile.error().wrap("get profile " + profileId);
  }
  books.profile = std::move(*profile);
  books.values = std::move(values);
  auto accounts = repo::Accounts(db).listStoredByProfile(profileId);
  if (!accounts) {
    return accounts.error().wrap("list accounts");
  }
  books.accounts = std::move(*accounts);
  // The one read here whose failure is tolerated: the assets stay empty and the books are still
  // returned.
  if (auto assets = repo::Assets(db).listByProfile(profileId)) {
    books.assets = std::move(*assets);
  } else {
    logging::line("profile figures: list assets: " + assets.error().text());
  }
  return books;
}

Result<MonthSummary> monthSummary(db::DBTX& db, const ProfileBooks& books,
                                  const CategoryIndex& categories, int year, int month,
                                  int historyMonths) {
  MonthSummary summary;
  summary.months = monthsEndingWith(year, month, historyMonths);
  auto netWorths = netWorthAtMonthEnds(db, books, summary.months);
  if (!netWorths) {
    return netWorths.error();
  }
  summary.netWorths = std::move(*netWorths);
  auto rows = monthRows(db, books.profile.ID, year, month);
  if (!rows) {
    return rows.error();
  }
  summary.rows = std::move(*rows);
  // Every month but the last, whose flow comes from its rows instead. The history must hold at
  // least one month, or end() - 1 would step before an empty vector.
  const std::vector<dates::YearMonth> before(summary.months.begin(), summary.months.end() - 1);
  auto flows = monthFlows(db, books, before);
  if (!flows) {
    logging::line("profile figures: " + flows.error().text());
    // One zero flow per earlier month keeps the flows lined up with the months.
    flows = std::vector<MonthFlow>(before.size());
  }
  summary.flows = std::move(*flows);
  // Runs after the rows have moved into the summary, because the slices keep pointers to the
  // elements of the vector passed in.
  summary.spending = spendingOf(summary.rows, books, categories);
  // Completes the series: with three history months, two flows come from the totals and this is
  // the third, the one month() returns.
  summary.flows.push_back(summary.spending.flow);
  return summary;
}

}  // namespace fernbook::figures
