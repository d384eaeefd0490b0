// The bound service `Accounts`: the money containers of a profile, each read back with its
// derived balance. Nothing is validated; a profile id that does not exist fails on the foreign
// key.
#pragma once

#include <string>
#include <vector>

#include "bind/registry.h"
#include "db/database.h"
#include "model/records.h"
#include "service/context.h"

namespace fernbook::service {

struct CreateAccountInput {
  std::string ProfileId;
  std::string Name;
  std::string Type;
  std::string Currency;
  double StartingBalance = 0;
};
inline auto recordFields(std::type_identity<CreateAccountInput>) {
  return std::tuple{model::Field{"profile_id", &CreateAccountInput::ProfileId},
                    model::Field{"name", &CreateAccountInput::Name},
                    model::Field{"type", &CreateAccountInput::Type},
                    model::Field{"currency", &CreateAccountInput::Currency},
                    model::Field{"starting_balance", &CreateAccountInput::StartingBalance}};
}

struct UpdateAccountInput {
  std::string ID;
  std::string Name;
  std::string Type;
  std::string Currency;
  double StartingBalance = 0;
};
inline auto recordFields(std::type_identity<UpdateAccountInput>) {
  return std::tuple{model::Field{"id", &UpdateAccountInput::ID},
                    model::Field{"name", &UpdateAccountInput::Name},
                    model::Field{"type", &UpdateAccountInput::Type},
                    model::Field{"currency", &UpdateAccountInput::Currency},
                    model::Field{"starting_balance", &UpdateAccountInput::StartingBalance}};
}

// Inserts a new account and reads it back. Takes any DBTX so that onboarding can create the
// first account inside its own transaction.
Result<model::Account> createAccount(db::DBTX& q, const idgen::IdSource& newId,
                                     const CreateAccountInput& input);

class Accounts {
 public:
  Accounts(db::Database& db, Env env) : db_(db), env_(std::move(env)) {}

  void registerOperations(bind::Registry& registry);

  Result<std::vector<model::Account>> listByProfile(const std::string& profileId);
  Result<model::Account> get(const std::string& id);
  Result<model::Account> create(const CreateAccountInput& input);
  Result<model::Account> update(const UpdateAccountInput& input);
  Result<model::Account> setArchived(const std::string& id, bool archived);
  Result<void> remove(const std::string& id);

 private:
  db::Database& db_;
  Env env_;
};

}  // namespace fernbook::service
