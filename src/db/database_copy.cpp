/*
 * Copies a live database into a new file while its other callers keep working. copyDatabase makes
 * a temporary file beside the target, copyPages fills it in batches through SQLite's backup
 * interface, and the result is closed, flushed and checked before it is renamed, so the target's
 * name appears only on a finished copy. An earlier return removes the temporary file through
 * PartialFile; removePartialCopies clears those left by a process that ended too soon for that.
 */
#include "db/database_copy.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <regex>
#include <thread>

#include "db/backup.h"
#include "db/database.h"
#include "files/atomic_write.h"

namespace fernbook::db {
namespace fs = std::filesystem;
namespace {

// Takes the error number as an argument, since a call made in between, such as close, can
// overwrite errno.
Error fsError(const std::string& what, const fs::path& path, int err) {
  return Error(what + " " + path.string() + ": " + std::strerror(err), apperror::Kind::Filesystem);
}

Error canceled() {
  return Error("copy canceled", apperror::Kind::Canceled);
}

struct CloseConnection {
  void operator()(sqlite3* conn) const { sqlite3_close_v2(conn); }
};
using Connection = std::unique_ptr<sqlite3, CloseConnection>;

// The temporary file: removed when it goes out of scope unless it was renamed into place.
class PartialFile {
 public:
  // mkostemp fills in the template's last six characters and creates the file; the descriptor is
  // closed at once because SQLite opens the file by its path. On failure path_ stays empty, which
  // is how copyDatabase and the destructor know that there is no file.
  explicit PartialFile(const fs::path& target) {
    std::string name = partialCopyTemplate(target);
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
      error_ = errno;
      return;
    }
    ::close(fd);
    path_ = name;
  }
  ~PartialFile() {
    if (!path_.empty()) {
      std::error_code ec;
      fs::remove(path_, ec);
      fs::remove(path_.string() + "-journal", ec);
    }
  }
  PartialFile(const PartialFile&) = delete;
  PartialFile& operator=(const PartialFile&) = delete;

  [[nodiscard]] const fs::path& path() const { return path_; }
  [[nodiscard]] int error() const { return error_; }
  void kept() { path_.clear(); }

 private:
  fs::path path_;
  int error_ = 0;
};

Error storeError(sqlite3* conn, int rc, const std::string& what) {
  const char* message = conn != nullptr ? sqlite3_errmsg(conn) : sqlite3_errstr(rc);
  return Error(what + ": " + (message != nullptr ? message : sqlite3_errstr(rc)),
               apperror::Kind::Store);
}

Result<Connection> openTarget(const fs::path& file) {
  sqlite3* opened = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
  // Owned before rc is looked at: SQLite usually hands back a handle even when opening fails, and
  // it must be closed too.
  Connection conn(opened);
  if (rc != SQLITE_OK) {
    return storeError(conn.get(), rc, "open " + file.string());
  }
  // The file is flushed and checked as a whole before it counts, so its own journal and
  // flushes would only slow the copy.
  if (const int prc =
          sqlite3_exec(conn.get(), "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF", nullptr,
                       nullptr, nullptr);
      prc != SQLITE_OK) {
    return storeError(conn.get(), prc, "prepare " + file.string());
  }
  return conn;
}

// Writes what the copy has put in the system's cache to the disk and waits for it, outside the
// connection. Left to the system, hundreds of megabytes would wait there and a commit's flush
// of the live database would queue behind them.
void writeBack(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    (void)::sync_file_range(
        fd, 0, 0, SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
    ::close(fd);
  }
}

// Copies every page, a batch at a time, each batch while holding the source's connection.
Result<void> copyPages(Database& source, sqlite3* target, const fs::path& targetFile,
                       const std::stop_token& stop, const CopyPacing& pacing) {
  sqlite3_backup* backup = nullptr;
  if (auto began = source.withHandle([&](sqlite3* conn) -> Result<void> {
        backup = sqlite3_backup_init(target, "main", conn, "main");
        // SQLite leaves the error of a failed start on the target's connection, not on the
        // source's.
        if (backup == nullptr) {
          return storeError(target, sqlite3_errcode(target), "begin copy");
        }
        return {};
      });
      !began) {
    return began;
  }
  int rc = SQLITE_OK;
  for (int batch = 1; rc != SQLITE_DONE; ++batch) {
    if (stop.stop_requested()) {
      (void)source.withHandle([&](sqlite3*) -> Result<void> {
        sqlite3_backup_finish(backup);
        return {};
      });
      return canceled();
    }
    // The source's connection is held for this one step and is free again during the pause, so
    // waiting statements run between batches. Writes made through that connection meanwhile are
    // carried into the copy by SQLite.
    auto stepped = source.withHandle([&](sqlite3*) -> Result<void> {
      rc = sqlite3_backup_step(backup, pacing.pagesPerStep);
      return {};
    });
    // When the connection can't be had, the step doesn't run and rc keeps its last value; left at
    // SQLITE_OK, the loop would go on.
    if (!stepped) {
      rc = SQLITE_ERROR;  // the connection was closed under the copy
    }
    // Busy and locked are passing states: the same step is tried again after the pause.
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_BUSY && rc != SQLITE_LOCKED) {
      break;
    }
    if (rc != SQLITE_DONE) {
      // Batches count from 1: with batchesPerWriteBack at 4, batches 4, 8 and 12 write back.
      if (batch % pacing.batchesPerWriteBack == 0) {
        writeBack(targetFile);
      }
      std::this_thread::sleep_for(pacing.pause);
    }
  }
  int finished = SQLITE_OK;
  (void)source.withHandle([&](sqlite3*) -> Result<void> {
    finished = sqlite3_backup_finish(backup);
    return {};
  });
  if (rc != SQLITE_DONE) {
    return storeError(target, rc, "copy pages");
  }
  if (finished != SQLITE_OK) {
    return storeError(target, finished, "copy pages");
  }
  return {};
}

