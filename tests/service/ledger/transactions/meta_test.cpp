// The names a transaction is shown with: a name that cannot be read stays empty, the read goes
// on, and the failure is logged.
#include "service/ledger/transactions/meta.h"

#include <gtest/gtest.h>

#include "logging/logger.h"
#include "support/ledger_rows.h"
#include "support/test_db.h"

namespace fernbook {
namespace {

using testing::LedgerRows;
using testing::TestDb;

// The database, except that statements reading one table fail.
class FailingReads : public db::DBTX {
 public:
  // The wrapped database is borrowed, not owned, so it must outlive this object. The table name is
  // moved into a member, because it is needed again on every query.
  FailingReads(db::DBTX& db, std::string table) : db_(db), table_(std::move(table)) {}
  Result<db::ExecResult> exec(std::string_view sql, const db::Args& args) override {
    return db_.exec(sql, args);
  }
  Result<db::Rows> query(std::string_view sql, const db::Args& args) override {
    // The match is on the statement text, so with "categories" a query containing "FROM
    // categories" fails and one that reaches the table only through a JOIN still runs.
    if (sql.find("FROM " + table_) != std::string_view::npos) {
      return Error("disk I/O error", apperror::Kind::Store);
    }
    return db_.query(sql, args);
  }

 private:
  db::DBTX& db_;
  std::string table_;
};

TEST(TransactionDetails, ALookupThatFailsLeavesItsNamesEmptyAndIsLogged) {
  TestDb db;
  LedgerRows rows(*db);
  const auto profile = rows.profile();
  const auto checking = rows.account(profile, "Checking");
  const auto savings = rows.account(profile, "Savings");
  const auto food = rows.category(profile, "Food");
  rows.tx({.account = checking, .amount = -5, .category = food, .transferId = "xfer_1"});
  const auto leg = rows.tx({.account = savings, .amount = 5, .transferId = "xfer_1"});
  auto t = repo::Transactions(*db).get(leg);
  ASSERT_TRUE(t.ok());
  // The stored leg has no category. Setting one on this copy alone gives the category lookup
  // something to do without touching the row.
  t->CategoryId = food;

  FailingReads categoriesFail(*db, "categories");
  logging::Capture log;
  const auto shown = service::withMeta(categoriesFail, *t, savings);
  EXPECT_EQ(shown.AccountName, "Savings");
  EXPECT_EQ(shown.CategoryName, "");
  EXPECT_EQ(shown.TransferAccountName, "Checking");
  // Exactly one message shows that the account and counterpart lookups went through after the
  // category read failed.
  EXPECT_EQ(log.messages(), std::vector<std::string>{"transaction details: look up category " +
                                                     food + ": disk I/O error"});

  FailingReads accountsFail(*db, "accounts");
  const auto unnamed = service::withMeta(accountsFail, *t, savings);
  EXPECT_EQ(unnamed.AccountName, "");
  EXPECT_EQ(unnamed.CategoryName, "Food");
  // The counterpart's id is still found, because only reads from accounts fail here; just its name
  // is lost.
  EXPECT_EQ(unnamed.TransferAccountId, checking);
  EXPECT_EQ(unnamed.TransferAccountName, "");
  // The capture spans both calls: one category failure from the first, then two account failures
  // from the second, for the row's own account and the counterpart's.
  EXPECT_EQ(log.messages().size(), 3u);
}

}  // namespace
}  // namespace fernbook
