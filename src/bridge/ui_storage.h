// The page's small key/value storage ("theme-dark", report filters), kept by the shell in
// ui-storage.json because the page's own storage is tied to the bridge's port, which changes
// at every start.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "apperror/result.h"

namespace fernbook::bridge {

class UiStorage {
 public:
  // Reads the file; a missing or unreadable file starts empty. An empty path keeps the values
  // in memory only.
  explicit UiStorage(std::string path);

  std::map<std::string, std::string> values();
  // Sets a key, or removes it when the value is absent, and rewrites the file atomically.
  Result<void> set(const std::string& key, const std::optional<std::string>& value);

  static constexpr size_t kMaxKeys = 200;
  static constexpr size_t kMaxKeyBytes = 200;
  static constexpr size_t kMaxValueBytes = 64 * 1024;

 private:
  Result<void> save();

  std::string path_;
  std::mutex mu_;
  std::map<std::string, std::string> values_;
};

// index.html with the storage values in place of the marker comment.
std::string injectStorage(std::string_view html, const std::map<std::string, std::string>& values);

}  // namespace fernbook::bridge
