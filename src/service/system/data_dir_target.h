// A folder chosen as the new data folder: the checks it must pass, and how it is made ready from
// the current folder (a sound database already there is adopted; otherwise the live database and
// the snapshots are copied into it).
#pragma once

#include <filesystem>
#include <string>

#include "db/dbtx.h"
#include "paths/paths.h"

namespace fernbook::service {

inline constexpr const char* kFixedByEnvMessage = "data folder is fixed by FERNBOOK_DB";

// Checks the target against the current location, in order: a location fixed by FERNBOOK_DB;
// the current folder itself; the snapshots folder or a folder inside it; a target that cannot
// be examined (also a path that is not absolute, or holds a NUL character: such text can only
// come from a faulty page); not a folder; not writable (a probe file ".fb-probe-*" is created
// and removed). The first refusal is returned as a public error.
Result<void> validateDataDirTarget(const paths::Resolved& current, const std::string& target);

// A database file exists when its status can be read and it is not a folder, and also when its
// status cannot be read for any reason but its absence (permission denied).
bool databaseFileExists(const std::filesystem::path& file);

// Makes `target` the home of the data: adopts a sound fernbook.db found there (copying nothing,
// not even the snapshots) or refuses a damaged one; otherwise copies the live database into it
// and then the snapshots folder of `currentDir`. When the snapshots cannot be copied, the copied
// database goes again.
Result<void> prepareDataDirTarget(db::DBTX& live, const std::string& currentDir,
                                  const std::string& target);

}  // namespace fernbook::service
