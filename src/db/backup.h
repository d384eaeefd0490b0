// The check that a database file is sound, made through a read-only connection of its own
// (copies of the live database: db/database_copy.h).
#pragma once

#include <stop_token>
#include <string>

#include "db/dbtx.h"

namespace fernbook::db {

// Opens the file read-only and runs PRAGMA quick_check: "ok" passes; any other answer fails
// with "integrity check failed: ANSWER"; a failure to open or query is returned as it is. A stop
// requested meanwhile interrupts the check, which then fails.
Result<void> checkIntegrity(const std::string& path, std::stop_token stop = {});

// "file:" + the path percent-encoded as one segment (slashes too) + "?mode=ro", so that no
// character of the path can be read as part of the URI's query.
std::string readOnlyUri(const std::string& path);

}  // namespace fernbook::db
