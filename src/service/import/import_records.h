// What the statement import's preview and commit answer the page.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/records.h"
#include "statements/format.h"

namespace fernbook::service {

// A row as it would be stored: its amount signed as in the ledger (money out negative) in the
// account's currency.
struct StoredRow {
  std::string Date;
  std::string Description;
  std::optional<std::string> Party;
  double Amount = 0;
};
inline auto recordFields(std::type_identity<StoredRow>) {
  return std::tuple{
      model::Field{"date", &StoredRow::Date}, model::Field{"description", &StoredRow::Description},
      model::Field{"party", &StoredRow::Party}, model::Field{"amount", &StoredRow::Amount}};
}

struct ImportRowStatus {
  bool Ok = false;
  std::string Error;  // the row's message
  // What the row stores; unset for a failing or blank row.
  std::optional<StoredRow> Stored;
  bool Duplicate = false;  // already in the account, so skipped
};
inline auto recordFields(std::type_identity<ImportRowStatus>) {
  return std::tuple{model::Field{"ok", &ImportRowStatus::Ok},
                    model::Field{"error", &ImportRowStatus::Error}.leftOutWhenEmpty().doc(
                        "Only on rows that did not parse."),
                    model::Field{"stored", &ImportRowStatus::Stored}.leftOutWhenEmpty().doc(
                        "What the row stores; absent for a failing or blank row."),
                    model::Field{"duplicate", &ImportRowStatus::Duplicate}.leftOutWhenEmpty().doc(
                        "Already in the account, so skipped; only when true.")};
}

// Over every data row of the file: what an import would store, skip and fail.
struct ImportSummary {
  int64_t ToImport = 0;    // rows that would be stored
  int64_t Duplicates = 0;  // rows already in the account
  int64_t Failed = 0;      // rows that cannot be read
  int64_t MoneyInCount = 0;
  double MoneyInTotal = 0;
  int64_t MoneyOutCount = 0;
  double MoneyOutTotal = 0;  // negative, as stored
};
inline auto recordFields(std::type_identity<ImportSummary>) {
  return std::tuple{
      model::Doc{"Over every data row of the file: what an import would store, "
                 "skip and fail."},
      model::Field{"to_import", &ImportSummary::ToImport},
      model::Field{"duplicates", &ImportSummary::Duplicates},
      model::Field{"failed", &ImportSummary::Failed},
      model::Field{"money_in_count", &ImportSummary::MoneyInCount},
      model::Field{"money_in_total", &ImportSummary::MoneyInTotal},
      model::Field{"money_out_count", &ImportSummary::MoneyOutCount},
      model::Field{"money_out_total", &ImportSummary::MoneyOutTotal}.doc("Negative, as stored.")};
}

// What a statement in one of the banks' own formats says of itself, shown instead of a mapping.
struct StatementDetails {
  std::string Format;     // "ofx", "qif", "camt053"
  std::string AccountId;  // the account id the file names; empty when it names none
  std::string Currency;   // empty when the file states none
  std::string PeriodStart;
  std::string PeriodEnd;
  std::optional<double> ClosingBalance;
  std::optional<std::string> ClosingDate;
  int64_t Rows = 0;  // the entries the file holds that can be read
  // For OFX and CAMT.053, the account id named by the latest import of the format into the
  // account; null when none named one, and for QIF (whose names are a program's, not a bank's).
  std::optional<std::string> PreviousAccountId;
};
inline auto recordFields(std::type_identity<StatementDetails>) {
  using S = StatementDetails;
  return std::tuple{
      model::Doc{"What a statement in one of the banks' own formats says of itself."},
      model::Field{"format", &S::Format}.oneOf("StatementFormat", statements::kFormatNames),
      model::Field{"account_id", &S::AccountId}.doc(
          "The account id the file names; empty when it names none."),
      model::Field{"currency", &S::Currency}.doc("Empty when the file states none."),
      model::Field{"period_start", &S::PeriodStart},
      model::Field{"period_end", &S::PeriodEnd},
      model::Field{"closing_balance", &S::ClosingBalance},
      model::Field{"closing_date", &S::ClosingDate},
      model::Field{"rows", &S::Rows}.doc("The entries the file holds that can be read."),
      model::Field{"previous_account_id", &S::PreviousAccountId}.doc(
          "The account id of the latest import of this format into the account; null when none "
          "named one, and always for QIF.")};
}

struct ImportPreview {
  std::vector<std::string> Headers;
  std::vector<std::vector<std::string>> Rows;
  std::map<std::string, int64_t> Mapping;
  std::vector<ImportRowStatus> RowStatuses;
  ImportSummary Summary;
  // Set for a statement in one of the banks' own formats, which has no cells and no mapping.
  std::optional<StatementDetails> Statement;
};
inline auto recordFields(std::type_identity<ImportPreview>) {
  using P = ImportPreview;
  return std::tuple{
      model::Doc{"A mapping tried on a file; nothing stored."},
      model::Field{"headers", &P::Headers}.listedWhenEmpty().doc(
          "Empty when the file has no header."),
      model::Field{"rows", &P::Rows}.doc("The data rows among the first 100 records."),
      model::Field{"mapping", &P::Mapping}.doc("Field name to column number."),
      model::Field{"row_statuses", &P::RowStatuses}.doc("One per row, in the same order."),
      model::Field{"summary", &P::Summary}.doc("The whole file."),
      model::Field{"statement", &P::Statement}.doc(
          "Set for a statement in one of the banks' own formats: what it says of itself. Its "
          "rows and mapping are then empty and its statuses are its first 100 entries.")};
}

struct ImportRowError {
  int64_t Row = 0;
  std::string Reason;
  std::string Cells;
};
inline auto recordFields(std::type_identity<ImportRowError>) {
  return std::tuple{model::Field{"row", &ImportRowError::Row}.doc(
                        "The line of the file on which the record begins."),
                    model::Field{"reason", &ImportRowError::Reason},
                    model::Field{"cells", &ImportRowError::Cells}.doc("The record summarised.")};
}

struct CommitResult {
  int64_t Inserted = 0;
  int64_t Skipped = 0;
  int64_t Failed = 0;
  std::vector<ImportRowError> Errors;
  std::string ImportId;  // the batch, empty when nothing was committed
};
inline auto recordFields(std::type_identity<CommitResult>) {
  return std::tuple{model::Field{"inserted", &CommitResult::Inserted},
                    model::Field{"skipped", &CommitResult::Skipped},
                    model::Field{"failed", &CommitResult::Failed}.doc(
                        "Every failed row, also beyond the listed ones."),
                    model::Field{"errors", &CommitResult::Errors}.doc("The first 100 failed rows."),
                    model::Field{"import_id", &CommitResult::ImportId}.leftOutWhenEmpty().doc(
                        "The import's batch; absent when nothing was committed.")};
}

}  // namespace fernbook::service
