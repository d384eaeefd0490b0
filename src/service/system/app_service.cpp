/*
 * Answers the page's start-up, profile and desktop requests from the database and the data
 * location resolved before construction. setActiveProfile and bootstrap share one settings key:
 * what the first stores, the second hands back at the next start. Showing the database and writing
 * to support go through the system opener, so both wait for the started program and report its
 * failure.
 */
#include "service/system/app_service.h"

#include <filesystem>

#include "logging/logger.h"
#include "repo/profiles.h"
#include "repo/settings.h"
#include "service/system/system_opener.h"
#include "version/version.h"

namespace fernbook::service {

void AppService::registerOperations(bind::Registry& r) {
  using bind::Family;
  r.add("App", "Bootstrap", this, &AppService::bootstrap, {}, bind::reads);
  r.add("App", "GetAppVersion", this, &AppService::getAppVersion, {}, bind::reads);
  r.add("App", "SetActiveProfile", this, &AppService::setActiveProfile, {"profileId"},
        bind::writes(Family::ActiveProfile));
  // Counted as a read although it starts another program, since no stored data changes.
  r.add("App", "RevealDb", this, &AppService::revealDb, {}, bind::reads);
  r.add("App", "OpenSupportEmail", this, &AppService::openSupportEmail, {}, bind::reads);
  r.add("App", "GetDataDirInfo", this, &AppService::getDataDirInfo, {}, bind::reads);
  r.add("App", "PickNewDataDir", this, &AppService::pickNewDataDir, {}, bind::reads,
        "null when the dialog was cancelled.");
  // The program starts again on the other folder, and the page then reads everything anew.
  r.add("App", "ApplyDataDir", this, &AppService::applyDataDir, {"dir"}, bind::writes(),
        "The program starts again on the new folder; the page reconnects by itself.");
  r.add("App", "ResetDataDir", this, &AppService::resetDataDir, {}, bind::writes());
}

Result<BootstrapDto> AppService::bootstrap() {
  auto settings = repo::Settings(db_).getAll();
  if (!settings) {
    return settings.error();
  }
  auto profiles = repo::Profiles(db_).list();
  if (!profiles) {
    return profiles.error();
  }
  BootstrapDto dto;
  // From here the lookups must use `dto.Settings`, as `settings` has been moved from.
  dto.Settings = std::move(*settings);
  dto.Profiles = std::move(*profiles);
  // The stored choice is returned as it is, even when that profile is gone: the page copes.
  if (auto it = dto.Settings.find(repo::setting_key::kLastActiveProfile);
      it != dto.Settings.end()) {
    dto.ActiveProfileId = it->second;
  }
  // Covers both a missing and an empty stored choice: with profiles p1 and p2 the page gets p1,
  // and with no profiles the id stays empty.
  if (dto.ActiveProfileId.empty() && !dto.Profiles.empty()) {
    dto.ActiveProfileId = dto.Profiles.front().ID;
  }
  const auto onboarded = dto.Settings.find(repo::setting_key::kOnboarded);
  // Just the exact text "true" counts; a missing key, "1" or "TRUE" means not onboarded.
  dto.Onboarded = onboarded != dto.Settings.end() && onboarded->second == "true";
  dto.DataDirWarning = resolved_.Warning;
  return dto;
}

std::string AppService::getAppVersion() {
  return version::versionFrom(version::versionText());
}

// The id is not checked against the profiles, so an unknown one is accepted here and comes back
// from bootstrap.
Result<void> AppService::setActiveProfile(const std::string& id) {
  return repo::Settings(db_).set(repo::setting_key::kLastActiveProfile, id);
}

Result<void> AppService::revealDb() {
  // An empty path has no parent folder to fall back to or to name in the message below.
  if (dbPath_.empty()) {
    return Error("db path not configured");
  }
  auto shown = revealInFileManager(dbPath_);
  if (!shown) {
    // Without a desktop no file manager answers; the folder's name still lets the user open it.
    logging::line("show the database in files: " + shown.error().text());
    return Error::makePublic("No file manager could be opened. Your data is in " +
                                 std::filesystem::path(dbPath_).parent_path().string(),
                             shown.error());
  }
  return {};
}

Result<void> AppService::openSupportEmail() {
  // Success means the opener exited with status 0, not that a mail was written or sent.
  return openWithSystem("mailto:" + version::supportEmail());
}

}  // namespace fernbook::service
