// The rows of a statement in one of the banks' own formats (statements/) as the account's
// transactions: their currency checked against the account's, their duplicates told by the
// bank's ids, and QIF's category paths found in the profile's tree.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "apperror/result.h"
#include "db/dbtx.h"
#include "idgen/idgen.h"
#include "model/records.h"
#include "repo/transactions.h"
#include "service/import/duplicate_counts.h"
#include "statements/statement.h"

namespace fernbook::service {

// A statement in another currency than the account's is refused, naming both.
Result<void> checkStatementCurrency(const statements::StatementFacts& facts,
                                    const model::Account& account);

// The row as a new transaction of the account awaiting review: its amount is the double nearest
// to the row's decimal text. The category is the caller's to set.
model::Transaction transactionOf(const statements::StatementRow& row, const std::string& profileId,
                                 const std::string& accountId, const idgen::IdSource& newId);

// The profile's categories by their full path ("Food:Groceries"), as QIF names them: the same
// spelling first, else the same in the program's lower case.
class CategoryPaths {
 public:
  static Result<CategoryPaths> load(db::DBTX& q, const std::string& profileId);

  [[nodiscard]] std::optional<std::string> find(std::string_view path) const;

 private:
  std::unordered_map<std::string, std::string> exact_;
  std::unordered_map<std::string, std::string> folded_;
};

// Whether an entry is already in the account. An entry with a bank id is when the account holds
// the id, or when the file had it before; an entry with an id the account does not hold yet is
// when a row without an id (entered by hand, or from a CSV statement) has its duplicate key. An
// entry without an id is by the duplicate key alone, as a CSV row. Each entry is asked about
// once, in file order; the counts show the ledger as it was before the import.
class EntryDuplicates {
 public:
  static Result<EntryDuplicates> load(repo::Transactions& transactions,
                                      const std::string& accountId);

  bool isDuplicate(const statements::StatementRow& row, const model::Transaction& t);

 private:
  EntryDuplicates(repo::Transactions& transactions, const std::string& accountId)
      : anyRow_(transactions, accountId),
        unidentified_(transactions, accountId, DuplicateCounts::Counted::kRowsWithoutBankId) {}

  std::unordered_set<std::string> ids_;  // held by the account, or seen in the file
  DuplicateCounts anyRow_;
  DuplicateCounts unidentified_;
};

}  // namespace fernbook::service
