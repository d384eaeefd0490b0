// The application-wide settings table: one text value per key. No key or value is checked.
#pragma once

#include <map>
#include <string>

#include "db/dbtx.h"

namespace fernbook::repo {

// The keys of the settings table, with the values a new database holds. The page reads and
// writes all of them through AppSettings; the backend's own uses go through these names.
namespace setting_key {
inline constexpr const char* kBaseCurrency = "base_currency";                 // "usd"
inline constexpr const char* kNumberFormat = "number_format";                 // "COMMA_DOT"
inline constexpr const char* kFirstDayOfWeek = "first_day_of_week";           // "monday"
inline constexpr const char* kDateFormat = "date_format";                     // "yyyy-mm-dd"
inline constexpr const char* kTheme = "theme";                                // "system"
inline constexpr const char* kShowCurrencySymbols = "show_currency_symbols";  // "true"
inline constexpr const char* kOnboarded = "onboarded";                        // "false"
inline constexpr const char* kLastActiveProfile = "last_active_workspace";    // ""
inline constexpr const char* kAutoSnapshotEnabled = "auto_snapshot_enabled";  // "true"
}  // namespace setting_key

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
