/*
 * Wraps an SQLite session in a movable handle. start() creates the session, attaches the chosen
 * tables and stores it in the Database with the calling thread's id; changes() reads it out as a
 * changeset and end() deletes it. The session lives in the Database, not in the handle, so each of
 * these steps holds the connection's lease while touching it.
 */
#include "db/recording.h"

#include "db/database.h"

namespace fernbook::db {
namespace {

Error recordingError(std::string_view what, int rc) {
  return Error(std::string(what) + ": " + sqlite3_errstr(rc), apperror::Kind::Store);
}

}  // namespace

Result<Recording> Recording::start(Database& db, const std::vector<std::string>& tables) {
  auto lease = db.acquire();
  if (!lease) {
    return lease.error();
  }
  if (db.recording_ != nullptr) {
    return Error("sql: a recording is already running", apperror::Kind::Store);
  }
  sqlite3_session* session = nullptr;
  if (const int rc = sqlite3session_create(db.conn_, "main", &session); rc != SQLITE_OK) {
    return recordingError("start recording", rc);
  }
  // No Recording exists yet to clean up, so a failed attach has to delete the session itself. The
  // Database's fields are set only after the loop, which leaves a failed start free to be tried
  // again.
  for (const std::string& table : tables) {
    if (const int rc = sqlite3session_attach(session, table.c_str()); rc != SQLITE_OK) {
      sqlite3session_delete(session);
      return recordingError("record " + table, rc);
    }
  }
  db.recording_ = session;
  db.recorder_ = std::this_thread::get_id();
  return Recording(&db);
}

Result<Changeset> Recording::changes() {
  if (db_ == nullptr) {
    return Changeset();
  }
  auto lease = db_->acquire();
  if (!lease) {
    return lease.error();
  }
  int size = 0;
  void* bytes = nullptr;
  if (const int rc = sqlite3session_changeset(db_->recording_, &size, &bytes); rc != SQLITE_OK) {
    return recordingError("read the recorded changes", rc);
  }
  // A changeset is binary and may hold zero bytes, so it is copied by length. The buffer belongs
  // to the caller and must go back through sqlite3_free.
  Changeset out(std::string(static_cast<const char*>(bytes), static_cast<size_t>(size)));
  sqlite3_free(bytes);
  return out;
}

void Recording::end() {
  if (db_ == nullptr) {
    return;
  }
  // Taken as a statement takes it: the connection must be free of every other thread's use.
  auto lease = db_->acquire();
  if (lease && db_->recording_ != nullptr) {
    sqlite3session_delete(db_->recording_);
    db_->recording_ = nullptr;
    db_->recorder_ = std::thread::id{};
  }
  // Makes a second end(), such as the destructor's after an explicit call, return at once.
  db_ = nullptr;
}

}  // namespace fernbook::db
