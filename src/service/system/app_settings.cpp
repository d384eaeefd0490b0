/*
 * Binds the page's reads and writes of settings to the settings table, passing results and errors
 * through unchanged.
 */
#include "service/system/app_settings.h"

#include "repo/settings.h"

namespace fernbook::service {

void AppSettings::registerOperations(bind::Registry& r) {
  r.add("AppSettings", "GetAll", this, &AppSettings::getAll, {}, bind::reads);
  // Declares the Settings family as what this write touches; `GetAll` is marked as a read.
  r.add("AppSettings", "Set", this, &AppSettings::set, {"key", "value"},
        bind::writes(bind::Family::Settings));
}

Result<std::map<std::string, std::string>> AppSettings::getAll() {
  return repo::Settings(db_).getAll();
}

Result<void> AppSettings::set(const std::string& key, const std::string& value) {
  return repo::Settings(db_).set(key, value);
}

}  // namespace fernbook::service
