// The undo history through the bridge: each kind of write taken back and made again exactly,
// with its label and the change the page hears; what no longer fits refused as a whole; the
// list's limits; and the seam by which a batch is undone by its own service.
#include "service/history/history.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>

#include "repo/book_tables.h"
#include "support/bridge_fixture.h"
#include "support/derived_structures.h"
#include "support/import_form_defaults.h"
#include "support/onboarding.h"
#include "support/table_dump.h"
#include "support/test_db.h"

namespace fernbook {
namespace {

using Json = model::Json;
using testing::Bridge;

std::vector<std::string> bookTables() {
  return {repo::kBookTables.begin(), repo::kBookTables.end()};
}

std::string dumpBook(db::DBTX& db) {
  return testing::dumpTables(db, bookTables());
}

// The first column of the one row, as text.
std::string firstText(db::DBTX& db, std::string_view sql, const db::Args& args = {}) {
  auto row = db.queryRow(sql, args);
  EXPECT_TRUE(row.ok()) << sql;
  return row ? row->text(0) : "";
}

Json historyState(Bridge& bridge) {
  return bridge.ok("History", "State");
}

// A small book: the onboarded profile with a few transactions in Checking, one of them
// categorised, an import mapping, and a second account.
struct Book {
  testing::Onboarded onboarded;
  std::string savings;
  std::string coffee;  // a transaction
  std::string category;
};

Book smallBook(Bridge& bridge) {
  Book book;
  book.onboarded = testing::onboard(bridge);
  const std::string& profile = book.onboarded.profile;
  book.category = firstText(bridge.db(),
                            "SELECT id FROM categories WHERE workspace_id = ? AND "
                            "parent_id IS NULL ORDER BY name LIMIT 1",
                            {profile});
  for (int i = 0; i < 3; ++i) {
    const Json created = bridge.ok("Transactions", "Create",
                                   Json::array({{{"profile_id", profile},
                                                 {"account_id", book.onboarded.account},
                                                 {"date", "2020-03-0" + std::to_string(i + 1)},
                                                 {"amount", -4.5 - i},
                                                 {"description", i == 0 ? "Coffee" : "Lunch"},
                                                 {"category_id", book.category}}}));
    if (i == 0) {
      book.coffee = created["id"];
    }
  }
  book.savings = bridge.ok("Accounts", "Create",
                           Json::array({{{"profile_id", profile},
                                         {"name", "Savings"},
                                         {"type", "savings"},
                                         {"currency", "usd"},
                                         {"starting_balance", 100}}}))["id"];
  bridge.ok("CsvImport", "SaveConfig",
            Json::array({model::encode(testing::signedAmountMapping(book.onboarded.account))}));
  return book;
}

struct WriteCase {
  std::string label;
  std::function<void(Bridge&, const Book&)> write;  // the write whose step is undone
};

// Each write kind is taken back to the book it found and made again to the book it left, under
// its label, and the undo and the redo are announced as the write was.
TEST(History, EachWriteIsUndoneAndRedoneExactly) {
  const std::vector<WriteCase> cases = {
      {"Add transaction \u201cCoffee\u201d",
       [](Bridge& b, const Book& book) {
         b.ok("Transactions", "Create",
              Json::array({{{"profile_id", book.onboarded.profile},
                            {"account_id", book.savings},
                            {"date", "2020-04-01"},
                            {"amount", -3.2},
                            {"description", " Coffee "}}}));
       }},
      {"Delete account \u201cChecking\u201d",
       [](Bridge& b, const Book& book) {
         b.ok("Accounts", "Delete", Json::array({book.onboarded.account}));
       }},
      {"Edit transaction \u201cTea\u201d",
       [](Bridge& b, const Book& book) {
         b.ok("Transactions", "Update",
              Json::array({{{"id", book.coffee},
                            {"account_id", book.savings},
                            {"date", "2020-03-09"},
                            {"amount", -2},
                            {"description", "Tea"},
                            {"category_id", nullptr}}}));
       }},
      {"Fill June 2020 from average spending",
       [](Bridge& b, const Book& book) {
         b.ok("Budgets", "FillFromAverageSpending",
              Json::array({book.onboarded.profile, 2020, 6, 3}));
       }},
      {"Delete profile \u201cJane Doe\u201d",
       [](Bridge& b, const Book& book) {
         b.ok("Profiles", "Delete", Json::array({book.onboarded.profile}));
       }},
      {"Import 3 rows into Checking",
       [](Bridge& b, const Book& book) {
         const std::string path = b.dir().file("statement.csv");
         std::ofstream(path, std::ios::binary) << "date,description,amount\n"
                                               << "2020-05-01,Bakery,-3.5\n"
                                               << "2020-05-02,Salary,1200\n"
                                               << "2020-05-03,Cinema,-11\n";
         b.ok("CsvImport", "Commit", Json::array({book.onboarded.account, path}));
       }},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.label);
    Bridge bridge;
    const Book book = smallBook(bridge);
    const std::string before = dumpBook(bridge.db());
    // The change the page heard of the write's last call, to compare with the undo's.
    Json heard;
    bridge.registry().announceChangesTo([&heard](const Json& change) { heard = change; });
    c.write(bridge, book);
    const Json written = heard;
    const std::string after = dumpBook(bridge.db());
    ASSERT_NE(before, after);
    EXPECT_EQ(historyState(bridge)["undo_label"], c.label);

    const auto undone = bridge.call("History", "Undo", Json::array());
    ASSERT_EQ(undone.body["ok"], true) << undone.text;
    EXPECT_EQ(undone.body["result"], c.label);
    EXPECT_EQ(dumpBook(bridge.db()), before);
    EXPECT_EQ(undone.body["changed"]["families"], written["families"]);
    EXPECT_EQ(undone.body["changed"].value("profile", Json()), written.value("profile", Json()));
    EXPECT_EQ(testing::checkDerivedStructures(bridge.db()), std::vector<std::string>());
    EXPECT_EQ(historyState(bridge)["redo_label"], c.label);

    const auto redone = bridge.call("History", "Redo", Json::array());
    ASSERT_EQ(redone.body["ok"], true) << redone.text;
    EXPECT_EQ(dumpBook(bridge.db()), after);
    EXPECT_EQ(redone.body["changed"]["families"], written["families"]);
    EXPECT_EQ(testing::checkDerivedStructures(bridge.db()), std::vector<std::string>());
    EXPECT_EQ(historyState(bridge), Json({{"undo_label", c.label}, {"redo_label", nullptr}}));
  }
}

// A category deleted with its children: their budgets and the references of its transactions
// come back with it.
TEST(History, DeletedCategoryComesBackWithWhatItsDeleteCleared) {
  Bridge bridge;
  const Book book = smallBook(bridge);
  const std::string name =
      firstText(bridge.db(), "SELECT name FROM categories WHERE id = ?", {book.category});
  bridge.ok("Categories", "Create",
            Json::array({{{"profile_id", book.onboarded.profile},
                          {"parent_id", book.category},
                          {"name", "Child"},
                          {"color", "#336699"}}}));
  bridge.ok("Budgets", "Set", Json::array({book.category, 2020, 3, 80}));
  const std::string before = dumpBook(bridge.db());
  bridge.ok("Categories", "Delete", Json::array({book.category}));
  EXPECT_EQ(historyState(bridge)["undo_label"], "Delete category \u201c" + name + "\u201d");
  EXPECT_EQ(bridge.ok("History", "Undo"), "Delete category \u201c" + name + "\u201d");
  EXPECT_EQ(dumpBook(bridge.db()), before);
  EXPECT_EQ(testing::checkDerivedStructures(bridge.db()), std::vector<std::string>());
}

// Writes that change nothing of the book (the settings, the active profile, the base currency)
// leave the history as it was; so does a write that fails.
TEST(History, WritesOutsideTheBookAreNoSteps) {
  Bridge bridge;
  const Book book = smallBook(bridge);
  const Json state = historyState(bridge);
  ASSERT_EQ(state["undo_label"], "Save the import settings of \u201cChecking\u201d");
  bridge.ok("AppSettings", "Set", Json::array({"show_currency_symbols", "false"}));
  bridge.ok("App", "SetActiveProfile", Json::array({book.onboarded.profile}));
  bridge.ok("Fx", "SetBaseCurrency", Json::array({"eur"}));
  bridge.fails("Transactions", "Delete", Json::array({"no-such-row"}));
  EXPECT_EQ(historyState(bridge), state);
}

// An undo or redo that no longer fits the book (a row changed, in the way or referred to by a
// row written since outside the history) changes nothing, says so, and drops what it cannot
// apply; the steps before it stay.
TEST(History, WhatNoLongerFitsIsRefusedAsAWhole) {
  struct Case {
    const char* name;
    bool redo;  // the refused call is a redo (after an undo), else an undo
    std::function<void(Bridge&, const Book&)> write;
    std::function<void(db::Database&, const Book&)> meanwhile;  // outside the history
    const char* remaining;                                      // the undo label left afterwards
  };
  const std::vector<Case> cases = {
      {"row changed since", false,
       [](Bridge& b, const Book& book) {
         b.ok("Transactions", "Delete", Json::array({book.coffee}));
         b.ok("Assets", "Create",
              Json::array({{{"profile_id", book.onboarded.profile},
                            {"name", "Car"},
                            {"value", 9000},
                            {"currency", "usd"}}}));
       },
       [](db::Database& db, const Book&) {
         ASSERT_TRUE(db.exec("UPDATE assets SET value = 8000").ok());
       },
       "Delete transaction \u201cCoffee\u201d"},
      {"reference to what the undo deletes", false,
       [](Bridge& b, const Book& book) {
         b.ok("Accounts", "Create",
              Json::array({{{"profile_id", book.onboarded.profile},
                            {"name", "Cash"},
                            {"type", "cash"},
                            {"currency", "usd"},
                            {"starting_balance", 0}}}));
       },
       [](db::Database& db, const Book& book) {
         ASSERT_TRUE(db.exec("INSERT INTO transactions (id, workspace_id, account_id, date, "
                             "amount, description) SELECT 'outside', ?, id, '2020-06-01', -1, "
                             "'outside' FROM accounts WHERE name = 'Cash'",
                             {book.onboarded.profile})
                         .ok());
       },
       "Save the import settings of \u201cChecking\u201d"},
      {"reference to what the redo deletes", true,
       [](Bridge& b, const Book& book) { b.ok("Accounts", "Delete", Json::array({book.savings})); },
       [](db::Database& db, const Book& book) {
         ASSERT_TRUE(db.exec("INSERT INTO transactions (id, workspace_id, account_id, date, "
                             "amount, description) VALUES ('outside', ?, ?, '2020-06-01', -1, "
                             "'outside')",
                             {book.onboarded.profile, book.savings})
                         .ok());
       },
       "Save the import settings of \u201cChecking\u201d"},
      {"row in the way of the redo", true,
       [](Bridge& b, const Book& book) {
         b.ok("Transactions", "Delete", Json::array({book.coffee}));
       },
       [](db::Database& db, const Book& book) {
         ASSERT_TRUE(
             db.exec("UPDATE transactions SET amount = 1 WHERE id = ?", {book.coffee}).ok());
       },
       "Save the import settings of \u201cChecking\u201d"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bridge bridge;
    const Book book = smallBook(bridge);
    c.write(bridge, book);
    if (c.redo) {
      bridge.ok("History", "Undo");
    }
    c.meanwhile(bridge.db(), book);
    const std::string before = dumpBook(bridge.db());
    EXPECT_EQ(bridge.fails("History", c.redo ? "Redo" : "Undo"), service::kCannotUndo);
    EXPECT_EQ(dumpBook(bridge.db()), before);
    EXPECT_EQ(historyState(bridge), Json({{"undo_label", c.remaining}, {"redo_label", nullptr}}));
    EXPECT_EQ(*db::scalarInt(bridge.db(), "PRAGMA foreign_keys"), 1);
    EXPECT_EQ(testing::checkDerivedStructures(bridge.db()), std::vector<std::string>());
  }
}

TEST(History, NothingToUndoOrRedoIsSaid) {
  Bridge bridge;
  EXPECT_EQ(bridge.fails("History", "Undo"), "There is nothing to undo.");
  EXPECT_EQ(bridge.fails("History", "Redo"), "There is nothing to redo.");
  EXPECT_EQ(historyState(bridge), Json({{"undo_label", nullptr}, {"redo_label", nullptr}}));
}

// The history on its own, over writes of test rows: a new step ends the redo list, and the
// oldest steps go past the count or the size allowed.
class HistoryLists : public ::testing::Test {
 protected:
  // Adds a profile row named `name`: one step.
  Result<Json> write(service::History& history, const std::string& name, int rows = 1) {
    const Json args = Json::array({{{"name", name}}});
    std::optional<bind::Change> announce;
    return history.run({"Profiles", "Create", bind::Step::Recorded, args,
                        [&]() -> Result<Json> {
                          for (int i = 0; i < rows; ++i) {
                            const auto done = db_->exec(
                                "INSERT INTO workspaces (id, name, initials, color, "
                                "base_currency) VALUES (?, ?, 'X', '#000', 'usd')",
                                {name + "-" + std::to_string(i), name});
                            if (!done) {
                              return done.error();
                            }
                          }
                          return Json(nullptr);
                        },
                        [](const Json&) {
                          return bind::Change{{bind::Family::Profiles}, {}};
                        }},
                       announce);
  }
  std::vector<std::string> names() {
    std::vector<std::string> out;
    auto rows = db_->query("SELECT DISTINCT name FROM workspaces ORDER BY name");
    while (rows && rows->next()) {
      out.push_back(rows->text(0));
    }
    return out;
  }

  testing::TestDb db_;
};

TEST_F(HistoryLists, NewStepEndsTheRedoList) {
  service::History history(*db_, {});
  ASSERT_TRUE(write(history, "a").ok());
  ASSERT_TRUE(write(history, "b").ok());
  EXPECT_EQ(*history.undo(), "Add profile \u201cb\u201d");
  ASSERT_TRUE(write(history, "c").ok());
  EXPECT_EQ(history.state()->RedoLabel, std::nullopt);
  EXPECT_FALSE(history.redo().ok());
  EXPECT_EQ(*history.undo(), "Add profile \u201cc\u201d");
  EXPECT_EQ(*history.undo(), "Add profile \u201ca\u201d");
  EXPECT_EQ(names(), std::vector<std::string>());
}

TEST_F(HistoryLists, OldestStepsGoPastTheLimits) {
  struct Case {
    const char* name;
    service::HistoryLimits limits;
    int rowsEach;
    std::vector<std::string> leftAfterUndoingAll;
  };
  const std::vector<Case> cases = {
      {"count", {.steps = 2}, 1, {"a", "b"}},
      // About 5 KiB a step of 100 rows: two fit in 12 KiB.
      {"size", {.steps = 200, .bytes = 12 << 10}, 100, {"a", "b"}},
      {"a step larger than the whole", {.steps = 200, .bytes = 1 << 10}, 100, {"a", "b", "c", "d"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(db_->exec("DELETE FROM workspaces").ok());
    service::History history(*db_, {}, c.limits);
    for (const char* name : {"a", "b", "c", "d"}) {
      ASSERT_TRUE(write(history, name, c.rowsEach).ok());
    }
    while (history.undo().ok()) {
    }
    EXPECT_EQ(names(), c.leftAfterUndoingAll);
  }
}

// A write kept as a batch runs unrecorded; its first undo is its own service's, recorded as it
// runs, so that a redo makes the batch again and later undos take it back as a changeset.
TEST_F(HistoryLists, BatchIsUndoneByItsOwnServiceThenByItsRecording) {
  service::History history(*db_, {});
  int ownUndos = 0;
  history.undoBatchesWith("Profiles.Create", [&](const Json& answer) -> service::BatchUndo {
    return [&, batch = answer.get<std::string>()](db::Tx& tx) -> Result<void> {
      ++ownUndos;
      return db::asStatus(tx.exec("DELETE FROM workspaces WHERE name = ?", {batch}));
    };
  });
  const Json args = Json::array({{{"name", "batch"}}});
  std::optional<bind::Change> announce;
  const auto written = history.run(
      {"Profiles", "Create", bind::Step::Batch, args,
       [&]() -> Result<Json> {
         for (int i = 0; i < 3; ++i) {
           if (auto done = db_->exec("INSERT INTO workspaces (id, name, initials, color, "
                                     "base_currency) VALUES (?, 'batch', 'X', '#000', 'usd')",
                                     {"w" + std::to_string(i)});
               !done) {
             return done.error();
           }
         }
         return Json("batch");
       },
       [](const Json&) {
         return bind::Change{{bind::Family::Profiles}, {}};
       }},
      announce);
  ASSERT_TRUE(written.ok());
  ASSERT_TRUE(announce.has_value());
  EXPECT_EQ(history.state()->UndoLabel, "Add profile \u201cbatch\u201d");
  for (const char* expected : {"", "batch", "", "batch", ""}) {
    SCOPED_TRACE(expected);
    if (std::string(expected).empty()) {
      ASSERT_TRUE(history.undo().ok());
      EXPECT_EQ(db_.count("SELECT COUNT(*) FROM workspaces"), 0);
    } else {
      ASSERT_TRUE(history.redo().ok());
      EXPECT_EQ(db_.count("SELECT COUNT(*) FROM workspaces WHERE name = 'batch'"), 3);
    }
  }
  EXPECT_EQ(ownUndos, 1);
}

// Every table of the schema is either the book's, recorded by the history, or known to be left
// out of it: a table a migration adds must be put on one of the lists.
TEST(History, EveryTableIsTheBooksOrKnownToBeLeftOut) {
  testing::TestDb db;
  std::set<std::string> known(repo::kBookTables.begin(), repo::kBookTables.end());
  known.insert(repo::kTablesOutsideTheBook.begin(), repo::kTablesOutsideTheBook.end());
  // The derived structures, which their triggers keep.
  known.insert({"account_month_totals", "category_month_totals", "transaction_search_pending"});
  auto rows = db->query(
      "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%' AND "
      "name NOT LIKE 'transaction_search%'");
  std::vector<std::string> unknown;
  while (rows && rows->next()) {
    if (!known.contains(rows->text(0))) {
      unknown.push_back(rows->text(0));
    }
  }
  EXPECT_EQ(unknown, std::vector<std::string>());
  // Every book table has a primary key, without which the recording would skip its rows.
  for (const auto table : repo::kBookTables) {
    EXPECT_GT(
        db.count("SELECT COUNT(*) FROM pragma_table_info(?) WHERE pk > 0", {std::string(table)}), 0)
        << table;
  }
}

}  // namespace
}  // namespace fernbook
