/*
 * Chains the GET to the parser, so a caller gets either a checked snapshot or an error.
 */
#include "fxsync/fetch.h"

#include "fxsync/parse.h"
#include "httpclient/vendor.h"

namespace fernbook::fxsync {

Result<model::FxSnapshot> fetchRates(const httpclient::Client& client, const std::string& baseUrl,
                                     std::stop_token stop) {
  auto response = httpclient::getAccepted(client, baseUrl + kRatesPath, std::move(stop));
  if (!response) {
    return response.error();
  }
  auto parsed = parse(response->body);
  if (!parsed) {
    // parse sees only the body, so the status is added here.
    return parsed.error().withHttpStatus(response->status);
  }
  return parsed;
}

}  // namespace fernbook::fxsync
