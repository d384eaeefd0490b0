// The bound service `CsvImport`: the per-account import mapping, the file dialog, format
// detection, the preview of a mapping, and the commit of a statement into an account.
#pragma once

#include <optional>
#include <string>

#include "bind/registry.h"
#include "csvimport/date.h"
#include "db/database.h"
#include "model/records.h"
#include "service/context.h"
#include "service/import/import_records.h"
#include "service/import/search_catch_up.h"

namespace fernbook::service {

class CsvImport {
 public:
  CsvImport(db::Database& db, Env env) : db_(db), env_(std::move(env)) {}

  void registerOperations(bind::Registry& registry);

  // The open-file dialog for a statement file: the chosen path, or "" when cancelled.
  Result<std::string> pickFile();
  // The account's saved mapping, or null.
  Result<std::optional<model::ImportConfig>> getConfig(const std::string& accountId);
  // Saves the mapping; an empty number format takes the user's, an empty sign convention
  // "negative_is_expense". Nothing else is checked.
  Result<void> saveConfig(model::ImportConfig config);
  // A mapping proposed from the file, built on the given one.
  Result<model::ImportConfig> autodetect(const std::string& path,
                                         const model::ImportConfig& config);
  // The mapping tried on the file: its first 100 records as they would be stored, and the
  // counts and totals of an import of the whole file. Nothing is stored.
  Result<ImportPreview> preview(const std::string& accountId, const std::string& path,
                                const model::ImportConfig& config);
  // The file's data rows into the account with its saved mapping, in one database transaction.
  // Emits "import:progress" while it works.
  Result<CommitResult> commit(const std::string& accountId, const std::string& path);

 private:
  // Two-digit years in date cells are read around today's date.
  [[nodiscard]] csvimport::TwoDigitYears twoDigitYears() const {
    return csvimport::TwoDigitYears::asOf(env_.today());
  }

  db::Database& db_;
  Env env_;
  SearchIndexCatchUp searchCatchUp_{db_};
};

}  // namespace fernbook::service
