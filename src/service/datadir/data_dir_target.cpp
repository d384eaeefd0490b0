/*
 * Decides whether a folder can become the data folder and fills it. Validation looks at the folder
 * itself, inspection at the database file in it, and preparation runs the inspection again as its
 * first step but not the validation, which is left to the caller. Preparation changes the target
 * only after the inspection has found no database there, and copies the database before the
 * snapshots.
 */
#include "service/datadir/data_dir_target.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "db/backup.h"
#include "db/database_copy.h"
#include "db/migrate.h"
#include "service/datadir/tree_copy.h"

namespace fernbook::service {
namespace fs = std::filesystem;
namespace {

// The message is the public part of the error; the optional cause keeps the technical detail with
// it.
Error refusal(std::string message, std::optional<Error> cause = std::nullopt) {
  return Error::makePublic(std::move(message), std::move(cause));
}

// The lexically cleaned path: "." and ".." resolved in the text, no trailing separator.
fs::path cleaned(const std::string& path) {
  fs::path out = fs::path(path).lexically_normal();
  // A trailing separator leaves an empty file name after normalising, so "/data/books/" is cut to
  // "/data/books". The root has no relative part and stays as it is.
  if (out.has_relative_path() && out.filename().empty()) {
    out = out.parent_path();
  }
  return out;
}

bool sameOrInside(const fs::path& path, const fs::path& folder) {
  const std::string p = path.string();
  const std::string f = folder.string();
  // The separator check keeps "/data/books2" from counting as inside "/data/books".
  return p == f || (p.size() > f.size() && p.compare(0, f.size(), f) == 0 && p[f.size()] == '/');
}

// The path with its symbolic links resolved as far as it exists, or nothing.
std::optional<fs::path> resolved(const fs::path& path) {
  std::error_code ec;
  fs::path out = fs::weakly_canonical(path, ec);
  if (ec) {
    return std::nullopt;
  }
  return out;
}

// True when the target is the folder (or inside it, with `orInside`), by its text or, so that a
// symbolic link cannot hide it, by the place it resolves to.
bool names(const fs::path& target, const fs::path& folder, bool orInside) {
  auto matches = [&](const fs::path& a, const fs::path& b) {
    return orInside ? sameOrInside(a, b) : a == b;
  };
  if (matches(target, folder)) {
    return true;
  }
  const auto realTarget = resolved(target);
  const auto realFolder = resolved(folder);
  // When either path cannot be resolved, the comparison by text above stands alone.
  return realTarget && realFolder && matches(*realTarget, *realFolder);
}

Result<void> probeWritable(const fs::path& folder) {
  std::string probe = (folder / ".fb-probe-XXXXXX").string();
  // Creating a real file tests what permission bits alone may not show, such as a read-only mount.
  // mkstemp writes the chosen name into the buffer, which is why the removal below uses the same
  // string.
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) {
    return Error("create " + probe + ": " + std::strerror(errno), apperror::Kind::Filesystem);
  }
  ::close(fd);
  ::unlink(probe.c_str());
  return {};
}

}  // namespace

Result<void> validateDataDirTarget(const paths::Resolved& current, const std::string& target) {
  if (current.Source == "env") {
    return refusal(kFixedByEnvMessage);
  }
  // Checked before the file system is asked, because a system call would end the path at the NUL
  // and examine a different folder.
  if (target.find('\0') != std::string::npos || !fs::path(target).is_absolute()) {
    return refusal("folder is not accessible",
                   Error("not an absolute path: " + target, apperror::Kind::Filesystem));
  }
  const fs::path clean = cleaned(target);
  const fs::path currentDir = cleaned(current.DataDir);
  // Only the exact folder is refused here, so a subfolder of the current data folder may be
  // chosen; the next check excludes the snapshots folder with everything inside it.
  if (names(clean, currentDir, false)) {
    return refusal("this is already the current data folder");
  }
  if (names(clean, currentDir / paths::kSnapshotsFolderName, true)) {
    return refusal("the snapshots folder cannot be used as the data folder");
  }
  std::error_code ec;
  // Follows symbolic links, so a link that leads to a folder is accepted.
  const fs::file_status status = fs::status(target, ec);
  if (ec) {
    return refusal("folder is not accessible",
                   Error("stat " + target + ": " + ec.message(), apperror::Kind::Filesystem));
  }
  if (!fs::is_directory(status)) {
    return refusal(target + " is not a folder");
  }
  if (auto probed = probeWritable(target); !probed) {
    return refusal("folder is not writable", probed.error());
  }
  return {};
}

