// Import batches: every commit of a statement into an account, kept in statement_imports with
// the file's name and the counts, and the rows it inserted, which name it in import_id (set by
// their insert). Taking a batch back removes its rows set-wise; a row the user has edited since
// (edited_at) stays unless it is asked for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/dbtx.h"
#include "model/records.h"

namespace fernbook::repo {

struct ImportBatch {
  std::string ID;
  std::string AccountId;
  std::string FileName;    // the file's last path segment
  std::string FileFormat;  // "csv", "ofx", "qif", "camt053"
  std::string ImportedAt;  // the database's UTC time, "YYYY-MM-DD HH:MM:SS"
  int64_t Inserted = 0;
  int64_t Skipped = 0;
  int64_t Failed = 0;
  std::optional<std::string> UndoneAt;
  int64_t Remaining = 0;  // the batch's top-level rows still in the ledger
};
inline auto recordFields(std::type_identity<ImportBatch>) {
  using B = ImportBatch;
  return std::tuple{
      model::Doc{"One commit of a statement into an account."},
      model::Field{"id", &B::ID},
      model::Field{"account_id", &B::AccountId},
      model::Field{"file_name", &B::FileName},
      model::Field{"file_format", &B::FileFormat},
      model::Field{"imported_at", &B::ImportedAt}.doc("UTC, \"YYYY-MM-DD HH:MM:SS\"."),
      model::Field{"inserted", &B::Inserted},
      model::Field{"skipped", &B::Skipped},
      model::Field{"failed", &B::Failed},
      model::Field{"undone_at", &B::UndoneAt}.doc("Set once the import was taken back."),
      model::Field{"remaining", &B::Remaining}.doc("Its rows still in the ledger.")};
}

// A row of a batch that the user changed after the import.
struct EditedImportRow {
  std::string ID;
  std::string Date;
  double Amount = 0;
  std::string Description;
  std::optional<std::string> Party;
  std::string EditedAt;
  bool Transfer = false;  // a leg of a transfer (or a split with one among its parts)
  bool Split = false;
};
inline auto recordFields(std::type_identity<EditedImportRow>) {
  using R = EditedImportRow;
  return std::tuple{
      model::Field{"id", &R::ID},
      model::Field{"date", &R::Date},
      model::Field{"amount", &R::Amount},
      model::Field{"description", &R::Description},
      model::Field{"party", &R::Party},
      model::Field{"edited_at", &R::EditedAt},
      model::Field{"transfer", &R::Transfer}.doc("It or one of its parts is a transfer leg."),
      model::Field{"split", &R::Split}};
}

struct BatchRecord {
  std::string ID;
  std::string AccountId;
  std::string FileFormat;
  std::string FileName;
  int64_t Inserted = 0;
  int64_t Skipped = 0;
  int64_t Failed = 0;
};

class ImportBatches {
 public:
  explicit ImportBatches(db::DBTX& db) : db_(db) {}

  // Writes the batch, or completes the record a statement in the banks' own formats already
  // wrote under this id with the file's name and the counts.
  Result<void> record(const BatchRecord& batch);
  // The account's batches, newest first.
  Result<std::vector<ImportBatch>> listByAccount(const std::string& accountId);
  Result<ImportBatch> get(const std::string& batchId);
  // The ids of the batch's top-level rows still in the ledger, in the order they were written.
  Result<std::vector<std::string>> rowIds(const std::string& batchId);
  // The batch's top-level rows that the user edited (they or one of their parts).
  Result<std::vector<EditedImportRow>> editedRows(const std::string& batchId);

  // ---- taking a batch back (inside one database transaction) ----
  // Clears the transfer id of every row outside `rowIds` and their parts that shares a transfer
  // with one of them; returns how many.
  Result<int64_t> unlinkCounterparts(const std::vector<std::string>& rowIds);
  // Deletes the rows; their parts go by cascade. Returns how many top-level rows went.
  Result<int64_t> removeRows(const std::vector<std::string>& rowIds);
  Result<void> markUndone(const std::string& batchId);

 private:
  db::DBTX& db_;
};

}  // namespace fernbook::repo
