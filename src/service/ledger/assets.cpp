#include "service/ledger/assets.h"

#include "idgen/idgen.h"
#include "repo/assets.h"

namespace fernbook::service {

void Assets::Register(bind::Registry& r) {
  r.add("Assets", "ListByProfile", this, &Assets::ListByProfile);
  r.add("Assets", "Get", this, &Assets::Get);
  r.add("Assets", "Create", this, &Assets::Create);
  r.add("Assets", "Update", this, &Assets::Update);
  r.add("Assets", "Delete", this, &Assets::Delete);
}

Result<std::vector<model::Asset>> Assets::ListByProfile(const std::string& profileId) {
  return repo::Assets(db_).ListByProfile(profileId);
}

Result<model::Asset> Assets::Get(const std::string& id) {
  return repo::Assets(db_).Get(id);
}

Result<model::Asset> Assets::Create(const CreateAssetInput& input) {
  model::Asset asset;
  asset.ID = idgen::New("as");
  asset.ProfileId = input.ProfileId;
  asset.Name = input.Name;
  asset.Value = input.Value;
  asset.Currency = input.Currency;
  if (auto inserted = repo::Assets(db_).Insert(asset); !inserted) {
    return inserted.error().wrap("insert asset");
  }
  return asset;
}

Result<model::Asset> Assets::Update(const UpdateAssetInput& input) {
  repo::Assets assets(db_);
  auto asset = assets.Get(input.ID);
  if (!asset) {
    return asset.error().wrap("get asset " + input.ID);
  }
  asset->Name = input.Name;
  asset->Value = input.Value;
  asset->Currency = input.Currency;
  if (auto updated = assets.Update(*asset); !updated) {
    return updated.error().wrap("update asset " + input.ID);
  }
  return std::move(*asset);
}

Result<void> Assets::Delete(const std::string& id) {
  return repo::Assets(db_).Delete(id);
}

}  // namespace fernbook::service
