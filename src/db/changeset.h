// What a recording (db/recording.h) saw change, in the form of SQLite's session extension: for
// each changed row of a recorded table, its values before and after. Applied as it is, it makes
// the change again; inverted, it takes the change back. Rows are named by their primary keys,
// never by rowid, so a row deleted and put back comes back under a new rowid.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "db/dbtx.h"

namespace fernbook::db {

class Tx;

enum class RowChange : uint8_t { Insert, Update, Delete };

// One changed row, decoded. A column an update left alone has no value on either side.
struct ChangedRow {
  std::string table;
  RowChange change = RowChange::Insert;
  std::vector<std::optional<Arg::Value>> before;  // empty for an insert
  std::vector<std::optional<Arg::Value>> after;   // empty for a delete
};

// How many rows of each kind a changeset changes in one table.
struct TableChanges {
  int64_t inserts = 0;
  int64_t updates = 0;
  int64_t deletes = 0;
};

class Changeset {
 public:
  Changeset() = default;
  explicit Changeset(std::string bytes) : bytes_(std::move(bytes)) {}

  [[nodiscard]] bool empty() const { return bytes_.empty(); }
  [[nodiscard]] size_t size() const { return bytes_.size(); }

  // Every changed row with its values.
  [[nodiscard]] Result<std::vector<ChangedRow>> rows() const;
  // The counts per table, without decoding the values.
  [[nodiscard]] Result<std::map<std::string, TableChanges>> tables() const;
  // The change of the row of `table` whose first column (its key) reads `key`, if any.
  [[nodiscard]] Result<std::optional<ChangedRow>> find(std::string_view table,
                                                       std::string_view key) const;

  // The changeset that takes this one back.
  [[nodiscard]] Result<Changeset> inverted() const;

  enum class Direction : uint8_t { Forward, Backward };

  // Applies the changeset (Backward: its inverse) inside `tx`. Every row must be found as the
  // changeset recorded it: a row changed meanwhile, missing or in the way, or a constraint the
  // change breaks, fails with the kind Conflict, and the caller rolls back. Foreign keys are the
  // caller's to check (Database::beginWithoutForeignKeys): a recorded delete already holds the
  // rows its cascades deleted.
  Result<void> apply(Tx& tx, Direction direction) const;

 private:
  std::string bytes_;
};

// The position of `column` in `table`, as a changeset numbers the values; -1 when it has none.
Result<int> columnPosition(DBTX& q, std::string_view table, std::string_view column);

// The text of a value, or nothing for a null or a value left out.
std::optional<std::string> textOf(const std::optional<Arg::Value>& value);

// The foreign keys that point nowhere, one line each ("transactions row 12 -> accounts"); empty
// when every reference holds.
Result<std::vector<std::string>> foreignKeyViolations(DBTX& q);

}  // namespace fernbook::db
