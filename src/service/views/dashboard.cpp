/*
 * Assembles the dashboard and the list of transactions behind one of its spending entries. Both
 * start from the profile's books, which carry the current rates, and from lookups of accounts and
 * categories built on them. The view then takes its figures from one month summary and adds
 * budgets, recent rows and history; the list recomputes the month's spending and picks the
 * matching slice. Failures to read categories, budgets or the recent list are logged and leave
 * that part empty, while other failed reads end the call.
 */
#include "service/views/dashboard.h"

#include <algorithm>
#include <map>

#include "figures/category_index.h"
#include "figures/month_summary.h"
#include "figures/rate_table.h"
#include "logging/logger.h"
#include "repo/accounts.h"
#include "repo/assets.h"
#include "repo/profiles.h"
#include "repo/transactions.h"
#include "service/budget/month_figures.h"

namespace fernbook::service {
namespace {

// The view compares the last two of these months, so this must not drop below 2.
constexpr int kHistoryMonths = 12;
constexpr int64_t kRecentCount = 12;

using Legs = std::map<std::string, std::vector<model::Transaction>>;

// Every leg of the transfers among the rows, in one query.
Result<Legs> legsOf(db::Database& db, const std::vector<model::Transaction>& rows) {
  std::vector<std::string> transferIds;
  for (const auto& t : rows) {
    if (t.TransferId) {
      transferIds.push_back(*t.TransferId);
    }
  }
  // Both legs of a transfer can be among the rows and share its id. std::unique removes only
  // neighbouring duplicates, hence the sort: b, a, b becomes a, b, b and then a, b.
  std::sort(transferIds.begin(), transferIds.end());
  transferIds.erase(std::unique(transferIds.begin(), transferIds.end()), transferIds.end());
  auto legs = repo::Transactions(db).legsByTransferIds(transferIds);
  if (!legs) {
    return legs.error().wrap("read transfer legs");
  }
  return std::move(*legs);
}

// The names a dashboard row shows, by id.
struct Lookups {
  // The pointers lead into the accounts of the books, so the books must outlive the lookups and
  // their account list must not change meanwhile.
  std::map<std::string, const model::Account*> accounts;
  figures::CategoryIndex categories{{}};
};

// A row as the dashboard shows it: its account's name, its own category's name and colour,
// and the other leg of a transfer (the last one listed when several qualify).
TransactionWithMeta dashboardRow(const model::Transaction& t, const Lookups& lookups,
                                 const Legs& legs) {
  TransactionWithMeta row;
  row.Transaction = t;
  if (auto a = lookups.accounts.find(t.AccountId); a != lookups.accounts.end()) {
    row.AccountName = a->second->Name;
  }
  if (t.CategoryId) {
    if (const model::Category* c = lookups.categories.find(*t.CategoryId)) {
      row.CategoryName = c->Name;
      row.CategoryColor = c->Color;
    }
  }
  if (t.TransferId) {
    if (auto found = legs.find(*t.TransferId); found != legs.end()) {
      // The row's own leg is skipped. Each further leg overwrites the one before, and one whose
      // account is not in the books keeps its account id but gets an empty name.
      for (const auto& leg : found->second) {
        if (leg.ID == t.ID) {
          continue;
        }
        row.TransferAccountId = leg.AccountId;
        auto a = lookups.accounts.find(leg.AccountId);
        row.TransferAccountName = a == lookups.accounts.end() ? "" : a->second->Name;
        row.TransferAmount = leg.Amount;
        row.TransferCategoryId = leg.CategoryId;
      }
    }
  }
  return row;
}

void newestFirst(std::vector<TransactionWithMeta>& rows) {
  std::stable_sort(rows.begin(), rows.end(),
                   [](const TransactionWithMeta& a, const TransactionWithMeta& b) {
                     // Year-first dates sort correctly as text, "2024-03-10" before "2024-03-09"
                     // here. The sort is stable, so rows of the same day keep the order they came
                     // in.
                     return a.Transaction.Date > b.Transaction.Date;
                   });
}

// The accounts of the books and the profile's categories; categories that cannot be listed
// count as none, so their spending shows as uncategorised.
Lookups readLookups(db::Database& db, const figures::ProfileBooks& books,
                    const std::string& profileId) {
  Lookups lookups;
  for (const auto& a : books.accounts) {
    lookups.accounts.emplace(a.ID, &a);
  }
  if (auto categories = figures::CategoryIndex::ofProfile(db, profileId)) {
    lookups.categories = std::move(*categories);
  } else {
    logging::line("dashboard: list categories: " + categories.error().text());
  }
  return lookups;
}

// The profile's accounts and assets with the current rate table.
Result<figures::ProfileBooks> booksAtCurrentRates(db::Database& db, const std::string& profileId) {
  auto values = figures::rateTable(db);
  if (!values) {
    return values.error().wrap("read rates");
  }
  // The rate table moves into the books, so figures worked out from the same books share one set
  // of rates.
  return figures::readBooks(db, profileId, std::move(*values));
}

}  // namespace

void Dashboard::registerOperations(bind::Registry& r) {
  // Storing the month's carried-forward budgets changes no answer: every read shows them already.
  r.add("Dashboard", "View", this, &Dashboard::view, {"profileId", "year", "month"}, bind::reads);
  r.add("Dashboard", "CategoryTransactions", this, &Dashboard::categoryTransactions,
        {"profileId", "year", "month", "categoryId"}, bind::reads,
        "The month's spending behind one entry of the dashboard's `spend_by_category`, or behind "
        "`uncategorized_spend` with an empty `categoryId`: newest first, amounts converted into "
        "the base currency (negative).");
}

Result<DashboardDto> Dashboard::view(const std::string& profileId, int year, int month) {
  auto books = booksAtCurrentRates(db_, profileId);
  if (!books) {
    return books.error();
  }
  // Read before the summary, which needs the category index to group the spending.
  const Lookups lookups = readLookups(db_, *books, profileId);
  auto summary =
      figures::monthSummary(db_, *books, lookups.categories, year, month, kHistoryMonths);
  if (!summary) {
    return summary.error();
  }
  DashboardDto out;
  out.Profile = books->profile;
  // The month and the one before are the last two history months.
  const figures::NetWorth& current = summary->netWorths.back();
  out.NetWorth = current.net;
  // With net worths ending in 5000 and 5200 the delta is 200. The index needs at least two
  // entries.
  out.NetWorthDelta = current.net - summary->netWorths[summary->netWorths.size() - 2].net;
  out.TotalAssets = current.assets;
  out.TotalLiabilities = current.liabilities;
  out.MonthSpend = summary->month().spend;
  out.MonthIncome = summary->month().income;

  // Reading the month stores its carried-forward budget rows; without them the figures show 0.
  CategoryAmounts budgets;
  if (auto read = monthBudgets(db_, profileId, year, month)) {
    budgets = std::move(*read);
  } else {
    logging::line("dashboard: read the month's budgets: " + read.error().text());
  }
  // Entries come from the spending slices alone: a slice without a budget shows 0, and a budget
  // whose category has no slice is not listed.
  for (const auto& slice : summary->spending.byTopLevel) {
    const auto budget = budgets.find(slice.top->ID);
    out.SpendByCategory.push_back({slice.top->ID, slice.top->Name, slice.top->Color, slice.amount,
                                   budget == budgets.end() ? 0 : budget->second});
  }
  out.UncategorizedSpend.Amount = summary->spending.uncategorized.amount;

  repo::Transactions transactions(db_);
  if (auto recent = transactions.listByProfile(profileId, kRecentCount)) {
    // The legs are read for all the recent rows together, so that dashboardRow can fill in
    // counterparts without a query per row.
    auto recentLegs = legsOf(db_, *recent);
    if (!recentLegs) {
      return recentLegs.error();
    }
    for (const auto& t : *recent) {
      out.RecentTransactions.push_back(dashboardRow(t, lookups, *recentLegs));
    }
  } else {
    logging::line("dashboard: list recent transactions: " + recent.error().text());
  }

  // The months, net worths and flows run in parallel: index i means the same month in each, so
  // they must keep equal length and order.
  for (size_t i = 0; i < summary->months.size(); ++i) {
    const auto& m = summary->months[i];
    const std::string label = dates::monthLabel(m.year, m.month);
    out.History.push_back({label, summary->netWorths[i].net});
    out.SpendIncomeHistory.push_back({label, summary->flows[i].spend, summary->flows[i].income});
  }
  return out;
}

Result<std::vector<TransactionWithMeta>> Dashboard::categoryTransactions(
    const std::string& profileId, int year, int month, const std::string& categoryId) {
  auto books = booksAtCurrentRates(db_, profileId);
  if (!books) {
    return books.error();
  }
  auto rows = figures::monthRows(db_, profileId, year, month);
  if (!rows) {
    return rows.error();
  }
  const Lookups lookups = readLookups(db_, *books, profileId);
  // Uses the same books and category index as the view's lookups, so that the rows are grouped by
  // top-level category here too.
  const figures::MonthSpending spending = figures::spendingOf(*rows, *books, lookups.categories);
  // An empty id selects the uncategorised slice. Any other id must equal that of a top-level
  // category with a slice this month; a subcategory's id matches nothing and gives an empty list,
  // not an error.
  const figures::Slice* slice = categoryId.empty() ? &spending.uncategorized : nullptr;
  for (const auto& s : spending.byTopLevel) {
    if (s.top->ID == categoryId) {
      slice = &s;
    }
  }
  std::vector<TransactionWithMeta> out;
  if (slice == nullptr) {
    return out;
  }
  // The slice refers to its transactions indirectly, while legsOf takes a plain list, so they are
  // copied for the lookup.
  std::vector<model::Transaction> spent;
  for (const auto& row : slice->rows) {
    spent.push_back(*row.row);
  }
  auto legs = legsOf(db_, spent);
  if (!legs) {
    return legs.error();
  }
  for (const auto& row : slice->rows) {
    TransactionWithMeta shown = dashboardRow(*row.row, lookups, *legs);
    // dashboardRow copies the amount in the account's currency; it is replaced by the converted
    // one, so -100 at a rate of 0.9 shows as -90. The transfer amount stays as the other leg has
    // it.
    shown.Transaction.Amount = row.value;
    out.push_back(std::move(shown));
  }
  // Sorted only at the end, because the slice's own order is not relied on to be by date.
  newestFirst(out);
  return out;
}

}  // namespace fernbook::service
