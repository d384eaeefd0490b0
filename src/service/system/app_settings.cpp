#include "service/system/app_settings.h"

#include "repo/settings.h"

namespace fernbook::service {

void AppSettings::Register(bind::Registry& r) {
  r.add("AppSettings", "GetAll", this, &AppSettings::GetAll);
  r.add("AppSettings", "Set", this, &AppSettings::Set);
}

Result<std::map<std::string, std::string>> AppSettings::GetAll() {
  return repo::Settings(db_).GetAll();
}

Result<void> AppSettings::Set(const std::string& key, const std::string& value) {
  return repo::Settings(db_).Set(key, value);
}

}  // namespace fernbook::service
