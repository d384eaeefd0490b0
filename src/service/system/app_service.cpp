#include "service/system/app_service.h"

#include "repo/profiles.h"
#include "repo/settings.h"
#include "service/system/system_opener.h"
#include "version/version.h"

namespace fernbook::service {

void App::Register(bind::Registry& r) {
  r.add("App", "Bootstrap", this, &App::Bootstrap);
  r.add("App", "GetAppVersion", this, &App::GetAppVersion);
  r.add("App", "SetActiveProfile", this, &App::SetActiveProfile);
  r.add("App", "RevealDb", this, &App::RevealDb);
  r.add("App", "OpenSupportEmail", this, &App::OpenSupportEmail);
}

Result<BootstrapDto> App::Bootstrap() {
  auto settings = repo::Settings(db_).GetAll();
  if (!settings) {
    return settings.error();
  }
  auto profiles = repo::Profiles(db_).List();
  if (!profiles) {
    return profiles.error();
  }
  BootstrapDto dto;
  dto.Settings = std::move(*settings);
  dto.Profiles = std::move(*profiles);
  // The stored choice is returned as it is, even when that profile is gone: the page copes.
  if (auto it = dto.Settings.find("last_active_workspace"); it != dto.Settings.end()) {
    dto.ActiveProfileId = it->second;
  }
  if (dto.ActiveProfileId.empty() && !dto.Profiles.empty()) {
    dto.ActiveProfileId = dto.Profiles.front().ID;
  }
  const auto onboarded = dto.Settings.find("onboarded");
  dto.Onboarded = onboarded != dto.Settings.end() && onboarded->second == "true";
  dto.DataDirWarning = resolved_.Warning;
  return dto;
}

std::string App::GetAppVersion() {
  return version::VersionFrom(version::VersionText());
}

Result<void> App::SetActiveProfile(const std::string& id) {
  return repo::Settings(db_).Set("last_active_workspace", id);
}

Result<void> App::RevealDb() {
  if (dbPath_.empty()) {
    return Error("db path not configured");
  }
  return revealInFileManager(dbPath_);
}

Result<void> App::OpenSupportEmail() {
  return systemOpener()("mailto:" + version::SupportEmail());
}

}  // namespace fernbook::service
