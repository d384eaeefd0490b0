/*
 * Adds up a profile's month per category, turning each amount into the profile's base currency
 * through a value map that the caller passes in. The spending functions share one range read,
 * which takes a first and a last month, so a single month is a range whose ends are equal. Failed
 * reads of rates or spending are logged and yield empty or zero figures; only the budgets hand
 * their error to the caller.
 */
#include "service/budget/month_figures.h"

#include <algorithm>

#include "dates/dates.h"
#include "logging/logger.h"
#include "repo/accounts.h"
#include "repo/transaction_sums.h"
#include "repo/transactions.h"
#include "service/budget/recurrence.h"
#include "service/system/fx.h"

namespace fernbook::service {
namespace {

// The month `offset` months from (year, month), kept within the years 0 to 9999 that dates are
// written in; a month number outside 1..12 counts on into the next or previous year.
dates::YearMonth monthFrom(int year, int month, int64_t offset) {
  // Counting months from year 0 lets the offset cross year ends: January 2024 with offset -1 is
  // 24288 - 1 = 24287, which divides into year 2023 with remainder 11, so December 2023.
  const int64_t index =
      std::clamp<int64_t>(int64_t{year} * 12 + month - 1 + offset, 0, int64_t{9999} * 12 + 11);
  return {static_cast<int>(index / 12), static_cast<int>(index % 12) + 1};
}

// The spending of the rows dated from `from`'s first day to `to`'s last day.
CategoryAmounts spendingBetween(db::DBTX& db, const model::Profile& profile, const ValueMap& values,
                                dates::YearMonth from, dates::YearMonth to) {
  CategoryAmounts spent;
  auto outflows = repo::Transactions(db).outflowsByCategory(
      profile.ID, dates::monthBounds(from.year, from.month).first,
      dates::monthBounds(to.year, to.month).second);
  if (!outflows) {
    logging::line("month spending: " + outflows.error().text());
    return spent;
  }
  for (const auto& o : *outflows) {
    // Rows of one category can come in different currencies, so each is converted before it is
    // added. The lookup creates the entry even when the converted amount is 0.
    spent[o.CategoryId] += convert(o.Amount, o.Currency, profile.BaseCurrency, values).amount;
  }
  return spent;
}

}  // namespace

ValueMap currentValues(db::Database& db) {
  auto values = Fx(db, {}).latestAll();
  if (!values) {
    logging::line("exchange rates: " + values.error().text());
    return {};
  }
  return std::move(*values);
}

Result<CategoryAmounts> monthBudgets(db::Database& db, const std::string& profileId, int year,
                                     int month) {
  // This read can also store carried-forward rows, hence the transaction around what looks like a
  // plain query.
  return db::withTransaction(
      db, [&](db::Tx& tx) { return repo::Budgets(tx).mapForProfileMonth(profileId, year, month); });
}

CategoryAmounts monthSpending(db::DBTX& db, const model::Profile& profile, const ValueMap& values,
                              int year, int month) {
  // An offset of 0 only normalises the month: month 13 of 2024 becomes January 2025.
  const auto target = monthFrom(year, month, 0);
  return spendingBetween(db, profile, values, target, target);
}

double monthUncategorizedSpending(db::DBTX& db, const model::Profile& profile,
                                  const ValueMap& values, int year, int month) {
  const auto target = monthFrom(year, month, 0);
  const auto [first, last] = dates::monthBounds(target.year, target.month);
  // The report's own sums: its row without a category counts the same rows.
  auto totals = repo::TransactionSums(db).categoryTotals(profile.ID, {first, last});
  auto accounts = repo::Accounts(db).listStoredByProfile(profile.ID);
  if (!totals || !accounts) {
    logging::line("month uncategorized spending: " +
                  (totals ? accounts.error() : totals.error()).text());
    return 0;
  }
  double spent = 0;
  for (const auto& group : *totals) {
    const auto account =
        std::find_if(accounts->begin(), accounts->end(),
                     [&](const model::Account& a) { return a.ID == group.AccountId; });
    // Groups carry no currency of their own, so it comes from the account; a group whose account
    // is not in the list is left out. Spend is negative for money going out, and subtracting it
    // makes the total positive.
    if (group.CategoryId.empty() && account != accounts->end()) {
      spent -= convert(group.Spend, account->Currency, profile.BaseCurrency, values).amount;
    }
  }
  return spent;
}

// Returns the sum, not the average, so a caller that wants an average divides by the number of
// months. For March 2024 and 3 months the range runs from December 2023 to February 2024.
CategoryAmounts spendingOfMonthsBefore(db::DBTX& db, const model::Profile& profile,
                                       const ValueMap& values, int year, int month, int months) {
  // One read over the whole range: the sum of the months' spending is the range's spending.
  return spendingBetween(db, profile, values, monthFrom(year, month, -int64_t{months}),
                         monthFrom(year, month, -1));
}

CategoryAmounts monthPlanned(const std::vector<model::FutureExpense>& expenses,
                             const model::Profile& profile, const ValueMap& values, int year,
                             int month) {
  CategoryAmounts planned;
  for (const auto& e : expenses) {
    const double amount = plannedInMonth(year, month, e);
    // Skipping here, before the map lookup, is what keeps expenses that are not due in the month
    // from creating an entry.
    if (amount == 0) {
      continue;
    }
    planned[e.CategoryId] += convert(amount, e.Currency, profile.BaseCurrency, values).amount;
  }
  return planned;
}

}  // namespace fernbook::service