Result<void> flushFile(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return fsError("open", file, errno);
  }
  const int rc = ::fsync(fd);
  const int err = errno;
  ::close(fd);
  if (rc != 0) {
    return fsError("sync", file, err);
  }
  return {};
}

}  // namespace

Result<void> copyDatabase(Database& source, const fs::path& target, std::stop_token stop,
                          CopyPacing pacing) {
  std::error_code ec;
  // symlink_status doesn't follow links, so a link that points nowhere also counts as taken. A
  // target that appears during the copy is left to the rename to refuse.
  if (fs::exists(fs::symlink_status(target, ec))) {
    return fsError("copy to", target, EEXIST);
  }
  PartialFile partial(target);
  if (partial.path().empty()) {
    return fsError("create a file in", target.parent_path(), partial.error());
  }
  {
    auto conn = openTarget(partial.path());
    if (!conn) {
      return conn.error();
    }
    if (auto copied = copyPages(source, conn->get(), partial.path(), stop, pacing); !copied) {
      return copied;
    }
    // Released from its owner so that the result of closing can be checked; the deleter would drop
    // it.
    if (const int rc = sqlite3_close_v2(conn->release()); rc != SQLITE_OK) {
      return Error("close " + partial.path().string() + ": " + sqlite3_errstr(rc),
                   apperror::Kind::Store);
    }
  }
  if (auto flushed = flushFile(partial.path()); !flushed) {
    return flushed;
  }
  if (auto sound = checkIntegrity(partial.path().string(), stop); !sound) {
    return stop.stop_requested() ? canceled() : sound.error().wrap("check the copy");
  }
  if (auto placed = files::renameWithoutReplacing(partial.path(), target); !placed) {
    return placed;
  }
  partial.kept();
  files::syncFolderOf(target);
  return {};
}

// For /data/book.db this gives /data/.book.db.partial-XXXXXX. Being in the target's folder keeps
// the rename within one file system. isPartialCopyName must match whatever this produces.
std::string partialCopyTemplate(const fs::path& target) {
  return (target.parent_path() / ("." + target.filename().string() + ".partial-XXXXXX")).string();
}

bool isPartialCopyName(const std::string& name) {
  static const std::regex pattern(R"(^\..+\.partial-[A-Za-z0-9]{6}(-journal)?$)");
  return std::regex_match(name, pattern);
}

// The file of a copy still running matches as well, so this must not run during one in the same
// folder.
void removePartialCopies(const fs::path& folder) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec) && isPartialCopyName(it->path().filename().string())) {
      std::error_code ignored;
      fs::remove(it->path(), ignored);
    }
  }
}

}  // namespace fernbook::db
