/*
 * Reads one asset and returns it with its value converted into the base currency.
 */
#include "service/views/asset_view.h"

#include "repo/assets.h"
#include "service/views/in_base.h"

namespace fernbook::service {

void AssetView::registerOperations(bind::Registry& r) {
  r.add("AssetView", "View", this, &AssetView::view, {"assetId"}, bind::reads);
}

Result<AssetViewDto> AssetView::view(const std::string& assetId) {
  auto asset = repo::Assets(db_).get(assetId);
  if (!asset) {
    return asset.error().wrap("get asset " + assetId);
  }
  const InBase value = inBase(db_, asset->ProfileId, asset->Value, asset->Currency);
  // The conversion above must come first, since it reads the asset's fields before they are moved
  // into the result.
  return AssetViewDto{std::move(*asset), value.value, value.hasRate, value.baseCurrency};
}

}  // namespace fernbook::service
