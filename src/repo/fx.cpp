/*
 * Saves a rate snapshot by encoding its rates into one text beside the date and fetch time, reads
 * it back through decodeRates, and gathers the currencies in use.
 */
#include "repo/fx.h"

#include "repo/fx_rates_json.h"

namespace fernbook::repo {

Result<std::optional<model::FxSnapshot>> Fx::snapshot() {
  model::FxSnapshot snapshot;
  std::string ratesText;
  {
    auto row = db_.queryRow("SELECT date, rates, fetched_at FROM fx_snapshot WHERE id = 1");
    if (!row) {
      // Having no snapshot yet is a normal state; any other error goes to the caller.
      if (row.error().kind() == apperror::Kind::NotFound) {
        return std::optional<model::FxSnapshot>();
      }
      return row.error();
    }
    snapshot.Date = row->text(0);
    ratesText = row->text(1);
    snapshot.FetchedAt = row->text(2);
  }
  auto rates = decodeRates(ratesText);
  if (!rates) {
    return rates.error();
  }
  snapshot.Rates = std::move(*rates);
  return std::optional<model::FxSnapshot>(std::move(snapshot));
}

Result<void> Fx::saveSnapshot(const model::FxSnapshot& snapshot) {
  // Encoding runs before the statement, so a NaN or infinite rate fails here and the stored
  // snapshot stays.
  auto rates = encodeRates(snapshot.Rates);
  if (!rates) {
    return rates.error();
  }
  return db::asStatus(
      db_.exec("INSERT INTO fx_snapshot (id, date, rates, fetched_at) VALUES (1, ?, ?, ?) "
               "ON CONFLICT (id) DO UPDATE SET date = excluded.date, rates = excluded.rates, "
               "fetched_at = excluded.fetched_at",
               {snapshot.Date, *rates, snapshot.FetchedAt}));
}

Result<std::vector<std::string>> Fx::currenciesInUse() {
  // UNION drops duplicates across the four tables: usd in two accounts and one profile comes back
  // once.
  return db::collect<std::string>(
      db_.query("SELECT currency FROM accounts UNION SELECT currency FROM assets "
                "UNION SELECT currency FROM future_expenses "
                "UNION SELECT base_currency FROM workspaces ORDER BY 1"),
      [](const db::Rows& row) { return row.text(0); });
}

}  // namespace fernbook::repo
