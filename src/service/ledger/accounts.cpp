#include "service/ledger/accounts.h"

#include "idgen/idgen.h"
#include "repo/accounts.h"

namespace fernbook::service {

Result<model::Account> createAccount(db::DBTX& q, const CreateAccountInput& input) {
  model::Account account;
  account.ID = idgen::New("a");
  account.ProfileId = input.ProfileId;
  account.Name = input.Name;
  account.Type = input.Type;
  account.Currency = input.Currency;
  account.StartingBalance = input.StartingBalance;
  repo::Accounts accounts(q);
  if (auto inserted = accounts.Insert(account); !inserted) {
    return inserted.error().wrap("insert account");
  }
  return accounts.Get(account.ID);
}

void Accounts::Register(bind::Registry& r) {
  r.add("Accounts", "ListByProfile", this, &Accounts::ListByProfile);
  r.add("Accounts", "Get", this, &Accounts::Get);
  r.add("Accounts", "Create", this, &Accounts::Create);
  r.add("Accounts", "Update", this, &Accounts::Update);
  r.add("Accounts", "SetArchived", this, &Accounts::SetArchived);
  r.add("Accounts", "Delete", this, &Accounts::Delete);
}

Result<std::vector<model::Account>> Accounts::ListByProfile(const std::string& profileId) {
  return repo::Accounts(db_).ListByProfile(profileId);
}

Result<model::Account> Accounts::Get(const std::string& id) {
  return repo::Accounts(db_).Get(id);
}

Result<model::Account> Accounts::Create(const CreateAccountInput& input) {
  return createAccount(db_, input);
}

Result<model::Account> Accounts::Update(const UpdateAccountInput& input) {
  repo::Accounts accounts(db_);
  auto account = accounts.GetStored(input.ID);
  if (!account) {
    return account.error().wrap("get account " + input.ID);
  }
  account->Name = input.Name;
  account->Type = input.Type;
  account->Currency = input.Currency;
  account->StartingBalance = input.StartingBalance;
  if (auto updated = accounts.Update(*account); !updated) {
    return updated.error().wrap("update account " + input.ID);
  }
  return accounts.Get(input.ID);
}

Result<model::Account> Accounts::SetArchived(const std::string& id, bool archived) {
  repo::Accounts accounts(db_);
  if (auto set = accounts.SetArchived(id, archived); !set) {
    return set.error().wrap("archive account " + id);
  }
  return accounts.Get(id);
}

Result<void> Accounts::Delete(const std::string& id) {
  return repo::Accounts(db_).Delete(id);
}

}  // namespace fernbook::service
