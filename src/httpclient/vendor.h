// Requests to the vendor's web service: its base URL and the one way its answers are judged.
// Both the rate synchroniser and the update checker describe a failed request the same way,
// by its class and the HTTP status ("class=http status=503").
#pragma once

#include <stop_token>
#include <string>
#include <variant>

#include "apperror/error.h"
#include "httpclient/client.h"

namespace fernbook::httpclient {

// FERNBOOK_API when it is set and not empty, otherwise the build's vendor base URL.
std::string VendorServiceBaseUrl();

// A request that did not give a usable answer.
struct Failure {
  apperror::Kind kind = apperror::Kind::Generic;
  long status = 0;  // 0 when no response arrived

  // "class=network", "class=http status=503".
  [[nodiscard]] std::string diagnostic() const;
};

// GET url and accept only a 2xx status with a whole body within the client's limit. A transport
// failure keeps its class (with the status when one arrived); another status is class=http; a
// body past the limit is class=response.
std::variant<Response, Failure> GetAccepted(const Client& client, const std::string& url,
                                            std::stop_token stop);

}  // namespace fernbook::httpclient
