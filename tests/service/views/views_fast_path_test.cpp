// The views' grouped reads against a plain computation, row by row as the figures are
// defined, on a generated ledger of a few thousand rows: five profiles in five currencies,
// transfers, splits, adjustments, an archived account and, made here, an account in a
// currency without a rate, two assets and every seventh row without its category. Every month
// of the ledger's ten years is compared.
#include <gtest/gtest.h>

#include <set>

#include "dates/dates.h"
#include "db/month_totals.h"
#include "figures/profile_months.h"
#include "ledger_generator.h"
#include "model/enums.h"
#include "model/row_classes.h"
#include "repo/accounts.h"
#include "repo/assets.h"
#include "repo/categories.h"
#include "repo/profiles.h"
#include "repo/transaction_sums.h"
#include "repo/transactions.h"
#include "service/rates/fx.h"
#include "service/views/dashboard.h"
#include "service/views/reports.h"
#include "support/test_db.h"

namespace fernbook {
namespace {

using figures::ProfileBooks;

// Sums in another order differ in the last bits only.
constexpr double kTolerance = 1e-6;

class ViewsFastPath : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    db_ = new testing::TestDb;
    auto generated = bench::generateLedger(db_->get(), {.seed = 7, .transactions = 4000});
    ASSERT_TRUE(generated.ok()) << generated.error().text();
    ledger_ = new bench::GeneratedLedger(std::move(*generated));
    db::Database& db = db_->get();
    // The second account of the first profile loses its rate; the third is archived.
    ASSERT_TRUE(
        db.exec("UPDATE accounts SET currency = 'zzz' WHERE id = ?", {ledger_->accounts[1].id})
            .ok());
    ASSERT_TRUE(repo::Accounts(db).setArchived(ledger_->accounts[2].id, true).ok());
    ASSERT_TRUE(db.exec("UPDATE transactions SET category_id = NULL WHERE rowid % 7 = 0").ok());
    for (const auto& [currency, value] : {std::pair{"eur", 250000.0}, std::pair{"btc", 0.5}}) {
      const model::Asset a{
          "as_" + std::string(currency), ledger_->profiles.front(), "Asset", value, currency, 0};
      ASSERT_TRUE(repo::Assets(db).insert(a).ok());
    }
  }
  static void TearDownTestSuite() {
    delete ledger_;
    delete db_;
  }

  static db::Database& db() { return db_->get(); }

  static ProfileBooks books(const std::string& profileId) {
    ProfileBooks b;
    b.profile = *repo::Profiles(db()).get(profileId);
    b.accounts = *repo::Accounts(db()).listStoredByProfile(profileId);
    b.assets = *repo::Assets(db()).listByProfile(profileId);
    b.values = *service::Fx(db(), {}).latestAll();
    return b;
  }

  // The ledger's ten years, with a month on each side.
  static std::vector<dates::YearMonth> allMonths() {
    return figures::monthsEndingWith(2026, 1, 12 * 10 + 2);
  }

  static testing::TestDb* db_;
  static bench::GeneratedLedger* ledger_;
};
testing::TestDb* ViewsFastPath::db_ = nullptr;
bench::GeneratedLedger* ViewsFastPath::ledger_ = nullptr;

// ---- plain computations, one transaction or one account at a time ----

figures::NetWorth plainNetWorth(db::Database& db, const ProfileBooks& b, dates::YearMonth m) {
  const std::string end = dates::monthBounds(m.year, m.month).second;
  figures::NetWorth nw;
  for (const auto& account : b.accounts) {
    if (account.Archived) {
      continue;
    }
    const double balance =
        account.StartingBalance + *repo::Transactions(db).sumThroughDate(account.ID, end);
    (model::isLiability(account.Type) ? nw.liabilities : nw.assets) +=
        figures::toBase(b, balance, account.Currency);
  }
  for (const auto& asset : b.assets) {
    nw.assets += figures::toBase(b, asset.Value, asset.Currency);
  }
  nw.net = nw.assets + nw.liabilities;
  return nw;
}

