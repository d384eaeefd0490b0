// The one database handle of the process: a single SQLite connection shared by all callers.
// Every statement holds the connection while it runs; a cursor or a transaction holds it until
// it ends, so statements of concurrent callers are serialised.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "db/dbtx.h"

namespace fernbook::db {

class Tx;

class Database : public DBTX {
 public:
  // Opens (creating the file when missing), switches foreign keys on, migrates and makes sure
  // the performance indexes exist.
  static Result<std::unique_ptr<Database>> open(const std::string& path);
  // Opens without migrating; `readOnly` opens without write access.
  static Result<std::unique_ptr<Database>> openRaw(const std::string& path, bool readOnly);

  ~Database() override;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  Result<ExecResult> exec(std::string_view sql, const Args& args = {}) override;
  Result<Rows> query(std::string_view sql, const Args& args = {}) override;
  // Runs a text of several statements (migrations).
  Result<void> execScript(std::string_view script);

  Result<Tx> begin();
  // A transaction with foreign keys off from before it begins until after it ends (SQLite does
  // not switch them inside one): a recorded change is applied as recorded, its cascades
  // included, and checked as a whole before it commits.
  Result<Tx> beginWithoutForeignKeys();
  void close();

  // From now on every statement that would write, and every script but a transaction's begin
  // and end, fails with the public error `message`. Waits for a transaction in progress to end,
  // so none commits after this returns. allowWrites lifts it.
  Result<void> refuseWrites(std::string message);
  Result<void> allowWrites();

  // Runs `use` with SQLite's handle while holding the connection as a statement does (SQLite's
  // own copy interface works on the handle itself).
  Result<void> withHandle(const std::function<Result<void>(sqlite3*)>& use);
  [[nodiscard]] const std::string& path() const { return path_; }

 private:
  friend class StatementLease;
  friend class ConnectionLease;
  friend class Tx;
  friend class Recording;

  explicit Database(sqlite3* conn, std::string path) : conn_(conn), path_(std::move(path)) {}

  Result<ConnectionLease> acquire();
  Result<Tx> beginLocked(ConnectionLease lease, bool foreignKeysOff);
  void releaseConnection();
  Result<StatementLease> prepare(std::string_view sql, const Args& args);
  void returnStatement(const std::string& sql, sqlite3_stmt* stmt);
  Result<ExecResult> execLocked(std::string_view sql, const Args& args);
  Result<Rows> queryLocked(std::string_view sql, const Args& args, ConnectionLease lease);
  Result<void> execScriptLocked(std::string_view script);

  std::mutex mu_;
  std::atomic<std::thread::id> owner_{};
  sqlite3* conn_ = nullptr;
  std::string path_;
  std::optional<std::string> writesRefused_;  // guarded by mu_
  // Set by open once the derived data exist: from then on a write transaction indexes the rows
  // it listed for the search before it commits.
  bool indexSearchOnCommit_ = false;
  // The one recording running (db/recording.h), guarded by mu_: it records only while the thread
  // that started it holds the connection.
  sqlite3_session* recording_ = nullptr;
  std::thread::id recorder_{};
  std::mutex cacheMu_;
  std::unordered_map<std::string, std::vector<sqlite3_stmt*>> idle_;
  size_t cached_ = 0;
};

// An open transaction. Statements go through it while it holds the connection; it rolls back
// when it ends without a commit.
class Tx : public DBTX {
 public:
  Tx(Tx&& other) noexcept;
  Tx& operator=(Tx&&) = delete;
  Tx(const Tx&) = delete;
  ~Tx() override;

  Result<ExecResult> exec(std::string_view sql, const Args& args = {}) override;
  Result<Rows> query(std::string_view sql, const Args& args = {}) override;
  Result<void> execScript(std::string_view script);
  Result<void> commit();
  Result<void> rollback();

  // Runs `use` with SQLite's handle inside the transaction (the session extension's changeset
  // interface works on the handle itself).
  Result<void> withHandle(const std::function<Result<void>(sqlite3*)>& use);

 private:
  friend class Database;
  Tx(Database* db, ConnectionLease lease, bool foreignKeysOff)
      : db_(db), lease_(std::move(lease)), foreignKeysOff_(foreignKeysOff) {}
  Result<void> finish(const char* statement);

  Database* db_ = nullptr;
  ConnectionLease lease_;
  bool active_ = true;
  bool foreignKeysOff_ = false;  // switched on again when it ends
};

// Runs `step(Tx&)` in one transaction: commit when it succeeds, roll back and return its error
// unchanged when it fails.
template <typename Step>
auto withTransaction(Database& db, Step&& step) -> decltype(step(std::declval<Tx&>())) {
  auto tx = db.begin();
  if (!tx) {
    return tx.error();
  }
  auto result = step(*tx);
  if (!result) {
    (void)tx->rollback();
    return result;
  }
  if (auto committed = tx->commit(); !committed) {
    return committed.error();
  }
  return result;
}

}  // namespace fernbook::db