Result<TargetDatabase> inspectTargetDatabase(const fs::path& file,
                                             const std::string& damagedMessage) {
  std::error_code ec;
  // Looks at the entry itself and not at what it links to. A symbolic link of this name, even a
  // dangling one, is therefore refused below as not being a regular file.
  const fs::file_status status = fs::symlink_status(file, ec);
  if (ec && ec != std::errc::no_such_file_or_directory) {
    return refusal(damagedMessage, Error("stat " + file.string() + ": " + ec.message(),
                                         apperror::Kind::Filesystem));
  }
  if (!fs::exists(status)) {
    return TargetDatabase::None;
  }
  // The empty file is recognised before the integrity check, so that it counts as no database and
  // not as a damaged or foreign one.
  if (fs::is_regular_file(status) && fs::file_size(file, ec) == 0 && !ec) {
    return TargetDatabase::None;
  }
  if (!fs::is_regular_file(status)) {
    return refusal(kNotFernbookMessage);
  }
  if (auto sound = db::checkIntegrity(file.string()); !sound) {
    return refusal(damagedMessage, sound.error());
  }
  auto opened = db::Database::openRaw(file.string(), true);
  if (!opened) {
    return refusal(damagedMessage, opened.error());
  }
  // Every Fernbook database records its migrations; a plain SQLite file of another program
  // does not, and a newer build's file may hold what this build cannot read.
  auto version = db::scalarInt(**opened, "SELECT MAX(version) FROM schema_migrations");
  // A file without the migrations table fails this query, and that failure marks it as foreign.
  if (!version) {
    return refusal(kNotFernbookMessage, version.error());
  }
  if (*version > db::latestSchemaVersion()) {
    return refusal(kNewerVersionMessage);
  }
  return TargetDatabase::Adoptable;
}

Result<void> prepareDataDirTarget(db::Database& live, const std::string& currentDir,
                                  const std::string& target) {
  // The inspection comes before any change, so a refused or adopted target is left untouched.
  const fs::path dbFile = fs::path(target) / paths::kDbFileName;
  auto found = inspectTargetDatabase(dbFile, "target contains an invalid database");
  if (!found) {
    return found.error();
  }
  if (*found == TargetDatabase::Adoptable) {
    return {};
  }
  db::removePartialCopies(target);
  std::error_code ec;
  // An empty file also counts as None, so it may still be there and has to go before the copy. The
  // entry is examined without following links.
  if (fs::exists(fs::symlink_status(dbFile, ec)) && !fs::remove(dbFile, ec)) {
    return Error("remove the empty " + dbFile.string() + ": " + ec.message(),
                 apperror::Kind::Filesystem)
        .wrap("copy database");
  }
  if (auto copied = db::copyDatabase(live, dbFile); !copied) {
    return copied.error().wrap("copy database");
  }
  const fs::path snapshots = fs::path(currentDir) / paths::kSnapshotsFolderName;
  // Having no snapshots folder is normal, and the move is then complete with the database alone.
  if (!fs::is_directory(snapshots, ec)) {
    return {};
  }
  if (auto copied = copyTree(snapshots, fs::path(target) / paths::kSnapshotsFolderName); !copied) {
    // If the copied database stayed, the next attempt would find it sound, adopt it and never copy
    // the snapshots. The outcome of the removal is not reported; the caller gets the copy error.
    fs::remove(dbFile, ec);
    return copied.error().wrap("copy snapshots");
  }
  return {};
}

}  // namespace fernbook::service
