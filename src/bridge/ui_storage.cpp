/*
 * Keeps a string map in memory, loaded once from a JSON file and written back whole after each
 * accepted change. injectStorage() turns such a map into a script element inside the HTML, so the
 * page has the values as soon as that script runs. mu_ guards values_, and values() hands out a
 * copy.
 */
#include "bridge/ui_storage.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "files/atomic_write.h"
#include "model/json_codec.h"

namespace fernbook::bridge {
namespace fs = std::filesystem;

UiStorage::UiStorage(std::string path) : path_(std::move(path)) {
  if (path_.empty()) {
    return;
  }
  std::ifstream in(path_, std::ios::binary);
  if (!in) {
    return;
  }
  std::stringstream content;
  content << in.rdbuf();
  const auto doc = model::Json::parse(content.str(), nullptr, false);
  // Parsing is told not to throw, so malformed text gives a discarded value, which is no object
  // and leaves the storage empty.
  if (!doc.is_object()) {
    return;
  }
  for (const auto& [key, value] : doc.items()) {
    // Entries that are not strings are dropped, and the next save writes the file without them.
    if (value.is_string()) {
      values_.emplace(key, value.get<std::string>());
    }
  }
}

std::map<std::string, std::string> UiStorage::values() {
  std::lock_guard lock(mu_);
  return values_;
}

Result<void> UiStorage::set(const std::string& key, const std::optional<std::string>& value) {
  if (key.empty() || key.size() > kMaxKeyBytes) {
    return Error("storage key must have 1 to 200 bytes");
  }
  if (value && value->size() > kMaxValueBytes) {
    return Error("storage value is too large");
  }
  // Held through save(), which takes no lock itself, so files are written in the order of the
  // changes.
  std::lock_guard lock(mu_);
  if (value) {
    // The limit applies to new keys only: with 200 keys stored, an existing one can still be
    // changed.
    if (!values_.contains(key) && values_.size() >= kMaxKeys) {
      return Error("storage holds too many keys");
    }
    values_[key] = *value;
  } else {
    values_.erase(key);
  }
  return save();
}

Result<void> UiStorage::save() {
  if (path_.empty()) {
    return {};
  }
  const fs::path target(path_);
  std::error_code ec;
  // ec is not checked; the caller gets the result of the write.
  fs::create_directories(target.parent_path(), ec);
  const std::string text =
      model::encode(values_).dump(-1, ' ', false, model::Json::error_handler_t::replace);
  return files::writeFileAtomically(path_, text);
}

std::string injectStorage(std::string_view html, const std::map<std::string, std::string>& values) {
  static constexpr std::string_view kMarker = "<!--fernbook-storage-->";
  std::string json =
      model::encode(values).dump(-1, ' ', false, model::Json::error_handler_t::replace);
  // "<" only occurs inside JSON strings; escaping it keeps "</script>" from ending the element.
  std::string safe;
  safe.reserve(json.size());
  for (char c : json) {
    if (c == '<') {
      safe += "\\u003c";
    } else {
      safe.push_back(c);
    }
  }
  const std::string script = "<script>window.__FERNBOOK_STORAGE__=" + safe + "</script>";
  std::string out(html);
  const auto at = out.find(kMarker);
  // Without the marker the HTML goes back unchanged; with several, only the first is replaced.
  if (at == std::string::npos) {
    return out;
  }
  out.replace(at, kMarker.size(), script);
  return out;
}

}  // namespace fernbook::bridge
