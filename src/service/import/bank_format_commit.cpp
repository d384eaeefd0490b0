/*
 * Stores the entries of one parsed bank statement in an account, through a database handle whose
 * transaction the caller opens and commits. The category paths and the account's known bank ids
 * are read first; then each row, in file order, becomes a transaction, is tested as a duplicate,
 * and is either counted as skipped or handed to the writer. The result gathers the counts and
 * feeds the statement's record, which is therefore written after the last row. A failure ends the
 * run and travels in stoppedBy beside the counts so far.
 */
#include "service/import/bank_format_commit.h"

#include <vector>

#include "model/enums.h"
#include "repo/statement_imports.h"
#include "repo/transactions.h"
#include "service/import/bank_format_rows.h"
#include "service/ledger/transactions/split_rule.h"
#include "statements/amount_text.h"
#include "statements/format.h"
#include "text/trim.h"

namespace fernbook::service {
namespace {

// Limits the list only, not the count: with 250 unreadable entries Failed is 250 and Errors holds
// the first 100.
constexpr size_t kListedErrors = 100;

// Parts become a split transaction when there are at least two and they add up to the entry;
// otherwise the entry is stored whole.
bool splitsInto(const statements::StatementRow& row, double amount) {
  if (row.splits.size() < 2) {
    return false;
  }
  std::vector<double> parts;
  for (const auto& part : row.splits) {
    parts.push_back(statements::amountValue(part.amount));
  }
  // Parts of -30.00 and -12.50 make a split of an entry of -42.50, but not of one of -45.00.
  return splitPartsAddUp(parts, amount);
}

// Keeps references only, so the commit, the paths and the suggestions must outlive it.
class EntryWriter {
 public:
  EntryWriter(repo::Transactions& transactions, const BankStatementCommit& commit,
              const CategoryPaths& paths, CommitSuggestions& suggestions)
      : transactions_(transactions), commit_(commit), paths_(paths), suggestions_(suggestions) {}

  Result<void> write(const statements::StatementRow& row, model::Transaction& t) {
    if (splitsInto(row, t.Amount)) {
      return writeSplit(row, t);
    }
    // A transfer's other account is for a later pairing of the two legs, not a category.
    if (row.category && !row.transfer) {
      t.CategoryId = paths_.find(*row.category);
    }
    // A path the profile lacks leaves the category empty, so such an entry gets a suggestion too;
    // a transfer gets neither.
    if (!t.CategoryId && !row.transfer) {
      t.CategoryId = suggestions_.suggest(t.Party.value_or(""), t.Description);
    }
    if (auto stored =
            transactions_.insertImported(t, commit_.createdAt, row.bankId, commit_.importId);
        !stored) {
      return stored;
    }
    suggestions_.inserted(t);
    return {};
  }

 private:
  Result<void> writeSplit(const statements::StatementRow& row, model::Transaction& t) {
    // The parent goes in first because every part names its ID.
    t.Kind = std::string(model::tx_kind::kSplitParent);
    if (auto stored =
            transactions_.insertImported(t, commit_.createdAt, row.bankId, commit_.importId);
        !stored) {
      return stored;
    }
    for (const auto& part : row.splits) {
      // Built from the same row, a part has the entry's date and party, and its description too
      // unless the part has a memo of its own.
      model::Transaction p =
          transactionOf(row, commit_.profileId, commit_.accountId, commit_.newId);
      p.Amount = statements::amountValue(part.amount);
      if (!text::isBlank(part.memo)) {
        p.Description = part.memo;
      }
      p.ParentTransactionId = t.ID;
      if (part.category && !part.transfer) {
        p.CategoryId = paths_.find(*part.category);
      }
      // The bank's id stays on the parent alone, so one id stands for one entry.
      if (auto stored =
              transactions_.insertImported(p, commit_.createdAt, std::nullopt, commit_.importId);
          !stored) {
        return stored.error().wrap("insert split part");
      }
    }
    return {};
  }

  repo::Transactions& transactions_;
  const BankStatementCommit& commit_;
  const CategoryPaths& paths_;
  CommitSuggestions& suggestions_;
};

void listErrors(const statements::Statement& statement, CommitResult& result) {
  result.Failed = static_cast<int64_t>(statement.errors.size());
  for (const auto& e : statement.errors) {
    if (result.Errors.size() == kListedErrors) {
      break;
    }
    result.Errors.push_back({e.line, e.reason, e.summary});
  }
}

Result<void> recordImport(db::DBTX& q, const BankStatementCommit& commit,
                          const CommitResult& result) {
  const statements::StatementFacts& facts = commit.statement.facts;
  const auto text = [](const std::string& value) {
    return value.empty() ? std::nullopt : std::optional<std::string>(value);
  };
  repo::StatementImport record;
  record.ID = commit.importId;
  record.AccountId = commit.accountId;
  record.FileFormat = std::string(statements::formatName(commit.statement.format));
  record.StatementAccount = facts.accountId;
  record.Currency = facts.currency;
  record.PeriodStart = text(facts.periodStart);
  record.PeriodEnd = text(facts.periodEnd);
  // Left unset when the file gives none, which keeps it apart from a balance of zero.
  if (facts.closingBalance) {
    record.ClosingBalance = statements::amountValue(*facts.closingBalance);
  }
  record.ClosingDate = facts.closingDate;
  record.Inserted = result.Inserted;
  record.Skipped = result.Skipped;
  record.Failed = result.Failed;
  return repo::StatementImports(q).insert(record);
}

}  // namespace

// Currencies are not compared here: the caller has to run checkStatementCurrency first.
CommitOutcome commitBankStatement(db::DBTX& q, const BankStatementCommit& commit,
                                  CommitSuggestions& suggestions, const CommitProgress& progress) {
  CommitOutcome out;
  // Done before anything can return, so the outcome of a stopped run counts the unreadable entries
  // too.
  listErrors(commit.statement, out.result);
  repo::Transactions transactions(q);
  auto paths = CategoryPaths::load(q, commit.profileId);
  if (!paths) {
    out.stoppedBy = paths.error().wrap("read the categories");
    return out;
  }
  auto duplicates = EntryDuplicates::load(transactions, commit.accountId);
  if (!duplicates) {
    out.stoppedBy = duplicates.error().wrap("read the account's bank ids");
    return out;
  }
  EntryWriter writer(transactions, commit, *paths, suggestions);
  const auto& rows = commit.statement.rows;
  const auto total = static_cast<int64_t>(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    // Reports the rows finished before this one: three rows give 0, 1 and 2 of 3, and the call
    // after the loop gives 3 of 3.
    progress(static_cast<int64_t>(i), total);
    model::Transaction t = transactionOf(rows[i], commit.profileId, commit.accountId, commit.newId);
    if (duplicates->isDuplicate(rows[i], t)) {
      ++out.result.Skipped;
      continue;
    }
    if (auto written = writer.write(rows[i], t); !written) {
      out.stoppedBy = written.error().wrap("import line " + std::to_string(rows[i].line));
      return out;
    }
    ++out.result.Inserted;
  }
  if (auto recorded = recordImport(q, commit, out.result); !recorded) {
    out.stoppedBy = recorded.error().wrap("record the import");
    return out;
  }
  progress(total, total);
  return out;
}

}  // namespace fernbook::service
