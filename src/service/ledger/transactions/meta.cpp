/*
 * Fills in display names in two ways. withMeta serves a single transaction and runs a query for
 * each name it needs. For a list, profileNames is called first and its maps are passed to
 * withNames, which then queries only for transfer counterparts. The two differ on failure:
 * withMeta logs it and leaves the fields empty, while withNames returns an error if the
 * counterparts cannot be read.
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
  // t has been moved from by now, so every later read goes through this reference.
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
    auto counterparts = lookUp(
        repo::Transactions(q).counterpartsByTransferIds(referenceAccountId, {*row.TransferId}),
        "transfer " + *row.TransferId);
    if (counterparts) {
      // The map is keyed by transfer identifier. When it has no entry for this one, the transfer
      // fields keep their defaults and nothing is logged.
      if (auto it = counterparts->find(*row.TransferId); it != counterparts->end()) {
        const model::Transaction& other = it->second;
        // Set before the account is looked up, so a failed name lookup still leaves the
        // counterpart's account identifier and amount in place.
        out.TransferAccountId = other.AccountId;
        out.TransferAmount = other.Amount;
        out.TransferCategoryId = other.CategoryId;
        if (auto account =
                lookUp(accounts.getStored(other.AccountId), "account " + other.AccountId)) {
          out.TransferAccountName = account->Name;
        }
      }
    }
  }
  return out;
}

Result<ProfileNames> profileNames(db::DBTX& q, const std::string& profileId) {
  ProfileNames names;
  if (auto categories = repo::Categories(q).listByProfile(profileId)) {
    for (auto& c : *categories) {
      // The key is copied before the category is moved, since a pair builds its first member
      // first.
      names.categories.emplace(c.ID, std::move(c));
    }
  } else {
    logging::line("transaction names: list categories: " + categories.error().text());
  }
  auto accounts = repo::Accounts(q).listStoredByProfile(profileId);
  if (!accounts) {
    return accounts.error().wrap("list accounts");
  }
  for (const auto& a : *accounts) {
    names.accounts.emplace(a.ID, a.Name);
  }
  return names;
}

Result<std::vector<TransactionWithMeta>> withNames(db::DBTX& q,
                                                   std::vector<model::Transaction> rows,
                                                   const ProfileNames& names) {
  // Gathers the transfer identifiers under the account of the row that carries them. If both legs
  // of transfer x are listed, in accounts a and b, x appears under a and under b, and each lookup
  // finds the opposite leg. This pass must finish before the rows are moved from below.
  std::map<std::string, std::vector<std::string>> transferIdsByAccount;
  for (const auto& t : rows) {
    if (t.TransferId) {
      transferIdsByAccount[t.AccountId].push_back(*t.TransferId);
    }
  }
  // Per account, as each leg's counterpart is the other leg seen from the leg's own account.
  std::map<std::string, std::map<std::string, model::Transaction>> counterparts;
  repo::Transactions transactions(q);
  for (const auto& [accountId, transferIds] : transferIdsByAccount) {
    auto found = transactions.counterpartsByTransferIds(accountId, transferIds);
    if (!found) {
      return found.error().wrap("read transfer counterparts");
    }
    counterparts.emplace(accountId, std::move(*found));
  }
  // An account missing from the names gives an empty string, for instance when a counterpart lies
  // outside the accounts that were listed.
  auto nameOf = [&](const std::string& accountId) {
    auto name = names.accounts.find(accountId);
    return name != names.accounts.end() ? name->second : std::string();
  };
  std::vector<TransactionWithMeta> out;
  out.reserve(rows.size());
  for (auto& t : rows) {
    TransactionWithMeta row;
    row.Transaction = std::move(t);
    const model::Transaction& own = row.Transaction;
    row.AccountName = nameOf(own.AccountId);
    if (own.CategoryId) {
      if (auto c = names.categories.find(*own.CategoryId); c != names.categories.end()) {
        row.CategoryName = c->second.Name;
        row.CategoryColor = c->second.Color;
      }
    }
    if (own.TransferId) {
      // The entry already exists: each row with a transfer had its account grouped above, and a
      // failed read has returned by now. The subscript therefore adds nothing here.
      const auto& ofAccount = counterparts[own.AccountId];
      if (auto other = ofAccount.find(*own.TransferId); other != ofAccount.end()) {
        row.TransferAccountId = other->second.AccountId;
        row.TransferAccountName = nameOf(other->second.AccountId);
        row.TransferAmount = other->second.Amount;
        row.TransferCategoryId = other->second.CategoryId;
      }
    }
    // own refers into row, so it must not be used after this move.
    out.push_back(std::move(row));
  }
  return out;
}

}  // namespace fernbook::service
