/*
 * Computes month-end net worths and monthly flows in the profile's base currency. Both get
 * per-account sums from the database in one call, in the account's own currency, then convert and
 * add them up here. Results stay parallel to the months passed in: index i of each account's sums
 * belongs to months[i]. Archived accounts are left out of both.
 */
#include "figures/profile_months.h"

#include "model/enums.h"
#include "model/row_classes.h"
#include "repo/transaction_sums.h"

namespace fernbook::figures {
namespace {

std::vector<std::string> openAccountIds(const ProfileBooks& books) {
  std::vector<std::string> ids;
  for (const auto& a : books.accounts) {
    if (!a.Archived) {
      ids.push_back(a.ID);
    }
  }
  return ids;
}

}  // namespace

double toBase(const ProfileBooks& books, double amount, const std::string& currency) {
  return convert(amount, currency, books.profile.BaseCurrency, books.values).amount;
}

bool countsAsFlow(const model::Transaction& t) {
  return model::kRowClasses.monthFlow(t);
}

Result<std::vector<NetWorth>> netWorthAtMonthEnds(db::DBTX& db, const ProfileBooks& books,
                                                  const std::vector<dates::YearMonth>& months) {
  // The last day of each month, in the order of the months, so that position i in an account's
  // sums is its balance change through months[i].
  std::vector<std::string> ends;
  for (const auto& m : months) {
    ends.push_back(dates::monthBounds(m.year, m.month).second);
  }
  auto sums = repo::TransactionSums(db).balancesThrough(openAccountIds(books), ends);
  if (!sums) {
    return sums.error().wrap("sum balances at month ends");
  }
  // Assets carry a single value with no history, so the same total is added to every month's net
  // worth.
  double assetValues = 0;
  for (const auto& asset : books.assets) {
    assetValues += toBase(books, asset.Value, asset.Currency);
  }
  std::vector<NetWorth> out(months.size());
  for (size_t i = 0; i < months.size(); ++i) {
    NetWorth& nw = out[i];
    for (const auto& account : books.accounts) {
      if (account.Archived) {
        continue;
      }
      // An account without an entry in the sums still counts, with its starting balance alone. Its
      // currency is converted after the two are added.
      const auto found = sums->find(account.ID);
      const double balance =
          account.StartingBalance + (found == sums->end() ? 0 : found->second[i]);
      (model::isLiability(account.Type) ? nw.liabilities : nw.assets) +=
          toBase(books, balance, account.Currency);
    }
    nw.assets += assetValues;
    // Liabilities are added, not subtracted, because their balances keep their sign: assets of
    // 1000 and liabilities of -300 give a net of 700.
    nw.net = nw.assets + nw.liabilities;
  }
  return out;
}

Result<std::vector<MonthFlow>> monthFlows(db::DBTX& db, const ProfileBooks& books,
                                          const std::vector<dates::YearMonth>& months,
                                          const model::RowClasses& classes) {
  std::vector<repo::DateRange> ranges;
  for (const auto& m : months) {
    auto [first, last] = dates::monthBounds(m.year, m.month);
    ranges.push_back({std::move(first), std::move(last)});
  }
  // Reads the month totals rather than the rows, and the classes passed in decide which
  // transactions count as flows.
  auto flows = repo::TransactionSums(db, repo::TransactionSums::Source::kMonthTotals, classes)
                   .monthFlows(books.profile.ID, openAccountIds(books), ranges);
  if (!flows) {
    return flows.error().wrap("sum month flows");
  }
  std::vector<MonthFlow> out(months.size());
  for (const auto& account : books.accounts) {
    // An account with no entry adds nothing to any month, so months without activity stay at zero.
    const auto found = flows->find(account.ID);
    if (found == flows->end()) {
      continue;
    }
    for (size_t i = 0; i < months.size(); ++i) {
      // Outflow sums are signed like the amounts, so subtracting turns -120 into a spend of 120,
      // the same convention spendingOf() uses.
      out[i].spend -= toBase(books, found->second[i].outflow, account.Currency);
      out[i].income += toBase(books, found->second[i].inflow, account.Currency);
    }
  }
  return out;
}

std::vector<dates::YearMonth> monthsEndingWith(int year, int month, int count) {
  // The count must not be negative, since the cast would turn it into a huge size. Zero gives an
  // empty list.
  std::vector<dates::YearMonth> months(static_cast<size_t>(count));
  dates::YearMonth at{year, month};
  // Filled from the back while stepping into the past, which leaves the oldest month first: three
  // months ending with February 2024 are December 2023, January 2024 and February 2024.
  for (int i = count - 1; i >= 0; --i) {
    months[static_cast<size_t>(i)] = at;
    at = dates::prevMonth(at.year, at.month);
  }
  return months;
}

}  // namespace fernbook::figures
