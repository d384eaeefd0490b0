/*
 * Chooses the vendor service's base URL and turns one Client::get call into either a complete 2xx
 * response or an Error.
 */
#include "httpclient/vendor.h"

#include <cstdlib>

#include "text/quote.h"
#include "version/version.h"

namespace fernbook::httpclient {

std::string vendorServiceBaseUrl() {
  const char* fromEnv = std::getenv("FERNBOOK_API");
  if (fromEnv != nullptr && *fromEnv != '\0') {
    return fromEnv;
  }
  return version::vendorBaseUrl();
}

Result<Response> getAccepted(const Client& client, const std::string& url, std::stop_token stop) {
  auto got = client.get(url, std::move(stop));
  if (!got) {
    return got.error();
  }
  const std::string what = "GET " + text::quote(url);
  // The status is judged before the body, so a 503 whose body broke off comes back as an Http
  // error with 503, not as its read error.
  if (got->status < 200 || got->status > 299) {
    return Error(what + ": HTTP status " + std::to_string(got->status), apperror::Kind::Http)
        .withHttpStatus(got->status);
  }
  if (got->readError) {
    return *got->readError;
  }
  if (got->truncated) {
    return Error(what + ": the body is longer than the limit", apperror::Kind::Response)
        .withHttpStatus(got->status);
  }
  return got;
}

}  // namespace fernbook::httpclient
