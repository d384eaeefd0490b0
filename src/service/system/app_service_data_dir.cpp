// The App service's data-folder operations: where the data lives, choosing a new folder, moving
// there, and moving back to the default folder. A move ends with the program starting again on
// the new folder.
#include <filesystem>

#include "db/backup.h"
#include "service/system/app_service.h"
#include "service/system/data_dir_target.h"
#include "service/system/relaunch.h"

namespace fernbook::service {

DataDirInfoDto AppService::getDataDirInfo() {
  return DataDirInfoDto{resolved_.DataDir,
                        resolved_.Source == "default" && resolved_.Warning.empty(),
                        resolved_.Source == "env", resolved_.Warning};
}

Result<std::optional<DataDirCandidateDto>> AppService::pickNewDataDir() {
  auto ctx = requireContext(env_.ctx);
  if (!ctx) {
    return ctx.error();
  }
  if ((*ctx)->dialogs == nullptr) {
    return Error("no file dialogs are available");
  }
  DialogOptions options;
  options.title = "Choose a data folder";
  auto chosen = (*ctx)->dialogs->chooseFolder(options);
  if (!chosen) {
    return chosen.error();
  }
  if (chosen->empty()) {
    return std::optional<DataDirCandidateDto>();
  }
  if (auto valid = validateDataDirTarget(resolved_, *chosen); !valid) {
    return valid.error();
  }
  DataDirCandidateDto candidate{*chosen, false};
  const auto dbFile = std::filesystem::path(*chosen) / paths::kDbFileName;
  if (databaseFileExists(dbFile)) {
    if (auto sound = db::checkIntegrity(dbFile.string()); !sound) {
      return Error::makePublic("this folder contains an invalid Fernbook database", sound.error());
    }
    candidate.HasExistingDb = true;
  }
  return std::optional(candidate);
}

Result<void> AppService::applyDataDir(const std::string& dir) {
  auto ctx = requireContext(env_.ctx);
  if (!ctx) {
    return ctx.error();
  }
  if (auto valid = validateDataDirTarget(resolved_, dir); !valid) {
    return valid.error();
  }
  if (auto prepared = prepareDataDirTarget(db_, resolved_.DataDir, dir); !prepared) {
    return prepared.error();
  }
  if (auto pointed = paths::writePointer(dir); !pointed) {
    return pointed.error();
  }
  // Moving away from the default folder leaves its files behind: they are renamed, so that a
  // later move back copies the current data there instead of adopting the old file.
  relaunch(db_, dbPath_, resolved_.Source == "default", **ctx, argv_);
  return {};
}

Result<void> AppService::resetDataDir() {
  if (resolved_.Source == "env") {
    return Error::makePublic(kFixedByEnvMessage);
  }
  auto ctx = requireContext(env_.ctx);
  if (!ctx) {
    return ctx.error();
  }
  if (resolved_.Source == "default") {
    if (auto removed = paths::removePointer(); !removed) {
      return removed.error();
    }
    // With a warning, the pointed folder was unavailable and this run already uses the default
    // folder: starting again makes that the lasting choice.
    if (!resolved_.Warning.empty()) {
      relaunch(db_, dbPath_, false, **ctx, argv_);
    }
    return {};
  }
  auto defaultDir = paths::defaultConfigDir();
  if (!defaultDir) {
    return defaultDir.error();
  }
  std::error_code ec;
  std::filesystem::create_directories(*defaultDir, ec);
  if (ec) {
    return Error("mkdir " + *defaultDir + ": " + ec.message(), apperror::Kind::Filesystem);
  }
  if (auto prepared = prepareDataDirTarget(db_, resolved_.DataDir, *defaultDir); !prepared) {
    return prepared.error();
  }
  if (auto removed = paths::removePointer(); !removed) {
    return removed.error();
  }
  relaunch(db_, dbPath_, false, **ctx, argv_);
  return {};
}

}  // namespace fernbook::service
