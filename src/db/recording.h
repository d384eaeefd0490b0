// Records what one thread changes in chosen tables, from start() until it ends: the undo history's
// record of one write (db/changeset.h). The connection is shared by every thread, so a recording
// sees only the statements of the thread that started it: the writes other threads make
// meanwhile (a read storing a month's carried-forward budgets, a rate refresh) stay out of it.
// One recording runs at a time.
#pragma once

#include <string>
#include <vector>

#include "db/changeset.h"

namespace fernbook::db {

class Database;

class Recording {
 public:
  // Must not be called while this thread holds the connection (in a transaction, say).
  static Result<Recording> start(Database& db, const std::vector<std::string>& tables);

  Recording(Recording&& other) noexcept : db_(other.db_) { other.db_ = nullptr; }
  Recording& operator=(Recording&&) = delete;
  Recording(const Recording&) = delete;
  ~Recording() { end(); }

  // What the thread changed so far: the rows as they are now against the rows as they were when
  // the recording first saw them. A row changed and changed back is not in it, nor is a change
  // rolled back.
  Result<Changeset> changes();
  // Stops recording; the destructor does it too.
  void end();

 private:
  explicit Recording(Database* db) : db_(db) {}
  Database* db_ = nullptr;
};

}  // namespace fernbook::db
