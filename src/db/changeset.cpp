/*
 * Reads, reverses and applies changesets in the byte format of SQLite's session extension. The
 * reading methods share one walk, which steps an iterator over the bytes and hands each change to
 * a visitor, while inverting and applying give SQLite the whole buffer. Empty bytes mean no
 * changes and count as success. A change's values can be read only while the iterator stands on
 * it, so visitors copy what they keep.
 */
#include "db/changeset.h"

#include <memory>

#include "db/database.h"

namespace fernbook::db {
namespace {

Error changesetError(std::string_view what, int rc) {
  return Error(std::string(what) + ": " + sqlite3_errstr(rc), apperror::Kind::Store);
}

void* writableBytes(const std::string& bytes) {
  // The session interface takes changesets through non-const pointers; it only reads them.
  return const_cast<char*>(bytes.data());
}

struct IteratorEnd {
  void operator()(sqlite3_changeset_iter* it) const { sqlite3changeset_finalize(it); }
};
using Iterator = std::unique_ptr<sqlite3_changeset_iter, IteratorEnd>;

// The iterator reads `bytes` in place, so the string must stay alive and unchanged until the
// iterator is finalized.
Result<Iterator> iterate(const std::string& bytes) {
  sqlite3_changeset_iter* it = nullptr;
  const int rc = sqlite3changeset_start(&it, static_cast<int>(bytes.size()), writableBytes(bytes));
  if (rc != SQLITE_OK) {
    sqlite3changeset_finalize(it);
    return changesetError("read changeset", rc);
  }
  return Iterator(it);
}

RowChange rowChangeOf(int op) {
  return op == SQLITE_INSERT   ? RowChange::Insert
         : op == SQLITE_DELETE ? RowChange::Delete
                               : RowChange::Update;
}

// Keeps two kinds of nothing apart: no value at all (a null pointer, as for a column an update
// left alone) gives nullopt, while a stored SQL NULL gives a value holding nullptr.
std::optional<Arg::Value> valueOf(sqlite3_value* value) {
  if (value == nullptr) {
    return std::nullopt;
  }
  switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
      return Arg::Value(static_cast<int64_t>(sqlite3_value_int64(value)));
    case SQLITE_FLOAT:
      return Arg::Value(sqlite3_value_double(value));
    case SQLITE_NULL:
      return Arg::Value(nullptr);
    // Text and blobs both become a string. The length comes from SQLite rather than from a
    // terminator, so embedded NUL bytes are kept.
    default: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
      return Arg::Value(std::string(text != nullptr ? text : "",
                                    static_cast<size_t>(sqlite3_value_bytes(value))));
    }
  }
}

using ValueReader = int (*)(sqlite3_changeset_iter*, int, sqlite3_value**);

std::vector<std::optional<Arg::Value>> valuesOf(sqlite3_changeset_iter* it, int columns,
                                                ValueReader read) {
  std::vector<std::optional<Arg::Value>> out;
  out.reserve(static_cast<size_t>(columns));
  for (int i = 0; i < columns; ++i) {
    sqlite3_value* value = nullptr;
    // A column without a value still takes its slot, so index i in the result stays column i of
    // the table.
    out.push_back(read(it, i, &value) == SQLITE_OK ? valueOf(value) : std::nullopt);
  }
  return out;
}

// In order: the row's key is found but its other values differ, no row has the key, an inserted
// key already exists, another constraint is broken. What remains is the foreign key check at the
// end.
const char* conflictName(int conflict) {
  switch (conflict) {
    case SQLITE_CHANGESET_DATA:
      return "a row changed since";
    case SQLITE_CHANGESET_NOTFOUND:
      return "a row is missing";
    case SQLITE_CHANGESET_CONFLICT:
      return "a row is in the way";
    case SQLITE_CHANGESET_CONSTRAINT:
      return "a constraint fails";
    default:
      return "a reference fails";
  }
}

