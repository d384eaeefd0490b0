/*
 * Reads and writes text settings by key, with one upsert serving both new and existing keys.
 */
#include "repo/settings.h"

namespace fernbook::repo {

Result<std::map<std::string, std::string>> Settings::getAll() {
  auto rows = db_.query("SELECT key, value FROM settings");
  if (!rows) {
    return rows.error();
  }
  std::map<std::string, std::string> out;
  while (rows->next()) {
    out.emplace(rows->text(0), rows->text(1));
  }
  // The loop also ends when a read fails, so this check keeps a partial map from being returned as
  // complete.
  if (rows->error()) {
    return *rows->error();
  }
  return out;
}

Result<std::string> Settings::get(const std::string& key) {
  auto row = db_.queryRow("SELECT value FROM settings WHERE key = ?", {key});
  if (!row) {
    // The caller cannot tell a missing key from one stored with empty text.
    if (row.error().kind() == apperror::Kind::NotFound) {
      return std::string();
    }
    return row.error();
  }
  return row->text(0);
}

Result<void> Settings::set(const std::string& key, const std::string& value) {
  return db::asStatus(
      db_.exec("INSERT INTO settings (key, value) VALUES (?, ?) "
               "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
               {key, value}));
}

}  // namespace fernbook::repo
