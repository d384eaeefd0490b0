// The bound service `App` (AppService): what to show at start, the build's version, the remembered
// profile, and opening the database's folder and the support mail in other programs.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "bind/registry.h"
#include "db/database.h"
#include "model/records.h"
#include "paths/paths.h"
#include "service/context.h"

namespace fernbook::service {

struct BootstrapDto {
  bool Onboarded = false;
  std::map<std::string, std::string> Settings;
  std::vector<model::Profile> Profiles;
  std::string ActiveProfileId;
  std::string DataDirWarning;
};
inline auto recordFields(std::type_identity<BootstrapDto>) {
  return std::tuple{model::Field{"onboarded", &BootstrapDto::Onboarded},
                    model::Field{"settings", &BootstrapDto::Settings},
                    model::Field{"profiles", &BootstrapDto::Profiles},
                    model::Field{"active_profile_id", &BootstrapDto::ActiveProfileId},
                    model::Field{"data_dir_warning", &BootstrapDto::DataDirWarning}};
}

class AppService {
 public:
  AppService(db::Database& db, paths::Resolved resolved, Env env)
      : db_(db), resolved_(std::move(resolved)), dbPath_(resolved_.DbPath), env_(std::move(env)) {}

  void registerOperations(bind::Registry& registry);

  Result<BootstrapDto> bootstrap();
  std::string getAppVersion();
  Result<void> setActiveProfile(const std::string& id);
  Result<void> revealDb();
  Result<void> openSupportEmail();

 private:
  db::Database& db_;
  paths::Resolved resolved_;
  std::string dbPath_;
  Env env_;
};

}  // namespace fernbook::service
