// The bound service `Transactions`: the lines of an account. This file holds the core
// operations (listing, entry, edit, delete, review flags, balance adjustments); transfers,
// splits and category suggestion join in files of their own. Changes to several rows run as
// one database transaction through `inTx`.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bind/registry.h"
#include "db/database.h"
#include "model/records.h"
#include "repo/transactions.h"
#include "service/context.h"
#include "service/ledger/transactions/messages.h"
#include "service/ledger/transactions/records.h"
#include "service/ledger/transactions/split_records.h"
#include "service/ledger/transactions/transfer_records.h"

namespace fernbook::service {

class Transactions {
 public:
  Transactions(db::Database& db, Env env) : db_(db), repo_(db), env_(std::move(env)) {}

  void registerOperations(bind::Registry& registry);

  Result<std::vector<model::Transaction>> listByAccount(const std::string& accountId,
                                                        const std::string& search, int64_t limit,
                                                        int64_t offset);
  // The register's search across every account of the profile, newest first, each row with
  // its account's name: the page's search of the whole book. An empty text finds nothing.
  Result<std::vector<TransactionWithMeta>> search(const std::string& profileId,
                                                  const std::string& text, int64_t limit,
                                                  int64_t offset);
  Result<TransactionWithMeta> get(const std::string& id);
  Result<model::Transaction> create(const CreateTransactionInput& input);
  Result<model::Transaction> update(const UpdateTransactionInput& input);
  Result<void> remove(const std::string& id);
  Result<void> markReviewed(const std::string& id);
  Result<void> markAllReviewed(const std::string& accountId);
  Result<model::Transaction> createBalanceAdjustment(const CreateBalanceAdjustmentInput& input);

  // ---- transfers (transfers.cpp) ----
  Result<void> createTransfer(const CreateTransferInput& input);
  Result<void> updateTransfer(const UpdateTransferInput& input);
  Result<void> convertToTransfer(const ConvertToTransferInput& input);
  Result<void> convertTransferToRegular(const ConvertTransferToRegularInput& input);
  Result<std::vector<model::Transaction>> transferCandidates(const std::string& id);
  Result<void> linkTransfer(const LinkTransferInput& input);
  // Each pair as LinkTransfer links it, all in one database transaction: every pair or none.
  Result<void> linkTransfers(const std::vector<LinkTransferInput>& links);

  // ---- splits (splits.cpp) ----
  Result<void> splitTransaction(const SplitTransactionInput& input);
  Result<void> updateSplit(const SplitTransactionInput& input);
  // Given the split parent or any of its parts.
  Result<void> unsplit(const std::string& id);

  // ---- category suggestion and parties (suggest.cpp) ----
  // From the profile's transactions with the same party (ASCII case ignored, the given party
  // trimmed) and a category; nothing, without reading, when the party is blank.
  Result<std::optional<std::string>> suggestCategory(const std::string& profileId,
                                                     const std::string& party,
                                                     const std::string& description);
  // From the categorised outgoing legs of past transfers from one account to the other.
  Result<std::optional<std::string>> suggestTransferCategory(const std::string& profileId,
                                                             const std::string& fromAccountId,
                                                             const std::string& toAccountId,
                                                             const std::string& description);
  // The profile's parties, one per spelling that differs only in ASCII case, as written on
  // the group's latest row; the most recently used first. Blank parties are left out.
  Result<std::vector<std::string>> listParties(const std::string& profileId);

 private:
  // Runs `step(repo::Transactions&)` with a repository over a new database transaction:
  // commits when the step succeeds, otherwise rolls back and returns the step's error
  // unchanged. The step may use only the repository it is given.
  template <typename Step>
  auto inTx(Step&& step) -> decltype(step(std::declval<repo::Transactions&>())) {
    return db::withTransaction(db_, [&](db::Tx& tx) {
      repo::Transactions inTransaction(tx);
      return step(inTransaction);
    });
  }

  db::Database& db_;
  repo::Transactions repo_;
  Env env_;
};

}  // namespace fernbook::service