const model::Account* accountOf(const ProfileBooks& b, const std::string& id) {
  const auto found = std::find_if(b.accounts.begin(), b.accounts.end(),
                                  [&](const model::Account& a) { return a.ID == id; });
  return found == b.accounts.end() ? nullptr : &*found;
}

// The month-flow rule written out here again, apart from the product's row classes, so that
// a wrong class shows up as a difference: no adjustments (split parents are not listed), and
// transfer legs only with a category and going out.
bool plainCountsAsFlow(const model::Transaction& t) {
  if (t.Kind == "adjustment") {
    return false;
  }
  return !t.TransferId || (t.CategoryId && t.Amount < 0);
}

figures::MonthFlow plainFlows(db::Database& db, const ProfileBooks& b, dates::YearMonth m) {
  const auto [first, last] = dates::monthBounds(m.year, m.month);
  figures::MonthFlow flow;
  const auto rows = repo::Transactions(db).listByProfileInRange(b.profile.ID, first, last);
  for (const auto& t : *rows) {
    const model::Account* account = accountOf(b, t.AccountId);
    if (!plainCountsAsFlow(t) || (account != nullptr && account->Archived)) {
      continue;
    }
    const double value = account == nullptr ? 0 : figures::toBase(b, t.Amount, account->Currency);
    if (value < 0) {
      flow.spend -= value;
    } else {
      flow.income += value;
    }
  }
  return flow;
}

service::ReportDto plainReport(db::Database& db, const ProfileBooks& b, const std::string& start,
                               const std::string& end, const std::set<std::string>& selected) {
  service::CategoriesById categories;
  const auto list = repo::Categories(db).listByProfile(b.profile.ID);
  for (const auto& c : *list) {
    categories.emplace(c.ID, c);
  }
  std::map<std::string, service::ReportAccumulator> totals;
  const auto rows = repo::Transactions(db).listByProfileInRange(b.profile.ID, start, end);
  for (const auto& t : *rows) {
    if (t.Kind == model::tx_kind::kAdjustment || t.TransferId) {
      continue;
    }
    const auto credited = t.CategoryId
                              ? service::creditedCategory(categories, selected, *t.CategoryId)
                          : selected.contains(std::string(service::kUncategorizedId))
                              ? std::optional<std::string>(service::kUncategorizedId)
                              : std::nullopt;
    const model::Account* account = accountOf(b, t.AccountId);
    if (!credited || account == nullptr) {
      continue;
    }
    const double value = figures::toBase(b, t.Amount, account->Currency);
    auto& acc = totals[*credited];
    if (value >= 0) {
      acc.income += value;
    } else {
      acc.spend -= value;
    }
    ++acc.count;
  }
  service::ReportDto out{
      b.profile.BaseCurrency, start, end, service::reportRows(categories, totals), 0, 0, 0};
  for (const auto& row : out.Rows) {
    out.TotalIncome += row.Income;
    out.TotalSpend += row.Spend;
  }
  return out;
}

// ---- comparisons ----

TEST_F(ViewsFastPath, NetWorthAtEveryMonthEndEqualsTheSumPerAccount) {
  const auto months = allMonths();
  for (const auto& profile : ledger_->profiles) {
    const ProfileBooks b = books(profile);
    auto fast = figures::netWorthAtMonthEnds(db(), b, months);
    ASSERT_TRUE(fast.ok()) << fast.error().text();
    ASSERT_EQ(fast->size(), months.size());
    for (size_t i = 0; i < months.size(); ++i) {
      const figures::NetWorth plain = plainNetWorth(db(), b, months[i]);
      const std::string at = profile + " " + dates::monthLabel(months[i].year, months[i].month);
      EXPECT_NEAR((*fast)[i].net, plain.net, kTolerance) << at;
      EXPECT_NEAR((*fast)[i].assets, plain.assets, kTolerance) << at;
      EXPECT_NEAR((*fast)[i].liabilities, plain.liabilities, kTolerance) << at;
    }
  }
}

