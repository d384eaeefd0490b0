// The bound service `CsvImport`: the per-account import mapping, the file dialog, format
// detection, the preview of a mapping, and the commit of a statement into an account.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "bind/registry.h"
#include "csvimport/date.h"
#include "db/database.h"
#include "model/records.h"
#include "service/context.h"
#include "service/import/import_records.h"
#include "service/import/search_catch_up.h"
#include "service/import/statement_commit.h"

namespace fernbook::service {

class CsvImport {
 public:
  CsvImport(db::Database& db, Env env) : db_(db), env_(std::move(env)) {}

  void registerOperations(bind::Registry& registry);

  // The open-file dialog for a statement file: the chosen path, or "" when cancelled.
  Result<std::string> pickFile();
  // What the file's content is: "ofx", "qif" or "camt053" for the banks' own formats, which
  // need no mapping, else "csv".
  Result<std::string> fileFormat(const std::string& path);
  // The account's saved mapping, or null.
  Result<std::optional<model::ImportConfig>> getConfig(const std::string& accountId);
  // Saves the mapping; an empty number format takes the user's, an empty sign convention
  // "negative_is_expense". Nothing else is checked.
  Result<void> saveConfig(model::ImportConfig config);
  // A mapping proposed from the file, built on the given one; for a statement of the banks'
  // own formats the given one with that format.
  Result<model::ImportConfig> autodetect(const std::string& path,
                                         const model::ImportConfig& config);
  // The mapping tried on the file: its first 100 records as they would be stored, and the
  // counts and totals of an import of the whole file. A statement of the banks' own formats is
  // read by its format instead, and says what it is. Nothing is stored.
  Result<ImportPreview> preview(const std::string& accountId, const std::string& path,
                                const model::ImportConfig& config);
  // The file's data rows into the account, in one database transaction: a CSV file's with the
  // account's saved mapping, a statement of the banks' own formats by its format (refused in
  // another currency than the account's). Emits "import:progress" while it works.
  Result<CommitResult> commit(const std::string& accountId, const std::string& path);

 private:
  Result<ImportPreview> previewStatement(const std::string& accountId, std::string_view bytes);
  Result<CommitResult> commitStatement(const std::string& accountId, const std::string& path,
                                       std::string_view bytes);

  // Writes an import's rows inside the commit's transaction, with its creation time.
  using RowsWriter = std::function<CommitOutcome(db::DBTX&, const std::string& createdAt,
                                                 CommitSuggestions&, const CommitProgress&)>;
  // What a commit keeps of itself: its batch, which the rows it inserts name.
  struct Batch {
    std::string id;
    std::string format;  // "csv", "ofx", "qif", "camt053"
    std::string path;
  };
  // The commit around the writer: one transaction, the derived data kept in bulk, progress
  // events, the import's batch with its rows tagged, and the search entries of a long import
  // left until after it. `rows` is how many the writer may insert.
  Result<CommitResult> commitRows(const model::Account& account, size_t rows, const Batch& batch,
                                  const RowsWriter& write);

  // Two-digit years in date cells are read around today's date.
  [[nodiscard]] csvimport::TwoDigitYears twoDigitYears() const {
    return csvimport::TwoDigitYears::asOf(env_.today());
  }

  db::Database& db_;
  Env env_;
  SearchIndexCatchUp searchCatchUp_{db_};
};

}  // namespace fernbook::service
