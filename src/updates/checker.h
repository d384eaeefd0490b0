// The update checker: asks the vendor service for the latest release version, compares it with
// the running build's version and caches the answer for an hour. Any number of callers may ask
// at once; only one request is ever in flight, and the others get a copy marked "checking".
#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>

#include "httpclient/client.h"
#include "model/json_codec.h"
#include "timefmt/rfc3339.h"

namespace fernbook::updates {

inline constexpr const char* kLatestPath = "/api/releases/latest";
inline constexpr std::chrono::hours kCacheFor{1};

struct Status {
  std::string State;  // "development", "checking", "failed", "current" or "available"
  bool Available = false;
  std::string CurrentVersion;
  std::string LatestVersion;  // as reported at the last success
  std::string LastSuccessAt;  // RFC 3339 UTC; empty before the first success
};
inline auto recordFields(std::type_identity<Status>) {
  return std::tuple{model::Field{"state", &Status::State},
                    model::Field{"available", &Status::Available},
                    model::Field{"currentVersion", &Status::CurrentVersion},
                    model::Field{"latestVersion", &Status::LatestVersion},
                    model::Field{"lastSuccessAt", &Status::LastSuccessAt}};
}

class Checker {
 public:
  // An empty current version marks a development build, which never asks the service.
  Checker(std::string baseUrl, std::string currentVersion,
          httpclient::Client client = httpclient::Client(),
          timefmt::Clock clock = timefmt::systemNow);

  // The cached status while it is younger than an hour (unless forced), otherwise the result of
  // a new request. Failures never come back as errors: they set the state "failed" and keep
  // the last good version and time.
  Status check(bool force, std::stop_token stop = {});

 private:
  std::string baseUrl_;
  std::string currentVersion_;
  httpclient::Client client_;
  timefmt::Clock clock_;
  std::mutex mu_;
  bool checking_ = false;
  Status cached_;
  std::optional<timefmt::TimePoint> lastSuccess_;
};

// The checker for this build: FERNBOOK_API or the vendor base URL, the build's version text.
std::unique_ptr<Checker> newChecker();

// The vendor's download page; always the built-in base URL, whatever FERNBOOK_API says.
std::string downloadPageUrl();

}  // namespace fernbook::updates
