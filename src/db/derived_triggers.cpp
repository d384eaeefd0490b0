/*
 * Compares the text of each wanted trigger with the one stored in sqlite_schema, and drops and
 * recreates those that differ. Retired names go first. The whole pass runs in one transaction, so
 * the drop and the create of a trigger belong together.
 */
#include "db/derived_triggers.h"

#include "db/database.h"

namespace fernbook::db {
namespace {

Result<void> dropTrigger(Tx& tx, const std::string& name) {
  if (auto dropped = tx.execScript("DROP TRIGGER IF EXISTS " + name); !dropped) {
    return dropped.error().wrap("drop trigger " + name);
  }
  return {};
}

}  // namespace

std::string triggerName(const std::string& create) {
  // The name starts after the 15 characters of the prefix and ends before the next space: "CREATE
  // TRIGGER month_totals_insert AFTER ..." gives characters 15 to 33.
  constexpr std::string_view kPrefix = "CREATE TRIGGER ";
  const size_t end = create.find(' ', kPrefix.size());
  return create.substr(kPrefix.size(), end - kPrefix.size());
}

Result<bool> ensureTriggers(Database& db, const std::vector<std::string>& creates,
                            const std::vector<std::string>& retired) {
  return withTransaction(db, [&](Tx& tx) -> Result<bool> {
    for (const std::string& name : retired) {
      if (auto dropped = dropTrigger(tx, name); !dropped) {
        return dropped.error();
      }
    }
    // Stays false when every text matched, even if retired triggers were dropped.
    bool changed = false;
    for (const std::string& create : creates) {
      const std::string name = triggerName(create);
      // The schema keeps the statement's text as written.
      auto same = scalarInt(
          tx, "SELECT COUNT(*) FROM sqlite_schema WHERE type = 'trigger' AND name = ? AND sql = ?",
          {name, create});
      if (!same) {
        return same.error().wrap("read trigger " + name);
      }
      if (*same > 0) {
        continue;
      }
      if (auto dropped = dropTrigger(tx, name); !dropped) {
        return dropped.error();
      }
      if (auto created = tx.execScript(create); !created) {
        return created.error().wrap("create trigger " + name);
      }
      changed = true;
    }
    return changed;
  });
}

}  // namespace fernbook::db
