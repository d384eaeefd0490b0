// The update checker: asks the vendor service for the latest release version, compares it with
// the running build's version and caches the answer for an hour. Any number of callers may ask
// at once; only one request is ever in flight, and the others get a copy marked "checking".
#pragma once

#include <array>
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

// The states of an update check as the page knows them.
namespace update_state {
inline constexpr const char* kDevelopment = "development";
inline constexpr const char* kChecking = "checking";
inline constexpr const char* kFailed = "failed";
inline constexpr const char* kCurrent = "current";
inline constexpr const char* kAvailable = "available";
inline constexpr std::array kAll{kDevelopment, kChecking, kFailed, kCurrent, kAvailable};
}  // namespace update_state

struct UpdateStatus {
  std::string State;  // one of update_state
  bool Available = false;
  std::string CurrentVersion;
  std::string LatestVersion;  // as reported at the last success
  std::string LastSuccessAt;  // RFC 3339 UTC; empty before the first success
};
inline auto recordFields(std::type_identity<UpdateStatus>) {
  return std::tuple{
      model::Field{"state", &UpdateStatus::State}.oneOf("UpdateState", update_state::kAll),
      model::Field{"available", &UpdateStatus::Available},
      model::Field{"currentVersion", &UpdateStatus::CurrentVersion},
      model::Field{"latestVersion", &UpdateStatus::LatestVersion},
      model::Field{"lastSuccessAt", &UpdateStatus::LastSuccessAt}};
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
  UpdateStatus check(bool force, std::stop_token stop = {});

 private:
  std::string baseUrl_;
  std::string currentVersion_;
  httpclient::Client client_;
  timefmt::Clock clock_;
  std::mutex mu_;
  bool checking_ = false;
  UpdateStatus cached_;
  std::optional<timefmt::TimePoint> lastSuccess_;
};

// The checker for this build: FERNBOOK_API or the vendor base URL, the build's version text.
std::unique_ptr<Checker> newChecker();

// The vendor's download page; always the built-in base URL, whatever FERNBOOK_API says.
std::string downloadPageUrl();

}  // namespace fernbook::updates
