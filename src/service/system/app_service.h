// The bound service `App` (AppService): what to show at start, the build's version, the remembered
// profile, opening the database's folder and the support mail in other programs, and moving the
// data folder (which starts the program again on the new folder).
#pragma once

#include <functional>
#include <map>
#include <optional>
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

struct DataDirInfoDto {
  std::string Dir;
  bool IsDefault = false;
  bool IsEnv = false;
  std::string Warning;
};
inline auto recordFields(std::type_identity<DataDirInfoDto>) {
  return std::tuple{model::Doc{"Where the data lives and why: the default folder, a chosen one, "
                               "or FERNBOOK_DB."},
                    model::Field{"dir", &DataDirInfoDto::Dir},
                    model::Field{"is_default", &DataDirInfoDto::IsDefault},
                    model::Field{"is_env", &DataDirInfoDto::IsEnv},
                    model::Field{"warning", &DataDirInfoDto::Warning}};
}

struct DataDirCandidateDto {
  std::string Dir;
  bool HasExistingDb = false;
};
inline auto recordFields(std::type_identity<DataDirCandidateDto>) {
  return std::tuple{model::Doc{"A folder chosen to move the data to; `has_existing_db`: its "
                               "database will be adopted."},
                    model::Field{"dir", &DataDirCandidateDto::Dir},
                    model::Field{"has_existing_db", &DataDirCandidateDto::HasExistingDb}};
}

// What every write answers while the data folder is being moved.
inline constexpr const char* kMovingMessage = "Fernbook is moving its data folder";

class AppService {
 public:
  // `argv` is the program's command line, used to start it again after the data folder moved;
  // `stopSnapshot` stops a start-up snapshot still being written and waits until it has
  // removed its unfinished copy.
  AppService(db::Database& db, paths::Resolved resolved, Env env, std::vector<std::string> argv,
             std::function<void()> stopSnapshot = {})
      : db_(db),
        resolved_(std::move(resolved)),
        dbPath_(resolved_.DbPath),
        env_(std::move(env)),
        argv_(std::move(argv)),
        stopSnapshot_(std::move(stopSnapshot)) {}

  void registerOperations(bind::Registry& registry);

  Result<BootstrapDto> bootstrap();
  std::string getAppVersion();
  Result<void> setActiveProfile(const std::string& id);
  Result<void> revealDb();
  Result<void> openSupportEmail();

  // The data folder (app_service_data_dir.cpp).
  DataDirInfoDto getDataDirInfo();
  // The folder chosen in the shell's dialog, checked; nothing when the user cancelled.
  Result<std::optional<DataDirCandidateDto>> pickNewDataDir();
  Result<void> applyDataDir(const std::string& dir);
  Result<void> resetDataDir();

 private:
  db::Database& db_;
  paths::Resolved resolved_;
  std::string dbPath_;
  Env env_;
  std::vector<std::string> argv_;
  std::function<void()> stopSnapshot_;

  // Stops the snapshot and the writers, then copies the data into `dir` or adopts what is
  // there; writers are let back in when it fails.
  Result<void> moveDataTo(const std::string& dir);
};

}  // namespace fernbook::service
