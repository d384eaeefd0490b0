// The start-up snapshot: at every start a consistent copy of the database goes into the
// `snapshots` folder beside it, and only the ten newest copies are kept. They are the user's
// safety net; nothing in the program reads them back.
//
// Copying a large database takes seconds, far longer than the page may wait for its first
// answer, so the copy runs on a thread of its own, a batch of pages at a time through the
// program's own connection (db/database_copy.h): a call waits at most for one batch, and a
// write between batches is carried into the copy. The copy is written under a temporary name
// and renamed once complete and checked, so the folder only ever holds whole snapshots. A stop
// (quitting, a move of the data folder) ends it within a batch and removes what it wrote.
#pragma once

#include <filesystem>
#include <stop_token>
#include <string>
#include <thread>

#include "db/database.h"
#include "db/database_copy.h"
#include "timefmt/rfc3339.h"

namespace fernbook::app {

inline constexpr size_t kSnapshotsKept = 10;

// "fernbook-2025-03-07-091502.db" for a start at that local time.
std::string snapshotFileName(timefmt::TimePoint startTime);
// True for the names the snapshot writes.
bool isSnapshotFileName(const std::string& name);
// A file pruning counts: a snapshot's name on a regular file that starts as an SQLite database
// does (an empty or cut-short file left by an earlier build never pushes a good one out).
bool isCompleteSnapshot(const std::filesystem::path& file);

// Deletes the oldest complete snapshots beyond `keep`. Folders, other names and incomplete
// files are never counted or touched; the first failed deletion ends pruning.
Result<void> pruneSnapshots(const std::filesystem::path& folder, size_t keep = kSnapshotsKept);

// Copies the database into `folder`/`fileName`, then prunes the folder.
Result<void> writeSnapshot(db::Database& source, const std::filesystem::path& folder,
                           const std::string& fileName, std::stop_token stop = {},
                           db::CopyPacing pacing = {});

// The start-up step. Reads the switch (`auto_snapshot_enabled`: on unless exactly "false"),
// makes the folder and the name and removes the leftovers of a copy a crash cut short, then
// leaves the copy and the pruning to the returned thread. Every failure is logged
// ("snapshot: ..."), never returned: start-up always goes on. No thread when snapshots are off
// or a step failed. The thread must be stopped (request_stop and join, as its destructor does)
// before `db` closes.
std::jthread startSnapshot(db::Database& db, timefmt::TimePoint startTime);

}  // namespace fernbook::app
