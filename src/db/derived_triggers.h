// The creation of the triggers that keep the derived structures (month totals, search index)
// at open.
#pragma once

#include <string>
#include <vector>

#include "apperror/result.h"

namespace fernbook::db {

class Database;

// The name of a "CREATE TRIGGER name ..." statement.
std::string triggerName(const std::string& create);

// Creates each "CREATE TRIGGER name ..." statement's trigger, replacing one of that name whose
// stored text differs: a file written by an earlier build keeps its triggers, and an outdated
// rule must not run next to the one that replaced it. `retired` names triggers to drop.
// Reports whether a trigger was created or replaced: what it keeps was kept by another rule, or
// not at all, until now.
Result<bool> ensureTriggers(Database& db, const std::vector<std::string>& creates,
                            const std::vector<std::string>& retired = {});

}  // namespace fernbook::db
