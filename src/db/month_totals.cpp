#include "db/month_totals.h"

#include <cmath>
#include <string>
#include <vector>

#include "db/database.h"
#include "db/derived_triggers.h"
#include "db/trigger_row.h"

namespace fernbook::db {
namespace {

// Written for a row named "R." (db/trigger_row.h).
constexpr const char* kMonth = "substr(R.date, 1, 7)";
// What moves the balance: every row but a split parent (its parts count instead).
constexpr const char* kBalanceChange =
    "CASE WHEN R.kind != 'split_parent' THEN R.amount ELSE 0 END";
// The rows the month figures count: neither adjustments nor split parents, and transfer legs
// only when they carry a category and go out.
#define FERNBOOK_FLOW_ROW                                                    \
  "R.kind NOT IN ('adjustment', 'split_parent') AND (R.transfer_id IS NULL " \
  "OR (R.category_id IS NOT NULL AND R.amount < 0))"
constexpr const char* kOutflow =
    "CASE WHEN " FERNBOOK_FLOW_ROW " AND R.amount < 0 THEN R.amount ELSE 0 END";
constexpr const char* kInflow =
    "CASE WHEN " FERNBOOK_FLOW_ROW " AND NOT R.amount < 0 THEN R.amount ELSE 0 END";
#undef FERNBOOK_FLOW_ROW
// The rows of the category figures; transfer legs are kept apart (the report leaves them out,
// the budget's spending counts them). Rows without a category are summed under the empty id:
// the report's row of spending without a category.
constexpr const char* kCategoryRow = "R.kind NOT IN ('adjustment', 'split_parent')";
constexpr const char* kCategory = "COALESCE(R.category_id, '')";
constexpr const char* kTransfer = "(R.transfer_id IS NOT NULL)";
constexpr const char* kIncome = "CASE WHEN R.amount < 0 THEN 0 ELSE R.amount END";
constexpr const char* kSpend = "CASE WHEN R.amount < 0 THEN R.amount ELSE 0 END";

constexpr const char* kTables =
    "CREATE TABLE IF NOT EXISTS account_month_totals ("
    "account_id TEXT NOT NULL, month TEXT NOT NULL, workspace_id TEXT NOT NULL, "
    "row_count INTEGER NOT NULL, balance_change REAL NOT NULL, outflow REAL NOT NULL, "
    "inflow REAL NOT NULL, PRIMARY KEY (account_id, month, workspace_id)) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS category_month_totals ("
    "workspace_id TEXT NOT NULL, transfer INTEGER NOT NULL, category_id TEXT NOT NULL, "
    "account_id TEXT NOT NULL, month TEXT NOT NULL, income REAL NOT NULL, "
    "spend REAL NOT NULL, row_count INTEGER NOT NULL, "
    "PRIMARY KEY (workspace_id, transfer, category_id, account_id, month)) WITHOUT ROWID;";

// Where the rows added to the totals come from: the one row of a trigger, or every row of a
// FROM and WHERE clause (which names its rows "t."), one group per total.
struct Source {
  std::string from;  // empty for a trigger's row

