// The embedded interface files, looked up by exact name: nothing outside the embedded set can
// ever be served.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "embed/embedded_file.h"

namespace fernbook::bridge {

struct WebFile {
  std::string_view data;
  std::string contentType;
};

class WebAssets {
 public:
  explicit WebAssets(std::span<const embed::EmbeddedFile> files) : files_(files) {}

  // The file for a request path such as "/", "/index.html" or "/assets/index-3f2a.js".
  [[nodiscard]] std::optional<WebFile> find(std::string_view requestPath) const;

 private:
  std::span<const embed::EmbeddedFile> files_;
};

std::string contentTypeFor(std::string_view name);

}  // namespace fernbook::bridge
