// A small HTTP GET client over libcurl for the vendor service: a total time limit per request,
// a cap on the body it will read, and cancellation through a stop token (the application
// quitting). Transport failures come back as errors whose kind classifies them (time-out,
// network, canceled); any HTTP status is an ordinary response, also when its body could not be
// read to the end.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <stop_token>
#include <string>

#include "apperror/result.h"

namespace fernbook::httpclient {

inline constexpr std::chrono::milliseconds kDefaultTimeout{10'000};
inline constexpr size_t kMaxBody = 1'048'576;

struct Response {
  long status = 0;
  std::string body;
  // The body went past the limit: reading stopped there and `body` holds only the first part.
  bool truncated = false;
  // The status arrived but reading the body failed (time limit, connection lost); the error
  // carries the status.
  std::optional<Error> readError;
};

class Client {
 public:
  explicit Client(std::chrono::milliseconds timeout = kDefaultTimeout, size_t maxBody = kMaxBody)
      : timeout_(timeout), maxBody_(maxBody) {}

  Result<Response> get(const std::string& url, std::stop_token stop) const;

  [[nodiscard]] std::chrono::milliseconds timeout() const { return timeout_; }

 private:
  std::chrono::milliseconds timeout_;
  size_t maxBody_;
};

}  // namespace fernbook::httpclient
