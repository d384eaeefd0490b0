/*
 * Stores one row per statement import and finds the account id that an account's earlier files
 * last named.
 */
#include "repo/statement_imports.h"

namespace fernbook::repo {

Result<void> StatementImports::insert(const StatementImport& i) {
  // The column list leaves out imported_at, so the table itself has to supply the time
  // lastStatementAccount sorts by.
  return db::asStatus(db_.exec(
      "INSERT INTO statement_imports (id, account_id, file_format, statement_account, currency, "
      "period_start, period_end, closing_balance, closing_date, inserted, skipped, failed) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {i.ID, i.AccountId, i.FileFormat, i.StatementAccount, i.Currency, i.PeriodStart, i.PeriodEnd,
       i.ClosingBalance, i.ClosingDate, i.Inserted, i.Skipped, i.Failed}));
}

// Imports that named no account are passed over: after one naming "A" and a later one naming none,
// the result is still "A".
Result<std::optional<std::string>> StatementImports::lastStatementAccount(
    const std::string& accountId, const std::string& fileFormat) {
  // Imports within one second are told apart by the order they were written in.
  auto row = db_.queryRow(
      "SELECT statement_account FROM statement_imports WHERE account_id = ? AND file_format = ? "
      "AND statement_account != '' ORDER BY imported_at DESC, rowid DESC LIMIT 1",
      {accountId, fileFormat});
  if (!row) {
    // Finding no row is an ordinary answer; other errors are passed on, so a failed read isn't
    // mistaken for it.
    if (row.error().kind() == apperror::Kind::NotFound) {
      return std::optional<std::string>();
    }
    return row.error();
  }
  return std::optional<std::string>(row->text(0));
}

}  // namespace fernbook::repo
