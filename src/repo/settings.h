// The application-wide settings table: one text value per key. No key or value is checked.
#pragma once

#include <map>
#include <string>

#include "db/dbtx.h"

namespace fernbook::repo {

class Settings {
 public:
  explicit Settings(db::DBTX& db) : db_(db) {}

  Result<std::map<std::string, std::string>> getAll();
  // A missing key gives the empty text.
  Result<std::string> get(const std::string& key);
  Result<void> set(const std::string& key, const std::string& value);

 private:
  db::DBTX& db_;
};

}  // namespace fernbook::repo
