// SQL functions the program registers on its connection.
#pragma once

#include <sqlite3.h>

#include "apperror/result.h"

namespace fernbook::db {

// like_fold(text): the text with letters outside ASCII lower-cased (full Unicode mapping).
// SQLite's LIKE ignores ASCII case by itself but compares other letters exactly, so
// "like_fold(x) LIKE lower-cased pattern" matches without regard to case in every script.
// ASCII-only text is passed through untouched, which keeps long scans cheap.
Result<void> registerSqlFunctions(sqlite3* conn);

}  // namespace fernbook::db
