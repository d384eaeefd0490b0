/*
 * Takes a statement file from the user's choice to rows in an account, with a preview that stores
 * nothing. Previewing and committing each read the file anew and let its content choose the
 * reader: a recognized bank format goes through previewStatement or commitStatement, all else is
 * read as CSV with a column mapping. The preview uses the mapping it is given, the commit the one
 * saved for the account. Both kinds of commit end in commitRows, which owns the database
 * transaction and calls back a writer for the rows.
 */
#include "service/import/csv_import.h"

#include <chrono>
#include <filesystem>

#include "csvimport/autodetect.h"
#include "csvimport/decode.h"
#include "csvimport/reader.h"
#include "db/database.h"
#include "db/derived_data.h"
#include "db/search_index.h"
#include "model/enums.h"
#include "repo/accounts.h"
#include "repo/import_batches.h"
#include "repo/import_configs.h"
#include "repo/settings.h"
#include "repo/statement_imports.h"
#include "repo/transactions.h"
#include "service/import/bank_format_commit.h"
#include "service/import/bank_format_rows.h"
#include "service/import/duplicate_counts.h"
#include "service/import/import_preview.h"
#include "service/import/statement_commit.h"
#include "statements/format.h"
#include "statements/read_statement.h"

namespace fernbook::service {
namespace {

// Above this many records a commit leaves its rows' search entries until after it.
constexpr size_t kIndexAfterCommitAbove = 1000;

// "import:progress" to the page, at most ten times a second, and always once at the end.
class ProgressEvents {
 public:
  ProgressEvents(Events* events, std::string accountId)
      : events_(events), accountId_(std::move(accountId)) {}

  // A call with done below total is dropped within 100 ms of the last event sent: after one at 0
  // ms, a call at 40 ms is dropped and one at 120 ms goes out. With done equal to total the event
  // is sent whatever the time. Without an event sink nothing happens.
  void operator()(int64_t done, int64_t total) {
    const auto now = std::chrono::steady_clock::now();
    if (events_ == nullptr || (done < total && now - last_ < std::chrono::milliseconds(100))) {
      return;
    }
    last_ = now;
    events_->emit("import:progress",
                  model::Json{{"account_id", accountId_}, {"done", done}, {"total", total}});
  }

