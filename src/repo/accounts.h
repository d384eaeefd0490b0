// Accounts, with the balance derived on every read: the starting balance plus the amounts of
// the account's transactions, leaving out split parents (their parts count instead).
#pragma once

#include <string>
#include <vector>

#include "db/dbtx.h"
#include "model/records.h"

namespace fernbook::repo {

class Accounts {
 public:
  explicit Accounts(db::DBTX& db) : db_(db) {}

  // `archived` and `created_at` take their column defaults.
  Result<void> insert(const model::Account& account);
  // Writes name, type, currency, starting balance and sort order; never the profile or the flag.
  Result<void> update(const model::Account& account);
  Result<model::Account> get(const std::string& id);
  // The stored columns only, without summing the account's transactions: for callers that
  // need a name or the starting balance. `Balance` is left at 0.
  Result<model::Account> getStored(const std::string& id);
  // Archived accounts included; by sort_order, then created_at.
  Result<std::vector<model::Account>> listByProfile(const std::string& profileId);
  // The same listing with the stored columns only (`Balance` left at 0), for callers that
  // need names, currencies or starting balances and sum what they need themselves.
  Result<std::vector<model::Account>> listStoredByProfile(const std::string& profileId);
  Result<void> setArchived(const std::string& id, bool archived);
  // Transactions and the import mapping go by cascade; an unknown id is no error.
  Result<void> remove(const std::string& id);

 private:
  Result<model::Account> getOne(const char* balance, const std::string& id);
  Result<std::vector<model::Account>> listWith(const char* balance, const std::string& profileId);

  db::DBTX& db_;
};

}  // namespace fernbook::repo
