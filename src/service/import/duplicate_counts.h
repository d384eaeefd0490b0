// The duplicate rule of a statement import: the n-th row of a key (date, amount, description)
// in a file is already imported exactly when the account held at least n such transactions
// before the import. The preview and the commit both ask it, row by row in file order.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "model/records.h"
#include "repo/transactions.h"

namespace fernbook::service {

// date "|" amount (shortest decimal that reads back the same, no exponent) "|" description.
std::string duplicateKey(const std::string& date, double amount, const std::string& description);

// How often each duplicate key is already stored and how often this file has had it. The stored
// rows of a date are read when the file first reaches that date, before any row of that date is
// inserted, so the counts show the ledger as it was before the commit.
class DuplicateCounts {
 public:
  // Which stored rows a row can be a duplicate of: any, or only those without a bank id (for an
  // entry whose id the account does not hold: rows with another id are other entries).
  enum class Counted { kAllRows, kRowsWithoutBankId };

  DuplicateCounts(repo::Transactions& transactions, std::string accountId,
                  Counted counted = Counted::kAllRows)
      : transactions_(transactions), accountId_(std::move(accountId)), counted_(counted) {}

  // Whether the row is the n-th of its key in the file while the ledger already holds n; each
  // row of the file is asked about once, in file order.
  bool isDuplicate(const model::Transaction& t);

 private:
  struct Counts {
    int64_t stored = 0;
    int64_t seen = 0;
  };

  void loadDate(const std::string& date);

  repo::Transactions& transactions_;
  std::string accountId_;
  Counted counted_;
  std::unordered_set<std::string> loadedDates_;
  std::unordered_map<std::string, Counts> byKey_;
};

}  // namespace fernbook::service
