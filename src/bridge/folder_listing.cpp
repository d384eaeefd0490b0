/*
 * Resolves the requested folder, collects its visible entries, sorts them and returns them as JSON
 * with the path of the parent, so that a caller can step up or down by sending back a path.
 */
#include "bridge/folder_listing.h"

#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace fernbook::bridge {
namespace fs = std::filesystem;

Result<model::Json> listFolder(const std::string& requested) {
  std::string path = requested;
  if (path.empty()) {
    const char* home = std::getenv("HOME");
    path = home != nullptr && *home != '\0' ? home : "/";
  }
  if (path.front() != '/') {
    return Error("the folder must be an absolute path");
  }
  std::error_code ec;
  // Follows symbolic links and removes "..", but accepts a path that does not exist; opening the
  // iterator below reports that case.
  const fs::path folder = fs::weakly_canonical(fs::path(path), ec);
  if (ec) {
    return Error(path + ": " + ec.message(), apperror::Kind::Filesystem);
  }
  struct Entry {
    std::string name;
    bool dir;
  };
  std::vector<Entry> entries;
  fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
  if (ec) {
    return Error(folder.string() + ": " + ec.message(), apperror::Kind::Filesystem);
  }
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    // An error partway through ends the listing, and the entries read so far are still returned.
    if (ec) {
      break;
    }
    std::string name = it->path().filename().string();
    if (name.empty() || name.front() == '.') {
      continue;
    }
    // An entry whose type cannot be read, such as a dangling link, is listed as a file.
    std::error_code typeError;
    entries.push_back({std::move(name), it->is_directory(typeError)});
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.dir != b.dir) {
      return a.dir;
    }
    return ::strcasecmp(a.name.c_str(), b.name.c_str()) < 0;
  });
  model::Json list = model::Json::array();
  for (const auto& e : entries) {
    list.push_back({{"name", e.name}, {"dir", e.dir}});
  }
  // The root's parent_path() is the root itself, so an empty parent marks the top.
  const std::string parent = folder == folder.root_path() ? "" : folder.parent_path().string();
  return model::Json{{"path", folder.string()}, {"parent", parent}, {"entries", list}};
}

}  // namespace fernbook::bridge
