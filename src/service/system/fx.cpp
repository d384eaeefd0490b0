#include "service/system/fx.h"

#include "fxsync/seed.h"
#include "logging/logger.h"
#include "repo/fx.h"
#include "repo/settings.h"
#include "textutil/ascii_case.h"

namespace fernbook::service {

model::Json encodeRecord(const FxStatus& v) {
  return {{"date", v.Date},
          {"fetched_at", v.FetchedAt},
          {"in_use", model::encodeList(v.InUse)},
          {"missing", model::encodeList(v.Missing)}};
}

void Fx::Register(bind::Registry& r) {
  r.add("Fx", "Status", this, &Fx::Status);
  r.add("Fx", "LatestAll", this, &Fx::LatestAll);
  r.add("Fx", "Refresh", this, &Fx::Refresh);
  r.add("Fx", "SetBaseCurrency", this, &Fx::SetBaseCurrency);
}

Result<model::FxSnapshot> Fx::current() {
  auto stored = repo::Fx(db_).Snapshot();
  if (!stored) {
    return stored.error();
  }
  if (*stored) {
    return std::move(**stored);
  }
  return fxsync::Seed();
}

std::string Fx::baseCurrency() {
  auto base = repo::Settings(db_).Get("base_currency");
  if (!base) {
    logging::line("exchange rates: read the base currency: " + base.error().text());
  }
  return base && !base->empty() ? *base : std::string("usd");
}

Result<ValueMap> Fx::LatestAll() {
  auto snapshot = current();
  if (!snapshot) {
    return snapshot.error();
  }
  return BuildValueMap(snapshot->Rates, baseCurrency());
}

Result<FxStatus> Fx::Status() {
  auto snapshot = current();
  if (!snapshot) {
    return snapshot.error();
  }
  auto inUse = repo::Fx(db_).CurrenciesInUse();
  if (!inUse) {
    return inUse.error();
  }
  const std::string base = baseCurrency();
  const bool baseHasRate = snapshot->Rates.contains(base);
  FxStatus status{snapshot->Date, snapshot->FetchedAt, {}, {}};
  for (const auto& code : *inUse) {
    if (code == base) {
      continue;
    }
    status.InUse.push_back(code);
    if (!baseHasRate || !snapshot->Rates.contains(code)) {
      status.Missing.push_back(code);
    }
  }
  return status;
}

Result<FxStatus> Fx::Refresh() {
  if (syncer_ != nullptr) {
    const auto ctx = ctx_ ? ctx_() : nullptr;
    auto refreshed = syncer_->Refresh(ctx ? ctx->stop : std::stop_token());
    if (!refreshed) {
      return refreshed.error();
    }
  }
  return Status();
}

Result<void> Fx::SetBaseCurrency(const std::string& code) {
  return repo::Settings(db_).Set("base_currency", textutil::lowerAscii(code));
}

}  // namespace fernbook::service
