// The views' grouped reads against a plain computation, row by row as the figures are
// defined, on a generated ledger of a few thousand rows: five profiles in five currencies,
// transfers, splits, adjustments, an archived account and, made here, an account in a
// currency without a rate, two assets and every seventh row without its category. Every month
// of the ledger's ten years is compared.
#include <gtest/gtest.h>

#include "dates/dates.h"
#include "ledger_generator.h"
#include "model/enums.h"
#include "repo/accounts.h"
#include "repo/assets.h"
#include "repo/categories.h"
#include "repo/profiles.h"
#include "repo/transactions.h"
#include "service/system/fx.h"
#include "service/views/dashboard.h"
#include "service/views/profile_months.h"
#include "service/views/reports.h"
#include "support/test_db.h"

namespace fernbook {
namespace {

using service::ProfileBooks;

// Sums in another order differ in the last bits only.
constexpr double kTolerance = 1e-6;

// The suite keeps one generated ledger in a database that its tests share and only read, so they
// can run in any order. The comparison tests get each figure twice: from the service's grouped
// call, and from a plain function that walks repository rows or single accounts. For net worth and
// month flows both sides receive the same ProfileBooks from books(), so a difference lies in the
// summing and not in the accounts or rates loaded. The plain functions still use the service's own
// conversion and category rules, which these tests therefore do not check independently.
class ViewsFastPath : public ::testing::Test {
 protected:
  // Runs once, before the first test. The changes to accounts and rows come after the generation
  // because they use the generated ids. A failed ASSERT leaves this function at once, with the
  // later steps undone.
  static void SetUpTestSuite() {
    // Inside fernbook the name testing finds fernbook::testing, which is why gtest's own namespace
    // is written ::testing in this class.
    db_ = new testing::TestDb;
    // The seed is fixed, so each run asks for the same ledger and a month that differs can be
    // looked at again.
    auto generated = bench::generateLedger(db_->get(), {.seed = 7, .transactions = 4000});
    ASSERT_TRUE(generated.ok()) << generated.error().text();
    ledger_ = new bench::GeneratedLedger(std::move(*generated));
    // This local reference hides the static function db() for the rest of the body.
    db::Database& db = db_->get();
    // The second account of the first profile loses its rate; the third is archived.
    ASSERT_TRUE(
        db.exec("UPDATE accounts SET currency = 'zzz' WHERE id = ?", {ledger_->accounts[1].id})
            .ok());
    // An archived account drops out of net worth and month flows, but plainReport never tests
    // Archived, so its rows still count in the category reports.
    ASSERT_TRUE(repo::Accounts(db).setArchived(ledger_->accounts[2].id, true).ok());
    // No condition on the kind, so ordinary rows, transfer legs and split rows can all lose their
    // category. This gives the uncategorised row of the reports and the uncategorised slice of the
    // dashboard something to hold.
    ASSERT_TRUE(db.exec("UPDATE transactions SET category_id = NULL WHERE rowid % 7 = 0").ok());
    // Both assets go to the first profile, with the ids as_eur and as_btc. One has a large value
    // and the other a fraction.
    for (const auto& [currency, value] : {std::pair{"eur", 250000.0}, std::pair{"btc", 0.5}}) {
      const model::Asset a{
          "as_" + std::string(currency), ledger_->profiles.front(), "Asset", value, currency, 0};
      ASSERT_TRUE(repo::Assets(db).insert(a).ok());
    }
  }
  // Deleting a null pointer does nothing, so this also holds when the setup stopped before the
  // ledger was stored.
  static void TearDownTestSuite() {
    delete ledger_;
    delete db_;
  }

  static db::Database& db() { return db_->get(); }

  // The conversion takes no date, so a profile's amounts are converted with the one set of rates
  // loaded here, whatever month they belong to.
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
    // 122 months, from December 2015 to January 2026. The two outer ones show what the grouped
    // reads give where the ledger has nothing of its own.
    return service::monthsEndingWith(2026, 1, 12 * 10 + 2);
  }

