/*
 * Reads and writes account rows through the database handle the repository was given. The readers
 * differ in one SQL expression: get() and listByProfile() hand the summing subquery to getOne()
 * and listWith(), while getStored() and listStoredByProfile() hand over a literal 0.
 * selectAccounts() puts that expression among the columns, and readAccount() picks the result up
 * by position.
 */
#include "repo/accounts.h"

namespace fernbook::repo {
namespace {

// The columns readAccount reads, with `balance` as the seventh.
std::string selectAccounts(const char* balance) {
  // `balance` becomes part of the SQL text instead of being bound, so it must be a constant from
  // this file; ids go through placeholders. The trailing space lets callers append their WHERE.
  return std::string(
             "SELECT a.id, a.workspace_id, a.name, a.type, a.currency, "
             "a.starting_balance, ") +
         balance + ", a.sort_order, a.archived FROM accounts a ";
}

// The balance adds up the account's month totals (db/month_totals.h): a few hundred rows
// instead of every transaction.
constexpr const char* kDerivedBalance =
    "a.starting_balance + COALESCE((SELECT SUM(m.balance_change) FROM account_month_totals m "
    "WHERE m.account_id = a.id), 0)";

// The indexes follow the column order in selectAccounts(), so a column added there in the middle
// shifts the ones after it here.
model::Account readAccount(const db::Rows& r) {
  model::Account a;
  a.ID = r.text(0);
  a.ProfileId = r.text(1);
  a.Name = r.text(2);
  a.Type = r.text(3);
  a.Currency = r.text(4);
  a.StartingBalance = r.real(5);
  a.Balance = r.real(6);
  a.SortOrder = r.integer(7);
  a.Archived = r.boolean(8);
  return a;
}

}  // namespace

Result<void> Accounts::insert(const model::Account& a) {
  return db::asStatus(
      db_.exec("INSERT INTO accounts (id, workspace_id, name, type, currency, starting_balance, "
               "sort_order) VALUES (?, ?, ?, ?, ?, ?, ?)",
               {a.ID, a.ProfileId, a.Name, a.Type, a.Currency, a.StartingBalance, a.SortOrder}));
}

Result<void> Accounts::update(const model::Account& a) {
  return db::asStatus(
      db_.exec("UPDATE accounts SET name = ?, type = ?, currency = ?, starting_balance = ?, "
               "sort_order = ? WHERE id = ?",
               {a.Name, a.Type, a.Currency, a.StartingBalance, a.SortOrder, a.ID}));
}

// A starting balance of 100 with month changes of -30 and 50 reads as 120. Without month rows the
// SUM is NULL, which COALESCE turns into 0, leaving the starting balance.
Result<model::Account> Accounts::get(const std::string& id) {
  return getOne(kDerivedBalance, id);
}

// The literal fills the balance column, so readAccount() works unchanged and account_month_totals
// is not touched.
Result<model::Account> Accounts::getStored(const std::string& id) {
  return getOne("0", id);
}

Result<model::Account> Accounts::getOne(const char* balance, const std::string& id) {
  auto row = db_.queryRow(selectAccounts(balance) + "WHERE a.id = ?", {id});
  if (!row) {
    return row.error();
  }
  return readAccount(*row);
}

Result<std::vector<model::Account>> Accounts::listByProfile(const std::string& profileId) {
  return listWith(kDerivedBalance, profileId);
}

Result<std::vector<model::Account>> Accounts::listStoredByProfile(const std::string& profileId) {
  return listWith("0", profileId);
}

Result<std::vector<model::Account>> Accounts::listWith(const char* balance,
                                                       const std::string& profileId) {
  return db::collect<model::Account>(
      db_.query(
          selectAccounts(balance) + "WHERE a.workspace_id = ? ORDER BY a.sort_order, a.created_at",
          {profileId}),
      readAccount);
}

// The flag has its own statement because update() leaves it alone.
Result<void> Accounts::setArchived(const std::string& id, bool archived) {
  return db::asStatus(db_.exec("UPDATE accounts SET archived = ? WHERE id = ?", {archived, id}));
}

Result<void> Accounts::remove(const std::string& id) {
  return db::asStatus(db_.exec("DELETE FROM accounts WHERE id = ?", {id}));
}

}  // namespace fernbook::repo
