/*
 * Picks the .sql files out of the embedded list, orders them by name and runs those whose number
 * is not yet in schema_migrations. The first error ends the run; migrations committed before it
 * stay and are skipped next time. The latest version is read from the same names, without the
 * database.
 */
#include "db/migrate.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "db/database.h"
#include "text/quote.h"

namespace fernbook::db {
namespace {

// The number before the first "_" of a migration's name.
Result<int64_t> versionOf(const std::string& name) {
  // Without a "_" the whole name is parsed, so "7.sql" stops at the dot and is refused, while
  // "0007_x.sql" gives 7.
  const std::string head = name.substr(0, name.find('_'));
  int64_t version = 0;
  const auto [end, ec] = std::from_chars(head.data(), head.data() + head.size(), version);
  if (ec == std::errc::result_out_of_range) {
    return Error("bad migration name " + text::quote(name) + ": parsing " + text::quote(head) +
                 ": value out of range");
  }
  if (ec != std::errc() || end != head.data() + head.size() || head.empty()) {
    return Error("bad migration name " + text::quote(name) + ": parsing " + text::quote(head) +
                 ": invalid syntax");
  }
  return version;
}

Result<void> applyOne(Database& db, const embed::EmbeddedFile& file, int64_t version) {
  auto tx = db.begin();
  if (!tx) {
    return tx.error();
  }
  if (auto applied = tx->execScript(file.data); !applied) {
    (void)tx->rollback();
    return applied.error().wrap("apply " + std::string(file.name));
  }
  // Recorded in the script's own transaction: a crash between two separate ones would leave the
  // migration applied but unrecorded, to be run again.
  if (auto recorded = tx->exec("INSERT INTO schema_migrations (version) VALUES (?)", {version});
      !recorded) {
    (void)tx->rollback();
    return recorded.error();
  }
  return tx->commit();
}

}  // namespace

Result<void> migrateWith(Database& db, std::span<const embed::EmbeddedFile> files) {
  if (auto created = db.execScript(
          "CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, "
          "applied_at TEXT NOT NULL DEFAULT (datetime('now')))");
      !created) {
    return created.error().wrap("create schema_migrations");
  }
  std::vector<const embed::EmbeddedFile*> sql;
  for (const auto& file : files) {
    const bool inFolder = file.name.find('/') == std::string_view::npos;
    if (inFolder && file.name.ends_with(".sql")) {
      sql.push_back(&file);
    }
  }
  // Names compare as text, so numbers need equal width to run in order: "10_b.sql" sorts before
  // "9_a.sql".
  std::sort(sql.begin(), sql.end(), [](const auto* a, const auto* b) { return a->name < b->name; });

  for (const auto* file : sql) {
    const std::string name(file->name);
    auto version = versionOf(name);
    if (!version) {
      return version.error();
    }
    // A count that cannot be read counts as 0: the migration is then attempted.
    auto seen =
        scalarInt(db, "SELECT COUNT(*) FROM schema_migrations WHERE version = ?", {*version});
    // The number alone decides: a changed script under a recorded number is not run again, nor is
    // a second file with that number.
    if (seen && *seen > 0) {
      continue;
    }
    if (auto applied = applyOne(db, *file, *version); !applied) {
      return applied;
    }
  }
  return {};
}

int64_t latestSchemaVersion() {
  int64_t latest = 0;
  for (const auto& file : embed::migrationFiles()) {
    const std::string name(file.name);
    if (name.find('/') == std::string::npos && name.ends_with(".sql")) {
      // A name without a valid number is passed over here, while migrateWith fails on it; with no
      // usable file the result is 0.
      if (auto version = versionOf(name); version) {
        latest = std::max(latest, *version);
      }
    }
  }
  return latest;
}

Result<void> migrate(Database& db) {
  return migrateWith(db, embed::migrationFiles());
}

}  // namespace fernbook::db