  [[nodiscard]] bool grouped() const { return !from.empty(); }
  [[nodiscard]] std::string count() const { return grouped() ? "COUNT(*)" : "1"; }
  [[nodiscard]] std::string sum(const char* value) const {
    return grouped() ? std::string("TOTAL(") + value + ")" : value;
  }
  // The rows that pass `test`, grouped by the first `keys` columns.
  [[nodiscard]] std::string rows(const char* test, const char* keys) const {
    return grouped() ? from + " AND (" + test + ") GROUP BY " + keys : std::string("WHERE ") + test;
  }
};

// Adds rows to their account totals; written for rows named "R.".
std::string addToAccountTotals(const Source& source) {
  return std::string(
             "INSERT INTO account_month_totals (account_id, month, workspace_id, "
             "row_count, balance_change, outflow, inflow) SELECT R.account_id, ") +
         kMonth + ", R.workspace_id, " + source.count() + ", " + source.sum(kBalanceChange) + ", " +
         source.sum(kOutflow) + ", " + source.sum(kInflow) + " " + source.rows("true", "1, 2, 3") +
         " ON CONFLICT (account_id, month, workspace_id) DO UPDATE SET "
         "row_count = row_count + excluded.row_count, "
         "balance_change = balance_change + excluded.balance_change, "
         "outflow = outflow + excluded.outflow, inflow = inflow + excluded.inflow";
}

// Adds rows to their category totals; written for rows named "R.".
std::string addToCategoryTotals(const Source& source) {
  return std::string(
             "INSERT INTO category_month_totals (workspace_id, month, category_id, account_id, "
             "transfer, income, spend, row_count) SELECT R.workspace_id, ") +
         kMonth + ", " + kCategory + ", R.account_id, " + kTransfer + ", " + source.sum(kIncome) +
         ", " + source.sum(kSpend) + ", " + source.count() + " " +
         source.rows(kCategoryRow, "1, 2, 3, 4, 5") +
         " ON CONFLICT (workspace_id, transfer, category_id, account_id, month) DO UPDATE SET "
         "income = income + excluded.income, spend = spend + excluded.spend, "
         "row_count = row_count + excluded.row_count";
}

// Adds the trigger's row to its totals.
std::string addRow() {
  return addToAccountTotals({}) + ";" + addToCategoryTotals({}) + ";";
}

// Adds every row of `from` to the totals, one statement per table. `from` reads the table NOT
// INDEXED, in rowid order: the planner otherwise walks a whole index and looks up every row.
Result<void> addRows(DBTX& db, const std::string& from, const Args& args) {
  for (const std::string& statement : {addToAccountTotals({from}), addToCategoryTotals({from})}) {
    if (auto done = db.exec(forRow(statement, "t."), args); !done) {
      return done.error();
    }
  }
  return {};
}

// Takes the row out of its totals; a total left without rows goes, so no rounding residue
// outlives its rows.
std::string removeRow() {
  const std::string accountKey = std::string("account_id = R.account_id AND month = ") + kMonth +
                                 " AND workspace_id = R.workspace_id";
  const std::string categoryKey = std::string("workspace_id = R.workspace_id AND month = ") +
                                  kMonth + " AND category_id = " + kCategory +
                                  " AND account_id = R.account_id AND transfer = " + kTransfer;
  return "UPDATE account_month_totals SET row_count = row_count - 1, balance_change = "
         "balance_change - (" +
         std::string(kBalanceChange) + "), outflow = outflow - (" + kOutflow +
         "), inflow = inflow - (" + kInflow + ") WHERE " + accountKey +
         ";DELETE FROM account_month_totals WHERE " + accountKey +
         " AND row_count <= 0;"
         "UPDATE category_month_totals SET income = income - (" +
         kIncome + "), spend = spend - (" + kSpend + "), row_count = row_count - 1 WHERE " +
         categoryKey + " AND " + kCategoryRow + ";DELETE FROM category_month_totals WHERE " +
         categoryKey + " AND row_count <= 0;";
}

std::vector<std::string> triggers() {
  return {monthTotalsInsertTrigger(),
          "CREATE TRIGGER month_totals_delete AFTER DELETE ON transactions BEGIN " +
              forRow(removeRow(), "old.") + " END",
          // Only the columns the totals read; a reviewed mark or a new description costs nothing.
          "CREATE TRIGGER month_totals_update AFTER UPDATE OF account_id, workspace_id, date, "
          "amount, kind, category_id, transfer_id ON transactions BEGIN " +
              forRow(removeRow(), "old.") + forRow(addRow(), "new.") + " END"};
}

Result<bool> tableExists(DBTX& db, const char* name) {
  auto found =
      scalarInt(db, "SELECT COUNT(*) FROM sqlite_schema WHERE type = 'table' AND name = ?", {name});
  if (!found) {
    return found.error();
  }
  return *found > 0;
}

}  // namespace

std::string monthTotalsInsertTrigger() {
  return "CREATE TRIGGER month_totals_insert AFTER INSERT ON transactions BEGIN " +
         forRow(addRow(), "new.") + " END";
}

Result<bool> ensureMonthTotals(Database& db) {
  auto existed = tableExists(db, "account_month_totals");
  if (!existed) {
    return existed.error();
  }
  auto categoriesExisted = tableExists(db, "category_month_totals");
  if (!categoriesExisted) {
    return categoriesExisted.error();
  }
  if (auto created = db.execScript(kTables); !created) {
    return created.error().wrap("create month totals");
  }
  auto newTriggers = ensureTriggers(db, triggers());
  if (!newTriggers) {
    return newTriggers.error().wrap("create month totals");
  }
  // Totals kept by an earlier build's triggers follow its rules (or none, where it had none).
  return !*existed || !*categoriesExisted || *newTriggers;
}

Result<void> rebuildMonthTotals(DBTX& db) {
  for (const char* table : {"account_month_totals", "category_month_totals"}) {
    if (auto done = db.exec(std::string("DELETE FROM ") + table); !done) {
      return done.error().wrap("rebuild month totals");
    }
  }
  if (auto added = addRows(db, "FROM transactions t NOT INDEXED WHERE true", {}); !added) {
    return added.error().wrap("rebuild month totals");
  }
  return {};
}

Result<void> addMonthTotalsAfter(DBTX& db, int64_t lastRowBefore) {
  if (auto added =
          addRows(db, "FROM transactions t NOT INDEXED WHERE t.rowid > ?", {lastRowBefore});
      !added) {
    return added.error().wrap("add rows to month totals");
  }
  return {};
}

Result<bool> monthTotalsAgree(DBTX& db) {
  // One pass over idx_tx_account_date_amount, which holds the kind and amount of every row.
  auto row = db.queryRow(
      "SELECT (SELECT COUNT(*) FROM transactions), "
      "(SELECT TOTAL(CASE WHEN kind != 'split_parent' THEN amount END) FROM transactions), "
      "(SELECT TOTAL(row_count) FROM account_month_totals), "
      "(SELECT TOTAL(balance_change) FROM account_month_totals)");
  if (!row) {
    return row.error().wrap("check month totals");
  }
  // The sums add the same amounts in another order: they may differ in the last bits.
  constexpr double kRounding = 0.01;
  return row->integer(0) == row->integer(2) && std::abs(row->real(1) - row->real(3)) < kRounding;
}

}  // namespace fernbook::db
