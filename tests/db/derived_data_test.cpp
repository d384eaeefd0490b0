// The month totals and the search index against the rows: random sequences of every writing
// operation through the bridge on a generated ledger, after which every figure read through
// them equals the plain sum and every search the plain scan; and their rebuild at start when
// they are missing or out of step.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <random>
#include <thread>

#include "db/database.h"
#include "ledger_generator.h"
#include "support/bridge_fixture.h"
#include "support/derived_structures.h"
#include "support/import_form_defaults.h"
#include "support/onboarding.h"
#include "support/random_writes.h"
#include "support/temp_dir.h"

namespace fernbook {
namespace {

using Json = model::Json;
using testing::Bridge;
using testing::generatedLedger;
using testing::kTexts;
using testing::RandomWrites;
using testing::statementMapping;

TEST(DerivedData, FiguresAndSearchesEqualThePlainOnesAfterRandomWrites) {
  for (const uint64_t seed : {11U, 12U}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    testing::TempDir dir;
    Bridge bridge(generatedLedger(dir, seed));
    EXPECT_EQ(testing::checkDerivedStructures(bridge.db()), std::vector<std::string>());
    RandomWrites writes(bridge, seed);
    for (int round = 0; round < 3; ++round) {
      for (int i = 0; i < 60; ++i) {
        writes.step();
      }
      EXPECT_EQ(testing::checkDerivedStructures(bridge.db()), std::vector<std::string>())
          << "after round " << round;
    }
  }
}

// A long statement's rows are searched before the index has them, and indexed soon after.
TEST(DerivedData, LongImportIsSearchableAtOnceAndIndexedSoonAfter) {
  Bridge bridge;
  const auto onboarded = testing::onboard(bridge);
  bridge.ok("CsvImport", "SaveConfig", Json::array({statementMapping(onboarded.account)}));
  const std::string path = bridge.dir().file("long.csv");
  {
    std::ofstream csv(path, std::ios::binary);
    csv << "date,description,amount,party\n";
    for (int i = 0; i < 3000; ++i) {  // the first seven texts need no quoting
      csv << "2024-0" << 1 + i % 9 << "-1" << i % 10 << ",Row " << i << " " << kTexts[i % 7] << ","
          << -(i % 500) - 0.25 << ",Shop " << i % 7 << "\n";
    }
  }
  EXPECT_EQ(bridge.ok("CsvImport", "Commit", Json::array({onboarded.account, path}))["inserted"],
            3000);
  const std::vector<std::string> searches = {"row 12", "café", "shop 3", "-4", "zzqx"};
  EXPECT_EQ(testing::checkDerivedStructures(bridge.db(), searches), std::vector<std::string>());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (*db::scalarInt(bridge.db(), "SELECT COUNT(*) FROM transaction_search_pending") > 0 &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(*db::scalarInt(bridge.db(), "SELECT COUNT(*) FROM transaction_search_pending"), 0);
  EXPECT_EQ(*db::scalarInt(bridge.db(), "SELECT COUNT(*) FROM transaction_search"),
            *db::scalarInt(bridge.db(), "SELECT COUNT(*) FROM transactions"));
  EXPECT_EQ(testing::checkDerivedStructures(bridge.db(), searches), std::vector<std::string>());
}

// The values of the first row of `sql`, read to the end so that no cursor holds the connection
// the bridge's calls need.
std::vector<std::string> firstRow(db::Database& db, const std::string& sql, int columns) {
  std::vector<std::string> values;
  auto rows = db.query(sql);
  if (rows && rows->next()) {
    for (int i = 0; i < columns; ++i) {
      values.push_back(rows->text(i));
    }
  }
  return values;
}

// The row count of each total of `table`, by its key columns joined.
std::map<std::string, int64_t> rowCounts(db::Database& db, const std::string& table,
                                         const std::string& key) {
  std::map<std::string, int64_t> counts;
  auto rows = db.query("SELECT " + key + ", row_count FROM " + table);
  while (rows && rows->next()) {
    counts[rows->text(0)] = rows->integer(1);
  }
  return counts;
}

// How many totals an import added to (keys already there) and how many it started.
std::pair<int, int> grownAndNew(const std::map<std::string, int64_t>& before,
                                const std::map<std::string, int64_t>& after) {
  std::pair<int, int> out;
  for (const auto& [key, count] : after) {
    const auto was = before.find(key);
    if (was == before.end()) {
      ++out.second;
    } else if (count > was->second) {
      ++out.first;
    }
  }
  return out;
}

constexpr const char* kAccountKey = "account_id || month || workspace_id";
constexpr const char* kCategoryKey =
    "workspace_id || transfer || category_id || account_id || month";

// A statement's rows are added to the totals in one grouped statement and listed for the index
// in one insert after the rows: those above the largest rowid before the commit, and only
// those, whether their totals exist already or not, when a failing insert stops the commit,
// and when the newest row was deleted first (its rowid is taken again by the first new row).
// The insert triggers are back afterwards.
TEST(DerivedData, ImportAddsItsRowsToTheStructuresTogether) {
  struct Case {
    const char* name;
    bool deleteNewestFirst = false;
    bool refuseRow = false;  // the row "boom" fails to insert
  };
  const std::vector<Case> cases = {{"totals there and new"},
                                   {"newest row deleted first", true},
                                   {"stopped by a failing insert", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir dir;
    Bridge bridge(generatedLedger(dir, 5));
    db::Database& db = bridge.db();
    // A party filed under one category only, so its imported rows get that category.
    const auto known = firstRow(
        db,
        "SELECT t.account_id, t.party, substr(t.date, 1, 7), t.workspace_id FROM transactions t "
        "WHERE t.kind = 'regular' AND t.transfer_id IS NULL AND t.category_id IS NOT NULL AND "
        "t.party IS NOT NULL AND (SELECT COUNT(DISTINCT u.category_id) FROM transactions u "
        "WHERE u.workspace_id = t.workspace_id AND u.party = t.party) = 1 ORDER BY t.rowid "
        "LIMIT 1",
        4);
    ASSERT_EQ(known.size(), 4U);
    const std::string& account = known[0];
    const std::string& party = known[1];
    const std::string& month = known[2];
    const std::string& profile = known[3];
    bridge.ok("CsvImport", "SaveConfig", Json::array({statementMapping(account)}));
    int64_t reusedRowid = 0;
    if (c.deleteNewestFirst) {
      const Json created = bridge.ok("Transactions", "Create",
                                     Json::array({{{"profile_id", profile},
                                                   {"account_id", account},
                                                   {"date", month + "-02"},
                                                   {"amount", -3},
                                                   {"description", "Soon gone"}}}));
      reusedRowid = *db::scalarInt(db, "SELECT MAX(rowid) FROM transactions");
      bridge.ok("Transactions", "Delete", Json::array({created["id"]}));
    }
    if (c.refuseRow) {
      ASSERT_TRUE(db.execScript("CREATE TRIGGER refuse BEFORE INSERT ON transactions WHEN "
                                "new.description = 'boom' BEGIN SELECT RAISE(ABORT, 'refused'); "
                                "END")
                      .ok());
    }
    const auto accountsBefore = rowCounts(db, "account_month_totals", kAccountKey);
    const auto categoriesBefore = rowCounts(db, "category_month_totals", kCategoryKey);
    const int64_t rowsBefore = *db::scalarInt(db, "SELECT COUNT(*) FROM transactions");

    const std::string path = bridge.dir().file("statement.csv");
    std::ofstream(path, std::ios::binary) << "date,description,amount,party\n"
                                          << month << "-27,Again," << -12.34 << "," << party << "\n"
                                          << "2035-06-03,Later,-5.5," << party << "\n"
                                          << month << "-28,Someone new,20,Nobody in particular\n"
                                          << "2035-06-04,café 12.5 %_ x,-0.5,\n"
                                          << month << "-27,boom,-1,\n"
                                          << "2035-07-01,After boom,-2," << party << "\n";
    const auto committed = bridge.call("CsvImport", "Commit", Json::array({account, path}));
    ASSERT_EQ(committed.status, 200);
    EXPECT_EQ(committed.body["ok"], !c.refuseRow);
    const int64_t added = c.refuseRow ? 4 : 6;
    EXPECT_EQ(*db::scalarInt(db, "SELECT COUNT(*) FROM transactions"), rowsBefore + added);
    if (c.deleteNewestFirst) {
      EXPECT_EQ(*db::scalarInt(db,
                               "SELECT description = 'Again' FROM transactions "
                               "WHERE rowid = ?",
                               {reusedRowid}),
                1);
    }
    // Both ways of adding to a total are taken: totals that were there grow, new ones start.
    const auto [accountsGrown, accountsNew] =
        grownAndNew(accountsBefore, rowCounts(db, "account_month_totals", kAccountKey));
    EXPECT_EQ(accountsGrown, 1);
    EXPECT_EQ(accountsNew, c.refuseRow ? 1 : 2);
    const auto [categoriesGrown, categoriesNew] =
        grownAndNew(categoriesBefore, rowCounts(db, "category_month_totals", kCategoryKey));
    EXPECT_EQ(categoriesGrown, 1);
    // Two of them sum the rows without a category ("Someone new", "café ...") under the empty id.
    EXPECT_EQ(categoriesNew, c.refuseRow ? 3 : 4);
    EXPECT_EQ(testing::checkDerivedStructures(db), std::vector<std::string>());

    // A single insert afterwards goes through the triggers again.
    bridge.ok("Transactions", "Create",
              Json::array({{{"profile_id", profile},
                            {"account_id", account},
                            {"date", "2035-06-05"},
                            {"amount", -7.25},
                            {"description", "café single"}}}));
    EXPECT_EQ(testing::checkDerivedStructures(db), std::vector<std::string>());
  }
}

// A file whose triggers were written by an earlier build gets this build's at open, and the
// totals they kept are rebuilt; a file that has them already is left as it is.
TEST(DerivedData, OutdatedTriggersAreReplacedAtOpen) {
  testing::TempDir dir;
  const std::string path = generatedLedger(dir, 4);
  {
    auto db = db::Database::open(path);
    ASSERT_TRUE(db.ok());
    ASSERT_TRUE(
        (*db)
            ->execScript("DROP TRIGGER month_totals_insert; CREATE TRIGGER month_totals_insert "
                         "AFTER INSERT ON transactions BEGIN SELECT 1; END;"
                         // Totals as an earlier rule kept them: none for uncategorised rows.
                         // Another rule's totals are rebuilt with its triggers.
                         "DELETE FROM category_month_totals WHERE category_id = '';"
                         "CREATE TABLE transaction_search_deferred (since TEXT);"
                         "CREATE TRIGGER transaction_search_insert_deferred AFTER INSERT ON "
                         "transactions BEGIN INSERT INTO transaction_search_pending (row) "
                         "VALUES (new.rowid); END;")
            .ok());
  }
  int64_t schemaVersion = 0;
  {
    Bridge bridge(path);
    EXPECT_EQ(*db::scalarInt(bridge.db(),
                             "SELECT COUNT(*) FROM sqlite_schema WHERE name IN "
                             "('transaction_search_deferred', "
                             "'transaction_search_insert_deferred')"),
              0);
    const auto owner =
        firstRow(bridge.db(), "SELECT id, workspace_id FROM accounts ORDER BY id LIMIT 1", 2);
    ASSERT_EQ(owner.size(), 2U);
    const std::string& account = owner[0];
    bridge.ok("Transactions", "Create",
              Json::array({{{"profile_id", owner[1]},
                            {"account_id", account},
                            {"date", "2021-04-04"},
                            {"amount", -9.5},
                            {"description", "After the replacement"}}}));
    EXPECT_EQ(testing::checkDerivedStructures(bridge.db()), std::vector<std::string>());
    schemaVersion = *db::scalarInt(bridge.db(), "PRAGMA schema_version");
  }
  auto reopened = db::Database::open(path);
  ASSERT_TRUE(reopened.ok());
  EXPECT_EQ(*db::scalarInt(**reopened, "PRAGMA schema_version"), schemaVersion);
}

// A file written by a build without the structures, or one whose structures went out of step,
// gets them rebuilt when it is opened.
TEST(DerivedData, RebuiltAtOpenWhenMissingOrOutOfStep) {
  const std::vector<std::pair<const char*, const char*>> damages = {
      {"missing",
       "DROP TABLE account_month_totals; DROP TABLE category_month_totals; "
       "DROP TABLE transaction_search"},
      {"a total changed",
       "UPDATE account_month_totals SET balance_change = balance_change + 5 "
       "WHERE account_id = (SELECT account_id FROM account_month_totals LIMIT 1)"},
      {"rows written without the triggers",
       "DROP TRIGGER month_totals_insert; DROP TRIGGER transaction_search_insert; "
       "INSERT INTO transactions (id, workspace_id, account_id, date, amount, description) "
       "SELECT 'extra', workspace_id, id, '2020-02-02', 7.5, 'written elsewhere' FROM accounts "
       "LIMIT 1"},
      {"an index entry lost",
       "DELETE FROM transaction_search WHERE rowid = (SELECT MAX(rowid) FROM transactions)"},
      {"rows left pending",
       "DELETE FROM transaction_search WHERE rowid = (SELECT MAX(rowid) FROM transactions); "
       "INSERT INTO transaction_search_pending (row) SELECT MAX(rowid) FROM transactions"},
  };
  for (const auto& [name, damage] : damages) {
    SCOPED_TRACE(name);
    testing::TempDir dir;
    const std::string path = generatedLedger(dir, 3);
    {
      auto db = db::Database::open(path);
      ASSERT_TRUE(db.ok());
      ASSERT_TRUE((*db)->execScript(damage).ok());
    }
    auto reopened = db::Database::open(path);
    ASSERT_TRUE(reopened.ok()) << reopened.error().text();
    EXPECT_EQ(testing::checkDerivedStructures(**reopened), std::vector<std::string>());
    EXPECT_EQ(*db::scalarInt(**reopened, "SELECT COUNT(*) FROM transaction_search_pending"), 0);
  }
}

}  // namespace
}  // namespace fernbook