TEST_F(ViewsFastPath, MonthFlowsEqualTheWalkOverEachMonthsRows) {
  const auto months = allMonths();
  for (const auto& profile : ledger_->profiles) {
    const ProfileBooks b = books(profile);
    auto fast = figures::monthFlows(db(), b, months);
    ASSERT_TRUE(fast.ok()) << fast.error().text();
    for (size_t i = 0; i < months.size(); ++i) {
      const figures::MonthFlow plain = plainFlows(db(), b, months[i]);
      const std::string at = profile + " " + dates::monthLabel(months[i].year, months[i].month);
      EXPECT_NEAR((*fast)[i].spend, plain.spend, kTolerance) << at;
      EXPECT_NEAR((*fast)[i].income, plain.income, kTolerance) << at;
    }
  }
}

TEST_F(ViewsFastPath, CategoryReportsEqualTheWalkOverEachRow) {
  service::Reports reports(db(), {});
  for (const auto& profile : ledger_->profiles) {
    const ProfileBooks b = books(profile);
    std::vector<std::string> every{std::string(service::kUncategorizedId)};
    std::vector<std::string> topLevel;
    const auto categories = repo::Categories(db()).listByProfile(profile);
    for (const auto& c : *categories) {
      every.push_back(c.ID);
      if (!c.ParentId) {
        topLevel.push_back(c.ID);
      }
    }
    // Every category over the whole range and over every month; the top level over the
    // whole range and every year.
    std::vector<std::pair<std::string, std::string>> months{{"2016-01-01", "2025-12-31"}};
    for (const auto& m : allMonths()) {
      months.push_back(dates::monthBounds(m.year, m.month));
    }
    std::vector<std::pair<std::string, std::string>> years{{"2016-01-01", "2025-12-31"}};
    for (int year = 2015; year <= 2026; ++year) {
      years.emplace_back(std::to_string(year) + "-01-01", std::to_string(year) + "-12-31");
    }
    for (const auto& [selection, ranges] : {std::pair{every, months}, std::pair{topLevel, years}}) {
      const std::set<std::string> selected(selection.begin(), selection.end());
      for (const auto& [start, end] : ranges) {
        auto fast = reports.categoryTotals(profile, start, end, selection);
        ASSERT_TRUE(fast.ok()) << fast.error().text();
        const service::ReportDto plain = plainReport(db(), b, start, end, selected);
        const std::string at = profile + " " + start + ".." + end;
        ASSERT_EQ(fast->Rows.size(), plain.Rows.size()) << at;
        for (size_t i = 0; i < plain.Rows.size(); ++i) {
          EXPECT_EQ(fast->Rows[i].CategoryId, plain.Rows[i].CategoryId) << at;
          EXPECT_EQ(fast->Rows[i].Path, plain.Rows[i].Path) << at;
          EXPECT_EQ(fast->Rows[i].Count, plain.Rows[i].Count) << at;
          EXPECT_NEAR(fast->Rows[i].Income, plain.Rows[i].Income, kTolerance) << at;
          EXPECT_NEAR(fast->Rows[i].Spend, plain.Rows[i].Spend, kTolerance) << at;
          EXPECT_NEAR(fast->Rows[i].Net, plain.Rows[i].Net, kTolerance) << at;
        }
        EXPECT_NEAR(fast->TotalIncome, plain.TotalIncome, kTolerance) << at;
        EXPECT_NEAR(fast->TotalSpend, plain.TotalSpend, kTolerance) << at;
      }
    }
  }
}

// The dashboard's slices, the categories and the uncategorised spending, are the month's
// spending split up: none is lost and none counted twice.
TEST_F(ViewsFastPath, DashboardSlicesAddUpToMonthSpendInEveryMonth) {
  service::Dashboard dashboard(db(), {});
  for (const auto& profile : ledger_->profiles) {
    for (const auto& m : allMonths()) {
      auto view = dashboard.view(profile, m.year, m.month);
      ASSERT_TRUE(view.ok()) << view.error().text();
      double slices = view->UncategorizedSpend.Amount;
      for (const auto& entry : view->SpendByCategory) {
        slices += entry.Amount;
      }
      EXPECT_NEAR(slices, view->MonthSpend, kTolerance)
          << profile << " " << dates::monthLabel(m.year, m.month);
    }
  }
}

