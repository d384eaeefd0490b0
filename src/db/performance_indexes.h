// Indexes that keep large ledgers fast. They are not migrations: they change no stored data and
// no schema version, an older build simply carries them along, and each is created only when
// missing, right after the migrations; those a later build no longer needs are dropped there.
#pragma once

#include "apperror/result.h"

namespace fernbook::db {

class Database;

Result<void> ensurePerformanceIndexes(Database& db);

}  // namespace fernbook::db
