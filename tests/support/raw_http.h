// A request written byte for byte to a loopback port, for what a well-behaved client would never
// send: missing or doubled headers, NUL bytes, raw backslashes, absolute request targets, a
// Content-Length with no body behind it. Reads the status line and headers (and a body with a
// Content-Length); a streamed reply is cut off after its headers.
#pragma once

#include <map>
#include <string>

namespace fernbook::testing {

struct RawReply {
  int status = 0;  // 0: no reply (connection refused, closed or timed out)
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
};

RawReply sendRaw(int port, const std::string& request);

}  // namespace fernbook::testing
