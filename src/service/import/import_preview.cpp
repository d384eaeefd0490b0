/*
 * Builds the preview of an import without storing anything, for a CSV file read through a mapping
 * and for a statement in a bank's own format. Both paths turn each readable row into a
 * transaction, ask the caller's duplicate check about it, and add it to the summary either as a
 * duplicate or as a row to import. The summary runs over the whole file, while the row statuses
 * stop at a fixed limit.
 */
#include "service/import/import_preview.h"

#include "csvimport/row.h"
#include "idgen/idgen.h"
#include "service/import/bank_format_rows.h"
#include "statements/amount_text.h"
#include "statements/format.h"

namespace fernbook::service {
namespace {

// The rows shown are those among the file's first records.
constexpr size_t kShownRecords = 100;

StoredRow storedRow(const model::Transaction& t) {
  return {t.Date, t.Description, t.Party, t.Amount};
}

// A zero amount counts as a row to import but as neither money in nor money out: 50, -20 and 0
// give 3 to import, one in with 50 and one out with -20.
void count(ImportSummary& summary, const model::Transaction& t) {
  ++summary.ToImport;
  if (t.Amount > 0) {
    ++summary.MoneyInCount;
    summary.MoneyInTotal += t.Amount;
  } else if (t.Amount < 0) {
    ++summary.MoneyOutCount;
    summary.MoneyOutTotal += t.Amount;
  }
}

}  // namespace

std::map<std::string, int64_t> columnMapping(const model::ImportConfig& config) {
  std::map<std::string, int64_t> mapping{{"date", config.ColDate},
                                         {"description", config.ColDescription}};
  const std::pair<const char*, const std::optional<int64_t>&> optional[] = {
      {"expense", config.ColExpense},     {"income", config.ColIncome},
      {"amount", config.ColAmount},       {"party", config.ColParty},
      {"direction", config.ColDirection}, {"fee", config.ColFee}};
  for (const auto& [name, column] : optional) {
    if (column) {
      mapping.emplace(name, *column);
    }
  }
  return mapping;
}

ImportPreview buildPreview(const std::vector<csvimport::Record>& records,
                           const std::string& accountId, const model::ImportConfig& config,
                           csvimport::TwoDigitYears years, const IsDuplicate& isDuplicate) {
  ImportPreview preview;
  preview.Mapping = columnMapping(config);
  const size_t shown = std::min(records.size(), kShownRecords);
  // Row numbers count from 1, so 0 or a negative one reaches nothing; the subtractions of 1 below
  // rely on this check.
  const auto reaches = [&](int64_t row, size_t limit) {
    return row >= 1 && static_cast<uint64_t>(row) <= limit;
  };
  if (reaches(config.HeaderRow, shown)) {
    preview.Headers = records[static_cast<size_t>(config.HeaderRow - 1)];
  }
  if (!reaches(config.StartAtRow, records.size())) {
    return preview;
  }
  // Runs past the shown records to complete the counts: with 250 records and StartAtRow 3, 248
  // rows are examined and the 98 up to record 100 are shown.
  for (size_t i = static_cast<size_t>(config.StartAtRow - 1); i < records.size(); ++i) {
    const csvimport::Record& row = records[i];
    // A blank row keeps this status, ok with nothing stored, and enters no count.
    ImportRowStatus status{true, "", std::nullopt, false};
    if (!csvimport::isBlankRecord(row)) {  // the commit passes over blank rows
      // The profile does not change what a row reads as, and nothing is stored.
      const auto parsed = csvimport::parseRow(row, "", accountId, config, years);
      if (!parsed) {
        status = {false, parsed.error().text(), std::nullopt, false};
        ++preview.Summary.Failed;
      } else {
        status.Stored = storedRow(*parsed);
        // Asked for rows beyond the shown ones too, because the answer may depend on how many
        // equal rows came before.
        status.Duplicate = isDuplicate(*parsed);
        if (status.Duplicate) {
          ++preview.Summary.Duplicates;
        } else {
          count(preview.Summary, *parsed);
        }
      }
    }
    // The row and its status are added together, so the same index in both lists means the same
    // record.
    if (i < shown) {
      preview.Rows.push_back(row);
      preview.RowStatuses.push_back(std::move(status));
    }
  }
  return preview;
}

ImportPreview buildStatementPreview(const statements::Statement& statement,
                                    const std::string& accountId,
                                    const IsDuplicateEntry& isDuplicate,
                                    std::optional<std::string> previousAccountId) {
  ImportPreview preview;
  const auto& facts = statement.facts;
  preview.Statement = StatementDetails{
      std::string(statements::formatName(statement.format)),
      facts.accountId,
      facts.currency,
      facts.periodStart,
      facts.periodEnd,
      facts.closingBalance ? std::optional<double>(statements::amountValue(*facts.closingBalance))
                           : std::nullopt,
      facts.closingDate,
      static_cast<int64_t>(statement.rows.size()),
      std::move(previousAccountId)};
  preview.Summary.Failed = static_cast<int64_t>(statement.errors.size());
  // Readable entries and the others, merged back into file order.
  auto error = statement.errors.begin();
  // Relies on rows and errors both being in ascending line order. The iterator moves on even when
  // the limit is reached, so no error is visited twice; the failed count was already taken from
  // the full list.
  const auto showUnreadableBefore = [&](int64_t line) {
    for (; error != statement.errors.end() && error->line <= line; ++error) {
      if (preview.RowStatuses.size() < kShownRecords) {
        preview.RowStatuses.push_back({false, error->reason, std::nullopt, false});
      }
    }
  };
  // The identifiers are never stored: a fixed one spares drawing randomness per row.
  const idgen::IdSource noId = [](std::string_view) { return std::string(); };
  for (const auto& row : statement.rows) {
    showUnreadableBefore(row.line - 1);
    const model::Transaction t = transactionOf(row, "", accountId, noId);
    ImportRowStatus status{true, "", storedRow(t), isDuplicate(row, t)};
    if (status.Duplicate) {
      ++preview.Summary.Duplicates;
    } else {
      count(preview.Summary, t);
    }
    if (preview.RowStatuses.size() < kShownRecords) {
      preview.RowStatuses.push_back(std::move(status));
    }
  }
  // Adds the errors after the last readable entry, or all of them when no entry could be read.
  showUnreadableBefore(INT64_MAX);
  return preview;
}

}  // namespace fernbook::service
