// The books stay a plain SQLite file: nothing its schema stores calls a function that only this
// program defines, so another SQLite tool (here the sqlite3 shell) can insert, change and delete
// transactions, and the program opened afterwards finds their figures and searches exactly as
// the rows give them. The program's own writes leave the search index current as they commit.
#include <gtest/gtest.h>

#include <chrono>

#include "db/database.h"
#include "db/search_index.h"
#include "ledger_generator.h"
#include "repo/transactions.h"
#include "service/ledger/transactions/transactions.h"
#include "support/derived_structures.h"
#include "support/ledger_rows.h"
#include "support/process.h"
#include "support/temp_dir.h"

namespace fernbook {
namespace {

using namespace std::chrono_literals;

constexpr const char* kShell = "/usr/bin/sqlite3";

// Runs `sql` through the sqlite3 shell on the file, stopping at the first error. Returns what
// the shell said on its error output, or a note that it failed; empty when all went through.
std::string runShell(const testing::TempDir& dir, const std::string& path, const std::string& sql) {
  testing::ChildProcess shell({kShell, "-bail", path, sql}, {}, dir.path().string());
  const int status = shell.wait(60s);
  if (status != 0) {
    return "sqlite3 ended with status " + std::to_string(status) + ": " + shell.err();
  }
  return shell.err();
}

// A generated ledger of a few hundred rows, written and closed by the program.
std::string generatedLedger(const testing::TempDir& dir) {
  const std::string path = dir.file("ledger.db");
  auto db = db::Database::open(path);
  EXPECT_TRUE(db.ok()) << db.error().text();
  auto generated = bench::generateLedger(**db, {.seed = 21, .transactions = 600});
  EXPECT_TRUE(generated.ok()) << generated.error().text();
  return path;
}

// The ids the search of `text` lists in `account`, through the index.
std::vector<std::string> found(db::Database& db, const std::string& account,
                               const std::string& text) {
  std::vector<std::string> ids;
  auto rows = repo::Transactions(db).listByAccount(account, {text}, "", 1000, 0);
  EXPECT_TRUE(rows.ok()) << rows.error().text();
  for (const auto& t : rows.ok() ? *rows : std::vector<model::Transaction>{}) {
    ids.push_back(t.ID);
  }
  return ids;
}

int64_t count(db::Database& db, const std::string& sql) {
  auto n = db::scalarInt(db, sql);
  EXPECT_TRUE(n.ok()) << sql << ": " << n.error().text();
  return n.ok() ? *n : -1;
}

// Inserts (letters beyond ASCII in both cases, a categorised one, an outgoing transfer leg with
// a category, a split part), changes (texts, amounts, dates, categories, a split part's text)
// and deletes, as a user of the shell would write them.
constexpr const char* kShellWrites = R"sql(
INSERT INTO transactions (id, workspace_id, account_id, date, amount, description, party,
                          category_id)
  SELECT 'shell_cafe', workspace_id, id, '2023-05-17', -42.5, 'Café Ölmühle', 'ÖLMÜHLE GMBH',
         (SELECT c.id FROM categories c WHERE c.workspace_id = a.workspace_id ORDER BY c.id
          LIMIT 1)
  FROM accounts a ORDER BY a.id LIMIT 1;
INSERT INTO transactions (id, workspace_id, account_id, date, amount, description)
  SELECT 'shell_school', workspace_id, id, '2024-02-29', 1250, 'ÉCOLE DU SOIR'
  FROM accounts a ORDER BY a.id LIMIT 1;
INSERT INTO transactions (id, workspace_id, account_id, date, amount, description, transfer_id,
                          category_id)
  SELECT 'shell_leg', workspace_id, id, '2021-11-30', -300, 'Sparkonto Überweisung', 'tr_shell',
         (SELECT c.id FROM categories c WHERE c.workspace_id = a.workspace_id ORDER BY c.id DESC
          LIMIT 1)
  FROM accounts a ORDER BY a.id LIMIT 1;
INSERT INTO transactions (id, workspace_id, account_id, date, amount, description, kind,
                          parent_transaction_id, category_id)
  SELECT 'shell_part', workspace_id, account_id, date, -1.25, 'Trinkgeld Straße', 'regular', id,
         NULL
  FROM transactions WHERE kind = 'split_parent' ORDER BY id LIMIT 1;
UPDATE transactions SET description = 'Bäckerei Groß', amount = amount - 10, date = '2019-02-03'
  WHERE id IN (SELECT id FROM transactions WHERE kind = 'regular' AND id NOT LIKE 'shell%'
               AND parent_transaction_id IS NULL ORDER BY id LIMIT 5);
UPDATE transactions SET category_id = NULL, party = 'Zoë Ñandú'
  WHERE id IN (SELECT id FROM transactions WHERE kind = 'regular' AND party IS NOT NULL
               AND id NOT LIKE 'shell%' AND parent_transaction_id IS NULL ORDER BY id DESC
               LIMIT 4);
UPDATE transactions SET description = 'Anteil Müller'
  WHERE id = (SELECT id FROM transactions WHERE parent_transaction_id IS NOT NULL
              AND id NOT LIKE 'shell%' ORDER BY id LIMIT 1);
DELETE FROM transactions
  WHERE id IN (SELECT id FROM transactions WHERE kind = 'regular' AND transfer_id IS NULL
               AND id NOT LIKE 'shell%' AND parent_transaction_id IS NULL ORDER BY id DESC
               LIMIT 3);
)sql";

TEST(PlainFile, RowsWrittenByTheSqliteShellAreCountedAndFoundAfterTheNextOpen) {
  testing::TempDir dir;
  const std::string path = generatedLedger(dir);
  ASSERT_EQ(runShell(dir, path, kShellWrites), "");

  auto db = db::Database::open(path);
  ASSERT_TRUE(db.ok()) << db.error().text();
  std::vector<std::string> searches = testing::derivedCheckSearches();
  for (const char* text : {"ölmühle", "ÖLMÜHLE", "école", "groß", "GROSS", "überweisung", "müller",
                           "straße", "zoë ñandú", "-42.5", "1250"}) {
    searches.emplace_back(text);
  }
  EXPECT_EQ(testing::checkDerivedStructures(**db, searches), std::vector<std::string>());
  // Every row is in the index itself, not only tried as a pending one.
  EXPECT_EQ(count(**db, "SELECT COUNT(*) FROM transaction_search_pending"), 0);
  EXPECT_EQ(count(**db, "SELECT COUNT(*) FROM transaction_search"),
            count(**db, "SELECT COUNT(*) FROM transactions"));

  const std::string account = [&] {
    auto row = (*db)->queryRow("SELECT account_id FROM transactions WHERE id = 'shell_cafe'");
    return row ? row->text(0) : std::string();
  }();
  const std::string parent = [&] {
    auto row =
        (*db)->queryRow("SELECT parent_transaction_id FROM transactions WHERE id = 'shell_part'");
    return row ? row->text(0) : std::string();
  }();
  EXPECT_EQ(found(**db, account, "ölmühle gmbh"), std::vector<std::string>{"shell_cafe"});
  EXPECT_EQ(found(**db, account, "CAFÉ ÖL"), std::vector<std::string>{"shell_cafe"});
  EXPECT_EQ(found(**db, account, "École du"), std::vector<std::string>{"shell_school"});
  EXPECT_EQ(found(**db, account, "überweisung"), std::vector<std::string>{"shell_leg"});
  EXPECT_EQ(count(**db,
                  "SELECT COUNT(*) FROM transactions WHERE description = 'Bäckerei Groß' "
                  "AND date = '2019-02-03'"),
            5);
  ASSERT_FALSE(parent.empty()) << "the ledger has no split parent";
  const std::string parentAccount = [&] {
    auto row = (*db)->queryRow("SELECT account_id FROM transactions WHERE id = ?", {parent});
    return row ? row->text(0) : std::string();
  }();
  EXPECT_EQ(found(**db, parentAccount, "TRINKGELD"), std::vector<std::string>{parent});
}

// What any tool would trip over: a stored trigger, view, index or check that calls a function
// this program registers. A file whose triggers an earlier build wrote (they folded the texts
// themselves) loses them at open.
TEST(PlainFile, NothingStoredCallsAFunctionOfThisProgram) {
  testing::TempDir dir;
  const std::string path = generatedLedger(dir);
  {
    auto db = db::Database::open(path);
    ASSERT_TRUE(db.ok());
    ASSERT_TRUE((*db)
                    ->execScript("DROP TRIGGER transaction_search_insert;"
                                 "CREATE TRIGGER transaction_search_insert AFTER INSERT ON "
                                 "transactions BEGIN INSERT INTO transaction_search (rowid, "
                                 "owner, description) VALUES (new.rowid, new.id, "
                                 "like_fold(new.description)); END;")
                    .ok());
  }
  {
    auto db = db::Database::open(path);
    ASSERT_TRUE(db.ok()) << db.error().text();
    EXPECT_EQ(count(**db, "SELECT COUNT(*) FROM sqlite_schema WHERE sql LIKE '%like_fold%'"), 0);
  }
  EXPECT_EQ(runShell(dir, path,
                     "INSERT INTO transactions (id, workspace_id, account_id, date, amount) "
                     "SELECT 'shell_1', workspace_id, id, '2024-01-01', -1 FROM accounts LIMIT 1;"
                     "UPDATE transactions SET description = 'x' WHERE id = 'shell_1';"),
            "");
}

// The program's own writes: a write transaction indexes the rows it queued before it commits,
// and those an earlier write outside a transaction left; a long list (a bulk insert's) is left
// to the catch-up in batches.
TEST(PlainFile, TheProgramsWritesIndexTheirRowsAsTheyCommit) {
  testing::TempDir dir;
  auto opened = db::Database::open(dir.file("fernbook.db"));
  ASSERT_TRUE(opened.ok());
  db::Database& db = **opened;
  testing::LedgerRows rows(db);
  const std::string profile = rows.profile();
  const std::string account = rows.account(profile);
  const auto pending = [&] { return count(db, "SELECT COUNT(*) FROM transaction_search_pending"); };
  const auto indexed = [&] { return count(db, "SELECT COUNT(*) FROM transaction_search"); };

  service::Transactions transactions(db, {});
  auto created = transactions.create({.ProfileId = profile,
                                      .AccountId = account,
                                      .Date = "2024-03-05",
                                      .Description = "Éclair",
                                      .CategoryId = std::nullopt,
                                      .Party = std::nullopt});
  ASSERT_TRUE(created.ok()) << created.error().text();
  EXPECT_EQ(pending(), 0);
  EXPECT_EQ(indexed(), 1);
  ASSERT_TRUE(transactions
                  .update({.ID = created->ID,
                           .AccountId = account,
                           .Date = "2024-03-05",
                           .Amount = -3,
                           .Description = "Pain au chocolat",
                           .CategoryId = std::nullopt,
                           .Party = std::nullopt})
                  .ok());
  EXPECT_EQ(pending(), 0);
  EXPECT_EQ(found(db, account, "CHOCOLAT"), std::vector<std::string>{created->ID});
  EXPECT_EQ(found(db, account, "éclair"), std::vector<std::string>{});

  // A row written outside a transaction is tried by searches until the next write transaction
  // indexes it.
  const std::string loose = rows.tx({.account = account, .amount = -1, .description = "Loose"});
  EXPECT_EQ(pending(), 1);
  EXPECT_EQ(found(db, account, "loose"), std::vector<std::string>{loose});
  ASSERT_TRUE(transactions.remove(created->ID).ok());
  EXPECT_EQ(pending(), 0);
  EXPECT_EQ(indexed(), 1);

  // More rows than a commit indexes are left for the batches; searches try them meanwhile.
  ASSERT_TRUE(db::withTransaction(db, [&](db::Tx& tx) -> Result<void> {
                testing::LedgerRows inTx(tx);
                for (int i = 0; i < 300; ++i) {
                  inTx.tx({.account = account, .amount = -1.0 * i, .description = "Bulk row"});
                }
                return {};
              }).ok());
  EXPECT_EQ(pending(), 300);
  EXPECT_EQ(found(db, account, "bulk row").size(), 300U);
  auto left = db::catchUpSearchIndex(db, 1000);
  ASSERT_TRUE(left.ok());
  EXPECT_EQ(*left, 0);
  EXPECT_EQ(indexed(), 301);
  EXPECT_EQ(testing::checkDerivedStructures(db), std::vector<std::string>());
}

}  // namespace
}  // namespace fernbook
