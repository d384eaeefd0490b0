// The start-up snapshot: at every start a consistent copy of the database goes into the
// `snapshots` folder beside it, and only the ten newest copies are kept. They are the user's
// safety net; nothing in the program reads them back.
//
// Copying a large database takes a second or more, far longer than the page may wait for its
// first answer, so the copy runs on a thread of its own through a read-only connection of its
// own, started before the bridge listens. The page's reads go on meanwhile; a write waits until
// the copy's read transaction ends (SQLite's file lock), so nothing changes under the copy.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "db/database.h"
#include "db/dbtx.h"
#include "timefmt/rfc3339.h"

namespace fernbook::app {

inline constexpr size_t kSnapshotsKept = 10;

// "fernbook-2025-03-07-091502.db" for a start at that local time.
std::string snapshotFileName(timefmt::TimePoint startTime);
// True for the names the snapshot writes: the only files pruning counts and deletes.
bool isSnapshotFileName(const std::string& name);

// Deletes the oldest snapshot files beyond `keep`. Folders and other names are never counted
// or touched; the first failed deletion ends pruning.
Result<void> pruneSnapshots(const std::filesystem::path& folder, size_t keep = kSnapshotsKept);

// The copy's own read-only connection to the file at `dbPath`, with a small page cache: the
// copy reads each page once, and VACUUM INTO gives the file it writes a cache as large as its
// source's, so the program's usual cache would hold two large caches for the whole copy.
Result<std::unique_ptr<db::Database>> openSnapshotSource(const std::string& dbPath);

// Copies the database into `folder`/`fileName`, then prunes the folder.
Result<void> writeSnapshot(db::DBTX& source, const std::filesystem::path& folder,
                           const std::string& fileName);

// The start-up step. Reads the switch (`auto_snapshot_enabled`: on unless exactly "false"),
// makes the folder and the name, then leaves the copy and the pruning to the returned thread,
// which reads the file at `dbPath`. Every failure is logged ("snapshot: ..."), never returned:
// start-up always goes on. No thread when snapshots are off or a step failed.
std::jthread startSnapshot(db::DBTX& db, const std::string& dbPath, timefmt::TimePoint startTime);

}  // namespace fernbook::app
