// One HTTP request and its answer as the bridge's routes see them, apart from the server
// library: the head that decides what happens to a request before any of its body is read, and
// the reply that ends it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fernbook::bridge {

using HttpFields = std::vector<std::pair<std::string, std::string>>;

struct RequestHead {
  std::string method;
  std::string path;  // percent-decoded, except that "%00" stays as it is
  HttpFields headers;
  HttpFields query;  // decoded
  size_t headBytes = 0;
  bool targetHasNul = false;  // the raw request target held a NUL byte

  // The first header of that name (in any case) or the first query parameter.
  [[nodiscard]] std::optional<std::string_view> header(std::string_view name) const;
  [[nodiscard]] std::optional<std::string_view> param(std::string_view name) const;
  // A body is announced: a Content-Length above 0 or any Transfer-Encoding.
  [[nodiscard]] bool announcesBody() const;
  // The announced Content-Length, when there is one that reads as a number.
  [[nodiscard]] std::optional<unsigned long long> contentLength() const;
};

struct HttpReply {
  int status = 200;
  std::string contentType;
  std::string body;
  // A body that lives as long as the program (an embedded file), sent without a copy.
  std::optional<std::string_view> fixedBody;
  HttpFields headers;  // besides Content-Type and Content-Length
  bool close = false;  // the connection ends after this reply

  HttpReply& header(std::string name, std::string value) {
    headers.emplace_back(std::move(name), std::move(value));
    return *this;
  }
};

}  // namespace fernbook::bridge
