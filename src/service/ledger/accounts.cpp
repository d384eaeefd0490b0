/*
 * Carries out the account operations directly on the repository. Creating, updating and archiving
 * each write first and then fetch the account again through get, so the caller receives what the
 * repository reports after the write and not the record assembled here. If the write fails, the
 * error is returned with context and the fetch is not attempted.
 */
#include "service/ledger/accounts.h"

#include "repo/accounts.h"

namespace fernbook::service {

// The insert and the read both go through q, so inside a caller's transaction the read sees the
// row that is not committed yet. The id is generated here; the input has no say in it.
Result<model::Account> createAccount(db::DBTX& q, const idgen::IdSource& newId,
                                     const CreateAccountInput& input) {
  model::Account account;
  account.ID = newId("a");
  account.ProfileId = input.ProfileId;
  account.Name = input.Name;
  account.Type = input.Type;
  account.Currency = input.Currency;
  account.StartingBalance = input.StartingBalance;
  repo::Accounts accounts(q);
  if (auto inserted = accounts.insert(account); !inserted) {
    return inserted.error().wrap("insert account");
  }
  return accounts.get(account.ID);
}

void Accounts::registerOperations(bind::Registry& r) {
  using bind::Family;
  r.add("Accounts", "ListByProfile", this, &Accounts::listByProfile, {"profileId"}, bind::reads);
  r.add("Accounts", "Get", this, &Accounts::get, {"id"}, bind::reads);
  r.add("Accounts", "Create", this, &Accounts::create, {"input"}, bind::writes(Family::Accounts));
  r.add("Accounts", "Update", this, &Accounts::update, {"input"}, bind::writes(Family::Accounts));
  r.add("Accounts", "SetArchived", this, &Accounts::setArchived, {"id", "archived"},
        bind::writes(Family::Accounts));
  // The account's transactions, import mapping and imports go with it.
  constexpr auto withItsData =
      bind::writes(Family::Accounts, Family::Transactions, Family::ImportConfigs, Family::Imports);
  r.add("Accounts", "Delete", this, &Accounts::remove, {"id"}, withItsData);
}

Result<std::vector<model::Account>> Accounts::listByProfile(const std::string& profileId) {
  return repo::Accounts(db_).listByProfile(profileId);
}

Result<model::Account> Accounts::get(const std::string& id) {
  return repo::Accounts(db_).get(id);
}

Result<model::Account> Accounts::create(const CreateAccountInput& input) {
  return createAccount(db_, env_.newId, input);
}

// Loads the stored record and overwrites just the editable fields, so that what the input does not
// carry, such as the profile id, is written back as it was. An id that cannot be read ends the
// update before anything is written.
Result<model::Account> Accounts::update(const UpdateAccountInput& input) {
  repo::Accounts accounts(db_);
  auto account = accounts.getStored(input.ID);
  if (!account) {
    return account.error().wrap("get account " + input.ID);
  }
  account->Name = input.Name;
  account->Type = input.Type;
  account->Currency = input.Currency;
  account->StartingBalance = input.StartingBalance;
  if (auto updated = accounts.update(*account); !updated) {
    return updated.error().wrap("update account " + input.ID);
  }
  // Read again because a changed starting balance also changes the derived balance, which the
  // record edited above does not reflect.
  return accounts.get(input.ID);
}

// Works in both directions: passing false takes the account out of the archive.
Result<model::Account> Accounts::setArchived(const std::string& id, bool archived) {
  repo::Accounts accounts(db_);
  if (auto set = accounts.setArchived(id, archived); !set) {
    return set.error().wrap("archive account " + id);
  }
  return accounts.get(id);
}

Result<void> Accounts::remove(const std::string& id) {
  return repo::Accounts(db_).remove(id);
}

}  // namespace fernbook::service
