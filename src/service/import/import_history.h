// The bound service `ImportHistory`: an account's imports, and taking one back. Undoing an
// import removes the rows it inserted in one database transaction; rows the user edited since
// stay unless named, and a transfer made from a removed row is unlinked first, so that its
// other leg stays in its account as an ordinary row.
#pragma once

#include <string>
#include <vector>

#include "bind/registry.h"
#include "db/database.h"
#include "repo/import_batches.h"
#include "service/context.h"

namespace fernbook::service {

struct UndoImportInput {
  std::string ImportId;
  // Rows the user edited since the import that are to go too; the others edited stay.
  std::vector<std::string> AlsoRemove;
};
inline auto recordFields(std::type_identity<UndoImportInput>) {
  return std::tuple{model::Field{"import_id", &UndoImportInput::ImportId},
                    model::Field{"also_remove", &UndoImportInput::AlsoRemove}.doc(
                        "Edited rows to remove as well; every other edited row is kept.")};
}

struct UndoImportResult {
  int64_t Removed = 0;   // top-level rows; their split parts went with them
  int64_t Kept = 0;      // edited rows left in the ledger
  int64_t Unlinked = 0;  // rows of other accounts that stopped being a transfer leg
};
inline auto recordFields(std::type_identity<UndoImportResult>) {
  return std::tuple{model::Field{"removed", &UndoImportResult::Removed},
                    model::Field{"kept", &UndoImportResult::Kept},
                    model::Field{"unlinked", &UndoImportResult::Unlinked}.doc(
                        "Other accounts' rows that are ordinary rows again.")};
}

inline constexpr const char* kAlreadyUndoneMessage = "this import has already been undone";

class ImportHistory {
 public:
  ImportHistory(db::Database& db, Env env) : db_(db), env_(std::move(env)) {}

  void registerOperations(bind::Registry& registry);

  // The account's imports, newest first.
  Result<std::vector<repo::ImportBatch>> list(const std::string& accountId);
  // The import's rows that the user changed after it, which an undo keeps unless named.
  Result<std::vector<repo::EditedImportRow>> editedRows(const std::string& importId);
  Result<UndoImportResult> undo(const UndoImportInput& input);

 private:
  db::Database& db_;
  Env env_;
};

}  // namespace fernbook::service
