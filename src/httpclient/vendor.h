// Requests to the vendor's web service: its base URL and the one way its answers are judged.
// Both the rate synchroniser and the update checker describe a failed request the same way,
// by its class and the HTTP status (apperror::failureDetail: "class=http status=503").
#pragma once

#include <stop_token>
#include <string>

#include "apperror/result.h"
#include "httpclient/client.h"

namespace fernbook::httpclient {

// FERNBOOK_API when it is set and not empty, otherwise the build's vendor base URL.
std::string vendorServiceBaseUrl();

// GET url and accept only a 2xx status with a whole body within the client's limit. A transport
// failure keeps its kind (with the status when one arrived); another status is an Http error; a
// body past the limit is a Response error. Every error after a response carries its status.
Result<Response> getAccepted(const Client& client, const std::string& url, std::stop_token stop);

}  // namespace fernbook::httpclient
