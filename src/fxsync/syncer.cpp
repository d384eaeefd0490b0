/*
 * Keeps the stored rates current: the loop sleeps until a tick or a stop, asks due() about the
 * stored fetch time, and leaves fetching, comparing and saving to refresh. A failed refresh does
 * not touch that fetch time, so later ticks go on judging by the old one.
 */
#include "fxsync/syncer.h"

#include <condition_variable>

#include "apperror/classification.h"
#include "fxsync/fetch.h"
#include "logging/logger.h"

namespace fernbook::fxsync {
namespace {

constexpr const char* kStoreFailed = "operation=fx_sync outcome=failed retry=true class=store";

}  // namespace

Syncer::Syncer(std::string baseUrl, std::unique_ptr<Store> store, httpclient::Client client,
               timefmt::Clock clock, std::chrono::milliseconds checkPeriod)
    : baseUrl_(std::move(baseUrl)),
      store_(std::move(store)),
      client_(client),
      clock_(std::move(clock)),
      checkPeriod_(checkPeriod) {}

void Syncer::run(std::stop_token stop, const std::function<void()>& onUpdated) {
  // Every start makes one request, whatever the stored snapshot's age.
  refreshAndNotify(stop, onUpdated);
  std::mutex mu;
  std::condition_variable_any ticker;
  auto next = std::chrono::steady_clock::now() + checkPeriod_;
  for (;;) {
    {
      std::unique_lock lock(mu);
      // The predicate is always false, so only the deadline or a stop ends the wait; `mu` is local
      // and guards no data.
      ticker.wait_until(lock, stop, next, [] { return false; });
    }
    if (stop.stop_requested()) {
      return;
    }
    // Like a ticker: ticks missed while a refresh ran are dropped, not queued.
    const auto now = std::chrono::steady_clock::now();
    // With a one-hour period, a refresh running from hour 1 to 3.5 leaves `next` at 2; the wait
    // returns at once and `next` moves to 4. The period must be above zero for this loop to end.
    while (next <= now) {
      next += checkPeriod_;
    }
    if (due()) {
      refreshAndNotify(stop, onUpdated);
    }
  }
}

void Syncer::refreshAndNotify(const std::stop_token& stop, const std::function<void()>& onUpdated) {
  auto stored = refresh(stop);
  // Runs after refresh has released the lock, so the callback may itself call refresh.
  if (stored && *stored && onUpdated) {
    onUpdated();
  }
}

Result<bool> Syncer::refresh(std::stop_token stop) {
  // A second caller waits out the first one's request, then makes its own.
  std::lock_guard lock(mu_);
  logging::line("operation=fx_sync outcome=attempted");
  auto fetched = fetchRates(client_, baseUrl_, std::move(stop));
  if (!fetched) {
    const std::string detail = apperror::failureDetail(fetched.error());
    logging::line("operation=fx_sync outcome=failed retry=true " + detail);
    return Error::summarize("exchange rates: " + detail, fetched.error());
  }
  model::FxSnapshot snapshot = std::move(*fetched);

  auto current = store_->snapshot();
  if (!current) {
    logging::line(kStoreFailed);
    return current.error();
  }
  // Dates shaped YYYY-MM-DD sort correctly as text. An equal date is saved again, which renews the
  // fetch time and keeps due() quiet for another day.
  if (*current && snapshot.Date < (*current)->Date) {
    // Keep the newer table; its old fetch time makes the next tick ask again.
    logging::line("operation=fx_sync outcome=succeeded stored=false date=" + snapshot.Date +
                  " stored_date=" + (*current)->Date);
    return false;
  }
  snapshot.FetchedAt = timefmt::formatUtc(clock_());
  if (auto saved = store_->saveSnapshot(snapshot); !saved) {
    logging::line(kStoreFailed);
    return saved.error();
  }
  logging::line("operation=fx_sync outcome=succeeded stored=true date=" + snapshot.Date);
  return true;
}

bool Syncer::due() {
  auto current = store_->snapshot();
  if (!current) {
    logging::line("fx_sync: read the stored snapshot: " + current.error().text());
    return true;
  }
  if (!*current) {
    return true;
  }
  const auto fetchedAt = timefmt::parse((*current)->FetchedAt);
  if (!fetchedAt) {
    return true;
  }
  return clock_() >= *fetchedAt + kStaleAfter;
}

}  // namespace fernbook::fxsync
