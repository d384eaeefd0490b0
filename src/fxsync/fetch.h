// One request for the latest rate document: GET <base URL>/api/rates, judged by status, size and
// the document's own tests.
#pragma once

#include <stop_token>
#include <string>

#include "apperror/result.h"
#include "httpclient/client.h"
#include "model/records.h"

namespace fernbook::fxsync {

inline constexpr const char* kRatesPath = "/api/rates";

// The parsed document, or the failure: the transport's kind, Http for a status outside 2xx,
// Response for a body past the size limit or one that fails parse (with the status received).
Result<model::FxSnapshot> fetchRates(const httpclient::Client& client, const std::string& baseUrl,
                                     std::stop_token stop);

}  // namespace fernbook::fxsync
