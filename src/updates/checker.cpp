/*
 * Asks the vendor service for the latest release, compares it with the running version and
 * remembers the outcome. A call that cannot be answered from memory claims the request under the
 * mutex, releases it while the network is busy, and takes it again to store the result. The cached
 * status, the in-flight flag and the time of the last success are shared between callers and
 * touched only under that mutex once construction is done.
 */
#include "updates/checker.h"

#include "apperror/classification.h"
#include "httpclient/vendor.h"
#include "logging/logger.h"
#include "updates/version_compare.h"
#include "version/version.h"

namespace fernbook::updates {
namespace {

struct Latest {
  std::string version;
  long status = 0;
};

// The one JSON object of the body, whose "version" text must parse; anything else, including a
// second JSON value after the object, is a Response error.
Result<Latest> fetchLatest(const httpclient::Client& client, const std::string& baseUrl,
                           std::stop_token stop) {
  auto response = httpclient::getAccepted(client, baseUrl + kLatestPath, std::move(stop));
  if (!response) {
    return response.error();
  }
  const Error unusable = Error("latest release: unusable answer", apperror::Kind::Response)
                             .withHttpStatus(response->status);
  // The last argument turns off exceptions, so a malformed body comes back as a discarded value.
  const auto doc = model::Json::parse(response->body, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    return unusable;
  }
  std::string version;
  // A missing or null version leaves the text empty, which parseVersion then rejects.
  if (const auto it = doc.find("version"); it != doc.end() && !it->is_null()) {
    if (!it->is_string()) {
      return unusable;
    }
    version = it->get<std::string>();
  }
  if (!parseVersion(version)) {
    return unusable;
  }
  return Latest{version, response->status};
}

std::string boolText(bool value) {
  return value ? "true" : "false";
}

}  // namespace

Checker::Checker(std::string baseUrl, std::string currentVersion, httpclient::Client client,
                 timefmt::Clock clock)
    : baseUrl_(std::move(baseUrl)),
      currentVersion_(std::move(currentVersion)),
      client_(client),
      clock_(std::move(clock)) {
  cached_.CurrentVersion = currentVersion_;
  // Callers do not see this first state: check returns its own development status, marks a copy as
  // checking, or overwrites the state first.
  cached_.State = currentVersion_.empty() ? update_state::kDevelopment : update_state::kFailed;
}

UpdateStatus Checker::check(bool force, std::stop_token stop) {
  if (currentVersion_.empty()) {
    UpdateStatus development;
    development.State = update_state::kDevelopment;
    return development;
  }
  {
    std::lock_guard lock(mu_);
    // Tested before force, so even a forced call does not start a second request.
    if (checking_) {
      UpdateStatus copy = cached_;
      copy.State = update_state::kChecking;
      return copy;
    }
    // After a success at 10:00:00 the cache still answers at 10:59:59, but at 11:00:00 a new
    // request is made.
    if (!force && lastSuccess_ && clock_() < *lastSuccess_ + kCacheFor) {
      return cached_;
    }
    // Set under the same lock as the test above, so two callers cannot both claim the request.
    checking_ = true;
  }
  logging::line("operation=update_check outcome=attempted forced=" + boolText(force));

  auto fetched = fetchLatest(client_, baseUrl_, std::move(stop));

  std::lock_guard lock(mu_);
  checking_ = false;
  // lastSuccess_ stays untouched, so a failure does not start a new hour of caching.
  if (!fetched) {
    cached_.State = update_state::kFailed;
    logging::line("operation=update_check outcome=failed retry=true " +
                  apperror::failureDetail(fetched.error()));
    return cached_;
  }
  const Latest& latest = *fetched;
  const auto now = clock_();
  lastSuccess_ = now;
  cached_.LatestVersion = latest.version;
  cached_.LastSuccessAt = timefmt::formatUtc(now);
  // Parts compare as numbers: 0.10 is newer than 0.9, while 2.0 against 2.0.0 is equal and gives
  // the state "current".
  cached_.Available = isNewer(latest.version, currentVersion_);
  cached_.State = cached_.Available ? update_state::kAvailable : update_state::kCurrent;
  logging::line("operation=update_check outcome=succeeded result=" + cached_.State +
                " retry=false status=" + std::to_string(latest.status));
  return cached_;
}

std::unique_ptr<Checker> newChecker() {
  return std::make_unique<Checker>(httpclient::vendorServiceBaseUrl(),
                                   version::versionFrom(version::versionText()));
}

std::string downloadPageUrl() {
  return version::vendorBaseUrl() + "/download/latest";
}

}  // namespace fernbook::updates
