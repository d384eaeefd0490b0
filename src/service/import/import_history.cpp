/*
 * Lists an account's imports and takes one back. The two queries go straight to the batch
 * repository, while the undo does its reads and writes through one transaction. It first works out
 * which rows go and which edited ones stay, then unlinks, removes and finally marks the batch,
 * leaving at the first step that fails.
 */
#include "service/import/import_history.h"

#include <unordered_set>

namespace fernbook::service {

void ImportHistory::registerOperations(bind::Registry& r) {
  using H = ImportHistory;
  r.add("ImportHistory", "List", this, &H::list, {"accountId"}, bind::reads,
        "The account's imports, newest first.");
  r.add("ImportHistory", "EditedRows", this, &H::editedRows, {"importId"}, bind::reads,
        "The import's rows changed by the user since, which an undo keeps unless named.");
  r.add("ImportHistory", "Undo", this, &H::undo, {"input"},
        bind::writes(bind::Family::Transactions, bind::Family::Imports),
        "Removes the import's rows in one step; transfers made from them are unlinked first.");
}

Result<std::vector<repo::ImportBatch>> ImportHistory::list(const std::string& accountId) {
  return repo::ImportBatches(db_).listByAccount(accountId);
}

Result<std::vector<repo::EditedImportRow>> ImportHistory::editedRows(const std::string& importId) {
  return repo::ImportBatches(db_).editedRows(importId);
}

Result<UndoImportResult> ImportHistory::undo(const UndoImportInput& input) {
  return db::withTransaction(db_, [&](db::Tx& tx) -> Result<UndoImportResult> {
    repo::ImportBatches batches(tx);
    auto batch = batches.get(input.ImportId);
    if (!batch) {
      return batch.error().wrap("read import " + input.ImportId);
    }
    // Checked inside the transaction and before any row is touched, so a repeated undo ends here
    // with a message for the user.
    if (batch->UndoneAt) {
      return Error::makePublic(kAlreadyUndoneMessage);
    }
    auto rows = batches.rowIds(input.ImportId);
    if (!rows) {
      return rows.error().wrap("read the rows of import " + input.ImportId);
    }
    auto edited = batches.editedRows(input.ImportId);
    if (!edited) {
      return edited.error().wrap("read the edited rows of import " + input.ImportId);
    }
    // These ids only lift the protection of edited rows; one that is not among the import's rows
    // removes nothing.
    const std::unordered_set<std::string> alsoRemove(input.AlsoRemove.begin(),
                                                     input.AlsoRemove.end());
    std::unordered_set<std::string> kept;
    for (const auto& row : *edited) {
      if (!alsoRemove.contains(row.ID)) {
        kept.insert(row.ID);
      }
    }
    std::vector<std::string> removing;
    removing.reserve(rows->size());
    for (auto& id : *rows) {
      // With rows a, b, c, of which b and c were edited, and c named in AlsoRemove, b is kept
      // while a and c go.
      if (!kept.contains(id)) {
        removing.push_back(std::move(id));
      }
    }
    UndoImportResult result;
    result.Kept = static_cast<int64_t>(kept.size());
    auto unlinked = batches.unlinkCounterparts(removing);
    if (!unlinked) {
      return unlinked.error().wrap("unlink the transfers of import " + input.ImportId);
    }
    result.Unlinked = *unlinked;
    auto removed = batches.removeRows(removing);
    if (!removed) {
      return removed.error().wrap("remove the rows of import " + input.ImportId);
    }
    result.Removed = *removed;
    // Marked even when edited rows were kept, so those can't be taken out by a second undo of the
    // same import.
    if (auto marked = batches.markUndone(input.ImportId); !marked) {
      return marked.error().wrap("mark import " + input.ImportId + " undone");
    }
    return result;
  });
}

}  // namespace fernbook::service