 private:
  Events* events_;
  std::string accountId_;
  std::chrono::steady_clock::time_point last_{};
};

// The database's current time in the form of its created_at defaults.
Result<std::string> databaseNow(db::DBTX& q) {
  // SQLite answers in UTC to the second, so imported rows sort and compare with rows that took the
  // column's default.
  auto row = q.queryRow("SELECT datetime('now')");
  if (!row) {
    return row.error();
  }
  return row->text(0);
}

bool setsAnAmountColumn(const model::ImportConfig& config) {
  return config.ColAmount || config.ColExpense || config.ColIncome;
}

// Stands for whatever no bank format claims, both in the answer to the page and in the batch
// record.
constexpr std::string_view kCsvFormat = "csv";

// The import's batch, also for a commit that stopped at a failing row (the rows before it
// stay, and name it).
Result<void> recordBatch(db::DBTX& q, const std::string& accountId, const std::string& batchId,
                         const std::string& format, const std::string& path,
                         const CommitResult& result) {
  repo::BatchRecord record;
  record.ID = batchId;
  record.AccountId = accountId;
  record.FileFormat = format;
  // The folders are dropped: "/tmp/may.csv" is kept as "may.csv".
  record.FileName = std::filesystem::path(path).filename().string();
  record.Inserted = result.Inserted;
  record.Skipped = result.Skipped;
  record.Failed = result.Failed;
  if (auto written = repo::ImportBatches(q).record(record); !written) {
    return written.error().wrap("record the import");
  }
  return {};
}

}  // namespace

// The argument names stand in the order of each method's parameters. SaveConfig and Commit are the
// writes and name the families they change; the others are registered as reads. The registry gets
// this, so the object must live as long as its operations can be called.
void CsvImport::registerOperations(bind::Registry& r) {
  using bind::Family;
  using C = CsvImport;
  r.add("CsvImport", "GetConfig", this, &C::getConfig, {"accountId"}, bind::reads,
        "The account's saved mapping, or null.");
  r.add("CsvImport", "SaveConfig", this, &C::saveConfig, {"config"},
        bind::writes(Family::ImportConfigs),
        "An empty number format takes the user's, an empty sign convention the default one.");
  r.add("CsvImport", "PickFile", this, &C::pickFile, {}, bind::reads,
        "The chosen path, or \"\" when the user cancelled.");
  r.add("CsvImport", "FileFormat", this, &C::fileFormat, {"path"}, bind::reads,
        "What the file's content is: \"ofx\", \"qif\" or \"camt053\", else \"csv\".");
  r.add("CsvImport", "Autodetect", this, &C::autodetect, {"path", "config"}, bind::reads,
        "A mapping proposed from the file, built on the given one.");
  r.add("CsvImport", "Preview", this, &C::preview, {"accountId", "path", "config"}, bind::reads,
        "The mapping tried on the file's first 100 records; a statement of the banks' own "
        "formats read by its format instead.");
  // Announced once, when the whole file is in.
  r.add("CsvImport", "Commit", this, &C::commit, {"accountId", "path"},
        bind::writes(Family::Transactions, Family::Imports),
        "The file's rows into the account with its saved mapping, or by its format for a "
        "statement of the banks' own formats; emits \"import:progress\".");
}

Result<std::string> CsvImport::pickFile() {
  auto ctx = requireContext(env_.ctx);
  if (!ctx) {
    return ctx.error();
  }
  // An error and not an empty path, which would read as the user having cancelled.
  if ((*ctx)->dialogs == nullptr) {
    return Error("no file dialogs are available");
  }
  DialogOptions options;
  options.title = "Choose a statement file";
  options.filters = {{"Statements (*.csv, *.txt, *.ofx, *.qfx, *.qif, *.xml)",
                      "*.csv;*.txt;*.ofx;*.qfx;*.qif;*.xml"},
                     {"CSV / text files", "*.csv;*.txt"},
                     {"All files", "*.*"}};
  return (*ctx)->dialogs->openFile(options);
}

Result<std::string> CsvImport::fileFormat(const std::string& path) {
  auto bytes = csvimport::readFileBytes(path);
  if (!bytes) {
    return bytes.error();
  }
  const auto format = statements::recognizeFormat(*bytes);
  return std::string(format == statements::Format::kNone ? kCsvFormat
                                                         : statements::formatName(format));
}

Result<std::optional<model::ImportConfig>> CsvImport::getConfig(const std::string& accountId) {
  return repo::ImportConfigs(db_).get(accountId);
}

Result<void> CsvImport::saveConfig(model::ImportConfig config) {
  if (config.NumberFormat.empty()) {
    auto preferred = repo::Settings(db_).get(repo::setting_key::kNumberFormat);
    // A setting that cannot be read is treated like an empty one, so saving goes on with the
    // fallback format.
    config.NumberFormat = preferred && !preferred->empty()
                              ? *preferred
                              : std::string(model::number_format::kCommaDot);
  }
  if (config.SignConvention.empty()) {
    config.SignConvention = model::sign_convention::kNegativeIsExpense;
  }
  return repo::ImportConfigs(db_).upsert(config);
}

Result<model::ImportConfig> CsvImport::autodetect(const std::string& path,
                                                  const model::ImportConfig& config) {
  auto bytes = csvimport::readFileBytes(path);
  if (!bytes) {
    return bytes.error();
  }
  // A statement of the banks' own formats needs no mapping: only its format is proposed.
  if (const auto format = statements::recognizeFormat(*bytes);
      format != statements::Format::kNone) {
    model::ImportConfig proposed = config;
    proposed.FileFormat = std::string(statements::formatName(format));
    return proposed;
  }
  return csvimport::autodetect(csvimport::decodeCsvBytes(*bytes), config, twoDigitYears());
}

Result<ImportPreview> CsvImport::preview(const std::string& accountId, const std::string& path,
                                         const model::ImportConfig& config) {
  // The whole file: the preview counts what an import of it would store, skip and fail.
  auto bytes = csvimport::readFileBytes(path);
  if (!bytes) {
    return bytes.error();
  }
  if (statements::recognizeFormat(*bytes) != statements::Format::kNone) {
    return previewStatement(accountId, *bytes);
  }
  // The separator comes from the mapping on trial, which need not be saved yet.
  const auto read = csvimport::readRecords(csvimport::decodeCsvBytes(*bytes),
                                           csvimport::separatorFor(config.Delimiter));
  repo::Transactions transactions(db_);
  // Made anew for each preview, since asking about a row uses up a stored row of its key.
  DuplicateCounts duplicates(transactions, accountId);
  return buildPreview(read.records, accountId, config, twoDigitYears(),
                      [&](const model::Transaction& t) { return duplicates.isDuplicate(t); });
}

// Makes the same checks in the same order as commitStatement, so a statement the commit would
// refuse for its currency is refused here as well.
Result<ImportPreview> CsvImport::previewStatement(const std::string& accountId,
                                                  std::string_view bytes) {
  auto statement = statements::readStatement(bytes, twoDigitYears());
  if (!statement) {
    return statement.error();
  }
  auto account = repo::Accounts(db_).getStored(accountId);
  if (!account) {
    return account.error();
  }
  if (auto checked = checkStatementCurrency(statement->facts, *account); !checked) {
    return checked.error();
  }
  repo::Transactions transactions(db_);
  auto duplicates = EntryDuplicates::load(transactions, accountId);
  if (!duplicates) {
    return duplicates.error();
  }
  // OFX and CAMT.053 name the bank's account; QIF only the name a program gave it.
  std::optional<std::string> previous;
  // Looked up by account and format together, so an OFX file is set beside the last OFX import and
  // not a CAMT.053 one. For QIF previous stays empty.
  if (statement->format != statements::Format::kQif) {
    auto last = repo::StatementImports(db_).lastStatementAccount(
        accountId, std::string(statements::formatName(statement->format)));
    if (!last) {
      return last.error();
    }
    previous = std::move(*last);
  }
  return buildStatementPreview(
      *statement, accountId,
      [&](const statements::StatementRow& row, const model::Transaction& t) {
        return duplicates->isDuplicate(row, t);
      },
      std::move(previous));
}

// Whatever can be refused is checked before commitRows opens a transaction, so a refused file
// leaves no rows and no batch.
Result<CommitResult> CsvImport::commit(const std::string& accountId, const std::string& path) {
  auto bytes = csvimport::readFileBytes(path);
  if (!bytes) {
    return bytes.error();
  }
  // The file's content decides the reader, whatever format the saved mapping names.
  if (statements::recognizeFormat(*bytes) != statements::Format::kNone) {
    return commitStatement(accountId, path, *bytes);
  }
  auto config = repo::ImportConfigs(db_).get(accountId);
  if (!config) {
    return config.error();
  }
  if (!*config) {
    return Error::makePublic("no import config saved for this account");
  }
  if (!setsAnAmountColumn(**config)) {
    return Error::makePublic(
        "import config must set an amount column, an expense column, an income column, or "
        "both");
  }
  const auto file = csvimport::readRecords(csvimport::decodeCsvBytes(*bytes),
                                           csvimport::separatorFor((*config)->Delimiter));
  const int64_t start = (*config)->StartAtRow;
  // StartAtRow counts from 1: of 10 records, 10 imports the last one and 11 none. The test for
  // less than 1 comes first because a negative number would turn huge in the unsigned comparison.
  // Nothing to import is an empty success that records no batch.
  if (start < 1 || static_cast<uint64_t>(start) > file.records.size()) {
    return CommitResult{};
  }
  auto account = repo::Accounts(db_).getStored(accountId);
  if (!account) {
    return account.error();
  }
  // The id is drawn before any row is written, since the rows and the batch record must carry the
  // same one.
  const Batch batch{env_.newId("si"), std::string(kCsvFormat), path};
  // The count includes records above the start row; commitRows uses it only to decide when to
  // index and as the limit for that. The lambda holds references to locals, which works because
  // commitRows calls it before returning.
  return commitRows(*account, file.records.size(), batch,
                    [&](db::DBTX& q, const std::string& createdAt, CommitSuggestions& suggestions,
                        const CommitProgress& progress) {
                      return commitStatementRows(q,
                                                 {account->ProfileId, accountId, **config, file,
                                                  twoDigitYears(), createdAt, batch.id, env_.newId},
                                                 suggestions, progress);
                    });
}

Result<CommitResult> CsvImport::commitStatement(const std::string& accountId,
                                                const std::string& path, std::string_view bytes) {
  auto statement = statements::readStatement(bytes, twoDigitYears());
  if (!statement) {
    return statement.error();
  }
  auto account = repo::Accounts(db_).getStored(accountId);
  if (!account) {
    return account.error();
  }
  if (auto checked = checkStatementCurrency(statement->facts, *account); !checked) {
    return checked.error();
  }
  const Batch batch{env_.newId("si"), std::string(statements::formatName(statement->format)), path};
  return commitRows(
      *account, statement->rows.size(), batch,
      [&](db::DBTX& q, const std::string& createdAt, CommitSuggestions& suggestions,
          const CommitProgress& progress) {
        return commitBankStatement(
            q, {account->ProfileId, accountId, *statement, createdAt, batch.id, env_.newId},
            suggestions, progress);
      });
}

// Shared by both readers. The order matters: begin the bulk insert, write the rows, finish the
// bulk insert, record the batch, add the search entries of a short import, commit. A return before
// the commit leaves the transaction uncommitted; a writer that stopped at a row causes no early
// return, because its earlier rows are to be kept.
Result<CommitResult> CsvImport::commitRows(const model::Account& account, size_t rows,
                                           const Batch& batch, const RowsWriter& write) {
  const std::string& accountId = account.ID;
  // One database transaction for speed; a failing insert still keeps the rows before it.
  auto tx = db_.begin();
  if (!tx) {
    return tx.error();
  }
  // Read once, so every row of the import carries the same time.
  auto createdAt = databaseNow(*tx);
  if (!createdAt) {
    return createdAt.error();
  }
  // The month totals and the search entries of the rows are written together after the rows:
  // one upsert and one entry per insert would rewrite their pages once per row. A long statement
  // leaves the search entries to short batches after the commit; a short one is searchable when
  // it commits.
  const bool indexAfterCommit = rows > kIndexAfterCommitAbove;
  auto bulk = db::beginBulkInsert(*tx);
  if (!bulk) {
    return bulk.error();
  }
  RememberedSuggestions suggestions(*tx, account.ProfileId, *createdAt);
  const auto ctx = env_.context();
  ProgressEvents progress(ctx ? ctx->events : nullptr, accountId);
  // Passed by reference so the time of the last event stays in this one object. The final event
  // goes out here, while the transaction is still open, so it does not mean that the rows are
  // committed.
  CommitOutcome outcome = write(*tx, *createdAt, suggestions, std::ref(progress));
  // Runs also when the writer stopped, as the rows it did store need their month totals.
  if (auto finished = db::finishBulkInsert(*tx, *bulk); !finished) {
    return finished.error().wrap("commit import");
  }
  if (auto recorded =
          recordBatch(*tx, account.ID, batch.id, batch.format, batch.path, outcome.result);
      !recorded) {
    return recorded.error().wrap("commit import");
  }
  outcome.result.ImportId = batch.id;
  if (!indexAfterCommit) {
    if (auto indexed = db::catchUpSearchIndex(*tx, static_cast<int64_t>(rows)); !indexed) {
      return indexed.error().wrap("commit import");
    }
  }
  if (auto committed = tx->commit(); !committed) {
    return committed.error().wrap("commit import");
  }
  // Started only after the commit has succeeded, so there are stored rows for it to index.
  if (indexAfterCommit) {
    searchCatchUp_.start();
  }
  // Looked at only now, with the earlier rows committed: if row 40 fails, what rows 1 to 39 stored
  // stays, and the caller gets the error in place of the counts.
  if (outcome.stoppedBy) {
    return *outcome.stoppedBy;
  }
  return std::move(outcome.result);
}

}  // namespace fernbook::service