// The rows the category dialog reads are those behind its slice: each slice's rows add up to
// its amount, and no row is behind two slices. Every third month, first and last included,
// keeps the case to a few seconds under the sanitizers.
TEST_F(ViewsFastPath, DashboardCategoryRowsAddUpToTheirSlices) {
  service::Dashboard dashboard(db(), {});
  const auto sumOf = [](const std::vector<service::TransactionWithMeta>& rows) {
    double total = 0;
    for (const auto& row : rows) {
      total -= row.Transaction.Amount;
    }
    return total;
  };
  const auto months = allMonths();
  for (const auto& profile : ledger_->profiles) {
    for (size_t i = 0; i < months.size(); i += i + 3 < months.size() ? 3 : 1) {
      const auto& m = months[i];
      const std::string month = profile + " " + dates::monthLabel(m.year, m.month);
      auto view = dashboard.view(profile, m.year, m.month);
      ASSERT_TRUE(view.ok()) << view.error().text();
      std::set<std::string> seen;
      const auto behind = [&](const std::string& categoryId, double amount) {
        auto rows = dashboard.categoryTransactions(profile, m.year, m.month, categoryId);
        ASSERT_TRUE(rows.ok()) << rows.error().text();
        EXPECT_NEAR(sumOf(*rows), amount, kTolerance) << month << " " << categoryId;
        for (const auto& row : *rows) {
          EXPECT_TRUE(seen.insert(row.Transaction.ID).second) << month << " " << row.Transaction.ID;
        }
      };
      behind("", view->UncategorizedSpend.Amount);
      for (const auto& entry : view->SpendByCategory) {
        behind(entry.CategoryId, entry.Amount);
      }
    }
  }
}

// The account counts read small partial indexes; the condition written out in full must
// count the same rows.
TEST_F(ViewsFastPath, AccountCountsEqualTheConditionsWrittenOut) {
  repo::Transactions transactions(db());
  for (const auto& account : ledger_->accounts) {
    auto count = [&](const char* condition) {
      return *db::scalarInt(db(),
                            std::string("SELECT COUNT(*) FROM transactions t "
                                        "WHERE t.account_id = ? AND t.parent_transaction_id "
                                        "IS NULL AND ") +
                                condition,
                            {account.id});
    };
    EXPECT_EQ(*transactions.countByAccount(account.id), count("1")) << account.name;
    EXPECT_EQ(*transactions.countUnreviewed(account.id), count("t.reviewed = 0")) << account.name;
    EXPECT_EQ(*transactions.countUncategorized(account.id),
              count("((t.kind = 'regular' AND t.category_id IS NULL AND t.transfer_id IS NULL) "
                    "OR (t.kind = 'split_parent' AND EXISTS (SELECT 1 FROM transactions p "
                    "WHERE p.parent_transaction_id = t.id AND p.category_id IS NULL "
                    "AND p.transfer_id IS NULL)))"))
        << account.name;
  }
}

