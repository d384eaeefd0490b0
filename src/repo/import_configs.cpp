/*
 * Keeps one statement mapping per account: the file format, how dates and numbers are written,
 * where the rows start and which column holds what. get() reads the mapping and upsert() writes it
 * whole. Both list the same sixteen columns in the same order, so a new field has to go into every
 * list here, and into the read indexes, at the same position.
 */
#include "repo/import_configs.h"

namespace fernbook::repo {

Result<std::optional<model::ImportConfig>> ImportConfigs::get(const std::string& accountId) {
  auto row = db_.queryRow(
      "SELECT account_id, file_format, delimiter, date_format, number_format, header_row, "
      "start_at_row, col_date, col_description, col_expense, col_income, col_amount, col_party, "
      "sign_convention, col_direction, col_fee FROM import_configs WHERE account_id = ?",
      {accountId});
  if (!row) {
    // An account without a saved mapping is a normal case, so NotFound becomes an empty optional;
    // other errors are passed on.
    if (row.error().kind() == apperror::Kind::NotFound) {
      return std::optional<model::ImportConfig>();
    }
    return row.error();
  }
  model::ImportConfig c;
  c.AccountId = row->text(0);
  c.FileFormat = row->text(1);
  c.Delimiter = row->text(2);
  c.DateFormat = row->text(3);
  c.NumberFormat = row->text(4);
  c.HeaderRow = row->integer(5);
  c.StartAtRow = row->integer(6);
  c.ColDate = row->integer(7);
  c.ColDescription = row->integer(8);
  // These columns may be null, and the optional keeps "not set" apart from a number such as 0.
  c.ColExpense = row->optInteger(9);
  c.ColIncome = row->optInteger(10);
  c.ColAmount = row->optInteger(11);
  c.ColParty = row->optInteger(12);
  c.SignConvention = row->text(13);
  c.ColDirection = row->optInteger(14);
  c.ColFee = row->optInteger(15);
  return std::optional<model::ImportConfig>(std::move(c));
}

// A conflict on account_id overwrites every other column, so an optional left empty in c clears
// the stored value; callers pass the full mapping, not just the changes. The values are bound by
// position and must keep the order of the column list.
Result<void> ImportConfigs::upsert(const model::ImportConfig& c) {
  return db::asStatus(
      db_.exec("INSERT INTO import_configs (account_id, file_format, delimiter, date_format, "
               "number_format, header_row, start_at_row, col_date, col_description, col_expense, "
               "col_income, col_amount, col_party, sign_convention, col_direction, col_fee) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
               "ON CONFLICT(account_id) DO UPDATE SET file_format = excluded.file_format, "
               "delimiter = excluded.delimiter, date_format = excluded.date_format, "
               "number_format = excluded.number_format, header_row = excluded.header_row, "
               "start_at_row = excluded.start_at_row, col_date = excluded.col_date, "
               "col_description = excluded.col_description, col_expense = excluded.col_expense, "
               "col_income = excluded.col_income, col_amount = excluded.col_amount, "
               "col_party = excluded.col_party, sign_convention = excluded.sign_convention, "
               "col_direction = excluded.col_direction, col_fee = excluded.col_fee",
               {c.AccountId, c.FileFormat, c.Delimiter, c.DateFormat, c.NumberFormat, c.HeaderRow,
                c.StartAtRow, c.ColDate, c.ColDescription, c.ColExpense, c.ColIncome, c.ColAmount,
                c.ColParty, c.SignConvention, c.ColDirection, c.ColFee}));
}

}  // namespace fernbook::repo