  static testing::TestDb* db_;
  static bench::GeneratedLedger* ledger_;
};
// Null until SetUpTestSuite fills them. As pointers they let the database open and close with the
// suite rather than with the program.
testing::TestDb* ViewsFastPath::db_ = nullptr;
bench::GeneratedLedger* ViewsFastPath::ledger_ = nullptr;

// ---- plain computations, one transaction or one account at a time ----

service::NetWorth plainNetWorth(db::Database& db, const ProfileBooks& b, dates::YearMonth m) {
  // Only the month's last day is needed: a balance is the starting balance plus all that came
  // through that day, not the month's movement.
  const std::string end = dates::monthBounds(m.year, m.month).second;
  service::NetWorth nw;
  for (const auto& account : b.accounts) {
    if (account.Archived) {
      continue;
    }
    // The sum is made in the account's currency and converted once. The account's type, not the
    // sign, then picks the side: an overdrawn checking account lowers the assets and does not move
    // to the liabilities.
    const double balance =
        account.StartingBalance + *repo::Transactions(db).sumThroughDate(account.ID, end);
    (model::isLiability(account.Type) ? nw.liabilities : nw.assets) +=
        service::toBase(b, balance, account.Currency);
  }
  // An asset has one value without a date, so it adds the same amount to each month.
  for (const auto& asset : b.assets) {
    nw.assets += service::toBase(b, asset.Value, asset.Currency);
  }
  // Liabilities keep their sign, so they are added: assets of 1000 and liabilities of -300 give a
  // net of 700.
  nw.net = nw.assets + nw.liabilities;
  return nw;
}

// Null when the books do not hold the id. The pointer goes into b.accounts and is good only while
// that vector is left unchanged.
const model::Account* accountOf(const ProfileBooks& b, const std::string& id) {
  const auto found = std::find_if(b.accounts.begin(), b.accounts.end(),
                                  [&](const model::Account& a) { return a.ID == id; });
  return found == b.accounts.end() ? nullptr : &*found;
}

service::MonthFlow plainFlows(db::Database& db, const ProfileBooks& b, dates::YearMonth m) {
  const auto [first, last] = dates::monthBounds(m.year, m.month);
  service::MonthFlow flow;
  const auto rows = repo::Transactions(db).listByProfileInRange(b.profile.ID, first, last);
  for (const auto& t : *rows) {
    const model::Account* account = accountOf(b, t.AccountId);
    // A row whose account is not in the books passes this test and then counts with a value of 0,
    // so it changes neither figure.
    if (!service::countsAsFlow(t) || (account != nullptr && account->Archived)) {
      continue;
    }
    const double value = account == nullptr ? 0 : service::toBase(b, t.Amount, account->Currency);
    // The sign of the converted value decides, and spending is kept positive: rows of -40 and 15
    // give a spend of 40 and an income of 15, not a spend of 25.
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
  // Holds all of the profile's categories and not just the selected ones, since creditedCategory
  // may have to place a row in a category that was not selected itself.
  service::CategoriesById categories;
  const auto list = repo::Categories(db).listByProfile(b.profile.ID);
  for (const auto& c : *list) {
    categories.emplace(c.ID, c);
  }
  std::map<std::string, service::ReportAccumulator> totals;
  const auto rows = repo::Transactions(db).listByProfileInRange(b.profile.ID, start, end);
  for (const auto& t : *rows) {
    // Adjustments and both legs of a transfer stay out of a report, even when a leg carries a
    // category.
    if (t.Kind == model::tx_kind::kAdjustment || t.TransferId) {
      continue;
    }
    // An empty result means that no selected category takes the row. A row without a category
    // counts only when kUncategorizedId was selected, so it drops out of the top-level reports
    // below.
    const auto credited = t.CategoryId
                              ? service::creditedCategory(categories, selected, *t.CategoryId)
                          : selected.contains(std::string(service::kUncategorizedId))
                              ? std::optional<std::string>(service::kUncategorizedId)
                              : std::nullopt;
    const model::Account* account = accountOf(b, t.AccountId);
    // Unlike in plainFlows, a row without a known account must be skipped and not taken as 0,
    // because it would still raise the count.
    if (!credited || account == nullptr) {
      continue;
    }
    const double value = service::toBase(b, t.Amount, account->Currency);
    auto& acc = totals[*credited];
    // A zero amount falls on the income side, adds nothing there and is still counted. Rows of
    // -30, 10 and 0 give a spend of 30, an income of 10 and a count of 3.
    if (value >= 0) {
      acc.income += value;
    } else {
      acc.spend -= value;
    }
    ++acc.count;
  }
  service::ReportDto out{
      b.profile.BaseCurrency, start, end, service::reportRows(categories, totals), 0, 0, 0};
  // The totals are summed from the finished rows, so they cover exactly what the report lists.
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
    // One call answers for all the months, and its results are matched to them by position.
    auto fast = service::netWorthAtMonthEnds(db(), b, months);
    ASSERT_TRUE(fast.ok()) << fast.error().text();
    // Must stop the test on a difference, since the loop below uses one index for both vectors.
    ASSERT_EQ(fast->size(), months.size());
    for (size_t i = 0; i < months.size(); ++i) {
      const service::NetWorth plain = plainNetWorth(db(), b, months[i]);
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
    // One call for the whole range again, while plainFlows reads the rows of each month on its
    // own.
    auto fast = service::monthFlows(db(), b, months);
    ASSERT_TRUE(fast.ok()) << fast.error().text();
    for (size_t i = 0; i < months.size(); ++i) {
      const service::MonthFlow plain = plainFlows(db(), b, months[i]);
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
    // The uncategorised id is in this selection and not in topLevel, so the two selections also
    // cover rows without a category being counted and being left out.
    std::vector<std::string> every{std::string(service::kUncategorizedId)};
    std::vector<std::string> topLevel;
    const auto categories = repo::Categories(db()).listByProfile(profile);
    for (const auto& c : *categories) {
      every.push_back(c.ID);
      // A category without a parent. Selecting only these makes the rows of their subcategories
      // depend on how creditedCategory credits a parent.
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
    // The first and last year lie outside the ten years, one on each side.
    for (int year = 2015; year <= 2026; ++year) {
      years.emplace_back(std::to_string(year) + "-01-01", std::to_string(year) + "-12-31");
    }
    // Each selection goes with its own ranges: 123 for all the categories (the whole range and 122
    // months) and 13 for the top level (the whole range and 12 years).
    for (const auto& [selection, ranges] : {std::pair{every, months}, std::pair{topLevel, years}}) {
      // The plain side needs a set for its lookups, while the service is given the vector.
      const std::set<std::string> selected(selection.begin(), selection.end());
      for (const auto& [start, end] : ranges) {
        auto fast = reports.categoryTotals(profile, start, end, selection);
        ASSERT_TRUE(fast.ok()) << fast.error().text();
        const service::ReportDto plain = plainReport(db(), b, start, end, selected);
        const std::string at = profile + " " + start + ".." + end;
        ASSERT_EQ(fast->Rows.size(), plain.Rows.size()) << at;
        // Rows are compared by position, so the service must also list them in the order that
        // reportRows gives.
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
      // Starts from the spending without a category, which is not among the SpendByCategory
      // entries and would otherwise be missing from the sum.
      double slices = view->UncategorizedSpend.Amount;
      for (const auto& entry : view->SpendByCategory) {
        slices += entry.Amount;
      }
      // Both sides come from the same view, so this checks that the view agrees with itself.
      // MonthSpend is not compared with a plain walk here.
      EXPECT_NEAR(slices, view->MonthSpend, kTolerance)
          << profile << " " << dates::monthLabel(m.year, m.month);
    }
  }
}

// The account counts read small partial indexes; the condition written out in full must
// count the same rows.
TEST_F(ViewsFastPath, AccountCountsEqualTheConditionsWrittenOut) {
  repo::Transactions transactions(db());
  for (const auto& account : ledger_->accounts) {
    // The condition is spliced into the SQL as text, so it must be a literal from this test, while
    // the account id is bound. Parts of a split are left out by the parent test, so a split counts
    // as one row, its parent.
    auto count = [&](const char* condition) {
      return *db::scalarInt(db(),
                            std::string("SELECT COUNT(*) FROM transactions t "
                                        "WHERE t.account_id = ? AND t.parent_transaction_id "
                                        "IS NULL AND ") +
                                condition,
                            {account.id});
    };
    // The condition 1 holds for each row, which leaves only the account and parent tests.
    EXPECT_EQ(*transactions.countByAccount(account.id), count("1")) << account.name;
    EXPECT_EQ(*transactions.countUnreviewed(account.id), count("t.reviewed = 0")) << account.name;
    // A split parent counts once when at least one of its parts lacks a category and is no
    // transfer: three parts with two uncategorised add 1, not 2. Rows of other kinds, such as
    // adjustments, are not counted.
    EXPECT_EQ(*transactions.countUncategorized(account.id),
              count("((t.kind = 'regular' AND t.category_id IS NULL AND t.transfer_id IS NULL) "
                    "OR (t.kind = 'split_parent' AND EXISTS (SELECT 1 FROM transactions p "
                    "WHERE p.parent_transaction_id = t.id AND p.category_id IS NULL "
                    "AND p.transfer_id IS NULL)))"))
        << account.name;
  }
}

}  // namespace
}  // namespace fernbook
