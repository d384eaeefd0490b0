// What the statement import's preview and commit answer the page.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/records.h"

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
  std::string Error;  // the row's message; the key is left out when empty
  // What the row stores; unset for a failing or blank row (the key is then left out).
  std::optional<StoredRow> Stored;
  bool Duplicate = false;  // already in the account, so skipped; the key only when true
};
inline model::Json encodeRecord(const ImportRowStatus& s) {
  model::Json out{{"ok", s.Ok}};
  if (!s.Error.empty()) {
    out["error"] = s.Error;
  }
  if (s.Stored) {
    out["stored"] = model::Codec<StoredRow>::encode(*s.Stored);
  }
  if (s.Duplicate) {
    out["duplicate"] = true;
  }
  return out;
}
inline void decodeRecord(const model::Json& j, ImportRowStatus& s) {
  model::field(j, "ok", s.Ok);
  model::field(j, "error", s.Error);
  model::field(j, "stored", s.Stored);
  model::field(j, "duplicate", s.Duplicate);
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
  return std::tuple{model::Field{"to_import", &ImportSummary::ToImport},
                    model::Field{"duplicates", &ImportSummary::Duplicates},
                    model::Field{"failed", &ImportSummary::Failed},
                    model::Field{"money_in_count", &ImportSummary::MoneyInCount},
                    model::Field{"money_in_total", &ImportSummary::MoneyInTotal},
                    model::Field{"money_out_count", &ImportSummary::MoneyOutCount},
                    model::Field{"money_out_total", &ImportSummary::MoneyOutTotal}};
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
  return std::tuple{model::Field{"format", &StatementDetails::Format},
                    model::Field{"account_id", &StatementDetails::AccountId},
                    model::Field{"currency", &StatementDetails::Currency},
                    model::Field{"period_start", &StatementDetails::PeriodStart},
                    model::Field{"period_end", &StatementDetails::PeriodEnd},
                    model::Field{"closing_balance", &StatementDetails::ClosingBalance},
                    model::Field{"closing_date", &StatementDetails::ClosingDate},
                    model::Field{"rows", &StatementDetails::Rows},
                    model::Field{"previous_account_id", &StatementDetails::PreviousAccountId}};
}

struct ImportPreview {
  std::vector<std::string> Headers;            // sent as an empty list when the file has no header
  std::vector<std::vector<std::string>> Rows;  // the data rows among the first 100 records
  std::map<std::string, int64_t> Mapping;      // field name to column number
  std::vector<ImportRowStatus> RowStatuses;    // one per row, in the same order
  ImportSummary Summary;                       // the whole file
  // Set for a statement in one of the banks' own formats, which has no cells and no mapping:
  // its rows are empty and its statuses are its first 100 entries.
  std::optional<StatementDetails> Statement;
};
inline model::Json encodeRecord(const ImportPreview& p) {
  using model::Codec;
  return model::Json{{"headers", p.Headers},
                     {"rows", Codec<std::vector<std::vector<std::string>>>::encode(p.Rows)},
                     {"mapping", Codec<std::map<std::string, int64_t>>::encode(p.Mapping)},
                     {"row_statuses", Codec<std::vector<ImportRowStatus>>::encode(p.RowStatuses)},
                     {"summary", Codec<ImportSummary>::encode(p.Summary)},
                     {"statement", Codec<std::optional<StatementDetails>>::encode(p.Statement)}};
}
inline void decodeRecord(const model::Json& j, ImportPreview& p) {
  model::field(j, "headers", p.Headers);
  model::field(j, "rows", p.Rows);
  model::field(j, "mapping", p.Mapping);
  model::field(j, "row_statuses", p.RowStatuses);
  model::field(j, "summary", p.Summary);
  model::field(j, "statement", p.Statement);
}

struct ImportRowError {
  int64_t Row = 0;  // the line of the file on which the record begins
  std::string Reason;
  std::string Cells;  // the record summarised
};
inline auto recordFields(std::type_identity<ImportRowError>) {
  return std::tuple{model::Field{"row", &ImportRowError::Row},
                    model::Field{"reason", &ImportRowError::Reason},
                    model::Field{"cells", &ImportRowError::Cells}};
}

struct CommitResult {
  int64_t Inserted = 0;
  int64_t Skipped = 0;
  int64_t Failed = 0;                  // every failed row, also beyond the listed ones
  std::vector<ImportRowError> Errors;  // the first 100 failed rows
};
inline auto recordFields(std::type_identity<CommitResult>) {
  return std::tuple{model::Field{"inserted", &CommitResult::Inserted},
                    model::Field{"skipped", &CommitResult::Skipped},
                    model::Field{"failed", &CommitResult::Failed},
                    model::Field{"errors", &CommitResult::Errors}};
}

}  // namespace fernbook::service
