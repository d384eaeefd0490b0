// Where the database and the log live: the environment's fixed file, the pointer file that names
// a chosen data folder, or the default folder under the user's configuration folder. Each
// start-up profile name (FERNBOOK_PROFILE) gets its own folder, pointer, database and log.
#pragma once

#include <string>

#include "apperror/result.h"

namespace fernbook::paths {

inline constexpr const char* kDbFileName = "fernbook.db";
inline constexpr const char* kPointerFileName = "datadir.json";

struct Resolved {
  std::string DbPath;
  std::string DataDir;
  std::string Source;  // "env", "default" or "pointer"
  std::string Warning;
};

Result<std::string> activeProfile();
Result<std::string> folderName(const std::string& profile);
Result<std::string> configDirForProfile(const std::string& profile);
Result<std::string> defaultConfigDir();
// FERNBOOK_DB (made absolute) when set, else the active profile's location.
Result<Resolved> resolve();
Result<Resolved> resolveProfile(const std::string& profile);
Result<void> writePointer(const std::string& folder);
Result<void> removePointer();
Result<std::string> logPath();

}  // namespace fernbook::paths
