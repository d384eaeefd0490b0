// Copies of a database made by SQLite itself, and the check that a database file is sound. A
// live database is never copied as a file: VACUUM INTO reads it inside one transaction, so the
// copy is consistent whatever other connections do meanwhile.
#pragma once

#include <string>

#include "db/dbtx.h"

namespace fernbook::db {

// Writes a compact copy of the database to `target`. The path is bound as a parameter, so any
// character in it is taken literally. SQLite refuses a target that exists and is not empty.
Result<void> vacuumInto(DBTX& db, const std::string& target);

// Opens the file read-only and runs PRAGMA quick_check: "ok" passes; any other answer fails
// with "integrity check failed: ANSWER"; a failure to open or query is returned as it is.
Result<void> checkIntegrity(const std::string& path);

// "file:" + the path percent-encoded as one segment (slashes too) + "?mode=ro", so that no
// character of the path can be read as part of the URI's query.
std::string readOnlyUri(const std::string& path);

}  // namespace fernbook::db
