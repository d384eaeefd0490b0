// The bound service `Assets`: valued possessions of a profile. Results are the records as
// built or written, not read back.
#pragma once

#include <string>
#include <vector>

#include "bind/registry.h"
#include "db/database.h"
#include "model/records.h"
#include "service/context.h"

namespace fernbook::service {

// What a caller supplies for a new asset. There is no identifier, because create makes one itself,
// and an omitted Value stays at 0.
struct CreateAssetInput {
  std::string ProfileId;
  std::string Name;
  double Value = 0;
  std::string Currency;
};
inline auto recordFields(std::type_identity<CreateAssetInput>) {
  return std::tuple{model::Field{"profile_id", &CreateAssetInput::ProfileId},
                    model::Field{"name", &CreateAssetInput::Name},
                    model::Field{"value", &CreateAssetInput::Value},
                    model::Field{"currency", &CreateAssetInput::Currency}};
}

// All three of Name, Value and Currency overwrite the stored ones, so a caller must send the
// current value of whatever should stay. There is no profile id: an update cannot move an asset to
// another profile.
struct UpdateAssetInput {
  std::string ID;
  std::string Name;
  double Value = 0;
  std::string Currency;
};
inline auto recordFields(std::type_identity<UpdateAssetInput>) {
  return std::tuple{model::Field{"id", &UpdateAssetInput::ID},
                    model::Field{"name", &UpdateAssetInput::Name},
                    model::Field{"value", &UpdateAssetInput::Value},
                    model::Field{"currency", &UpdateAssetInput::Currency}};
}

class Assets {
 public:
  Assets(db::Database& db, Env env) : db_(db), env_(std::move(env)) {}

  // Hands `this` to the registry along with member functions, so the object must stay alive and in
  // place while operations can be called.
  void registerOperations(bind::Registry& registry);

  Result<std::vector<model::Asset>> listByProfile(const std::string& profileId);
  Result<model::Asset> get(const std::string& id);
  Result<model::Asset> create(const CreateAssetInput& input);
  Result<model::Asset> update(const UpdateAssetInput& input);
  Result<void> remove(const std::string& id);

 private:
  // Held by reference: the database must outlive the service.
  db::Database& db_;
  Env env_;
};

}  // namespace fernbook::service