// The first conflict met; every conflict aborts the whole application.
struct Conflicts {
  std::optional<std::string> first;

  static int onConflict(void* self, int conflict, sqlite3_changeset_iter* it) {
    auto& conflicts = *static_cast<Conflicts*>(self);
    // Only the first conflict is recorded; "?" stands in when the iterator gives no table name.
    if (!conflicts.first) {
      const char* table = nullptr;
      int columns = 0, op = 0, indirect = 0;
      sqlite3changeset_op(it, &table, &columns, &op, &indirect);
      conflicts.first = std::string(conflictName(conflict)) + " in " + (table ? table : "?");
    }
    // SQLite applies a changeset inside a savepoint, so aborting also undoes the changes this call
    // had already made.
    return SQLITE_CHANGESET_ABORT;
  }
};

}  // namespace

namespace {

// One change of a changeset as the walk below hands it on.
struct Change {
  // Borrowed from the walk, like the table name, so a Change must not be kept after the visitor
  // returns.
  sqlite3_changeset_iter* it = nullptr;
  std::string_view table;
  int columns = 0;
  int op = 0;

  [[nodiscard]] ChangedRow row() const {
    ChangedRow out{std::string(table), rowChangeOf(op), {}, {}};
    // An insert has no old values and a delete no new ones, so that side stays empty. An update
    // fills both, with gaps for columns it did not touch.
    if (op != SQLITE_INSERT) {
      out.before = valuesOf(it, columns, sqlite3changeset_old);
    }
    if (op != SQLITE_DELETE) {
      out.after = valuesOf(it, columns, sqlite3changeset_new);
    }
    return out;
  }
};

// Hands each change of `bytes` to `visit` in order until it answers false.
template <typename Visit>
Result<void> walk(const std::string& bytes, Visit&& visit) {
  if (bytes.empty()) {
    return {};
  }
  auto it = iterate(bytes);
  if (!it) {
    return it.error();
  }
  int rc = SQLITE_OK;
  while ((rc = sqlite3changeset_next(it->get())) == SQLITE_ROW) {
    const char* table = nullptr;
    int columns = 0, op = 0, indirect = 0;
    sqlite3changeset_op(it->get(), &table, &columns, &op, &indirect);
    // A visitor that answers false ends the walk as a success, and the bytes after that change are
    // not read.
    if (!visit(Change{it->get(), table != nullptr ? table : "", columns, op})) {
      return {};
    }
  }
  // Damaged bytes may show up only after some changes were visited, so callers drop what they
  // gathered when the walk fails.
  if (rc != SQLITE_DONE) {
    return changesetError("read changeset", rc);
  }
  return {};
}

}  // namespace

Result<std::vector<ChangedRow>> Changeset::rows() const {
  std::vector<ChangedRow> out;
  auto walked = walk(bytes_, [&](const Change& change) {
    out.push_back(change.row());
    return true;
  });
  if (!walked) {
    return walked.error();
  }
  return out;
}

Result<std::map<std::string, TableChanges>> Changeset::tables() const {
  std::map<std::string, TableChanges> out;
  auto walked = walk(bytes_, [&](const Change& change) {
    // The entry is made when a table first appears, so a table without changes is absent from the
    // map.
    TableChanges& counts = out[std::string(change.table)];
    ++(change.op == SQLITE_INSERT   ? counts.inserts
       : change.op == SQLITE_DELETE ? counts.deletes
                                    : counts.updates);
    return true;
  });
  if (!walked) {
    return walked.error();
  }
  return out;
}

