// The embedded interface files, looked up by exact name: nothing outside the embedded set can
// ever be served. Each is sent as the compressed copy the request accepts, made at build time.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "embed/embedded_file.h"

namespace fernbook::bridge {

struct WebFile {
  std::string_view data;
  std::string_view encoding;  // the Content-Encoding of `data`: "br", "gzip" or empty
  std::string contentType;
  bool hasCopies = false;  // the answer depends on Accept-Encoding
  bool hashed = false;     // its name changes with its content: it may be kept for good
};

class WebAssets {
 public:
  explicit WebAssets(std::span<const embed::EmbeddedWebFile> files) : files_(files) {}

  // The file for a request path such as "/", "/index.html" or "/assets/index-3f2a.js", in the
  // encoding that `acceptEncoding` (the request's header) prefers among its copies.
  [[nodiscard]] std::optional<WebFile> find(std::string_view requestPath,
                                            std::string_view acceptEncoding = {}) const;

 private:
  std::span<const embed::EmbeddedWebFile> files_;
};

std::string contentTypeFor(std::string_view name);

}  // namespace fernbook::bridge
