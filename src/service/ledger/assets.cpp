/*
 * Passes asset operations to the repository, adding id generation on create and error context on
 * create and update. Those two return the record they have just written without reading it again.
 */
#include "service/ledger/assets.h"

#include "repo/assets.h"

namespace fernbook::service {

void Assets::registerOperations(bind::Registry& r) {
  using bind::Family;
  r.add("Assets", "ListByProfile", this, &Assets::listByProfile, {"profileId"}, bind::reads);
  r.add("Assets", "Get", this, &Assets::get, {"id"}, bind::reads);
  r.add("Assets", "Create", this, &Assets::create, {"input"}, bind::writes(Family::Assets));
  r.add("Assets", "Update", this, &Assets::update, {"input"}, bind::writes(Family::Assets));
  r.add("Assets", "Delete", this, &Assets::remove, {"id"}, bind::writes(Family::Assets));
}

Result<std::vector<model::Asset>> Assets::listByProfile(const std::string& profileId) {
  return repo::Assets(db_).listByProfile(profileId);
}

Result<model::Asset> Assets::get(const std::string& id) {
  return repo::Assets(db_).get(id);
}

// The id is set before the insert, so the local record already holds everything the caller needs
// once the insert succeeds.
Result<model::Asset> Assets::create(const CreateAssetInput& input) {
  model::Asset asset;
  asset.ID = env_.newId("as");
  asset.ProfileId = input.ProfileId;
  asset.Name = input.Name;
  asset.Value = input.Value;
  asset.Currency = input.Currency;
  if (auto inserted = repo::Assets(db_).insert(asset); !inserted) {
    return inserted.error().wrap("insert asset");
  }
  return asset;
}

Result<model::Asset> Assets::update(const UpdateAssetInput& input) {
  // The stored asset is the starting point and only name, value and currency are replaced; the id
  // and profile stay as stored.
  repo::Assets assets(db_);
  auto asset = assets.get(input.ID);
  if (!asset) {
    return asset.error().wrap("get asset " + input.ID);
  }
  asset->Name = input.Name;
  asset->Value = input.Value;
  asset->Currency = input.Currency;
  if (auto updated = assets.update(*asset); !updated) {
    return updated.error().wrap("update asset " + input.ID);
  }
  // Moved explicitly, because returning the dereferenced result would copy the asset.
  return std::move(*asset);
}

Result<void> Assets::remove(const std::string& id) {
  return repo::Assets(db_).remove(id);
}

}  // namespace fernbook::service
