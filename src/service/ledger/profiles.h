// The bound service `Profiles`: the separate sets of books kept in the table `workspaces`.
// Names are trimmed, initials derived, base currencies lower-cased; nothing else is checked.
// `Create` inserts the profile and its default categories in one database transaction.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bind/registry.h"
#include "db/database.h"
#include "model/records.h"
#include "service/context.h"

namespace fernbook::service {

struct CreateProfileInput {
  std::string Name;
  std::string Color;
  std::string BaseCurrency;
};
inline auto recordFields(std::type_identity<CreateProfileInput>) {
  return std::tuple{model::Field{"name", &CreateProfileInput::Name},
                    model::Field{"color", &CreateProfileInput::Color},
                    model::Field{"base_currency", &CreateProfileInput::BaseCurrency}};
}

struct UpdateProfileInput {
  std::string ID;
  std::string Name;
  std::string Color;
  std::string BaseCurrency;
};
inline auto recordFields(std::type_identity<UpdateProfileInput>) {
  return std::tuple{model::Field{"id", &UpdateProfileInput::ID},
                    model::Field{"name", &UpdateProfileInput::Name},
                    model::Field{"color", &UpdateProfileInput::Color},
                    model::Field{"base_currency", &UpdateProfileInput::BaseCurrency}};
}

// The first code point of the first two words, each upper-cased one to one; "?" for a blank
// name.
std::string deriveInitials(std::string_view name);

// Inserts the profile and seeds its default categories on `q` (the caller's transaction).
Result<model::Profile> createProfile(db::DBTX& q, const idgen::IdSource& newId,
                                     const CreateProfileInput& input);

class Profiles {
 public:
  Profiles(db::Database& db, Env env) : db_(db), env_(std::move(env)) {}

  void registerOperations(bind::Registry& registry);

  Result<std::vector<model::Profile>> list();
  Result<model::Profile> get(const std::string& id);
  Result<model::Profile> create(const CreateProfileInput& input);
  Result<model::Profile> update(const UpdateProfileInput& input);
  Result<void> remove(const std::string& id);

 private:
  db::Database& db_;
  Env env_;
};

}  // namespace fernbook::service