Result<std::optional<ChangedRow>> Changeset::find(std::string_view table,
                                                  std::string_view key) const {
  std::optional<ChangedRow> found;
  auto walked = walk(bytes_, [&](const Change& change) {
    // The key is compared with column 0 only, so this works for tables whose key is their first
    // column.
    if (change.table.empty() || change.table != table || change.columns == 0) {
      return true;
    }
    // An insert carries its key among the new values; updates and deletes carry it among the old
    // ones.
    sqlite3_value* first = nullptr;
    (change.op == SQLITE_INSERT ? sqlite3changeset_new : sqlite3changeset_old)(change.it, 0,
                                                                               &first);
    // Comparing as text lets the integer 42 match the key "42"; a NULL or absent value matches no
    // key.
    if (textOf(valueOf(first)) != key) {
      return true;
    }
    found = change.row();
    return false;
  });
  if (!walked) {
    return walked.error();
  }
  return found;
}

Result<Changeset> Changeset::inverted() const {
  if (bytes_.empty()) {
    return Changeset();
  }
  int size = 0;
  void* inverse = nullptr;
  const int rc = sqlite3changeset_invert(static_cast<int>(bytes_.size()), writableBytes(bytes_),
                                         &size, &inverse);
  if (rc != SQLITE_OK) {
    return changesetError("invert changeset", rc);
  }
  // The bytes are copied before the buffer, which SQLite allocated, goes back to sqlite3_free.
  Changeset out(std::string(static_cast<const char*>(inverse), static_cast<size_t>(size)));
  sqlite3_free(inverse);
  return out;
}

Result<void> Changeset::apply(Tx& tx, Direction direction) const {
  if (bytes_.empty()) {
    return {};
  }
  return tx.withHandle([&](sqlite3* conn) -> Result<void> {
    Conflicts conflicts;
    // No table filter is passed, so changes to every table are applied. Backward has SQLite invert
    // the changes as it goes, without building an inverted copy first.
    const int rc = sqlite3changeset_apply_v2(
        conn, static_cast<int>(bytes_.size()), writableBytes(bytes_), nullptr,
        &Conflicts::onConflict, &conflicts, nullptr, nullptr,
        direction == Direction::Backward ? SQLITE_CHANGESETAPPLY_INVERT : 0);
    // Looked at before the result code, because an abort also makes that code an error and the
    // conflict would otherwise be reported as a plain store failure.
    if (conflicts.first) {
      return Error("apply changeset: " + *conflicts.first, apperror::Kind::Conflict);
    }
    if (rc != SQLITE_OK) {
      const char* message = sqlite3_errmsg(conn);
      return Error(std::string("apply changeset: ") + (message ? message : sqlite3_errstr(rc)),
                   apperror::Kind::Store);
    }
    return {};
  });
}

Result<int> columnPosition(DBTX& q, std::string_view table, std::string_view column) {
  auto row = q.queryRow("SELECT cid FROM pragma_table_info(?) WHERE name = ?", {table, column});
  if (!row) {
    // An unknown table and an unknown column both yield no row and so -1; other errors are passed
    // on. Positions count from 0.
    return row.error().kind() == apperror::Kind::NotFound ? Result<int>(-1) : row.error();
  }
  return static_cast<int>(row->integer(0));
}

std::optional<std::string> textOf(const std::optional<Arg::Value>& value) {
  if (!value || std::holds_alternative<std::nullptr_t>(*value)) {
    return std::nullopt;
  }
  if (const auto* text = std::get_if<std::string>(&*value)) {
    return *text;
  }
  if (const auto* integer = std::get_if<int64_t>(&*value)) {
    return std::to_string(*integer);
  }
  // std::to_string writes six decimals, so 1.5 becomes "1.500000".
  return std::to_string(std::get<double>(*value));
}

Result<std::vector<std::string>> foreignKeyViolations(DBTX& q) {
  // Each row is one violation: the table holding the reference, the row's id and the table
  // referred to. An empty list means every reference resolves.
  return collect<std::string>(q.query("PRAGMA foreign_key_check"), [](const Rows& r) {
    return r.text(0) + " row " + r.text(1) + " -> " + r.text(2);
  });
}

}  // namespace fernbook::db
