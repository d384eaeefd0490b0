/*
 * Takes the start-up copy of the database and limits how many copies stay. startSnapshot() does
 * the quick checks and folder work on the caller's thread, then hands over to a background thread
 * that copies first and prunes afterwards. The same file name pattern guards both ends: what may
 * be written and what pruning may delete.
 */
#include "app/startup_snapshot.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <regex>
#include <vector>

#include "files/private_files.h"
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

// A cancelled copy is an ordinary stop and stays out of the log; any other failure has no caller
// to return to, so it is logged here.
void copyInBackground(const std::stop_token& stop, db::Database& db, const fs::path& folder,
                      const std::string& fileName) {
  auto written = writeSnapshot(db, folder, fileName, stop);
  if (!written && !written.error().holds(apperror::Kind::Canceled)) {
    logging::line("snapshot: " + written.error().text());
  }
}

}  // namespace

std::string snapshotFileName(timefmt::TimePoint startTime) {
  return "fernbook-" + timefmt::fileStamp(startTime) + ".db";
}

bool isSnapshotFileName(const std::string& name) {
  static const std::regex pattern(R"(^fernbook-\d{4}-\d{2}-\d{2}-\d{6}\.db$)");
  return std::regex_match(name, pattern);
}

bool isCompleteSnapshot(const fs::path& file) {
  // The length is given because the 16th byte is a NUL, which a view built from the bare literal
  // would drop.
  static constexpr std::string_view kHeader{"SQLite format 3\0", 16};
  std::error_code ec;
  // symlink_status does not follow links, so a link to a database is not counted as a snapshot.
  if (!isSnapshotFileName(file.filename().string()) ||
      !fs::is_regular_file(fs::symlink_status(file, ec))) {
    return false;
  }
  std::array<char, kHeader.size()> head{};
  std::ifstream in(file, std::ios::binary);
  // A file shorter than 16 bytes fails the read and is rejected.
  return in.read(head.data(), head.size()) && std::string_view(head.data(), head.size()) == kHeader;
}

Result<void> pruneSnapshots(const fs::path& folder, size_t keep) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (isCompleteSnapshot(it->path())) {
      names.push_back(it->path().filename().string());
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
  // With 12 complete snapshots and keep at 10, indexes 10 and 11 go, the two oldest.
  for (size_t i = keep; i < names.size(); ++i) {
    // remove() returns false without an error when the file is already gone, which is no failure.
    if (!fs::remove(folder / names[i], ec) && ec) {
      return fsError("remove", folder / names[i], ec).wrap("prune snapshots");
    }
  }
  return {};
}

Result<void> writeSnapshot(db::Database& source, const fs::path& folder,
                           const std::string& fileName, std::stop_token stop,
                           db::CopyPacing pacing) {
  const fs::path target = folder / fileName;
  // A failed or stopped copy returns before pruning, so no older snapshot is lost without a new
  // one.
  if (auto copied = db::copyDatabase(source, target, std::move(stop), pacing); !copied) {
    return copied.error().wrap("copy to " + target.string());
  }
  return pruneSnapshots(folder);
}

std::jthread startSnapshot(db::Database& db, timefmt::TimePoint startTime) {
  auto enabled = snapshotsEnabled(db);
  if (!enabled) {
    logging::line("snapshot: read setting: " + enabled.error().text());
    return {};
  }
  if (!*enabled) {
    return {};
  }
  const fs::path folder = fs::path(db.path()).parent_path() / paths::kSnapshotsFolderName;
  if (auto made = files::createPrivateFolders(folder); !made) {
    logging::line("snapshot: create snapshot dir: " + made.error().text());
    return {};
  }
  // Done before the thread starts, so it cannot remove the copy this run is about to write.
  db::removePartialCopies(folder);
  std::string fileName = snapshotFileName(startTime);
  // A file with a name outside the pattern would never be pruned.
  if (!isSnapshotFileName(fileName)) {
    logging::line("snapshot: refusing to write snapshot with unexpected filename: " + fileName);
    return {};
  }
  // jthread passes its own stop token as the first argument; std::ref keeps the database from
  // being copied.
  return std::jthread(copyInBackground, std::ref(db), folder, std::move(fileName));
}

}  // namespace fernbook::app
