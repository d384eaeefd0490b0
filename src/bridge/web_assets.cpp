/*
 * Maps a request path to an embedded file by comparing names, and derives the content type from
 * the name's ending. No path is decoded or normalised, so "/a/../index.html" matches only a file
 * embedded under that literal name.
 */
#include "bridge/web_assets.h"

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
  for (const auto& t : kTypes) {
    // The dot is part of each ending, so "app.mjs" does not match ".js" and the table's order does
    // not matter. Case counts: "LOGO.PNG" falls through to the general binary type.
    if (name.ends_with(t.ext)) {
      return t.type;
    }
  }
  return "application/octet-stream";
}

std::optional<WebFile> WebAssets::find(std::string_view requestPath) const {
  if (requestPath.empty() || requestPath.front() != '/') {
    return std::nullopt;
  }
  std::string_view name = requestPath.substr(1);
  if (name.empty()) {
    name = "index.html";
  }
  for (const auto& file : files_) {
    if (file.name == name) {
      return WebFile{file.data, contentTypeFor(name)};
    }
  }
  return std::nullopt;
}

}  // namespace fernbook::bridge
