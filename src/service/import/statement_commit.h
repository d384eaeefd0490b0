// Writing a statement's data rows into an account: rows already in the ledger are skipped, each
// new row gets a category suggested from the profile's history and is stored awaiting review,
// and rows that cannot be read are counted and listed with their line.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "csvimport/date.h"
#include "csvimport/reader.h"
#include "db/dbtx.h"
#include "idgen/idgen.h"
#include "model/records.h"
#include "service/import/import_records.h"
#include "suggestion/history_index.h"

namespace fernbook::service {

// Category suggestion during one commit: asked before each insert, told of each inserted row
// (which becomes history for the rows after it).
class CommitSuggestions {
 public:
  virtual ~CommitSuggestions() = default;
  virtual std::optional<std::string> suggest(const std::string& party,
                                             const std::string& description) = 0;
  virtual void inserted(const model::Transaction& t) = 0;
};

// The suggestion of the transaction repository, with each party's history read once per commit
// and kept in memory with the commit's own rows added: the same answers as asking the
// repository for every row, without reading the history again for every row.
class RememberedSuggestions : public CommitSuggestions {
 public:
  // `createdAt` is the creation time the commit writes on its rows.
  RememberedSuggestions(db::DBTX& q, std::string profileId, std::string createdAt)
      : q_(q), profileId_(std::move(profileId)), createdAt_(std::move(createdAt)) {}

  std::optional<std::string> suggest(const std::string& party,
                                     const std::string& description) override;
  void inserted(const model::Transaction& t) override;

 private:
  db::DBTX& q_;
  std::string profileId_;
  std::string createdAt_;
  // By party as the database compares them (trimmed, ASCII case folded); nothing when reading
  // the history failed, so that the party's rows go uncategorised.
  std::unordered_map<std::string, std::optional<suggestion::HistoryIndex>> histories_;
};

struct StatementRows {
  std::string profileId;
  std::string accountId;
  const model::ImportConfig& config;
  const csvimport::CsvRecords& file;
  csvimport::TwoDigitYears years;  // reads the two-digit years of the date cells
  std::string createdAt;           // written on every inserted row
  std::string importId;            // the import batch, named by every inserted row
  idgen::IdSource newId = idgen::newId;
};

// Told after each data row: rows handled so far and the number of data rows.
using CommitProgress = std::function<void(int64_t done, int64_t total)>;

struct CommitOutcome {
  CommitResult result;
  // The insert failure that stopped the commit; the rows inserted before it stay.
  std::optional<Error> stoppedBy;
};

CommitOutcome commitStatementRows(db::DBTX& q, const StatementRows& rows,
                                  CommitSuggestions& suggestions, const CommitProgress& progress);

}  // namespace fernbook::service
