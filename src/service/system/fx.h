// The bound service `Fx`: how fresh the rates are and which currencies in use lack one, the
// value map for conversion, a manual refresh, and the application base currency.
#pragma once

#include <string>
#include <vector>

#include "bind/registry.h"
#include "db/database.h"
#include "fxsync/syncer.h"
#include "model/records.h"
#include "service/context.h"
#include "service/system/fx_convert.h"

namespace fernbook::service {

struct FxStatus {
  std::string Date;
  std::string FetchedAt;
  std::vector<std::string> InUse;
  std::vector<std::string> Missing;
};
inline auto recordFields(std::type_identity<FxStatus>) {
  return std::tuple{model::Field{"date", &FxStatus::Date},
                    model::Field{"fetched_at", &FxStatus::FetchedAt}.doc(
                        "Empty while the shipped seed is in use."),
                    model::Field{"in_use", &FxStatus::InUse}.listedWhenEmpty(),
                    model::Field{"missing", &FxStatus::Missing}.listedWhenEmpty()};
}

class Fx {
 public:
  // `syncer` is absent in the demo profile and for the views, which only read rates.
  Fx(db::Database& db, Env env, fxsync::Syncer* syncer = nullptr)
      : db_(db), env_(std::move(env)), syncer_(syncer) {}

  void registerOperations(bind::Registry& registry);

  Result<FxStatus> status();
  Result<ValueMap> latestAll();
  // Runs the synchroniser's refresh (waiting for one already running) and returns the status.
  Result<FxStatus> refresh();
  Result<void> setBaseCurrency(const std::string& code);

 private:
  // The stored snapshot, or the seed when none is stored.
  Result<model::FxSnapshot> current();
  // The setting base_currency; "usd" when missing, empty or unreadable (then logged).
  std::string baseCurrency();

  db::Database& db_;
  Env env_;
  fxsync::Syncer* syncer_;
};

}  // namespace fernbook::service
