// The daily rate synchroniser: asks the vendor service for the latest rate document when the
// program starts and then whenever the stored snapshot is a day old, and stores it unless it is
// older than what is stored. The loop and the user's manual refresh share one lock, so at most
// one request is in flight and the read-compare-write never interleaves.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>

#include "apperror/result.h"
#include "fxsync/store.h"
#include "httpclient/client.h"
#include "timefmt/rfc3339.h"

namespace fernbook::fxsync {

inline constexpr std::chrono::milliseconds kCheckPeriod = std::chrono::hours(1);
inline constexpr std::chrono::hours kStaleAfter{24};

class Syncer {
 public:
  Syncer(std::string baseUrl, std::unique_ptr<Store> store,
         httpclient::Client client = httpclient::Client(),
         timefmt::Clock clock = timefmt::systemNow,
         std::chrono::milliseconds checkPeriod = kCheckPeriod);

  // The background loop: one refresh at once, then a refresh at every check period tick that
  // finds the snapshot due. Returns as soon as `stop` is requested. `onUpdated` (may be empty)
  // is called after each stored snapshot, on the loop's thread.
  void run(std::stop_token stop, const std::function<void()>& onUpdated);

  // Fetches and stores under the lock; true when a snapshot was stored.
  Result<bool> refresh(std::stop_token stop);

  // True when the store cannot be read, holds nothing, holds a fetch time that is not an
  // RFC 3339 time, or the clock has reached that time plus 24 hours.
  bool due();

 private:
  void refreshAndNotify(const std::stop_token& stop, const std::function<void()>& onUpdated);

  std::string baseUrl_;
  std::unique_ptr<Store> store_;
  httpclient::Client client_;
  timefmt::Clock clock_;
  std::chrono::milliseconds checkPeriod_;
  std::mutex mu_;
};

}  // namespace fernbook::fxsync
