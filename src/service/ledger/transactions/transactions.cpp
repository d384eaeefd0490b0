#include "service/ledger/transactions/transactions.h"

#include "model/enums.h"
#include "repo/accounts.h"
#include "service/ledger/transactions/meta.h"
#include "service/ledger/transactions/new_transaction.h"
#include "service/ledger/transactions/removal.h"

namespace fernbook::service {
namespace {

constexpr int64_t kDefaultPageSize = 200;

}  // namespace

void Transactions::Register(bind::Registry& r) {
  r.add("Transactions", "ListByAccount", this, &Transactions::ListByAccount);
  r.add("Transactions", "Get", this, &Transactions::Get);
  r.add("Transactions", "Create", this, &Transactions::Create);
  r.add("Transactions", "Update", this, &Transactions::Update);
  r.add("Transactions", "Delete", this, &Transactions::Delete);
  r.add("Transactions", "MarkReviewed", this, &Transactions::MarkReviewed);
  r.add("Transactions", "MarkAllReviewed", this, &Transactions::MarkAllReviewed);
  r.add("Transactions", "CreateBalanceAdjustment", this, &Transactions::CreateBalanceAdjustment);
  r.add("Transactions", "CreateTransfer", this, &Transactions::CreateTransfer);
  r.add("Transactions", "UpdateTransfer", this, &Transactions::UpdateTransfer);
  r.add("Transactions", "ConvertToTransfer", this, &Transactions::ConvertToTransfer);
  r.add("Transactions", "ConvertTransferToRegular", this, &Transactions::ConvertTransferToRegular);
  r.add("Transactions", "TransferCandidates", this, &Transactions::TransferCandidates);
  r.add("Transactions", "LinkTransfer", this, &Transactions::LinkTransfer);
  r.add("Transactions", "SplitTransaction", this, &Transactions::SplitTransaction);
  r.add("Transactions", "UpdateSplit", this, &Transactions::UpdateSplit);
  r.add("Transactions", "Unsplit", this, &Transactions::Unsplit);
  r.add("Transactions", "SuggestCategory", this, &Transactions::SuggestCategory);
  r.add("Transactions", "SuggestTransferCategory", this, &Transactions::SuggestTransferCategory);
  r.add("Transactions", "ListParties", this, &Transactions::ListParties);
}

Result<std::vector<model::Transaction>> Transactions::ListByAccount(const std::string& accountId,
                                                                    const std::string& search,
                                                                    int64_t limit, int64_t offset) {
  return repo_.ListByAccount(accountId, search, "", limit <= 0 ? kDefaultPageSize : limit, offset);
}

Result<TransactionWithMeta> Transactions::Get(const std::string& id) {
  auto transaction = repo_.Get(id);
  if (!transaction) {
    return transaction.error().wrap("get transaction " + id);
  }
  const std::string ownAccount = transaction->AccountId;
  return withMeta(db_, std::move(*transaction), ownAccount);
}

Result<model::Transaction> Transactions::Create(const CreateTransactionInput& input) {
  model::Transaction t =
      newTransaction(input.ProfileId, input.AccountId, input.Date, input.Amount, input.Description);
  t.CategoryId = input.CategoryId;
  t.Party = input.Party;
  if (auto inserted = repo_.Insert(t); !inserted) {
    return inserted.error().wrap("insert transaction");
  }
  return t;
}

Result<model::Transaction> Transactions::Update(const UpdateTransactionInput& input) {
  auto stored = repo_.Get(input.ID);
  if (!stored) {
    return stored.error().wrap("get transaction " + input.ID);
  }
  model::Transaction t = std::move(*stored);
  t.AccountId = input.AccountId;
  t.Date = input.Date;
  t.Amount = input.Amount;
  t.Description = input.Description;
  t.CategoryId = input.CategoryId;
  t.Party = input.Party;
  if (auto updated = repo_.Update(t); !updated) {
    return updated.error().wrap("update transaction " + input.ID);
  }
  if (auto reviewed = repo_.MarkReviewed(t.ID); !reviewed) {
    return reviewed.error().wrap("mark reviewed " + input.ID);
  }
  t.Reviewed = true;
  return t;
}

Result<void> Transactions::Delete(const std::string& id) {
  return inTx([&](repo::Transactions& r) -> Result<void> {
    auto t = r.Get(id);
    if (!t) {
      return t.error().wrap("get transaction " + id);
    }
    return removeTransaction(r, *t);
  });
}

Result<void> Transactions::MarkReviewed(const std::string& id) {
  return repo_.MarkReviewed(id);
}

Result<void> Transactions::MarkAllReviewed(const std::string& accountId) {
  return repo_.MarkAllReviewed(accountId);
}

Result<model::Transaction> Transactions::CreateBalanceAdjustment(
    const CreateBalanceAdjustmentInput& input) {
  auto account = repo::Accounts(db_).GetStored(input.AccountId);
  if (!account) {
    return account.error().wrap("get account " + input.AccountId);
  }
  auto sum = repo_.SumThroughDate(input.AccountId, input.Date);
  if (!sum) {
    return sum.error();
  }
  const model::Transaction t = newTransaction(input.ProfileId, input.AccountId, input.Date,
                                              input.NewBalance - (account->StartingBalance + *sum),
                                              input.Description, model::tx_kind::kAdjustment);
  if (auto inserted = repo_.Insert(t); !inserted) {
    return inserted.error().wrap("insert adjustment");
  }
  return t;
}

}  // namespace fernbook::service
