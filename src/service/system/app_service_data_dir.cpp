// The App service's data-folder operations: where the data lives, choosing a new folder, moving
// there, and moving back to the default folder. A move ends with the program starting again on
// the new folder.
#include <filesystem>

#include "db/backup.h"
#include "files/private_files.h"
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
  options.startFolder = resolved_.DataDir;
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
  const auto dbFile = std::filesystem::path(*chosen) / paths::kDbFileName;
  auto found = inspectTargetDatabase(dbFile, "this folder contains an invalid Fernbook database");
  if (!found) {
    return found.error();
  }
  return std::optional(DataDirCandidateDto{*chosen, *found == TargetDatabase::Adoptable});
}

Result<void> AppService::moveDataTo(const std::string& dir) {
  // A snapshot still being written would be copied half-done: it is stopped and removed first
  // (the next start takes one). From here until the program exits nothing may commit to the
  // file that is copied and then left behind.
  if (stopSnapshot_) {
    stopSnapshot_();
  }
  if (auto frozen = db_.refuseWrites(kMovingMessage); !frozen) {
    return frozen;
  }
  auto prepared = prepareDataDirTarget(db_, resolved_.DataDir, dir);
  if (!prepared) {
    (void)db_.allowWrites();
  }
  return prepared;
}

Result<void> AppService::applyDataDir(const std::string& dir) {
  auto ctx = requireContext(env_.ctx);
  if (!ctx) {
    return ctx.error();
  }
  if (auto valid = validateDataDirTarget(resolved_, dir); !valid) {
    return valid.error();
  }
  if (auto prepared = moveDataTo(dir); !prepared) {
    return prepared.error();
  }
  if (auto pointed = paths::writePointer(dir); !pointed) {
    (void)db_.allowWrites();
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
  if (auto made = files::createPrivateFolders(*defaultDir); !made) {
    return made;
  }
  if (auto prepared = moveDataTo(*defaultDir); !prepared) {
    return prepared.error();
  }
  if (auto removed = paths::removePointer(); !removed) {
    (void)db_.allowWrites();
    return removed.error();
  }
  relaunch(db_, dbPath_, false, **ctx, argv_);
  return {};
}

}  // namespace fernbook::service
