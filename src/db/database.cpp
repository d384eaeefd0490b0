#include "db/database.h"

#include "db/derived_data.h"
#include "db/migrate.h"
#include "db/performance_indexes.h"
#include "db/search_index.h"
#include "db/sql_functions.h"

namespace fernbook::db {
namespace {

// Counts idle statements over all SQL texts together, including several for the same text.
constexpr size_t kStatementCacheLimit = 256;
// The start-up snapshot reads the file through a connection of its own for a second or more; a
// write meanwhile waits for it instead of failing with "database is locked".
constexpr int kBusyTimeoutMs = 30'000;

// Every failure of the database layer is a store error, whatever statement caused it.
Error storeError(std::string message) {
  return Error(std::move(message), apperror::Kind::Store);
}

Error alreadyFinished() {
  return storeError("sql: transaction has already been committed or rolled back");
}

// Reads the connection's latest error, so call it before anything else runs on that connection and
// replaces the message.
Error sqliteError(sqlite3* conn, int rc) {
  const char* message = conn != nullptr ? sqlite3_errmsg(conn) : sqlite3_errstr(rc);
  return storeError(message != nullptr ? message : sqlite3_errstr(rc));
}

Result<void> bindAll(sqlite3* conn, sqlite3_stmt* stmt, const Args& args) {
  const int expected = sqlite3_bind_parameter_count(stmt);
  // SQLite would treat a parameter left unbound as NULL, so a wrong count is refused before
  // anything is bound.
  if (expected != static_cast<int>(args.size())) {
    return storeError("sql: expected " + std::to_string(expected) + " arguments, got " +
                      std::to_string(args.size()));
  }
  // SQLite numbers parameters from 1.
  int index = 1;
  for (const Arg& arg : args) {
    int rc = SQLITE_OK;
    const auto& v = arg.value();
    if (std::holds_alternative<std::nullptr_t>(v)) {
      rc = sqlite3_bind_null(stmt, index);
    } else if (const auto* i = std::get_if<int64_t>(&v)) {
      rc = sqlite3_bind_int64(stmt, index, *i);
    } else if (const auto* d = std::get_if<double>(&v)) {
      rc = sqlite3_bind_double(stmt, index, *d);
    } else {
      const auto& s = std::get<std::string>(v);
      // SQLITE_TRANSIENT makes SQLite copy the text, because a cursor may still be stepping after
      // the caller's arguments are gone.
      rc = sqlite3_bind_text(stmt, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) {
      return sqliteError(conn, rc);
    }
    ++index;
  }
  return {};
}

}  // namespace

// The NotFound kind lets a caller tell an empty result from a store failure.
Error noRows() {
  return Error("sql: no rows in result set", apperror::Kind::NotFound);
}

// ---- leases ----------------------------------------------------------------------------------

StatementLease::StatementLease(StatementLease&& other) noexcept
    : owner_(other.owner_), sql_(std::move(other.sql_)), stmt_(other.stmt_) {
  // The source is emptied so that its destructor does not give the same statement back a second
  // time.
  other.owner_ = nullptr;
  other.stmt_ = nullptr;
}

StatementLease& StatementLease::operator=(StatementLease&& other) noexcept {
  if (this != &other) {
    // The statement held so far goes back first; overwriting the pointer would lose it.
    release();
    owner_ = other.owner_;
    sql_ = std::move(other.sql_);
    stmt_ = other.stmt_;
    other.owner_ = nullptr;
    other.stmt_ = nullptr;
  }
  return *this;
}

StatementLease::~StatementLease() {
  release();
}

// A statement with an owner returns to that owner's cache, and one without is finalised. Clearing
// both pointers makes a repeated call do nothing.
void StatementLease::release() {
  if (stmt_ != nullptr && owner_ != nullptr) {
    owner_->returnStatement(sql_, stmt_);
  } else if (stmt_ != nullptr) {
    sqlite3_finalize(stmt_);
  }
  stmt_ = nullptr;
  owner_ = nullptr;
}

ConnectionLease& ConnectionLease::operator=(ConnectionLease&& other) noexcept {
  if (this != &other) {
    release();
    owner_ = other.owner_;
    other.owner_ = nullptr;
  }
  return *this;
}

void ConnectionLease::release() {
  if (owner_ != nullptr) {
    owner_->releaseConnection();
    owner_ = nullptr;
  }
}

// ---- rows ------------------------------------------------------------------------------------

Rows::Rows(StatementLease stmt, ConnectionLease connection, sqlite3* conn)
    : connection_(std::move(connection)), stmt_(std::move(stmt)), conn_(conn) {}

// False means either the end of the rows or a failure, so check error() after the loop. Columns
// may be read only after a true result, because the statement is given back at the end.
bool Rows::next() {
  if (done_) {
    return false;
  }
  const int rc = sqlite3_step(stmt_.get());
  if (rc == SQLITE_ROW) {
    return true;
  }
  done_ = true;
  if (rc != SQLITE_DONE) {
    error_ = sqliteError(conn_, rc);
  }
  // The cursor is exhausted: give the statement and the connection back early.
  stmt_ = StatementLease();
  // The connection goes last: giving the statement back resets it, which should happen while this
  // thread still holds the connection.
  connection_.release();
  return false;
}

bool Rows::isNull(int col) const {
  return sqlite3_column_type(stmt_.get(), col) == SQLITE_NULL;
}

std::string Rows::text(int col) const {
  const auto* data = sqlite3_column_text(stmt_.get(), col);
  if (data == nullptr) {
    return {};
  }
  // The length is asked after the text, so it is the length of the UTF-8 form, and NUL bytes
  // inside the value are kept.
  return std::string(reinterpret_cast<const char*>(data),
                     static_cast<size_t>(sqlite3_column_bytes(stmt_.get(), col)));
}

std::optional<std::string> Rows::optText(int col) const {
  // The type is tested before the value is read, since SQLite leaves the type undefined once a
  // read has converted the value.
  if (isNull(col)) {
    return std::nullopt;
  }
  return text(col);
}

// NULL reads as 0; use optInteger where the difference matters.
int64_t Rows::integer(int col) const {
  return sqlite3_column_int64(stmt_.get(), col);
}

std::optional<int64_t> Rows::optInteger(int col) const {
  if (isNull(col)) {
    return std::nullopt;
  }
  return integer(col);
}

double Rows::real(int col) const {
  return sqlite3_column_double(stmt_.get(), col);
}

// Returns the cursor already standing on its first row, so read the columns without calling
// next(). On a Database the result also keeps the connection held, so drop it before the same
// thread issues another statement there.
Result<Rows> DBTX::queryRow(std::string_view sql, const Args& args) {
  auto rows = query(sql, args);
  if (!rows) {
    return rows.error();
  }
  if (!rows->next()) {
    if (rows->error()) {
      return *rows->error();
    }
    return noRows();
  }
  return rows;
}

// A NULL in the first column comes back as 0, for example SUM over no rows. The cursor is gone
// when this returns, and with it its hold on the connection.
Result<int64_t> scalarInt(DBTX& q, std::string_view sql, const Args& args) {
  auto row = q.queryRow(sql, args);
  if (!row) {
    return row.error();
  }
  return row->integer(0);
}

// ---- database --------------------------------------------------------------------------------

Result<std::unique_ptr<Database>> Database::openRaw(const std::string& path, bool readOnly) {
  sqlite3* conn = nullptr;
  const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
                    SQLITE_OPEN_FULLMUTEX;
  const int rc = sqlite3_open_v2(path.c_str(), &conn, flags, nullptr);
  if (rc != SQLITE_OK) {
    // The message is copied out before closing, because it belongs to the connection.
    Error error = sqliteError(conn, rc);
    sqlite3_close_v2(conn);
    return error;
  }
  // With extended codes off, results are the primary codes.
  sqlite3_extended_result_codes(conn, 0);
  sqlite3_busy_timeout(conn, kBusyTimeoutMs);
  // From here the Database owns the connection, so the early returns below close it.
  std::unique_ptr<Database> db(new Database(conn, path));
  if (auto registered = registerSqlFunctions(conn); !registered) {
    return registered.error();
  }
  // Up to 16 MiB of pages stay in memory (the default is 2 MiB): the views read the same
  // indexes of a large ledger call after call, and without them each read copies its pages
  // from the system again. The month totals keep those reads small: 16 MiB keeps every view of
  // a 200,000-transaction ledger under 20 ms, and pages read stay resident, so no more.
  // Statement journals stay in memory: a row written through the triggers of the derived
  // tables touches more pages than fit the default in-memory journal, and once it spills to a
  // temporary file every later statement of the transaction writes each of its pages there.
  if (auto pragma = db->execScript(
          "PRAGMA foreign_keys = ON; PRAGMA cache_size = -16384; PRAGMA temp_store = MEMORY;");
      !pragma) {
    return pragma.error();
  }
  return db;
}

Result<std::unique_ptr<Database>> Database::open(const std::string& path) {
  auto db = openRaw(path, false);
  if (!db) {
    return db.error();
  }
  if (auto migrated = migrate(**db); !migrated) {
    return migrated.error();
  }
  if (auto indexed = ensurePerformanceIndexes(**db); !indexed) {
    return indexed.error();
  }
  if (auto derived = ensureDerivedData(**db); !derived) {
    return derived.error().wrap("derived data");
  }
  (*db)->indexSearchOnCommit_ = true;
  return db;
}

Database::~Database() {
  close();
}

void Database::close() {
  std::lock_guard lock(mu_);
  if (recording_ != nullptr) {
    sqlite3session_delete(recording_);
    recording_ = nullptr;
  }
  {
    std::lock_guard cacheLock(cacheMu_);
    for (auto& [sql, stmts] : idle_) {
      for (sqlite3_stmt* stmt : stmts) {
        sqlite3_finalize(stmt);
      }
    }
    idle_.clear();
    cached_ = 0;
  }
  if (conn_ != nullptr) {
    sqlite3_close_v2(conn_);
    conn_ = nullptr;
  }
}

Result<ConnectionLease> Database::acquire() {
  // A second acquisition on the same thread would wait for ever (a statement issued on the
  // handle while this thread holds a transaction or an open cursor): report it instead.
  if (owner_.load() == std::this_thread::get_id()) {
    return storeError("database connection is already held by this thread");
  }
  mu_.lock();
  owner_.store(std::this_thread::get_id());
  if (conn_ == nullptr) {
    releaseConnection();
    return storeError("sql: database is closed");
  }
  if (recording_ != nullptr) {
    sqlite3session_enable(recording_, std::this_thread::get_id() == recorder_ ? 1 : 0);
  }
  return ConnectionLease(this);
}

void Database::releaseConnection() {
  // The owner is cleared before unlocking; in the opposite order this could wipe out the id of the
  // next holder.
  owner_.store(std::thread::id{});
  mu_.unlock();
}

Result<StatementLease> Database::prepare(std::string_view sql, const Args& args) {
  std::string key(sql);
  sqlite3_stmt* stmt = nullptr;
  {
    std::lock_guard cacheLock(cacheMu_);
    auto it = idle_.find(key);
    if (it != idle_.end() && !it->second.empty()) {
      stmt = it->second.back();
      it->second.pop_back();
      --cached_;
    }
  }
  if (stmt == nullptr) {
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(conn_, key.data(), static_cast<int>(key.size()),
                                      SQLITE_PREPARE_PERSISTENT, &stmt, &tail);
    if (rc != SQLITE_OK) {
      return sqliteError(conn_, rc);
    }
    if (stmt == nullptr) {
      return storeError("sql: empty statement");
    }
  }
  StatementLease lease(this, std::move(key), stmt);
  if (writesRefused_ && sqlite3_stmt_readonly(stmt) == 0) {
    return Error::makePublic(*writesRefused_);
  }
  if (auto bound = bindAll(conn_, stmt, args); !bound) {
    return bound.error();
  }
  return lease;
}

void Database::returnStatement(const std::string& sql, sqlite3_stmt* stmt) {
  // Resetting ends the statement's run and clearing drops its copies of the arguments, so a cached
  // statement keeps neither alive.
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  std::lock_guard cacheLock(cacheMu_);
  // After close(), or with 256 statements already idle, the statement is finalised instead of
  // kept.
  if (conn_ == nullptr || cached_ >= kStatementCacheLimit) {
    sqlite3_finalize(stmt);
    return;
  }
  idle_[sql].push_back(stmt);
  ++cached_;
}

Result<ExecResult> Database::execLocked(std::string_view sql, const Args& args) {
  auto stmt = prepare(sql, args);
  if (!stmt) {
    return stmt.error();
  }
  int rc = SQLITE_ROW;
  // Any rows the statement produces are stepped over and dropped, so it runs to its end.
  while (rc == SQLITE_ROW) {
    rc = sqlite3_step(stmt->get());
  }
  if (rc != SQLITE_DONE) {
    return sqliteError(conn_, rc);
  }
  // SQLite changes these two numbers only on data changes, so after another kind of statement they
  // still describe an earlier one.
  return ExecResult{sqlite3_changes64(conn_), sqlite3_last_insert_rowid(conn_)};
}

// If preparing fails, the lease passed in ends with this call and frees the connection.
Result<Rows> Database::queryLocked(std::string_view sql, const Args& args, ConnectionLease lease) {
  auto stmt = prepare(sql, args);
  if (!stmt) {
    return stmt.error();
  }
  return Rows(std::move(*stmt), std::move(lease), conn_);
}

Result<void> Database::execScriptLocked(std::string_view script) {
  // Scripts are the program's own (migrations, schema upkeep, transaction control): only a
  // transaction's begin and end may run while writes are refused.
  if (writesRefused_ && script != "BEGIN" && script != "COMMIT" && script != "ROLLBACK") {
    return Error::makePublic(*writesRefused_);
  }
  const std::string text(script);
  char* message = nullptr;
  const int rc = sqlite3_exec(conn_, text.c_str(), nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    Error error = storeError(message != nullptr ? message : sqlite3_errstr(rc));
    sqlite3_free(message);
    return error;
  }
  return {};
}

Result<ExecResult> Database::exec(std::string_view sql, const Args& args) {
  auto lease = acquire();
  if (!lease) {
    return lease.error();
  }
  return execLocked(sql, args);
}

Result<Rows> Database::query(std::string_view sql, const Args& args) {
  auto lease = acquire();
  if (!lease) {
    return lease.error();
  }
  return queryLocked(sql, args, std::move(*lease));
}

Result<void> Database::execScript(std::string_view script) {
  auto lease = acquire();
  if (!lease) {
    return lease.error();
  }
  return execScriptLocked(script);
}

Result<Tx> Database::begin() {
  auto lease = acquire();
  if (!lease) {
    return lease.error();
  }
  return beginLocked(std::move(*lease), false);
}

Result<Tx> Database::beginWithoutForeignKeys() {
  auto lease = acquire();
  if (!lease) {
    return lease.error();
  }
  return beginLocked(std::move(*lease), true);
}

Result<Tx> Database::beginLocked(ConnectionLease lease, bool foreignKeysOff) {
  if (foreignKeysOff) {
    if (auto off = execScriptLocked("PRAGMA foreign_keys = OFF"); !off) {
      return off.error();
    }
  }
  if (auto begun = execScriptLocked("BEGIN"); !begun) {
    if (foreignKeysOff) {
      (void)execScriptLocked("PRAGMA foreign_keys = ON");
    }
    return begun.error();
  }
  return Tx(this, std::move(lease), foreignKeysOff);
}

Result<void> Database::refuseWrites(std::string message) {
  auto lease = acquire();
  if (!lease) {
    return lease.error();
  }
  writesRefused_ = std::move(message);
  return {};
}

Result<void> Database::allowWrites() {
  auto lease = acquire();
  if (!lease) {
    return lease.error();
  }
  writesRefused_.reset();
  return {};
}

Result<void> Database::withHandle(const std::function<Result<void>(sqlite3*)>& use) {
  auto lease = acquire();
  if (!lease) {
    return lease.error();
  }
  return use(conn_);
}

// ---- transaction -----------------------------------------------------------------------------

Tx::Tx(Tx&& other) noexcept
    : db_(other.db_),
      lease_(std::move(other.lease_)),
      active_(other.active_),
      foreignKeysOff_(other.foreignKeysOff_) {
  other.active_ = false;
  other.db_ = nullptr;
}

Tx::~Tx() {
  // Leaving scope without a commit undoes the work, so an early return on an error needs no
  // explicit rollback.
  if (active_) {
    (void)rollback();
  }
}

Result<ExecResult> Tx::exec(std::string_view sql, const Args& args) {
  if (!active_) {
    return alreadyFinished();
  }
  return db_->execLocked(sql, args);
}

Result<Rows> Tx::query(std::string_view sql, const Args& args) {
  if (!active_) {
    return alreadyFinished();
  }
  // The empty lease is deliberate: the Tx itself holds the connection, and acquiring it again on
  // this thread would fail.
  return db_->queryLocked(sql, args, ConnectionLease());
}

Result<void> Tx::execScript(std::string_view script) {
  if (!active_) {
    return alreadyFinished();
  }
  return db_->execScriptLocked(script);
}

Result<void> Tx::finish(const char* statement) {
  if (!active_) {
    return alreadyFinished();
  }
  active_ = false;
  auto done = db_->execScriptLocked(statement);
  if (!done && sqlite3_get_autocommit(db_->conn_) == 0) {
    // A failed COMMIT leaves the transaction open; end it so the connection is clean.
    (void)db_->execScriptLocked("ROLLBACK");
  }
  if (foreignKeysOff_) {
    // Before the connection goes to anyone else. Writes may be refused meanwhile, so not as a
    // script: this changes no data.
    sqlite3_exec(db_->conn_, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
  }
  lease_.release();
  return done;
}

Result<void> Tx::commit() {
  // The triggers only list the rows a write changed; the search index takes them in the same
  // transaction, so the program's own writes leave it current.
  if (active_ && db_->indexSearchOnCommit_ &&
      sqlite3_txn_state(db_->conn_, nullptr) == SQLITE_TXN_WRITE) {
    if (auto indexed = indexFewPendingRows(*this); !indexed) {
      (void)rollback();
      return indexed.error();
    }
  }
  return finish("COMMIT");
}
Result<void> Tx::rollback() {
  return finish("ROLLBACK");
}

Result<void> Tx::withHandle(const std::function<Result<void>(sqlite3*)>& use) {
  if (!active_) {
    return alreadyFinished();
  }
  return use(db_->conn_);
}

}  // namespace fernbook::db
