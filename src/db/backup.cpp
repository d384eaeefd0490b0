/*
 * Asks SQLite whether a database file is sound, over a connection used for nothing else. The first
 * row of the answer decides the result, and the handles are owned so that the statement is
 * finalized before the connection closes, on every way out.
 */
#include "db/backup.h"

#include <memory>

#include "text/percent_encode.h"

namespace fernbook::db {
namespace {

struct CloseConnection {
  void operator()(sqlite3* conn) const { sqlite3_close_v2(conn); }
};
struct FinalizeStatement {
  void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};

Error storeError(sqlite3* conn, int rc) {
  // Without a connection there is no message to ask for, so the text comes from the result code.
  const char* message = conn != nullptr ? sqlite3_errmsg(conn) : sqlite3_errstr(rc);
  return Error(message != nullptr ? message : sqlite3_errstr(rc), apperror::Kind::Store);
}

}  // namespace

std::string readOnlyUri(const std::string& path) {
  return "file:" + text::percentEncode(path) + "?mode=ro";
}

Result<void> checkIntegrity(const std::string& path, std::stop_token stop) {
  sqlite3* opened = nullptr;
  const int rc = sqlite3_open_v2(readOnlyUri(path).c_str(), &opened,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  // SQLite usually hands back a handle even when opening fails, so it is owned before the code is
  // looked at.
  const std::unique_ptr<sqlite3, CloseConnection> conn(opened);
  if (rc != SQLITE_OK) {
    return storeError(conn.get(), rc);
  }
  // A large file takes seconds to check: a stop ends it within a few thousand steps.
  sqlite3_progress_handler(
      conn.get(), 4096,
      [](void* token) { return static_cast<std::stop_token*>(token)->stop_requested() ? 1 : 0; },
      &stop);
  // The handler keeps a pointer to the parameter `stop`, which outlives the connection.
  sqlite3_stmt* prepared = nullptr;
  if (const int prc = sqlite3_prepare_v2(conn.get(), "PRAGMA quick_check", -1, &prepared, nullptr);
      prc != SQLITE_OK) {
    return storeError(conn.get(), prc);
  }
  const std::unique_ptr<sqlite3_stmt, FinalizeStatement> stmt(prepared);
  const int step = sqlite3_step(stmt.get());
  // An interrupted check ends up here too, since the step then returns an error code instead of a
  // row.
  if (step != SQLITE_ROW) {
    return storeError(conn.get(), step);
  }
  const auto* answer = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
  const std::string first = answer != nullptr ? answer : "";
  if (first != "ok") {
    return Error("integrity check failed: " + first, apperror::Kind::Store);
  }
  return {};
}

}  // namespace fernbook::db
