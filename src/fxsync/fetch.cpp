#include "fxsync/fetch.h"

#include "fxsync/parse.h"

namespace fernbook::fxsync {

std::variant<model::FxSnapshot, httpclient::Failure> FetchRates(const httpclient::Client& client,
                                                                const std::string& baseUrl,
                                                                std::stop_token stop) {
  auto answer = httpclient::GetAccepted(client, baseUrl + kRatesPath, std::move(stop));
  if (auto* failure = std::get_if<httpclient::Failure>(&answer)) {
    return *failure;
  }
  const auto& response = std::get<httpclient::Response>(answer);
  auto parsed = Parse(response.body);
  if (!parsed) {
    return httpclient::Failure{apperror::Kind::Response, response.status};
  }
  return std::move(*parsed);
}

}  // namespace fernbook::fxsync
