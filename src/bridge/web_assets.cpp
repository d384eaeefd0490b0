/*
 * Finds an embedded file by its exact name and chooses which stored form of it to send, plain or
 * compressed. The result's data is a view of the embedded bytes, not a copy, and the content type
 * comes from the original name, whichever form is chosen.
 */
#include "bridge/web_assets.h"

#include "bridge/accept_encoding.h"

namespace fernbook::bridge {

std::string contentTypeFor(std::string_view name) {
  struct Type {
    std::string_view ext;
    const char* type;
  };
  static constexpr Type kTypes[] = {
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".json", "application/json"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
      {".ico", "image/x-icon"},
      {".woff2", "font/woff2"},
      {".woff", "font/woff"},
      {".txt", "text/plain; charset=utf-8"},
  };
  // The match is case-sensitive, so "A.PNG" gets the fallback type. No extension in the table is a
  // suffix of another, so the order of entries does not matter.
  for (const auto& t : kTypes) {
    if (name.ends_with(t.ext)) {
      return t.type;
    }
  }
  return "application/octet-stream";
}

std::optional<WebFile> WebAssets::find(std::string_view requestPath,
                                       std::string_view acceptEncoding) const {
  if (requestPath.empty() || requestPath.front() != '/') {
    return std::nullopt;
  }
  std::string_view name = requestPath.substr(1);
  if (name.empty()) {
    name = "index.html";
  }
  for (const auto& file : files_) {
    if (file.name != name) {
      continue;
    }
    WebFile found{file.data, {}, contentTypeFor(name)};
    // Set even when the plain bytes end up being sent, because another request for the same path
    // could receive a compressed copy.
    found.hasCopies = !file.brotli.empty() || !file.gzip.empty();
    // The build names every file under assets/ after a hash of its content.
    found.hashed = name.starts_with("assets/");
    if (found.hasCopies) {
      const AcceptedEncodings accepted = acceptedEncodings(acceptEncoding);
      // A copy that does not exist gets weight 0 and so cannot be chosen. With both present and
      // weights of brotli 5, gzip 8 and identity 1, gzip is sent; with all three at 0, the plain
      // bytes are.
      const int brotli = file.brotli.empty() ? 0 : accepted.brotli;
      const int gzip = file.gzip.empty() ? 0 : accepted.gzip;
      // The smaller brotli copy wins a tie; plain bytes win only where asked for above both.
      if (brotli > 0 && brotli >= gzip && brotli >= accepted.identity) {
        found.data = file.brotli;
        found.encoding = "br";
      } else if (gzip > 0 && gzip >= accepted.identity) {
        found.data = file.gzip;
        found.encoding = "gzip";
      }
    }
    return found;
  }
  return std::nullopt;
}

}  // namespace fernbook::bridge
