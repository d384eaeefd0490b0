/*
 * Takes a statement's records one at a time, from the configured start row to the end, through
 * parsing, duplicate check, suggestion and insert. The order matters: a duplicate never reaches
 * the suggestions, and only a stored row is added to the history that later rows draw on. A row
 * that fails to parse is counted and passed over, while a failed insert ends the loop.
 */
#include "service/import/statement_commit.h"

#include "csvimport/row.h"
#include "repo/transactions.h"
#include "service/import/duplicate_counts.h"
#include "text/ascii.h"
#include "text/trim.h"

namespace fernbook::service {
namespace {

constexpr size_t kListedErrors = 100;

// The party as the history statement compares it.
std::string partyKey(std::string_view party) {
  return text::lowerAscii(std::string(text::trimUnicodeSpace(party)));
}

}  // namespace

std::optional<std::string> RememberedSuggestions::suggest(const std::string& party,
                                                          const std::string& description) {
  // The cache key is trimmed and case-folded, so " ACME " and "acme" share one history; the
  // repository gets the party trimmed only. A party that is blank after trimming gets no
  // suggestion and no cache entry.
  const std::string key = partyKey(party);
  if (key.empty()) {
    return std::nullopt;
  }
  auto known = histories_.find(key);
  if (known == histories_.end()) {
    std::optional<suggestion::HistoryIndex> index;
    if (auto entries =
            repo::Transactions(q_).partyHistory(profileId_, text::trimUnicodeSpace(party))) {
      index.emplace();
      for (const auto& entry : *entries) {
        index->add(entry);
      }
    }
    // A failed read is stored as well, so the same party is not queried again during this commit.
    known = histories_.emplace(key, std::move(index)).first;
  }
  return known->second ? known->second->pick(description) : std::nullopt;
}

void RememberedSuggestions::inserted(const model::Transaction& t) {
  if (!t.CategoryId || !t.Party) {
    return;  // no history without both
  }
  // A party not read yet will be read with this row in it.
  const auto known = histories_.find(partyKey(*t.Party));
  if (known != histories_.end() && known->second) {
    known->second->add({*t.CategoryId, t.Description, t.Date, createdAt_});
  }
}

CommitOutcome commitStatementRows(db::DBTX& q, const StatementRows& rows,
                                  CommitSuggestions& suggestions, const CommitProgress& progress) {
  CommitOutcome out;
  const auto& records = rows.file.records;
  const int64_t start = rows.config.StartAtRow;
  // The start row counts from 1: a start of 3 in 10 records gives first = 2 and total = 8. A start
  // below 1 or past the last record returns an empty outcome without reporting progress.
  if (start < 1 || static_cast<uint64_t>(start) > records.size()) {
    return out;
  }
  repo::Transactions transactions(q);
  DuplicateCounts duplicates(transactions, rows.accountId);
  const auto first = static_cast<size_t>(start - 1);
  const auto total = static_cast<int64_t>(records.size() - first);
  for (size_t i = first; i < records.size(); ++i) {
    const csvimport::Record& record = records[i];
    // Reported before the row is handled, so the count covers finished rows only and the continue
    // branches below need no call of their own.
    progress(static_cast<int64_t>(i - first), total);
    if (csvimport::isBlankRecord(record)) {
      continue;
    }
    auto parsed = csvimport::parseRow(record, rows.profileId, rows.accountId, rows.config,
                                      rows.years, rows.newId);
    if (!parsed) {
      ++out.result.Failed;
      // Failed counts every unreadable row; only the list of details stops at the limit.
      if (out.result.Errors.size() < kListedErrors) {
        out.result.Errors.push_back(
            {rows.file.lines[i], parsed.error().text(), csvimport::summarizeCells(record)});
      }
      continue;
    }
    model::Transaction& t = *parsed;
    if (duplicates.isDuplicate(t)) {
      ++out.result.Skipped;
      continue;
    }
    t.CategoryId = suggestions.suggest(t.Party.value_or(""), t.Description);
    if (auto stored = transactions.insertImported(t, rows.createdAt, std::nullopt, rows.importId);
        !stored) {
      out.stoppedBy = stored.error().wrap("import line " + std::to_string(rows.file.lines[i]));
      progress(static_cast<int64_t>(i - first), total);
      return out;
    }
    ++out.result.Inserted;
    suggestions.inserted(t);
  }
  progress(total, total);
  return out;
}

}  // namespace fernbook::service