// A wrong month-flow class, one that counts adjustments too, handed to the triggers and the
// sums alike: the month totals the triggers keep (rebuilt, and for a row inserted afterwards),
// the sums of the rows themselves and the class's own predicate all agree with each other,
// and only the plain walk, which keeps its own rule, sees the difference.
TEST(RowClassChange, TriggersAndSumsMoveTogetherAndThePlainWalkCatchesIt) {
  testing::TestDb testDb;
  db::Database& db = testDb.get();
  auto ledger = bench::generateLedger(db, {.seed = 11, .transactions = 600});
  ASSERT_TRUE(ledger.ok()) << ledger.error().text();
  model::RowClasses changed = model::kRowClasses;
  changed.monthFlow = {
      "R.kind != 'split_parent' AND (R.transfer_id IS NULL OR (R.category_id IS NOT NULL AND "
      "R.amount < 0))",
      [](const model::RowFacts& r) {
        return r.kind != model::tx_kind::kSplitParent &&
               (!r.transfer || (r.categorised && r.amount < 0));
      }};
  auto replaced = db::ensureMonthTotals(db, changed);
  ASSERT_TRUE(replaced.ok()) << replaced.error().text();
  EXPECT_TRUE(*replaced) << "the triggers' text follows the class";
  ASSERT_TRUE(db::withTransaction(db, [&](db::Tx& tx) {
                return db::rebuildMonthTotals(tx, changed);
              }).ok());
  // Inserted under the changed triggers: an adjustment of its own month.
  const auto& account = ledger->accounts.front();
  ASSERT_TRUE(repo::Transactions(db)
                  .insert({"t_adjust", ledger->profiles.front(), account.id, "2020-02-14", -1234.5,
                           "Adjustment", std::nullopt, std::nullopt, std::nullopt,
                           std::string(model::tx_kind::kAdjustment), std::nullopt, true})
                  .ok());

  const std::string profile = ledger->profiles.front();
  const ProfileBooks b = [&] {
    ProfileBooks books;
    books.profile = *repo::Profiles(db).get(profile);
    books.accounts = *repo::Accounts(db).listStoredByProfile(profile);
    books.values = *service::Fx(db, {}).latestAll();
    return books;
  }();
  std::vector<std::string> accountIds;
  for (const auto& a : b.accounts) {
    accountIds.push_back(a.ID);
  }
  // Whole months read the totals; ranges cut mid-month read their edge rows too.
  std::vector<repo::DateRange> ranges;
  for (int year = 2016; year <= 2025; ++year) {
    ranges.push_back({std::to_string(year) + "-01-10", std::to_string(year) + "-06-20"});
    ranges.push_back({std::to_string(year) + "-07-01", std::to_string(year) + "-12-31"});
  }
  using Source = repo::TransactionSums::Source;
  auto kept = repo::TransactionSums(db, Source::kMonthTotals, changed)
                  .monthFlows(profile, accountIds, ranges);
  auto summed =
      repo::TransactionSums(db, Source::kRows, changed).monthFlows(profile, accountIds, ranges);
  ASSERT_TRUE(kept.ok() && summed.ok());
  for (const auto& id : accountIds) {
    const auto rows = repo::Transactions(db).listByAccountInRange(id, "2016-01-01", "2025-12-31");
    for (size_t i = 0; i < ranges.size(); ++i) {
      repo::Flows byPredicate;
      for (const auto& t : *rows) {
        if (t.Date >= ranges[i].first && t.Date <= ranges[i].last && changed.monthFlow(t)) {
          (t.Amount < 0 ? byPredicate.outflow : byPredicate.inflow) += t.Amount;
        }
      }
      const auto at = [&](const auto& sums) {
        const auto found = sums.find(id);
        return found == sums.end() ? repo::Flows{} : found->second[i];
      };
      const std::string where = id + " " + ranges[i].first;
      EXPECT_NEAR(at(*kept).outflow, at(*summed).outflow, kTolerance) << where;
      EXPECT_NEAR(at(*kept).inflow, at(*summed).inflow, kTolerance) << where;
      EXPECT_NEAR(at(*kept).outflow, byPredicate.outflow, kTolerance) << where;
      EXPECT_NEAR(at(*kept).inflow, byPredicate.inflow, kTolerance) << where;
    }
  }

  // The view under the changed class differs from the plain walk in the adjustment's month,
  // and agrees with it again once the product's classes are back.
  const std::vector<dates::YearMonth> february{{2020, 2}};
  auto wrong = figures::monthFlows(db, b, february, changed);
  ASSERT_TRUE(wrong.ok());
  const figures::MonthFlow plain = plainFlows(db, b, february.front());
  EXPECT_GT((*wrong)[0].spend, plain.spend + 1) << "the plain walk catches the wrong class";
  ASSERT_TRUE(*db::ensureMonthTotals(db));
  ASSERT_TRUE(db::withTransaction(db, [&](db::Tx& tx) { return db::rebuildMonthTotals(tx); }).ok());
  auto right = figures::monthFlows(db, b, february);
  ASSERT_TRUE(right.ok());
  EXPECT_NEAR((*right)[0].spend, plain.spend, kTolerance);
  EXPECT_NEAR((*right)[0].income, plain.income, kTolerance);
}

}  // namespace
}  // namespace fernbook
