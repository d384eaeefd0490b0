/*
 * Answers exchange-rate queries from the stored snapshot, or from the seed when none is stored.
 * The status and the value map each read the snapshot and the base currency anew, so nothing is
 * cached here between calls. A refresh runs the synchroniser first and then answers with that same
 * status.
 */
#include "service/system/fx.h"

#include "fxsync/seed.h"
#include "logging/logger.h"
#include "repo/fx.h"
#include "repo/settings.h"
#include "text/ascii.h"

namespace fernbook::service {

void Fx::registerOperations(bind::Registry& r) {
  using bind::Family;
  r.add("Fx", "Status", this, &Fx::status, {}, bind::reads);
  r.add("Fx", "LatestAll", this, &Fx::latestAll, {}, bind::reads);
  r.add("Fx", "Refresh", this, &Fx::refresh, {}, bind::writes(Family::Fx),
        "Fetches the rates now (waiting for a refresh already running).");
  // The values of Fx.LatestAll are in the base currency.
  r.add("Fx", "SetBaseCurrency", this, &Fx::setBaseCurrency, {"code"},
        bind::writes(Family::Settings, Family::Fx));
}

Result<model::FxSnapshot> Fx::current() {
  auto stored = repo::Fx(db_).snapshot();
  if (!stored) {
    return stored.error();
  }
  if (*stored) {
    return std::move(**stored);
  }
  return fxsync::seed();
}

std::string Fx::baseCurrency() {
  auto base = repo::Settings(db_).get(repo::setting_key::kBaseCurrency);
  if (!base) {
    logging::line("exchange rates: read the base currency: " + base.error().text());
  }
  return base && !base->empty() ? *base : std::string("usd");
}

Result<ValueMap> Fx::latestAll() {
  auto snapshot = current();
  if (!snapshot) {
    return snapshot.error();
  }
  // With base eur at 0.9 and gbp at 0.75 units per dollar, one gbp is worth 0.9 / 0.75 = 1.2 eur.
  return buildValueMap(snapshot->Rates, baseCurrency());
}

Result<FxStatus> Fx::status() {
  auto snapshot = current();
  if (!snapshot) {
    return snapshot.error();
  }
  auto inUse = repo::Fx(db_).currenciesInUse();
  if (!inUse) {
    return inUse.error();
  }
  const std::string base = baseCurrency();
  const bool baseHasRate = snapshot->Rates.contains(base);
  FxStatus status{snapshot->Date, snapshot->FetchedAt, {}, {}};
  for (const auto& code : *inUse) {
    // The base currency needs no conversion, so it is neither listed as in use nor reported
    // missing.
    if (code == base) {
      continue;
    }
    status.InUse.push_back(code);
    // A conversion needs both rates: when the base has none, every other currency in use is
    // missing.
    if (!baseHasRate || !snapshot->Rates.contains(code)) {
      status.Missing.push_back(code);
    }
  }
  return status;
}

Result<FxStatus> Fx::refresh() {
  // Without a synchroniser nothing is fetched and the present status is the answer.
  if (syncer_ != nullptr) {
    const auto ctx = env_.context();
    auto refreshed = syncer_->refresh(ctx ? ctx->stop : std::stop_token());
    if (!refreshed) {
      return refreshed.error();
    }
  }
  return status();
}

Result<void> Fx::setBaseCurrency(const std::string& code) {
  // Codes are compared byte for byte, so "EUR" is stored as "eur".
  return repo::Settings(db_).set(repo::setting_key::kBaseCurrency, text::lowerAscii(code));
}

}  // namespace fernbook::service
