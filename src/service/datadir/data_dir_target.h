// A folder chosen as the new data folder: the checks it must pass, and how it is made ready from
// the current folder (a sound Fernbook database already there is adopted; otherwise the live
// database and the snapshots are copied into it, each file under a temporary name first, so a
// copy cut short never leaves a file that a later attempt could take for the books).
#pragma once

#include <filesystem>
#include <string>

#include "db/database.h"
#include "paths/paths.h"

namespace fernbook::service {

inline constexpr const char* kFixedByEnvMessage = "data folder is fixed by FERNBOOK_DB";
inline constexpr const char* kNotFernbookMessage =
    "this folder holds a fernbook.db that is not a Fernbook database";
inline constexpr const char* kNewerVersionMessage =
    "this folder holds a Fernbook database from a newer version of Fernbook";

// Checks the target against the current location, in order: a location fixed by FERNBOOK_DB;
// the current folder itself; the snapshots folder or a folder inside it; a target that cannot
// be examined (also a path that is not absolute, or holds a NUL character: such text can only
// come from a faulty page); not a folder; not writable (a probe file ".fb-probe-*" is created
// and removed). The first refusal is returned as a public error.
Result<void> validateDataDirTarget(const paths::Resolved& current, const std::string& target);

// What a folder's fernbook.db is to a move.
enum class TargetDatabase {
  None,       // no file, or an empty one (what a copy cut short by an earlier build left)
  Adoptable,  // a sound Fernbook database of this build's schema or an older one
};

// Looks at `file`. Anything else than the two answers is refused with a public error that
// says why (damaged, not a Fernbook database, written by a newer version); such a file is
// never adopted or overwritten.
Result<TargetDatabase> inspectTargetDatabase(const std::filesystem::path& file,
                                             const std::string& damagedMessage);

// Makes `target` the home of the data: adopts a sound Fernbook database found there (copying
// nothing, not even the snapshots) and refuses any other file of that name; otherwise copies
// the live database into it and then the snapshots folder of `currentDir`. When the snapshots
// cannot be copied, the copied database goes again. The caller stops the live database's
// writers first: the copy is the database as it is when it ends.
Result<void> prepareDataDirTarget(db::Database& live, const std::string& currentDir,
                                  const std::string& target);

}  // namespace fernbook::service
