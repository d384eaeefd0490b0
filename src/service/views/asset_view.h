// The bound service `AssetView`: one asset with its value in the profile's base currency.
#pragma once

#include <string>

#include "bind/registry.h"
#include "db/database.h"
#include "model/records.h"
#include "service/context.h"

namespace fernbook::service {

// Keeps the converted value beside the asset, whose own Value and Currency stay as stored.
struct AssetViewDto {
  model::Asset Asset;
  double ValueInBase = 0;
  bool HasRate = false;
  std::string BaseCurrency;
};
// Pairs each member with its JSON key; a member added to the struct needs an entry here as well.
inline auto recordFields(std::type_identity<AssetViewDto>) {
  return std::tuple{model::Field{"asset", &AssetViewDto::Asset},
                    model::Field{"value_in_base", &AssetViewDto::ValueInBase},
                    model::Field{"has_rate", &AssetViewDto::HasRate},
                    model::Field{"base_currency", &AssetViewDto::BaseCurrency}};
}

class AssetView {
 public:
  AssetView(db::Database& db, Env env) : db_(db), env_(std::move(env)) {}

  void registerOperations(bind::Registry& registry);

  // A failed read returns an error naming the asset id.
  Result<AssetViewDto> view(const std::string& assetId);

 private:
  // Held by reference, so the database must outlive this object.
  db::Database& db_;
  Env env_;
};

}  // namespace fernbook::service
