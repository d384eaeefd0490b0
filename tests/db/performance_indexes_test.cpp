// The indexes that the hot statements rely on exist after every open, outside the migration
// history, and the statements that need them use them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "db/database.h"
#include "repo/transaction_sums_sql.h"
#include "repo/transactions_counts_sql.h"
#include "repo/transactions_suggest_sql.h"
#include "support/test_db.h"

namespace fernbook {
namespace {

std::set<std::string> indexNames(db::Database& db) {
  std::set<std::string> names;
  auto rows =
      db.query("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'transactions'");
  EXPECT_TRUE(rows.ok());
  while (rows.ok() && rows->next()) {
    names.insert(rows->text(0));
  }
  return names;
}

// The plan's detail lines, one string.
std::string plan(db::Database& db, const std::string& sql, const db::Args& args) {
  std::string out;
  auto rows = db.query("EXPLAIN QUERY PLAN " + sql, args);
  EXPECT_TRUE(rows.ok()) << sql;
  while (rows.ok() && rows->next()) {
    out += rows->text(3) + "\n";
  }
  return out;
}

TEST(PerformanceIndexes, ExistAfterEveryOpenWithoutChangingTheSchemaVersion) {
  testing::TestDb db;
  const std::set<std::string> expected = {"idx_tx_category",      "idx_tx_party",
                                          "idx_tx_transfer_legs", "idx_tx_account_date_amount",
                                          "idx_tx_uncategorized", "idx_tx_uncategorized_parts",
                                          "idx_tx_unreviewed",    "idx_tx_account_parts"};
  // Indexes an earlier build kept, which every insert would still pay for.
  const std::vector<std::string> retired = {
      "CREATE INDEX idx_tx_account_balance ON transactions (account_id, kind, amount)",
      "CREATE INDEX idx_tx_report ON transactions (workspace_id, category_id, account_id, date, "
      "amount, kind, transfer_id) WHERE category_id IS NOT NULL AND transfer_id IS NULL AND kind "
      "NOT IN ('adjustment', 'split_parent')",
      "CREATE INDEX idx_tx_top_level ON transactions (account_id) "
      "WHERE parent_transaction_id IS NULL"};
  for (const auto& create : retired) {
    ASSERT_TRUE(db->execScript(create).ok()) << create;
  }
  for (int open = 0; open < 2; ++open) {
    auto reopened = db::Database::open(db.path());
    ASSERT_TRUE(reopened.ok()) << reopened.error().text();
    const auto names = indexNames(**reopened);
    for (const auto& name : expected) {
      EXPECT_TRUE(names.count(name)) << name;
    }
    EXPECT_FALSE(names.count("idx_tx_account_balance"));
    EXPECT_FALSE(names.count("idx_tx_report"));
    EXPECT_FALSE(names.count("idx_tx_top_level"));
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM schema_migrations"), 21);
    EXPECT_EQ(db.count("SELECT MAX(version) FROM schema_migrations"), 21);
  }
}

// Plans that decide between milliseconds and minutes on a large ledger: the statements as the
// suggestion and the party list run them.
TEST(PerformanceIndexes, SuggestionStatementsUseThem) {
  testing::TestDb db;
  struct Case {
    const char* name;
    const char* sql;
    db::Args args;
    std::vector<std::string> mustUse;
  };
  const Case cases[] = {
      {"party history", repo::suggest_sql::kPartyHistory, {"w", "p"}, {"idx_tx_party"}},
      {"transfer history",
       repo::suggest_sql::kTransferHistory,
       {"w", "a", "b"},
       {"idx_tx_transfer_legs (account_id=?)", "idx_tx_transfer (transfer_id=?)"}},
      {"party list", repo::suggest_sql::kPartiesNewestFirst, {"w"}, {"idx_tx_party"}},
  };
  for (const auto& c : cases) {
    const std::string detail = plan(*db, c.sql, c.args);
    for (const auto& index : c.mustUse) {
      EXPECT_NE(detail.find(index), std::string::npos) << c.name << ":\n" << detail;
    }
    // No step may walk a whole table.
    EXPECT_EQ(detail.find("SCAN t "), std::string::npos) << c.name << ":\n" << detail;
    EXPECT_EQ(detail.find("SCAN f "), std::string::npos) << c.name << ":\n" << detail;
    EXPECT_EQ(detail.find("SCAN p "), std::string::npos) << c.name << ":\n" << detail;
  }
}

// The views' sums and the account header's counts: each reads its index alone where it can,
// and none sorts its groups or walks a table.
TEST(PerformanceIndexes, ViewStatementsUseThem) {
  testing::TestDb db;
  struct Case {
    const char* name;
    std::string sql;
    db::Args args;
    std::vector<std::string> mustUse;
  };
  const Case cases[] = {
      {"balances through a date",
       repo::sums_sql::balancesThrough(2),
       {"a", "b", "2025-01-31"},
       {"COVERING INDEX idx_tx_account_date_amount (account_id=? AND date<?)"}},
      {"daily changes",
       repo::sums_sql::dailyChanges(2),
       {"a", "b", "2025-01-31", "2025-12-31"},
       {"COVERING INDEX idx_tx_account_date_amount (account_id=? AND date>? AND date<?)"}},
      {"daily flows",
       repo::sums_sql::dailyFlows(2),
       {"a", "b", "2025-01-01", "2025-12-31", "w"},
       {"INDEX idx_tx_account_date_amount (account_id=? AND date>? AND date<?)"}},
      {"top-level count",
       repo::counts_sql::kTopLevel,
       {"a"},
       {"account_month_totals USING PRIMARY KEY (account_id=?)",
        "INDEX idx_tx_account_parts (account_id=?)"}},
      {"unreviewed count", repo::counts_sql::kUnreviewed, {"a"}, {"INDEX idx_tx_unreviewed"}},
      {"uncategorized count",
       repo::counts_sql::kUncategorized,
       {"a", "a"},
       {"INDEX idx_tx_uncategorized (account_id=?)", "idx_tx_uncategorized_parts",
        "sqlite_autoindex_transactions_1 (id=?)"}},
  };
  for (const auto& c : cases) {
    const std::string detail = plan(*db, c.sql, c.args);
    for (const auto& index : c.mustUse) {
      EXPECT_NE(detail.find(index), std::string::npos) << c.name << ":\n" << detail;
    }
    EXPECT_EQ(detail.find("TEMP B-TREE"), std::string::npos) << c.name << ":\n" << detail;
    for (const char* table : {"SCAN transactions", "SCAN t\n", "SCAN p\n"}) {
      EXPECT_EQ(detail.find(table), std::string::npos) << c.name << ":\n" << detail;
    }
  }
}

// The same sums read from the month totals: each reads its key range, and the rows of an
// edge month outside a range come from a range of an index, never a walk of the table.
TEST(PerformanceIndexes, MonthTotalStatementsReadKeyRanges) {
  testing::TestDb db;
  struct Case {
    const char* name;
    std::string sql;
    db::Args args;
    const char* mustUse;
  };
  const Case cases[] = {
      {"month changes",
       repo::sums_sql::monthChanges(2),
       {"a", "b", "2025-01"},
       "account_month_totals USING PRIMARY KEY (account_id=? AND month<?)"},
      {"changes after an end",
       repo::sums_sql::changesAfter(2),
       {"a", "b", "2025-01-15", "2025-02"},
       "COVERING INDEX idx_tx_account_date_amount (account_id=? AND date>? AND date<?)"},
      {"month flows",
       repo::sums_sql::monthFlows(2),
       {"a", "b", "2025-01", "2025-12", "w"},
       "account_month_totals USING PRIMARY KEY (account_id=? AND month>? AND month<?)"},
      {"flows of an edge month",
       repo::sums_sql::flowsBetween(2, ">="),
       {"a", "b", "2025-01", "2025-01-01", "w"},
       "INDEX idx_tx_account_date_amount (account_id=? AND date>? AND date<?)"},
      {"month category totals",
       repo::sums_sql::kMonthCategoryTotals,
       {"w", "2016-01", "2025-12"},
       "category_month_totals USING PRIMARY KEY (workspace_id=? AND transfer=?)"},
      // The rows themselves, for bounds that are not dates: grouped after the read.
      {"category totals from the rows",
       repo::sums_sql::kCategoryTotals,
       {"w", "2016-01-01", "2025-12-31"},
       "INDEX idx_tx_workspace_date (workspace_id=? AND date>? AND date<?)"},
      {"category totals of an edge month",
       repo::sums_sql::categoryTotalsBetween(">"),
       {"w", "2025-12-31", "2025-13"},
       "INDEX idx_tx_workspace_date (workspace_id=? AND date>? AND date<?)"},
  };
  for (const auto& c : cases) {
    const std::string detail = plan(*db, c.sql, c.args);
    EXPECT_NE(detail.find(c.mustUse), std::string::npos) << c.name << ":\n" << detail;
    for (const char* table :
         {"SCAN transactions", "SCAN account_month_totals", "SCAN category_month_totals"}) {
      EXPECT_EQ(detail.find(table), std::string::npos) << c.name << ":\n" << detail;
    }
  }
}

}  // namespace
}  // namespace fernbook
