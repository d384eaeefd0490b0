// The structures kept next to `transactions` for speed (month totals, search index): created at
// open after the performance indexes, and rebuilt from the table when they are new or when the
// cheap check of counts and sums finds them out of step (a file written by a build without
// them, a copy that numbered the rows afresh).
#pragma once

#include "apperror/result.h"

namespace fernbook::db {

class Database;

Result<void> ensureDerivedData(Database& db);

}  // namespace fernbook::db
