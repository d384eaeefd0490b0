/*
 * Checks that the migrations lead to the same schema and settings from any starting point, and
 * that the runner behaves on file lists made up for the purpose. Tests about old files first build
 * a database at an earlier version with `openAt`, fill it with rows of that time and close it by
 * leaving a block. `Database::open` then applies the remaining versions, and the test reads what
 * became of the rows. The last test turns to the finished schema itself and checks what its
 * foreign keys and checks refuse or delete.
 */
#include "db/migrate.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "db/database.h"
#include "logging/logger.h"
#include "support/temp_dir.h"
#include "support/test_db.h"

namespace fernbook {
namespace {

using testing::TempDir;
using testing::TestDb;

// Returns the whole table, so a test can compare it in one go and also notice a key that should
// not be there.
std::map<std::string, std::string> settingsOf(db::Database& db) {
  std::map<std::string, std::string> out;
  auto rows = db.query("SELECT key, value FROM settings");
  EXPECT_TRUE(rows.ok());
  while (rows->next()) {
    out[rows->text(0)] = rows->text(1);
  }
  return out;
}

// The shipped migrations up to and including `version`.
std::vector<embed::EmbeddedFile> migrationsUpTo(int version) {
  std::vector<embed::EmbeddedFile> out;
  for (const auto& f : embed::migrationFiles()) {
    // The version is the number in the first three characters: "017_..." gives 17. `std::stoi`
    // throws when they do not start with a number, so the shipped names must.
    if (std::stoi(std::string(f.name.substr(0, 3))) <= version) {
      out.push_back(f);
    }
  }
  return out;
}

// Makes a database as it stood at `version`. It uses `openRaw` and runs the shortened list itself,
// because `Database::open` would go straight to the newest version. The caller owns the connection
// and should let it go before opening the file again.
std::unique_ptr<db::Database> openAt(const std::string& path, int version) {
  auto db = db::Database::openRaw(path, false);
  EXPECT_TRUE(db.ok());
  auto files = migrationsUpTo(version);
  auto migrated = db::migrateWith(**db, files);
  EXPECT_TRUE(migrated.ok()) << migrated.error().text();
  return std::move(*db);
}

// This test, and others below, hold the number of shipped migrations, so adding one means raising
// 21 and 121 here as well.
TEST(Migrate, NewDatabaseGetsEveryVersionAndTheDefaultSettings) {
  TestDb db;
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM schema_migrations"), 21);
  // Checks both ends in one number: lowest version 1 times 100 plus highest version 21 is 121.
  // With 21 distinct versions recorded, there is no gap between them.
  EXPECT_EQ(db.count("SELECT MIN(version) * 100 + MAX(version) FROM schema_migrations"), 121);
  // The maps are compared as a whole, so a default that is missing, changed or added makes the
  // test fail.
  const std::map<std::string, std::string> expected = {{"base_currency", "usd"},
                                                       {"number_format", "COMMA_DOT"},
                                                       {"first_day_of_week", "monday"},
                                                       {"date_format", "yyyy-mm-dd"},
                                                       {"theme", "system"},
                                                       {"show_currency_symbols", "true"},
                                                       {"onboarded", "false"},
                                                       {"last_active_workspace", ""},
                                                       {"auto_snapshot_enabled", "true"}};
  EXPECT_EQ(settingsOf(*db), expected);
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM sqlite_master WHERE name = 'fx_rates'"), 0);
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM pragma_foreign_keys"), 1);
  // SQLite keeps foreign key enforcement per connection and leaves it off by default, so the value
  // 1 shows that opening the database switched it on.
  EXPECT_EQ(db.count("SELECT foreign_keys FROM pragma_foreign_keys"), 1);
}

// The order counts for statements that do not name their columns. A column added by ALTER TABLE
// goes to the end, which is why a list can finish with columns that would seem to belong further
// up.
TEST(Migrate, FinalSchemaHasTheColumnsInStoredOrder) {
  TestDb db;
  struct Case {
    const char* table;
    const char* columns;
  };
  const Case cases[] = {
      {"accounts",
       "id,workspace_id,name,type,currency,starting_balance,sort_order,created_at,archived"},
      {"categories", "id,workspace_id,parent_id,name,color,created_at,system_other"},
      {"transactions",
       "id,workspace_id,account_id,date,amount,description,category_id,party,transfer_id,"
       "created_at,kind,parent_transaction_id,reviewed,bank_id,import_id,edited_at"},
      {"future_expenses",
       "id,workspace_id,kind,name,category_id,amount,currency,cadence,starts_on,estimated,"
       "created_at,interval"},
      {"import_configs",
       "account_id,file_format,delimiter,date_format,header_row,col_date,col_description,"
       "col_party,col_expense,col_income,number_format,start_at_row,col_amount,"
       "sign_convention,col_direction,col_fee"},
      {"fx_snapshot", "id,date,rates,fetched_at"},
      {"statement_imports",
       "id,account_id,file_format,statement_account,currency,period_start,period_end,"
       "closing_balance,closing_date,inserted,skipped,failed,imported_at,file_name,undone_at"},
  };
  for (const auto& c : cases) {
    auto rows = db->query("SELECT group_concat(name, ',') FROM pragma_table_info(?)", {c.table});
    ASSERT_TRUE(rows.ok());
    ASSERT_TRUE(rows->next());
    EXPECT_EQ(rows->text(0), c.columns) << c.table;
  }
}

TEST(Migrate, SecondOpenAppliesNothing) {
  TempDir dir;
  const std::string path = dir.file("fernbook.db");
  { ASSERT_TRUE(db::Database::open(path).ok()); }
  {
    // Opened raw, so that the setting is changed without a migration run in between; the run under
    // test is the next open.
    auto db = db::Database::openRaw(path, false);
    ASSERT_TRUE(db.ok());
    // Changing a default must survive a second migration run: nothing is re-applied.
    ASSERT_TRUE((*db)->exec("UPDATE settings SET value = 'eur' WHERE key = 'base_currency'").ok());
  }
  auto db = db::Database::open(path);
  ASSERT_TRUE(db.ok());
  EXPECT_EQ(settingsOf(**db)["base_currency"], "eur");
  EXPECT_EQ(*db::scalarInt(**db, "SELECT COUNT(*) FROM schema_migrations"), 21);
}

TEST(Migrate, Version17AccountsInMaticEndInPol) {
  TempDir dir;
  const std::string path = dir.file("old.db");
  {
    // Version 17 still accepts the old currency code. The euro account is there to show that the
    // later conversion leaves other currencies alone.
    auto db = openAt(path, 17);
    ASSERT_TRUE(db->exec("INSERT INTO workspaces (id, name, initials, color, base_currency) "
                         "VALUES ('ws_1', 'A', 'A', '#000', 'usd')")
                    .ok());
    ASSERT_TRUE(db->exec("INSERT INTO accounts (id, workspace_id, name, type, currency) VALUES "
                         "('a_1', 'ws_1', 'Wallet', 'crypto', 'matic'), "
                         "('a_2', 'ws_1', 'Bank', 'checking', 'eur')")
                    .ok());
    ASSERT_TRUE(db->exec("INSERT INTO assets (id, workspace_id, name, currency) VALUES "
                         "('as_1', 'ws_1', 'Coins', 'matic')")
                    .ok());
  }
  auto db = db::Database::open(path);
  ASSERT_TRUE(db.ok()) << db.error().text();
  EXPECT_EQ(*db::scalarInt(**db, "SELECT MAX(version) FROM schema_migrations"), 21);
  // Accounts and assets hold their currency in separate tables, so both are checked.
  EXPECT_EQ(*db::scalarInt(**db, "SELECT COUNT(*) FROM accounts WHERE currency = 'pol'"), 1);
  EXPECT_EQ(*db::scalarInt(**db, "SELECT COUNT(*) FROM accounts WHERE currency = 'eur'"), 1);
  EXPECT_EQ(*db::scalarInt(**db, "SELECT COUNT(*) FROM assets WHERE currency = 'pol'"), 1);
  EXPECT_EQ(*db::scalarInt(**db, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'fx_rates'"), 0);
}

TEST(Migrate, Version2TypeColumnMappingEndsAsSignedExpenseColumn) {
  TempDir dir;
  const std::string path = dir.file("old.db");
  {
    // Two mappings in the form of version 2, with one amount column and a sign convention. They
    // take different paths through the later versions, so each is followed to its end.
    auto db = openAt(path, 2);
    ASSERT_TRUE(
        db->execScript("INSERT INTO workspaces (id, name, initials, color, base_currency) VALUES "
                       "('ws_1', 'A', 'A', '#000', 'usd');"
                       "INSERT INTO accounts (id, workspace_id, name, type, currency) VALUES "
                       "('a_1', 'ws_1', 'Bank', 'checking', 'usd'), "
                       "('a_2', 'ws_1', 'Card', 'credit_card', 'usd');"
                       "INSERT INTO import_configs (account_id, header_row, col_date, "
                       "col_description, col_amount, sign_convention) VALUES "
                       "('a_1', 1, 1, 2, 3, 'type_column'), "
                       "('a_2', 0, 1, 2, 4, 'positive_is_expense');")
            .ok());
  }
  auto db = db::Database::open(path);
  ASSERT_TRUE(db.ok()) << db.error().text();
  {
    auto row = (*db)->queryRow(
        "SELECT col_expense, col_income, col_amount, sign_convention, start_at_row, number_format "
        "FROM import_configs WHERE account_id = ?",
        {"a_1"});
    ASSERT_TRUE(row.ok());
    // The `type_column` mapping had its amount in column 3. That number moves to the expense
    // column, the other two amount columns end up NULL, and the convention becomes
    // `negative_is_expense`. A header row of 1 turns into a start at row 2, the first one below
    // the header.
    EXPECT_EQ(row->optInteger(0), 3);
    EXPECT_FALSE(row->optInteger(1).has_value());
    EXPECT_FALSE(row->optInteger(2).has_value());
    EXPECT_EQ(row->text(3), "negative_is_expense");
    EXPECT_EQ(row->integer(4), 2);
    EXPECT_EQ(row->text(5), "COMMA_DOT");
  }
  auto card = (*db)->queryRow(
      "SELECT col_expense, col_income, start_at_row FROM import_configs WHERE account_id = 'a_2'");
  ASSERT_TRUE(card.ok());
  // The `positive_is_expense` mapping goes the other way: its column 4 ends up as the income
  // column and the expense column stays NULL. Without a header row, reading starts at row 1.
  EXPECT_FALSE(card->optInteger(0).has_value());
  EXPECT_EQ(card->optInteger(1), 4);
  EXPECT_EQ(card->integer(2), 1);
}

TEST(Migrate, DisplayCurrencyBecomesTheBaseCurrency) {
  TempDir dir;
  const std::string path = dir.file("old.db");
  {
    auto db = openAt(path, 4);  // before the notation names and the currency consolidation
    // An UPDATE that matches no row also succeeds, so this assertion does not prove that the key
    // existed. The value found under `base_currency` at the end does.
    ASSERT_TRUE(db->exec("UPDATE settings SET value = 'chf' WHERE key = 'display_currency'").ok());
    ASSERT_TRUE(
        db->exec("UPDATE settings SET value = '1.234,56' WHERE key = 'number_format'").ok());
  }
  auto db = db::Database::open(path);
  ASSERT_TRUE(db.ok());
  auto settings = settingsOf(**db);
  EXPECT_EQ(settings["base_currency"], "chf");
  // The old key must be gone and not just copied, or two settings would claim to name the
  // currency.
  EXPECT_FALSE(settings.contains("display_currency"));
  // The number format was stored as a sample, "1.234,56", and is now stored as a name for the same
  // notation.
  EXPECT_EQ(settings["number_format"], "DOT_COMMA");
}

TEST(Migrate, FailingMigrationRollsBackAndNamesTheFile) {
  TempDir dir;
  auto db = db::Database::openRaw(dir.file("x.db"), false);
  ASSERT_TRUE(db.ok());
  // The first statement of the second file is valid, so table `b` already exists when the INSERT
  // fails. Only a transaction around the whole file can take it away again.
  const embed::EmbeddedFile files[] = {
      {"001_ok.sql", "CREATE TABLE a (x INTEGER);"},
      {"002_broken.sql", "CREATE TABLE b (x INTEGER); INSERT INTO nowhere VALUES (1);"},
  };
  auto migrated = db::migrateWith(**db, files);
  ASSERT_FALSE(migrated.ok());
  // The text gives the step and the file name first and then SQLite's own message, so a user's
  // report shows which migration stopped.
  EXPECT_EQ(migrated.error().text(), "apply 002_broken.sql: no such table: nowhere");
  // The failed file left nothing: table b and its version record are absent.
  EXPECT_EQ(*db::scalarInt(**db, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'b'"), 0);
  EXPECT_EQ(*db::scalarInt(**db, "SELECT group_concat(version) FROM schema_migrations"), 1);
}

TEST(Migrate, RunnerSkipsFoldersAndOtherFilesAndRejectsBadNames) {
  TempDir dir;
  auto db = db::Database::openRaw(dir.file("x.db"), false);
  ASSERT_TRUE(db.ok());
  // The list is out of order on purpose and mixes in a file that is not SQL and one inside a
  // folder. Just the two plain .sql names may be applied.
  const embed::EmbeddedFile ok[] = {
      {"002_second.sql", "CREATE TABLE b (x INTEGER);"},
      {"001_first.sql", "CREATE TABLE a (x INTEGER);"},
      {"README.md", "not sql"},
      {"old/003_x.sql", "CREATE TABLE c (x INTEGER);"},
  };
  ASSERT_TRUE(db::migrateWith(**db, ok).ok());
  EXPECT_EQ(*db::scalarInt(**db, "SELECT COUNT(*) FROM schema_migrations"), 2);
  EXPECT_EQ(*db::scalarInt(**db, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'c'"), 0);

  // The part before the underscore has to be a number. A name that ends in .sql but fails this is
  // an error and is not skipped, since skipping it would silently leave out a migration.
  const embed::EmbeddedFile bad[] = {{"x1_bad.sql", "SELECT 1;"}};
  auto migrated = db::migrateWith(**db, bad);
  ASSERT_FALSE(migrated.ok());
  EXPECT_EQ(migrated.error().text(),
            "bad migration name \"x1_bad.sql\": parsing \"x1\": invalid syntax");
}

TEST(Schema, ForeignKeysAndChecksAreEnforced) {
  TestDb db;
  // The budget, the planned expense and transaction `t_1` all hang on `c_2`, the child of `c_1`.
  // Deleting `c_1` therefore has to work through two levels to reach them. The second profile has
  // an account and a transaction of its own, to show what must remain.
  ASSERT_TRUE(
      db->execScript(
            "INSERT INTO workspaces (id, name, initials, color, base_currency) VALUES "
            "('ws_1', 'A', 'A', '#000', 'usd'), ('ws_2', 'B', 'B', '#000', 'usd');"
            "INSERT INTO accounts (id, workspace_id, name, type, currency) VALUES "
            "('a_1', 'ws_1', 'Bank', 'checking', 'usd'), "
            "('a_2', 'ws_2', 'Bank', 'checking', 'usd');"
            "INSERT INTO categories (id, workspace_id, parent_id, name, color) VALUES "
            "('c_1', 'ws_1', NULL, 'Food', '#1'), ('c_2', 'ws_1', 'c_1', 'Coffee', '#1');"
            "INSERT INTO category_budgets (category_id, year, month, amount) VALUES "
            "('c_2', 2026, 1, 50);"
            "INSERT INTO future_expenses (id, workspace_id, kind, name, category_id, amount,"
            " currency, starts_on) VALUES ('fe_1', 'ws_1', 'one_time', 'Gift', 'c_2', 10,"
            " 'usd', '2026-01-01');"
            "INSERT INTO transactions (id, workspace_id, account_id, date, amount, "
            "category_id) VALUES ('t_1', 'ws_1', 'a_1', '2026-01-02', -3, 'c_2'), "
            "('t_2', 'ws_2', 'a_2', '2026-01-02', -4, NULL);"
            "INSERT INTO import_configs (account_id, col_date, col_description) VALUES "
            "('a_1', 1, 2);")
          .ok());

  // Deleting a category clears its transactions' category but deletes its children, budgets
  // and planned expenses.
  ASSERT_TRUE(db->exec("DELETE FROM categories WHERE id = 'c_1'").ok());
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM categories"), 0);
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM category_budgets"), 0);
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM future_expenses"), 0);
  // The transaction outlives its category because it records money that moved; losing it would
  // change the account's balance.
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM transactions WHERE id = 't_1' AND category_id IS NULL"),
            1);

  // Deleting a profile removes everything it owned and nothing of the other profile.
  ASSERT_TRUE(db->exec("DELETE FROM workspaces WHERE id = 'ws_1'").ok());
  // What remains is `a_2` with `t_2`, both of the second profile.
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM accounts"), 1);
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM transactions"), 1);
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM import_configs"), 0);

  // All values but the profile id are acceptable, so it is the foreign key that refuses the row.
  EXPECT_FALSE(db->exec("INSERT INTO accounts (id, workspace_id, name, type, currency) VALUES "
                        "('a_3', 'ws_missing', 'X', 'cash', 'usd')")
                   .ok());
  // The same row is accepted with id 1 and refused with id 2: the check on the id limits the table
  // to a single row.
  EXPECT_TRUE(db->exec("INSERT INTO fx_snapshot (id, date, rates, fetched_at) VALUES "
                       "(1, '2026-01-01', '{}', '')")
                  .ok());
  auto second = db->exec(
      "INSERT INTO fx_snapshot (id, date, rates, fetched_at) VALUES (2, '2026-01-01', '{}', '')");
  ASSERT_FALSE(second.ok());
  // Looks for the kind of error within the text, so that a failure for some other reason does not
  // pass for the check.
  EXPECT_NE(second.error().text().find("CHECK constraint failed"), std::string::npos);
}

}  // namespace
}  // namespace fernbook
