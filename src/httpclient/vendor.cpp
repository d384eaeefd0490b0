#include "httpclient/vendor.h"

#include <cstdlib>

#include "apperror/classification.h"
#include "version/version.h"

namespace fernbook::httpclient {

std::string VendorServiceBaseUrl() {
  const char* fromEnv = std::getenv("FERNBOOK_API");
  if (fromEnv != nullptr && *fromEnv != '\0') {
    return fromEnv;
  }
  return version::VendorBaseUrl();
}

std::string Failure::diagnostic() const {
  std::string text = apperror::Classification(apperror::Error("", kind));
  if (status != 0) {
    text += " status=" + std::to_string(status);
  }
  return text;
}

std::variant<Response, Failure> GetAccepted(const Client& client, const std::string& url,
                                            std::stop_token stop) {
  auto got = client.Get(url, std::move(stop));
  if (!got) {
    return Failure{got.error().kind(), 0};
  }
  if (got->status < 200 || got->status > 299) {
    return Failure{apperror::Kind::Http, got->status};
  }
  if (got->readError) {
    return Failure{got->readError->kind(), got->status};
  }
  if (got->truncated) {
    return Failure{apperror::Kind::Response, got->status};
  }
  return std::move(*got);
}

}  // namespace fernbook::httpclient
