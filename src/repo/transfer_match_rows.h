// The rows the transfer matcher compares: standalone rows (no transfer yet, neither a balance
// adjustment nor a split parent; split parts included) with the little it needs of each, and
// the rest of the rows it proposes.
#pragma once

#include <string>
#include <vector>

#include "db/dbtx.h"
#include "model/records.h"

namespace fernbook::repo {

struct MatchSource {
  std::string ID;
  std::string AccountId;
  std::string Date;
  double Amount = 0;
};

class TransferMatchRows {
 public:
  explicit TransferMatchRows(db::DBTX& db) : db_(db) {}

  // The import batch's standalone rows, in the order they were written.
  Result<std::vector<MatchSource>> ofImport(const std::string& importId);
  // The account's standalone rows awaiting review, oldest first.
  Result<std::vector<MatchSource>> unreviewed(const std::string& accountId);
  // The profile's standalone rows outside the account dated within [first, last].
  Result<std::vector<MatchSource>> elsewhere(const std::string& profileId,
                                             const std::string& accountId, const std::string& first,
                                             const std::string& last);
  // The rows themselves, in no particular order.
  Result<std::vector<model::Transaction>> rows(const std::vector<std::string>& ids);

 private:
  db::DBTX& db_;
};

}  // namespace fernbook::repo
