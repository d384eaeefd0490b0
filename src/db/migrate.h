#pragma once

#include <cstdint>
#include <span>

#include "apperror/result.h"
#include "embed/embedded_file.h"

namespace fernbook::db {

class Database;

// Applies every shipped migration not yet recorded in schema_migrations, each in its own
// transaction together with its record.
Result<void> migrate(Database& db);
Result<void> migrateWith(Database& db, std::span<const embed::EmbeddedFile> files);

// The version of the newest shipped migration: a file recording a larger one was written by a
// newer build.
int64_t latestSchemaVersion();

}  // namespace fernbook::db
