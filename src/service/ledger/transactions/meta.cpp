#include "service/ledger/transactions/meta.h"

#include "repo/accounts.h"
#include "repo/categories.h"
#include "repo/transactions.h"

namespace fernbook::service {

TransactionWithMeta withMeta(db::DBTX& q, model::Transaction t,
                             const std::string& referenceAccountId) {
  TransactionWithMeta out;
  out.Transaction = std::move(t);
  const model::Transaction& row = out.Transaction;
  repo::Accounts accounts(q);
  if (auto account = accounts.GetStored(row.AccountId)) {
    out.AccountName = account->Name;
  }
  if (row.CategoryId) {
    if (auto category = repo::Categories(q).Get(*row.CategoryId)) {
      out.CategoryName = category->Name;
      out.CategoryColor = category->Color;
    }
  }
  if (row.TransferId) {
    auto counterparts =
        repo::Transactions(q).CounterpartsByTransferIds(referenceAccountId, {*row.TransferId});
    if (counterparts) {
      if (auto it = counterparts->find(*row.TransferId); it != counterparts->end()) {
        const model::Transaction& other = it->second;
        out.TransferAccountId = other.AccountId;
        out.TransferAmount = other.Amount;
        out.TransferCategoryId = other.CategoryId;
        if (auto account = accounts.GetStored(other.AccountId)) {
          out.TransferAccountName = account->Name;
        }
      }
    }
  }
  return out;
}

}  // namespace fernbook::service
