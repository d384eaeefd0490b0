#include "service/views/dashboard.h"

#include <algorithm>
#include <map>

#include "logging/logger.h"
#include "repo/accounts.h"
#include "repo/assets.h"
#include "repo/categories.h"
#include "repo/profiles.h"
#include "repo/transactions.h"
#include "service/budget/month_figures.h"
#include "service/system/fx.h"
#include "service/views/profile_months.h"

namespace fernbook::service {
namespace {

constexpr int kHistoryMonths = 12;
constexpr int64_t kRecentCount = 12;

using Legs = std::map<std::string, std::vector<model::Transaction>>;

// The profile, the rates and the accounts, whose failures fail the view; assets that cannot
// be listed count as none.
Result<ProfileBooks> readBooks(db::Database& db, const std::string& profileId) {
  ProfileBooks books;
  auto profile = repo::Profiles(db).get(profileId);
  if (!profile) {
    return profile.error().wrap("get profile " + profileId);
  }
  books.profile = std::move(*profile);
  auto values = Fx(db, {}).latestAll();
  if (!values) {
    return values.error().wrap("read rates");
  }
  books.values = std::move(*values);
  auto accounts = repo::Accounts(db).listStoredByProfile(profileId);
  if (!accounts) {
    return accounts.error().wrap("list accounts");
  }
  books.accounts = std::move(*accounts);
  if (auto assets = repo::Assets(db).listByProfile(profileId)) {
    books.assets = std::move(*assets);
  } else {
    logging::line("dashboard: list assets: " + assets.error().text());
  }
  return books;
}

// Every leg of the transfers among the rows, in one query.
Result<Legs> legsOf(db::Database& db, const std::vector<model::Transaction>& rows) {
  std::vector<std::string> transferIds;
  for (const auto& t : rows) {
    if (t.TransferId) {
      transferIds.push_back(*t.TransferId);
    }
  }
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
  std::map<std::string, const model::Account*> accounts;
  std::map<std::string, model::Category> categories;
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
    if (auto c = lookups.categories.find(*t.CategoryId); c != lookups.categories.end()) {
      row.CategoryName = c->second.Name;
      row.CategoryColor = c->second.Color;
    }
  }
  if (t.TransferId) {
    if (auto found = legs.find(*t.TransferId); found != legs.end()) {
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

// The top of the category's branch: walks up while the parent is known, stopping at a
// category seen before so a loop in the stored tree ends.
const model::Category& topLevel(const model::Category& start,
                                const std::map<std::string, model::Category>& categories) {
  const model::Category* at = &start;
  std::vector<std::string> visited;
  while (at->ParentId && std::find(visited.begin(), visited.end(), at->ID) == visited.end()) {
    auto parent = categories.find(*at->ParentId);
    if (parent == categories.end()) {
      break;
    }
    visited.push_back(at->ID);
    at = &parent->second;
  }
  return *at;
}

void newestFirst(std::vector<TransactionWithMeta>& rows) {
  std::stable_sort(rows.begin(), rows.end(),
                   [](const TransactionWithMeta& a, const TransactionWithMeta& b) {
                     return a.Transaction.Date > b.Transaction.Date;
                   });
}

}  // namespace

void Dashboard::registerOperations(bind::Registry& r) {
  // Storing the month's carried-forward budgets changes no answer: every read shows them already.
  r.add("Dashboard", "View", this, &Dashboard::view, {"profileId", "year", "month"}, bind::reads);
}

Result<DashboardDto> Dashboard::view(const std::string& profileId, int year, int month) {
  auto books = readBooks(db_, profileId);
  if (!books) {
    return books.error();
  }
  const auto months = monthsEndingWith(year, month, kHistoryMonths);
  // The month and the one before are the last two history months: their net worths come from
  // the same read.
  auto netWorths = netWorthAtMonthEnds(db_, *books, months);
  if (!netWorths) {
    return netWorths.error();
  }
  DashboardDto out;
  out.Profile = books->profile;
  const NetWorth& current = netWorths->back();
  out.NetWorth = current.net;
  out.NetWorthDelta = current.net - (*netWorths)[netWorths->size() - 2].net;
  out.TotalAssets = current.assets;
  out.TotalLiabilities = current.liabilities;

  repo::Transactions transactions(db_);
  const auto [first, last] = dates::monthBounds(year, month);
  auto monthRows = transactions.listByProfileInRange(profileId, first, last);
  if (!monthRows) {
    return monthRows.error().wrap("list the month's transactions");
  }
  Lookups lookups;
  for (const auto& a : books->accounts) {
    lookups.accounts.emplace(a.ID, &a);
  }
  if (auto categories = repo::Categories(db_).listByProfile(profileId)) {
    for (auto& c : *categories) {
      lookups.categories.emplace(c.ID, std::move(c));
    }
  } else {
    logging::line("dashboard: list categories: " + categories.error().text());
  }
  // Reading the month stores its carried-forward budget rows; without them the figures show 0.
  CategoryAmounts budgets;
  if (auto read = monthBudgets(db_, profileId, year, month)) {
    budgets = std::move(*read);
  } else {
    logging::line("dashboard: read the month's budgets: " + read.error().text());
  }
  auto monthLegs = legsOf(db_, *monthRows);
  if (!monthLegs) {
    return monthLegs.error();
  }

  std::map<std::string, CategoryAmount> byTop;
  for (const auto& t : *monthRows) {
    if (!countsAsFlow(t)) {
      continue;
    }
    const auto account = lookups.accounts.find(t.AccountId);
    if (account != lookups.accounts.end() && account->second->Archived) {
      continue;
    }
    const double value =
        account == lookups.accounts.end() ? 0 : toBase(*books, t.Amount, account->second->Currency);
    if (!(value < 0)) {
      out.MonthIncome += value;
      continue;
    }
    out.MonthSpend -= value;
    TransactionWithMeta row = dashboardRow(t, lookups, *monthLegs);
    row.Transaction.Amount = value;
    const auto category =
        t.CategoryId ? lookups.categories.find(*t.CategoryId) : lookups.categories.end();
    if (category == lookups.categories.end()) {
      out.UncategorizedSpend.Amount -= value;
      out.UncategorizedSpend.Transactions.push_back(std::move(row));
      continue;
    }
    const model::Category& top = topLevel(category->second, lookups.categories);
    CategoryAmount& entry = byTop[top.ID];
    if (entry.CategoryId.empty()) {
      entry.CategoryId = top.ID;
      entry.Name = top.Name;
      entry.Color = top.Color;
      const auto budget = budgets.find(top.ID);
      entry.Budget = budget == budgets.end() ? 0 : budget->second;
    }
    entry.Amount -= value;
    entry.Transactions.push_back(std::move(row));
  }
  for (auto& [id, entry] : byTop) {
    newestFirst(entry.Transactions);
    out.SpendByCategory.push_back(std::move(entry));
  }
  newestFirst(out.UncategorizedSpend.Transactions);
  std::stable_sort(
      out.SpendByCategory.begin(), out.SpendByCategory.end(),
      [](const CategoryAmount& a, const CategoryAmount& b) { return a.Amount > b.Amount; });

  if (auto recent = transactions.listByProfile(profileId, kRecentCount)) {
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

  auto flows = monthFlows(db_, *books, months);
  if (!flows) {
    logging::line("dashboard: " + flows.error().text());
    flows = std::vector<MonthFlow>(months.size());
  }
  for (size_t i = 0; i < months.size(); ++i) {
    const std::string label = dates::monthLabel(months[i].year, months[i].month);
    out.History.push_back({label, (*netWorths)[i].net});
    out.SpendIncomeHistory.push_back({label, (*flows)[i].spend, (*flows)[i].income});
  }
  return out;
}

}  // namespace fernbook::service
