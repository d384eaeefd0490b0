// The query interface shared by the database handle and an open transaction. Values always
// reach SQLite as bound parameters; statement texts are fixed pieces of the program.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "apperror/result.h"

namespace fernbook::db {

class Database;

// One bound parameter.
class Arg {
 public:
  using Value = std::variant<std::nullptr_t, int64_t, double, std::string>;

  Arg(std::nullptr_t) : value_(nullptr) {}                      // NOLINT
  Arg(int v) : value_(int64_t{v}) {}                            // NOLINT
  Arg(long v) : value_(int64_t{v}) {}                           // NOLINT
  Arg(long long v) : value_(static_cast<int64_t>(v)) {}         // NOLINT
  Arg(bool v) : value_(int64_t{v ? 1 : 0}) {}                   // NOLINT
  Arg(double v) : value_(v) {}                                  // NOLINT
  Arg(std::string v) : value_(std::move(v)) {}                  // NOLINT
  Arg(std::string_view v) : value_(std::string(v)) {}           // NOLINT
  Arg(const char* v) : value_(std::string(v)) {}                // NOLINT
  Arg(const std::optional<std::string>& v) : value_(nullptr) {  // NOLINT
    if (v)
      value_ = *v;
  }
  Arg(const std::optional<int64_t>& v) : value_(nullptr) {  // NOLINT
    if (v)
      value_ = *v;
  }
  Arg(const std::optional<double>& v) : value_(nullptr) {  // NOLINT
    if (v)
      value_ = *v;
  }

  [[nodiscard]] const Value& value() const { return value_; }

 private:
  Value value_;
};

using Args = std::vector<Arg>;

struct ExecResult {
  int64_t rowsAffected = 0;
  int64_t lastInsertId = 0;
};

// A statement borrowed from the handle's cache; returned (reset) when the lease ends.
class StatementLease {
 public:
  StatementLease() = default;
  StatementLease(Database* owner, std::string sql, sqlite3_stmt* stmt)
      : owner_(owner), sql_(std::move(sql)), stmt_(stmt) {}
  StatementLease(StatementLease&& other) noexcept;
  StatementLease& operator=(StatementLease&& other) noexcept;
  StatementLease(const StatementLease&) = delete;
  StatementLease& operator=(const StatementLease&) = delete;
  ~StatementLease();

  [[nodiscard]] sqlite3_stmt* get() const { return stmt_; }

 private:
  void release();
  Database* owner_ = nullptr;
  std::string sql_;
  sqlite3_stmt* stmt_ = nullptr;
};

// Holds the single connection for the lifetime of a cursor or a transaction.
class ConnectionLease {
 public:
  ConnectionLease() = default;
  explicit ConnectionLease(Database* owner) : owner_(owner) {}
  ConnectionLease(ConnectionLease&& other) noexcept : owner_(other.owner_) {
    other.owner_ = nullptr;
  }
  ConnectionLease& operator=(ConnectionLease&& other) noexcept;
  ConnectionLease(const ConnectionLease&) = delete;
  ConnectionLease& operator=(const ConnectionLease&) = delete;
  ~ConnectionLease() { release(); }

  void release();

 private:
  Database* owner_ = nullptr;
};

// A row cursor. Column readers apply to the current row.
class Rows {
 public:
  Rows(StatementLease stmt, ConnectionLease connection, sqlite3* conn);
  Rows(Rows&&) noexcept = default;
  Rows& operator=(Rows&&) noexcept = default;

  // Moves to the next row; false at the end or on error (see error()).
  bool next();
  [[nodiscard]] const std::optional<Error>& error() const { return error_; }

  [[nodiscard]] bool isNull(int col) const;
  [[nodiscard]] std::string text(int col) const;
  [[nodiscard]] std::optional<std::string> optText(int col) const;
  [[nodiscard]] int64_t integer(int col) const;
  [[nodiscard]] std::optional<int64_t> optInteger(int col) const;
  [[nodiscard]] double real(int col) const;
  [[nodiscard]] bool boolean(int col) const { return integer(col) != 0; }

 private:
  // The statement is reset before the connection is released: members are destroyed in
  // reverse order.
  ConnectionLease connection_;
  StatementLease stmt_;
  sqlite3* conn_ = nullptr;
  std::optional<Error> error_;
  bool done_ = false;
};

class DBTX {
 public:
  virtual ~DBTX() = default;
  virtual Result<ExecResult> exec(std::string_view sql, const Args& args = {}) = 0;
  virtual Result<Rows> query(std::string_view sql, const Args& args = {}) = 0;
  // The cursor positioned on the first row; an empty result is the NotFound error.
  Result<Rows> queryRow(std::string_view sql, const Args& args = {});
};

// The error of a query that had to return one row and returned none.
Error noRows();

// Reads every row through `map` (a function of `const Rows&` returning T).
template <typename T, typename Map>
Result<std::vector<T>> collect(Result<Rows> rows, Map&& map) {
  if (!rows) {
    return rows.error();
  }
  std::vector<T> out;
  while (rows->next()) {
    out.push_back(map(*rows));
  }
  if (rows->error()) {
    return *rows->error();
  }
  return out;
}

// Hands every row to `take` (a function of `const Rows&`).
template <typename Take>
Result<void> forEachRow(Result<Rows> rows, Take&& take) {
  if (!rows) {
    return rows.error();
  }
  while (rows->next()) {
    take(*rows);
  }
  if (rows->error()) {
    return *rows->error();
  }
  return {};
}

// Success or the statement's error, for writes whose counts do not matter.
inline Result<void> asStatus(Result<ExecResult> done) {
  if (!done) {
    return done.error();
  }
  return {};
}

// The first column of the one row as an integer (COUNT(*) and the like).
Result<int64_t> scalarInt(DBTX& q, std::string_view sql, const Args& args = {});

}  // namespace fernbook::db
