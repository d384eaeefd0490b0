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
model::Json encodeRecord(const CreateAccountInput& v);
void decodeRecord(const model::Json& j, CreateAccountInput& v);

struct UpdateAccountInput {
  std::string ID;
  std::string Name;
  std::string Type;
  std::string Currency;
  double StartingBalance = 0;
};
model::Json encodeRecord(const UpdateAccountInput& v);
void decodeRecord(const model::Json& j, UpdateAccountInput& v);

// Inserts a new account and reads it back. Takes any DBTX so that onboarding can create the
// first account inside its own transaction.
Result<model::Account> createAccount(db::DBTX& q, const CreateAccountInput& input);

class Accounts {
 public:
  Accounts(db::Database& db, CtxFn ctx) : db_(db), ctx_(std::move(ctx)) {}

  void Register(bind::Registry& registry);

  Result<std::vector<model::Account>> ListByProfile(const std::string& profileId);
  Result<model::Account> Get(const std::string& id);
  Result<model::Account> Create(const CreateAccountInput& input);
  Result<model::Account> Update(const UpdateAccountInput& input);
  Result<model::Account> SetArchived(const std::string& id, bool archived);
  Result<void> Delete(const std::string& id);

 private:
  db::Database& db_;
  CtxFn ctx_;
};

}  // namespace fernbook::service
