/*
 * Builds the view record of one transaction by looking up its account, its category and, for a
 * transfer, the other leg. The lookups are separate, so one that fails blanks only its own fields
 * and those that depend on it.
 */
#include "service/ledger/transactions/meta.h"

#include "logging/logger.h"
#include "repo/accounts.h"
#include "repo/categories.h"
#include "repo/transactions.h"

namespace fernbook::service {
namespace {

// The looked-up value, or nothing with the failure logged: a name that cannot be read leaves
// its field empty rather than failing the whole read.
template <typename T>
std::optional<T> lookUp(Result<T> found, const std::string& what) {
  if (!found) {
    logging::line("transaction details: look up " + what + ": " + found.error().text());
    return std::nullopt;
  }
  return std::move(*found);
}

}  // namespace

TransactionWithMeta withMeta(db::DBTX& q, model::Transaction t,
                             const std::string& referenceAccountId) {
  TransactionWithMeta out;
  out.Transaction = std::move(t);
  // The argument has been moved from, so everything below reads the row through its new home.
  const model::Transaction& row = out.Transaction;
  repo::Accounts accounts(q);
  if (auto account = lookUp(accounts.getStored(row.AccountId), "account " + row.AccountId)) {
    out.AccountName = account->Name;
  }
  if (row.CategoryId) {
    if (auto category =
            lookUp(repo::Categories(q).get(*row.CategoryId), "category " + *row.CategoryId)) {
      out.CategoryName = category->Name;
      out.CategoryColor = category->Color;
    }
  }
  if (row.TransferId) {
    // The result is keyed by transfer id; a batch of one is asked for here.
    auto counterparts = lookUp(
        repo::Transactions(q).counterpartsByTransferIds(referenceAccountId, {*row.TransferId}),
        "transfer " + *row.TransferId);
    if (counterparts) {
      // A transfer without a counterpart for this reference account is no error: the transfer
      // fields keep their defaults and nothing is logged.
      if (auto it = counterparts->find(*row.TransferId); it != counterparts->end()) {
        const model::Transaction& other = it->second;
        out.TransferAccountId = other.AccountId;
        out.TransferAmount = other.Amount;
        out.TransferCategoryId = other.CategoryId;
        // The counterpart's id, amount and category are already set, so they survive if its
        // account name cannot be read.
        if (auto account =
                lookUp(accounts.getStored(other.AccountId), "account " + other.AccountId)) {
          out.TransferAccountName = account->Name;
        }
      }
    }
  }
  return out;
}

}  // namespace fernbook::service
