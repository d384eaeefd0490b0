/*
 * Publishes the operations of the service under their public names and carries out the core ones.
 * Listings turn the search text into terms and read through the repository member, while adding,
 * editing and deleting rows go through inTx, so that a failing step undoes the ones before it. The
 * review flags are set directly on the repository member. New rows are built by newTransaction,
 * and deletion is left to removeTransaction, which knows the rules for splits and transfers.
 */
#include "service/ledger/transactions/transactions.h"

#include <algorithm>

#include "model/enums.h"
#include "repo/accounts.h"
#include "service/ledger/transactions/meta.h"
#include "service/ledger/transactions/new_transaction.h"
#include "service/ledger/transactions/register_search.h"
#include "service/ledger/transactions/removal.h"
#include "text/trim.h"

namespace fernbook::service {
namespace {

// Used when the caller gives a limit of 0 or less. A positive limit is passed on as it is, with no
// upper bound here.
constexpr int64_t kDefaultPageSize = 200;

}  // namespace

// Each entry ties a public name to a method, names its arguments in the order of the method's
// parameters, and states whether it reads or writes. Changing a parameter list means changing the
// names here as well.
void Transactions::registerOperations(bind::Registry& r) {
  using T = Transactions;
  // Shared by every operation below that changes rows, so that they all declare the same family;
  // the remaining entries are marked as reads.
  constexpr auto changesTransactions = bind::writes(bind::Family::Transactions);
  r.add("Transactions", "ListByAccount", this, &T::listByAccount,
        {"accountId", "search", "limit", "offset"}, bind::reads);
  r.add("Transactions", "Search", this, &T::search, {"profileId", "text", "limit", "offset"},
        bind::reads, "The register's search across every account of the profile, newest first.");
  r.add("Transactions", "Get", this, &T::get, {"id"}, bind::reads);
  r.add("Transactions", "Create", this, &T::create, {"input"}, changesTransactions);
  r.add("Transactions", "Update", this, &T::update, {"input"}, changesTransactions);
  // The public name differs from the method's because delete is a reserved word in C++.
  r.add("Transactions", "Delete", this, &T::remove, {"id"}, changesTransactions);
  r.add("Transactions", "MarkReviewed", this, &T::markReviewed, {"id"}, changesTransactions);
  r.add("Transactions", "MarkAllReviewed", this, &T::markAllReviewed, {"accountId"},
        changesTransactions);
  r.add("Transactions", "CreateBalanceAdjustment", this, &T::createBalanceAdjustment, {"input"},
        changesTransactions);
  r.add("Transactions", "CreateTransfer", this, &T::createTransfer, {"input"}, changesTransactions);
  r.add("Transactions", "UpdateTransfer", this, &T::updateTransfer, {"input"}, changesTransactions);
  r.add("Transactions", "ConvertToTransfer", this, &T::convertToTransfer, {"input"},
        changesTransactions);
  r.add("Transactions", "ConvertTransferToRegular", this, &T::convertTransferToRegular, {"input"},
        changesTransactions);
  r.add("Transactions", "TransferCandidates", this, &T::transferCandidates, {"id"}, bind::reads);
  r.add("Transactions", "LinkTransfer", this, &T::linkTransfer, {"input"}, changesTransactions);
  r.add("Transactions", "LinkTransfers", this, &T::linkTransfers, {"links"}, changesTransactions,
        "Each pair as LinkTransfer links it, every pair or none.");
  r.add("Transactions", "SplitTransaction", this, &T::splitTransaction, {"input"},
        changesTransactions);
  r.add("Transactions", "UpdateSplit", this, &T::updateSplit, {"input"}, changesTransactions);
  r.add("Transactions", "Unsplit", this, &T::unsplit, {"id"}, changesTransactions,
        "Given the split parent or any of its parts.");
  r.add("Transactions", "SuggestCategory", this, &T::suggestCategory,
        {"profileId", "party", "description"}, bind::reads);
  r.add("Transactions", "SuggestTransferCategory", this, &T::suggestTransferCategory,
        {"profileId", "fromAccountId", "toAccountId", "description"}, bind::reads);
  r.add("Transactions", "ListParties", this, &T::listParties, {"profileId"}, bind::reads);
}

Result<std::vector<model::Transaction>> Transactions::listByAccount(const std::string& accountId,
                                                                    const std::string& search,
                                                                    int64_t limit, int64_t offset) {
  // A limit of 0 or -1 becomes 200, and 50 stays 50. Blank search text is not turned away here,
  // unlike in search: it goes to the repository as terms like any other.
  return repo_.listByAccount(accountId, searchTerms(db_, search), "",
                             limit <= 0 ? kDefaultPageSize : limit, offset);
}

Result<std::vector<TransactionWithMeta>> Transactions::search(const std::string& profileId,
                                                              const std::string& text,
                                                              int64_t limit, int64_t offset) {
  // Returns before the number format or any row is read, so a blank search box does not list the
  // whole profile.
  if (text::isBlank(text)) {
    return std::vector<TransactionWithMeta>{};
  }
  // A negative offset counts as 0, so -20 starts at the first row.
  auto rows =
      repo_.searchProfile(profileId, searchTerms(db_, text), limit <= 0 ? kDefaultPageSize : limit,
                          std::max<int64_t>(offset, 0));
  if (!rows) {
    return rows.error().wrap("search transactions");
  }
  // The names are read once for the whole page of rows, then matched to them by withNames.
  auto names = profileNames(db_, profileId);
  if (!names) {
    return names.error();
  }
  return withNames(db_, std::move(*rows), *names);
}

Result<TransactionWithMeta> Transactions::get(const std::string& id) {
  auto transaction = repo_.get(id);
  if (!transaction) {
    return transaction.error().wrap("get transaction " + id);
  }
  // Copied before the row is moved into the call below; reading AccountId from the row in that
  // same call could find it already moved from.
  const std::string ownAccount = transaction->AccountId;
  return withMeta(db_, std::move(*transaction), ownAccount);
}

Result<model::Transaction> Transactions::create(const CreateTransactionInput& input) {
  // The row is returned as built here, with the id it was given, and is not read back after the
  // insert.
  model::Transaction t = newTransaction(env_.newId, input.ProfileId, input.AccountId, input.Date,
                                        input.Amount, input.Description);
  t.CategoryId = input.CategoryId;
  t.Party = input.Party;
  // In a database transaction of its own: its commit enters the row into the search index.
  if (auto inserted = inTx([&](repo::Transactions& r) { return r.insert(t); }); !inserted) {
    return inserted.error().wrap("insert transaction");
  }
  return t;
}

// Starts from the stored row and replaces only the fields the input carries, so the kind, the
// transfer id and the link to a split parent stay as they were. An unset category or party in the
// input clears the stored one.
Result<model::Transaction> Transactions::update(const UpdateTransactionInput& input) {
  auto stored = repo_.get(input.ID);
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
  // One database transaction: a failed flag write must not leave the edit stored while the
  // page is told it failed.
  auto written = inTx([&](repo::Transactions& r) -> Result<void> {
    if (auto updated = r.update(t); !updated) {
      return updated.error().wrap("update transaction " + input.ID);
    }
    // Editing a row by hand also counts as reviewing it.
    if (auto reviewed = r.markReviewed(t.ID); !reviewed) {
      return reviewed.error().wrap("mark reviewed " + input.ID);
    }
    return r.markEdited({t.ID});
  });
  if (!written) {
    return written.error();
  }
  // markReviewed gets only the id and changes the stored row, so the copy to be returned has to be
  // brought in line.
  t.Reviewed = true;
  return t;
}

// The row is read inside the same database transaction that removes it, so the choice between
// plain row, split parent and transfer leg rests on what that transaction sees.
Result<void> Transactions::remove(const std::string& id) {
  return inTx([&](repo::Transactions& r) -> Result<void> {
    auto t = r.get(id);
    if (!t) {
      return t.error().wrap("get transaction " + id);
    }
    return removeTransaction(r, *t);
  });
}

// Sets the flag alone: unlike update, it does not call markEdited.
Result<void> Transactions::markReviewed(const std::string& id) {
  return repo_.markReviewed(id);
}

Result<void> Transactions::markAllReviewed(const std::string& accountId) {
  return repo_.markAllReviewed(accountId);
}

// Adds a row for the difference between the balance the user states and the one the book gives for
// that date. With a starting balance of 100 and rows summing to 250, a new balance of 400 stores
// 50, and 300 stores -50.
Result<model::Transaction> Transactions::createBalanceAdjustment(
    const CreateBalanceAdjustmentInput& input) {
  auto account = repo::Accounts(db_).getStored(input.AccountId);
  if (!account) {
    return account.error().wrap("get account " + input.AccountId);
  }
  // The starting balance is not a row, so it is added to this sum separately below. The sum is
  // taken for the input's date, which lets an adjustment be dated in the past.
  auto sum = repo_.sumThroughDate(input.AccountId, input.Date);
  if (!sum) {
    return sum.error();
  }
  // The kind sets the row apart from regular ones; splitTransaction, for one, refuses it. A
  // difference of 0 still stores a row.
  const model::Transaction t =
      newTransaction(env_.newId, input.ProfileId, input.AccountId, input.Date,
                     input.NewBalance - (account->StartingBalance + *sum), input.Description,
                     model::tx_kind::kAdjustment);
  if (auto inserted = inTx([&](repo::Transactions& r) { return r.insert(t); }); !inserted) {
    return inserted.error().wrap("insert adjustment");
  }
  return t;
}

}  // namespace fernbook::service
