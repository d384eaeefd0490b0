// What the triggers of the derived structures (month totals, search index) share: the flag
// that makes their insert triggers stand aside during a bulk insert, and their creation at
// open.
#pragma once

#include <string>
#include <vector>

#include "apperror/result.h"

namespace fernbook::db {

class Database;

// Holds one row while a bulk insert runs (db/derived_data.h), inside its transaction only.
inline constexpr const char* kBulkInsertTable = "transactions_bulk_insert";
// The condition of an insert trigger that a bulk insert replaces with its set-wise statements.
inline constexpr const char* kNotInBulkInsert =
    "NOT EXISTS (SELECT 1 FROM transactions_bulk_insert)";

// Creates each "CREATE TRIGGER name ..." statement's trigger, replacing one of that name whose
// stored text differs: a file written by an earlier build keeps its triggers, and an outdated
// rule must not run next to the one that replaced it. `retired` names triggers to drop.
Result<void> ensureTriggers(Database& db, const std::vector<std::string>& creates,
                            const std::vector<std::string>& retired = {});

}  // namespace fernbook::db
