/*
 * Copies the database once at start and thins out older copies. startSnapshot does the quick parts
 * on the caller's thread: it reads the setting, makes the folder and checks the name.
 * copyInBackground then opens its own source, and writeSnapshot copies through it before
 * pruneSnapshots deletes the surplus. The file name ties these steps together: its layout makes
 * text order equal time order, and its pattern decides what pruning may delete.
 */
#include "app/startup_snapshot.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <regex>
#include <vector>

#include "db/backup.h"
#include "db/database.h"
#include "logging/logger.h"
#include "paths/paths.h"
#include "repo/settings.h"
#include "timefmt/file_stamp.h"

namespace fernbook::app {
namespace fs = std::filesystem;
namespace {

Error fsError(const std::string& what, const fs::path& path, const std::error_code& ec) {
  return Error(what + " " + path.string() + ": " + ec.message(), apperror::Kind::Filesystem);
}

Result<bool> snapshotsEnabled(db::DBTX& db) {
  auto value = repo::Settings(db).get(repo::setting_key::kAutoSnapshotEnabled);
  if (!value) {
    return value.error();
  }
  return *value != "false";
}

// Copies through a connection of its own, so the one shared handle stays free for the page, and
// at the lowest CPU priority, so the rest of the start and the page's first calls come first.
void copyInBackground(const std::string& dbPath, const fs::path& folder,
                      const std::string& fileName) {
  ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 19);
  auto source = openSnapshotSource(dbPath);
  if (!source) {
    logging::line("snapshot: " +
                  source.error().wrap("vacuum into " + (folder / fileName).string()).text());
    return;
  }
  if (auto written = writeSnapshot(**source, folder, fileName); !written) {
    logging::line("snapshot: " + written.error().text());
  }
}

}  // namespace

Result<std::unique_ptr<db::Database>> openSnapshotSource(const std::string& dbPath) {
  auto source = db::Database::openRaw(dbPath, true);
  if (!source) {
    return source.error();
  }
  // A negative cache_size counts KiB, so this is 4 MiB whatever the page size.
  if (auto small = (*source)->execScript("PRAGMA cache_size = -4096;"); !small) {
    return small.error();
  }
  return source;
}

std::string snapshotFileName(timefmt::TimePoint startTime) {
  return "fernbook-" + timefmt::fileStamp(startTime) + ".db";
}

bool isSnapshotFileName(const std::string& name) {
  // Compiled once, on first use. It checks digits, not dates: month 99 would pass.
  static const std::regex pattern(R"(^fernbook-\d{4}-\d{2}-\d{2}-\d{6}\.db$)");
  return std::regex_match(name, pattern);
}

Result<void> pruneSnapshots(const fs::path& folder, size_t keep) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // symlink_status looks at the entry itself, so a link to a folder is not taken for a folder.
    if (!fs::is_directory(it->symlink_status()) && isSnapshotFileName(name)) {
      names.push_back(name);
    }
  }
  if (ec) {
    return fsError("list", folder, ec).wrap("prune snapshots");
  }
  if (names.size() <= keep) {
    return {};
  }
  // The names order by time: newest first, and everything after the first `keep` goes.
  std::sort(names.begin(), names.end(), std::greater<>());
  // With `keep` 10 and 11 names, the loop runs once, for the oldest.
  for (size_t i = keep; i < names.size(); ++i) {
    // remove also returns false, with ec clear, for a file that is already gone; that is no
    // failure.
    if (!fs::remove(folder / names[i], ec) && ec) {
      return fsError("remove", folder / names[i], ec).wrap("prune snapshots");
    }
  }
  return {};
}

Result<void> writeSnapshot(db::DBTX& source, const fs::path& folder, const std::string& fileName) {
  const fs::path target = folder / fileName;
  // Pruning waits for a successful copy, so a failed one costs no older snapshot.
  if (auto copied = db::vacuumInto(source, target.string()); !copied) {
    return copied.error().wrap("vacuum into " + target.string());
  }
  return pruneSnapshots(folder);
}

std::jthread startSnapshot(db::DBTX& db, const std::string& dbPath, timefmt::TimePoint startTime) {
  auto enabled = snapshotsEnabled(db);
  if (!enabled) {
    logging::line("snapshot: read setting: " + enabled.error().text());
    return {};
  }
  if (!*enabled) {
    return {};
  }
  const fs::path folder = fs::path(dbPath).parent_path() / paths::kSnapshotsFolderName;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    logging::line("snapshot: create snapshot dir: " + fsError("mkdir", folder, ec).text());
    return {};
  }
  std::string fileName = snapshotFileName(startTime);
  // Pruning would ignore a name outside the pattern, and such files would pile up.
  if (!isSnapshotFileName(fileName)) {
    logging::line("snapshot: refusing to write snapshot with unexpected filename: " + fileName);
    return {};
  }
  // std::jthread copies its arguments, so the caller's dbPath may go away. The copy takes no stop
  // token: destroying the returned thread waits until the copy ends.
  return std::jthread(copyInBackground, dbPath, folder, std::move(fileName));
}

}  // namespace fernbook::app
